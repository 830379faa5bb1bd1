/*
 * Ends timers, tweens, sounds and display objects through tables that hold numbered and named
 * entries. The clear functions end what both kinds refer to, then drop the numbered entries and
 * keep the names with their dead handles, while the cancel functions leave the table untouched. In
 * these tables size() counts the numbered entries alone. Handles that have fired, appear twice or
 * are empty are accepted, and so is a missing table.
 */
#include "class/classFunction/cleanup.hpp"

#include <vector>

#include "class/init.hpp"
#include "engine/shapes.hpp"
#include "tests/support/game_fixture.hpp"

using namespace classFunction;
using Cleanup = GameTest;

namespace {
// A timer that records when it fires.
engine::TimerId counting(int& fired, double ms) {
  // The counter is captured by reference, so it has to outlive the timer.
  return engine::after(ms, [&fired] { ++fired; });
}
}  // namespace

TEST_F(Cleanup, ClearTimerEndsNumberedAndNamedKeepsOnlyTheNamed) {
  int fired = 0;
  TimerTable t;
  t.add(counting(fired, 100));
  t.add(counting(fired, 200));
  t.add(counting(fired, 300));
  t.set("delayCheck", counting(fired, 100));
  t.set("gotoScene", counting(fired, 400));
  clearTimer(t);
  // Well past the longest timer of 400 ms, so one that survived would have been counted.
  rt->advance(1000);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(t.size(), 0u);
  EXPECT_EQ(t.named().size(), 2u);
  ASSERT_TRUE(t.find("delayCheck"));
  // The name is still found, but what it refers to is dead; a caller must not take the entry for a
  // running timer.
  EXPECT_FALSE(rt->pending(*t.find("delayCheck")));
}

TEST_F(Cleanup, ClearTimerAcceptsFiredAndStaleHandles) {
  int fired = 0;
  TimerTable t;
  t.add(counting(fired, 10));
  // The 10 ms timer has fired by now, so the table holds a handle to something already over.
  rt->advance(50);
  ASSERT_EQ(fired, 1);
  engine::TimerId later = counting(fired, 100);
  t.add(later);
  t.add(later);  // the same handle twice
  t.set("none", engine::TimerId{});
  clearTimer(t);
  // The second call meets an empty list and a name whose handle is no longer live.
  clearTimer(t);
  rt->advance(500);
  EXPECT_EQ(fired, 1);
}

TEST_F(Cleanup, NothingGivenDoesNothing) {
  int fired = 0;
  engine::TimerId timer = counting(fired, 100);
  auto r = engine::newRect(&rt->stage(), 0, 0, 10, 10);
  // The casts choose the overload, as a bare nullptr would fit several of them.
  clearTimer(static_cast<TimerTable*>(nullptr));
  clearTransition(static_cast<TransitionTable*>(nullptr));
  clearAudio(static_cast<AudioTable*>(nullptr));
  clearDisplayObject(static_cast<DisplayList*>(nullptr));
  clearDisplayObject(std::shared_ptr<engine::DisplayObject>());
  EXPECT_TRUE(rt->pending(timer));
  EXPECT_FALSE(r->removed());
  rt->advance(200);
  EXPECT_EQ(fired, 1);
}

TEST_F(Cleanup, ClearTransitionCancelsWhereTheObjectStands) {
  auto r = engine::newRect(&rt->stage(), 0, 0, 10, 10);
  bool completed = false;
  TransitionTable t;
  engine::TweenOptions o;
  o.time = 1000;
  o.onComplete = [&] { completed = true; };
  t.set("showObject1", engine::tween(r, engine::Props{.x = 100}, o));
  t.add(engine::tween(r, engine::Props{.y = 100}, {.time = 1000}));
  rt->advance(500);
  clearTransition(t);
  // Read after the clearing and compared a second later: the tween stops where it is, neither
  // jumping to its end nor going back.
  double x = r->x, y = r->y;
  rt->advance(1000);
  // Cancelling does not count as completing, so code that waits on onComplete will not run.
  EXPECT_FALSE(completed);
  EXPECT_DOUBLE_EQ(r->x, x);
  EXPECT_DOUBLE_EQ(r->y, y);
  EXPECT_NEAR(x, 50, 2);
  EXPECT_EQ(t.size(), 0u);
  EXPECT_TRUE(t.contains("showObject1"));
}

TEST_F(Cleanup, CancelAllLeavesTheTableAsItWas) {
  int fired = 0;
  TimerTable t;
  t.add(counting(fired, 100));
  t.set("a", counting(fired, 100));
  cancelAllTimers(t);
  auto r = engine::newRect(&rt->stage(), 0, 0, 10, 10);
  TransitionTable tt;
  tt.add(engine::tween(r, engine::Props{.x = 100}, {}));
  tt.set("b", engine::tween(r, engine::Props{.y = 100}, {}));
  cancelAllTransitions(tt);
  rt->advance(1000);
  EXPECT_EQ(fired, 0);
  // The tweens were cancelled before a single frame ran, so nothing has moved.
  EXPECT_EQ(r->x, 0);
  EXPECT_EQ(r->y, 0);
  // Here the numbered entry stays as well, unlike after clearTimer.
  EXPECT_EQ(t.size(), 1u);
  EXPECT_TRUE(t.contains("a"));
  EXPECT_EQ(tt.size(), 1u);
  EXPECT_TRUE(tt.contains("b"));
}

TEST_F(Cleanup, ClearAudioDisposesEverySound) {
  // The lengths are set before the sounds are loaded.
  setSoundLength("numbers/3", 800);
  setSoundLength("au_e_click", 60);
  AudioTable t;
  engine::Sound a = audio().load(INIT.audioPath + "numbers/3.mp3");
  engine::Sound b = audio().load(INIT.audioPath + "au_e_click.mp3");
  ASSERT_TRUE(audio().alive(a) && audio().alive(b));
  t.add(a);
  t.set("au_e_click", b);
  clearAudio(t);
  EXPECT_FALSE(audio().alive(a));
  EXPECT_FALSE(audio().alive(b));
  EXPECT_EQ(t.size(), 0u);
  EXPECT_TRUE(t.contains("au_e_click"));
  clearAudio(t);  // disposing twice is harmless
}

TEST_F(Cleanup, ClearAudioLetsAPlayingSoundFinish) {
  setSoundLength("numbers/3", 800);
  AudioTable t;
  engine::Sound s = audio().load(INIT.audioPath + "numbers/3.mp3");
  t.set("numbers/3", s);
  bool completed = false;
  // c.completed tells a sound that reached its end from one that was stopped, so the last check
  // proves the sound was not cut off.
  audio().play(s, {.channel = 4, .onComplete = [&](const engine::AudioCompletion& c) { completed = c.completed; }});
  rt->advance(100);
  clearAudio(t);
  EXPECT_TRUE(audio().isPlaying(4));
  // 100 + 800 = 900 ms, past the sound's 800.
  rt->advance(800);
  EXPECT_TRUE(completed);
}

TEST_F(Cleanup, ClearDisplayObjectRemovesListsAndSingleObjects) {
  DisplayList list;
  auto a = engine::newRect(&rt->stage(), 0, 0, 10, 10);
  auto b = engine::newRect(&rt->stage(), 0, 0, 10, 10);
  auto c = engine::newRect(&rt->stage(), 0, 0, 10, 10);
  list.add(a);
  list.add(b);
  list.set("bg", c);
  clearDisplayObject(list);
  EXPECT_TRUE(a->removed());
  EXPECT_TRUE(b->removed());
  EXPECT_TRUE(c->removed());
  EXPECT_EQ(list.size(), 0u);
  EXPECT_TRUE(list.contains("bg"));
  EXPECT_EQ(rt->stage().numChildren(), 1u);  // only the scene layer is left

  auto d = engine::newRect(&rt->stage(), 0, 0, 10, 10);
  clearDisplayObject(d);
  EXPECT_TRUE(d->removed());
  clearDisplayObject(d);  // again: harmless
}

TEST_F(Cleanup, ANamedEntryReplacedStaysAlive) {
  // Storing under a name in use replaces the handle in the table without ending the earlier one.
  int fired = 0;
  TimerTable t;
  t.set("delayVoice", counting(fired, 100));
  t.set("delayVoice", counting(fired, 200));
  // The table knows only the second handle, so the first timer still fires at 100 ms. Whoever
  // reuses a name has to end the earlier timer first if it must not fire.
  clearTimer(t);
  rt->advance(500);
  EXPECT_EQ(fired, 1);
}
