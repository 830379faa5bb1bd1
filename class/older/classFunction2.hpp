// classFunction2: the older copy of the utility module, kept beside classFunction. Nothing in the game
// loads it. Most functions are classFunction's own; the differences are written out below, among them a
// scene change of its own that goes to the next lesson at once.
//
// Index: load · shared functions · functions that print as they run · functions that differ · functions
// found only here.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "class/classFunction/classFunction.hpp"
#include "engine/display.hpp"
#include "engine/json.hpp"

namespace classFunction2 {

// Loading the module fixes the aspect factors and offsets by the same rule as classFunction.
void load();

// ---- the same as in classFunction
using classFunction::changePosition;
using classFunction::changeRatio;
using classFunction::createTouchObject;
using classFunction::getColor;
using classFunction::getEducationColor;
using classFunction::getMaterialColor;
using classFunction::loadTableFromFile;
using classFunction::printDuration;
using classFunction::resize;
using classFunction::saveTableToFile;
using classFunction::scaleHeight;
using classFunction::scaleWidth;
using classFunction::zoomTo;

// ---- as in classFunction, each also printing a debug line through the print filter
void cancelAllTimers(const classFunction::TimerTable& table);
void cancelAllTransitions(const classFunction::TransitionTable& table);
std::optional<int> playAudioEffect(classFunction::SoundCache& cache, const std::string& fileName,
                                   classFunction::AudioOptions options = {});
void playAudioMusic();
int playAudioVoice(classFunction::SoundCache& cache, const std::string& fileName,
                   classFunction::AudioOptions options = {});

// ---- different from classFunction
// The centre of the object's bounds on screen; a removed object, which has none, gives its own x and y;
// (0, 0) for null.
engine::Point getRealXY(const engine::DisplayObject* object);
// Lists nested tables at every depth.
void printTable(const engine::Json& table, std::optional<std::string> label = std::nullopt, int depth = 1);
// One pass over every entry, numbered and named, disposing of each sound; the table is left as it was.
// Nothing for null.
void clearAudio(const classFunction::AudioTable* table);
// One of "red", "yellow", "blue", "green", "pink", "purple" (never "orange").
std::string getRandomColorName();

// ---- only here
// Hides the hint arrow, closes the lesson menu when it is open, then goes at once (no effect, no touch lock, no walk, no
// count in totalSceen): to "scene.achivement" when numberPlayedScene is 10, which it sets to 0, otherwise
// to the scene of the next lesson of INIT.dataMap. Nothing happens without a lesson map.
void gotoScene();
// Puts the picture "images/bg/bg_achi.png" at (400, 240) on the screen in a group of its own.
void getAchivement();
// Empties a group depth first: clears its first child the same way and removes it, until none is left.
// An object without children is left alone.
void clearDisplay(const std::shared_ptr<engine::DisplayObject>& object);
// A random entry of the list imgObject of INIT.localData; nothing when there is no such list (the
// progress record of this game never holds one).
std::optional<engine::Json> randomImgObject();

}  // namespace classFunction2
