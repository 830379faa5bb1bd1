// The utility module classFunction, whole: include this where a scene uses several of its parts.
//
//   sound.hpp        the effect, voice and music players and the sound cache key
//   cleanup.hpp      clearing a scene's timer, transition, sound and display tables (handle_table.hpp)
//   table_files.hpp  saving and loading JSON records in the documents folder
//   records.hpp      the settings and progress records: defaults, typed readers, the session's play time
//   aspect.hpp       the aspect factors, changeRatio, changePosition, zoomTo
//   layout.hpp       getRealXY, resize, changeRealSize, depth order, touch areas
//   names.hpp        colour palettes and the item-name grammar
//   debug_print.hpp  printTable, printDuration
#pragma once

#include "class/classFunction/aspect.hpp"
#include "class/classFunction/cleanup.hpp"
#include "class/classFunction/debug_print.hpp"
#include "class/classFunction/handle_table.hpp"
#include "class/classFunction/layout.hpp"
#include "class/classFunction/names.hpp"
#include "class/classFunction/records.hpp"
#include "class/classFunction/sound.hpp"
#include "class/classFunction/table_files.hpp"
