/*
 * Ends the handles in a scene's tables by pairing a small ending function for each kind of handle
 * with one of two table walks. The clear functions use the walk that empties the numbered part,
 * the cancelAll functions the one that only reads. clearTables and dropAll build on these and
 * leave their tables wholly empty.
 */
#include "class/classFunction/cleanup.hpp"

namespace classFunction {
namespace {

// The two passes: numbered entries ended and emptied, then named entries ended and kept.
template <class Handle, class End>
void clearTwoPasses(HandleTable<Handle>* table, End end) {
  if (!table) return;
  // The numbered entries leave the table before the first of them is ended.
  for (const Handle& h : table->takeNumbered()) end(h);
  for (const auto& [name, h] : table->named()) end(h);
}

template <class Handle, class End>
void endEvery(const HandleTable<Handle>& table, End end) {
  for (const Handle& h : table.numbered()) end(h);
  for (const auto& [name, h] : table.named()) end(h);
}

void removeObject(const std::shared_ptr<engine::DisplayObject>& o) {
  if (o) o->remove();
}
void disposeSound(engine::Sound s) {
  // The audio system is reached only while a runtime exists, so a table can still be cleared after
  // the runtime has gone.
  if (s && engine::Runtime::exists()) engine::audio().dispose(s);
}
// engine::cancel accepts both kinds of id, so these wrappers give the templates one definite
// function for each.
void cancelTimer(engine::TimerId id) { engine::cancel(id); }
void cancelTransition(engine::TweenId id) { engine::cancel(id); }

}  // namespace

void clearDisplayObject(const std::shared_ptr<engine::DisplayObject>& object) { removeObject(object); }
void clearDisplayObject(DisplayList* list) { clearTwoPasses(list, removeObject); }
void clearDisplayObject(DisplayList& list) { clearTwoPasses(&list, removeObject); }
void clearAudio(AudioTable* table) { clearTwoPasses(table, disposeSound); }
void clearAudio(AudioTable& table) { clearTwoPasses(&table, disposeSound); }
void clearTimer(TimerTable* table) { clearTwoPasses(table, cancelTimer); }
void clearTimer(TimerTable& table) { clearTwoPasses(&table, cancelTimer); }
void clearTransition(TransitionTable* table) { clearTwoPasses(table, cancelTransition); }
void clearTransition(TransitionTable& table) { clearTwoPasses(&table, cancelTransition); }
void cancelAllTimers(const TimerTable& table) { endEvery(table, cancelTimer); }
void cancelAllTransitions(const TransitionTable& table) { endEvery(table, cancelTransition); }

void clearTables(AudioTable& sounds, TimerTable& timers, TransitionTable& transitions) {
  clearAudio(sounds);
  clearTimer(timers);
  clearTransition(transitions);
  // Clearing keeps the named entries, so assigning empty tables is what drops them.
  sounds = {};
  timers = {};
  transitions = {};
}

void dropAll(TransitionTable& transitions, TimerTable& timers) {
  cancelAllTransitions(transitions);
  cancelAllTimers(timers);
  // The cancelAll calls change nothing in the tables, so the ended ids are dropped here.
  transitions = {};
  timers = {};
}

}  // namespace classFunction
