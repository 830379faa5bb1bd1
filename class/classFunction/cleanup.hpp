// Clean-up of a scene's tables: timers cancelled, transitions cancelled, sounds disposed of, display
// objects removed. Every lesson clears its three tables when it begins to hide, and its display lists when
// it is destroyed.
//
// The clear* functions work in two passes: first every numbered entry is ended and the numbered part is
// emptied; then every named entry is ended and stays in the table. The cancelAll* functions end every entry
// and leave the table as it was. Passing nothing (a null pointer) does nothing. Ending is idempotent, so a
// table may hold handles that have already fired, finished or been removed.
#pragma once

#include <memory>

#include "class/classFunction/handle_table.hpp"

namespace classFunction {

// Removes one display object from the display; nothing for null.
void clearDisplayObject(const std::shared_ptr<engine::DisplayObject>& object);
// Removes every object of the list in two passes; nothing for null.
void clearDisplayObject(DisplayList* list);
void clearDisplayObject(DisplayList& list);
// Disposes of every sound of the table in two passes; nothing for null.
void clearAudio(AudioTable* table);
void clearAudio(AudioTable& table);
// Cancels every timer of the table in two passes; nothing for null.
void clearTimer(TimerTable* table);
void clearTimer(TimerTable& table);
// Cancels every transition of the table in two passes; nothing for null.
void clearTransition(TransitionTable* table);
void clearTransition(TransitionTable& table);
// Cancels every timer of the table, numbered and named, and leaves the table unchanged.
void cancelAllTimers(const TimerTable& table);
// Cancels every transition of the table, numbered and named, and leaves the table unchanged.
void cancelAllTransitions(const TransitionTable& table);
// A scene's three tables as it begins to hide: every sound disposed of, every timer and transition cancelled
// (clearAudio, clearTimer, clearTransition), then the tables dropped.
void clearTables(AudioTable& sounds, TimerTable& timers, TransitionTable& transitions);
// A module's removeAll of its lists: cancels every transition and every timer of them, then empties both.
void dropAll(TransitionTable& transitions, TimerTable& timers);

}  // namespace classFunction
