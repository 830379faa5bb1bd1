/*
 * Drives the mascot and the mother through sequences, voices, touches and removal, and checks what
 * a game would rely on: the returned wait, the busy and active states and the callback's kind. A
 * reaction starts an animation and sounds at once, then the tests move the clock to the exact
 * millisecond at which a state should change. Clip lengths come from the fixture, so expected
 * waits can be computed from whichever clip was drawn. Busy belongs to speaking and isActive to
 * hopping, and the two block different things. Touches come from the headless driver and the
 * resulting kinds collect in a list, where a missing kind is written as a dash.
 */
#include "class/classCharacter.hpp"

#include <set>
#include <string>
#include <vector>

#include "class/character/mother_tolvo.hpp"
#include "class/character/tolvo230x259.hpp"
#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "engine/shapes.hpp"
#include "tests/game/character_fixture.hpp"

using namespace engine;

using character_test::Characters;
using character_test::kPraise;

TEST_F(Characters, TheSheetDescriptionsAndTheMascotsSequences) {
  // The numbers fit together as grids: 1840 / 230 = 8 columns and 1813 / 259 = 7 rows hold the 50
  // frames, and 948 / 316 by 1290 / 430 gives 3 by 3 for the mother's 9.
  EXPECT_EQ(tolvo230x259::getSheet(), (classCharacter::SheetInfo{230, 259, 50, 1840, 1813}));
  EXPECT_EQ(mother_tolvo::getSheet(), (classCharacter::SheetInfo{316, 430, 9, 948, 1290}));
  auto m = mascot();
  ASSERT_NE(m->sprite, nullptr);
  EXPECT_EQ(m->sprite->sequence(), "default");
  EXPECT_TRUE(m->sprite->isPlaying());
  EXPECT_DOUBLE_EQ(m->sprite->width(), 230);
  EXPECT_DOUBLE_EQ(m->sprite->height(), 259);
  EXPECT_EQ(m->parent(), layer.get());
  EXPECT_DOUBLE_EQ(m->x, 400);
  // Sequence 7 is the talk: frames 27 to 30 over 1000 ms, endless.
  m->action(7);
  EXPECT_EQ(m->sprite->sequence(), "noichuyen");
  rt->advance(250);
  // Four frames share 1000 ms, so each lasts 250 ms and the second one, 28, begins exactly here.
  EXPECT_EQ(m->sprite->sheetFrame(), 28);
  rt->advance(10000);
  EXPECT_EQ(m->sprite->sequence(), "noichuyen");
  // The push: 46, 48, 49, 50, 47, ... — cell 26 is in no sequence.
  m->action(std::string("dayxe"));
  EXPECT_EQ(m->sprite->sheetFrame(), 46);
  rt->advance(800);
  EXPECT_EQ(m->sprite->sheetFrame(), 47);
}

TEST_F(Characters, FiniteSequencesReturnToDefaultAndEndlessOnesDoNot) {
  auto m = mascot();
  struct Case {
    std::string name;
    double time;
    bool returns;
  };
  const Case cases[] = {{"nhaylen", 2000, true}, {"lacdau", 1500, true}, {"vaytay", 1500, true},
                        {"gaidau", 1500, true},  {"cuoi", 1500, true},   {"dachan", 1500, true},
                        {"noichuyen", 1000, false}, {"di", 1500, false}, {"dayxe", 1500, false}};
  // Each case is checked one millisecond before its run ends, at the end and long after. An
  // endless sequence left over from one case is simply replaced by the next action.
  for (const Case& c : cases) {
    m->action(c.name);
    rt->advance(c.time - 1);
    EXPECT_EQ(m->sprite->sequence(), c.name);
    rt->advance(1);
    EXPECT_EQ(m->sprite->sequence(), c.returns ? "default" : c.name) << c.name;
    rt->advance(5000);
    EXPECT_EQ(m->sprite->sequence(), c.returns ? "default" : c.name) << c.name;
  }
}

TEST_F(Characters, ActionByNumberOrAtRandom) {
  auto m = mascot();
  m->action(std::string("di"));
  // Numbers count from 1 and 1 is the default sequence, so this is also the way to end an endless
  // one by hand.
  m->action(1);
  EXPECT_EQ(m->sprite->sequence(), "default");
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    // A number outside the list draws at random. The default is left out of the draw, which leaves
    // the nine sequences counted below.
    m->action(99);
    seen.insert(m->sprite->sequence());
  }
  EXPECT_EQ(seen.count("default"), 0u);
  EXPECT_EQ(seen.size(), 9u);
  m->action(std::string("fly"));  // a name it does not have: nothing changes
  EXPECT_TRUE(seen.count(m->sprite->sequence()));

  auto mom = mother();
  mom->action();
  EXPECT_EQ(mom->sprite->sequence(), "di");
  EXPECT_DOUBLE_EQ(mom->sprite->width(), 316);
}

// With autodefault off, starting an endless sequence also changes where finite ones return to:
// after 1500 ms of waving the mascot goes back to walking, not to the default.
TEST_F(Characters, WithoutAutodefaultAnEndlessSequenceBecomesHome) {
  CharacterOptions o = classCharacter::mascotOptions();
  o.autodefault = false;
  auto m = classCharacter::newCharacter(o);
  m->action(std::string("di"));
  EXPECT_EQ(m->homeSequence(), "di");
  m->action(std::string("vaytay"));
  rt->advance(1500);
  EXPECT_EQ(m->sprite->sequence(), "di");
}

TEST_F(Characters, PraiseReturnsItsLengthPlusHalfASecondAndPlaysItAll) {
  auto m = mascot();
  size_t from = logSize();
  int wait = m->activeCorrect();
  std::vector<std::string> onTwo = plays(from, 2);
  ASSERT_EQ(onTwo.size(), 1u);
  // The result is the voice's length plus a 500 ms pause; correct_cool gives 1100 + 500 = 1600.
  EXPECT_EQ(wait, praiseLength(onTwo[0]) + 500);
  std::vector<std::string> all = plays(from);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_TRUE(all[0] == "au_e_correct1" || all[0] == "au_e_correct2") << all[0];
  EXPECT_GE(audioLog().at(from).channel, 5);  // the chime takes a free channel above the reserved ones
  EXPECT_EQ(m->sprite->sequence(), "nhaylen");
  EXPECT_TRUE(m->busy());
  double t0 = rt->now();
  // Busy ends with the voice itself, 500 ms before the returned wait is over. The two checks on
  // either side of that moment pin it to the millisecond.
  rt->advanceTo(t0 + wait - 500 - 1);
  EXPECT_TRUE(m->busy());
  rt->advanceTo(t0 + wait - 500);
  EXPECT_FALSE(m->busy());
  EXPECT_TRUE(m->isActive);
  EXPECT_FALSE(m->dialogue->isPlay);
  // The hop animation runs its own 2000 ms whatever voice was drawn. The longest praise is 1700
  // ms, so this time still lies ahead of the clock.
  rt->advanceTo(t0 + 1999);
  EXPECT_EQ(m->sprite->sequence(), "nhaylen");
  rt->advanceTo(t0 + 2000);
  EXPECT_EQ(m->sprite->sequence(), "default");
}

TEST_F(Characters, EveryPraiseVoiceCanBeDrawn) {
  auto m = mascot();
  std::set<std::string> heard;
  for (int i = 0; i < 80; ++i) {
    size_t from = logSize();
    int wait = m->activeCorrect();
    auto onTwo = plays(from, 2);
    ASSERT_EQ(onTwo.size(), 1u);
    EXPECT_EQ(wait, praiseLength(onTwo[0]) + 500);
    heard.insert(onTwo[0]);
    // Waiting the returned time frees the mascot, so the next praise starts on its own without
    // having to stop a running voice.
    rt->advance(wait);
  }
  EXPECT_EQ(heard.size(), kPraise.size());
}

TEST_F(Characters, WithVoicesOffPraiseWaitsHalfASecondInSilence) {
  auto m = mascot();
  // This switch silences the voices but not the chime of a praise, which follows the effects.
  INIT.options["isAudioVoice"] = false;
  size_t from = logSize();
  EXPECT_EQ(m->activeCorrect(), 500);
  EXPECT_TRUE(plays(from, 2).empty());
  EXPECT_EQ(plays(from).size(), 1u);  // the chime
  EXPECT_EQ(m->sprite->sequence(), "nhaylen");
  // Busy for 500 ms: a tap is ignored and passes through.
  headless::tap(400, 240);
  EXPECT_TRUE(kinds.empty());
  rt->advance(499);
  EXPECT_TRUE(m->busy());
  rt->advance(1);
  EXPECT_FALSE(m->busy());
  headless::tap(400, 240);
  EXPECT_EQ(kinds, std::vector<std::string>{"click"});
}

TEST_F(Characters, ASecondPraiseStopsTheFirstAndReturnsItsOwnLength) {
  auto m = mascot();
  m->activeCorrect();
  // The shortest praise lasts 1100 ms, so the first voice is still playing after 300 ms and has to
  // be stopped.
  rt->advance(300);
  size_t from = logSize();
  int wait = m->activeCorrect();
  auto log = audioLog();
  ASSERT_GT(log.size(), from);
  EXPECT_EQ(log[from].event, AudioEvent::stop);
  EXPECT_EQ(log[from].channel, 2);
  auto onTwo = plays(from, 2);
  ASSERT_EQ(onTwo.size(), 1u);
  EXPECT_EQ(wait, praiseLength(onTwo[0]) + 500);
  rt->advance(wait - 500 - 1);
  // Stopping a clip must not run the old voice's ending against the new one. Otherwise the mascot
  // would be free while it still speaks.
  EXPECT_TRUE(m->busy());  // the first voice's stop did not free the second
  rt->advance(1);
  EXPECT_FALSE(m->busy());
}

TEST_F(Characters, ComfortIsABuzzTwoTimesInThreeOrAHeadShakeAndAVoice) {
  auto m = mascot();
  int buzzes = 0, shakes = 0;
  for (int i = 0; i < 60; ++i) {
    // Starting from a known endless sequence shows whether the comfort touched the animation: the
    // buzz leaves it, the voice replaces it with the head shake.
    m->action(std::string("di"));
    size_t from = logSize();
    int wait = m->activeIncorrect();
    auto onTwo = plays(from, 2);
    ASSERT_EQ(onTwo.size(), 1u);
    // Unlike the praise chime, this buzz plays on channel 2, so it has to be told from a comfort
    // voice by its key.
    if (onTwo[0] == "au_e_wrong1" || onTwo[0] == "au_e_wrong2") {
      ++buzzes;
      EXPECT_EQ(wait, 500);
      EXPECT_EQ(m->sprite->sequence(), "di");
      EXPECT_FALSE(m->busy());
    } else {
      ++shakes;
      EXPECT_EQ(wait, praiseLength(onTwo[0]) + 500) << onTwo[0];
      EXPECT_EQ(m->sprite->sequence(), "lacdau");
      EXPECT_TRUE(m->busy());
    }
    rt->advance(wait);
  }
  // At odds of two to one, 60 rounds give about 40 buzzes and 20 shakes. The limits are wide
  // because the draw is random.
  EXPECT_GT(buzzes, shakes);
  EXPECT_GT(shakes, 5);
}

TEST_F(Characters, WithVoicesOffTheBuzzIsSilentAndComfortStillWaitsHalfASecond) {
  auto m = mascot();
  INIT.options["isAudioVoice"] = false;
  for (int i = 0; i < 20; ++i) {
    size_t from = logSize();
    EXPECT_EQ(m->activeIncorrect(), 500);
    // The buzz follows the voice switch here, so with voices off both branches are silent and both
    // return 500.
    EXPECT_TRUE(plays(from).empty());
    rt->advance(500);
  }
}

TEST_F(Characters, TheRewardCheerPlaysTheRewardLineEvenDuringAHop) {
  auto m = mascot();
  // The drag ends 60 px above the centre at 240, outside the range of a tap.
  headless::drag({{400, 240}, {400, 200}, {400, 180}});  // 60 px straight up: a hop
  ASSERT_EQ(kinds, std::vector<std::string>{"flick"});
  EXPECT_FALSE(m->isActive);
  // A praise during the hop starts no voice: the mascot is busy.
  size_t from = logSize();
  EXPECT_EQ(m->activeCorrect(), 500);
  EXPECT_TRUE(plays(from, 2).empty());
  // The cheer does not ask whether the mascot is active, only whether it speaks.
  from = logSize();
  int wait = m->activeAchivement();
  EXPECT_EQ(plays(from, 2), std::vector<std::string>{"answers/reward_collect_as_many_items_as_you_can"});
  // The reward line of 2500 ms plus the 500 ms pause.
  EXPECT_EQ(wait, 3000);
  EXPECT_EQ(m->sprite->sequence(), "nhaylen");
  EXPECT_TRUE(m->dialogue->isPlay);
}

TEST_F(Characters, TheRewardCheerWaitsOnlyHalfASecondWhileTheMascotSpeaks) {
  auto m = mascot();
  INIT.options["isAudioVoice"] = false;
  // The silent wait counts as speaking, so the cheer below gets no voice although nothing can be
  // heard.
  m->activeCorrect();  // the silent wait
  size_t from = logSize();
  EXPECT_EQ(m->activeAchivement(), 500);
  EXPECT_EQ(plays(from).size(), 1u);  // only the chime
  INIT.options["isAudioVoice"] = true;
  // The refused cheer did not extend the silent wait, so 500 ms are enough to free the mascot.
  rt->advance(500);
  from = logSize();
  EXPECT_EQ(m->activeAchivement(), 3000);
}

TEST_F(Characters, DurationsOfNamedOrNumberedVoices) {
  auto m = mascot();
  EXPECT_EQ(m->getDurationVoiceCorrect(std::string("correct_great")), 1300);
  // Seven is the last praise and 8 lies past the list. An unknown number, a name from another list
  // and a missing argument all give 0 instead of failing.
  EXPECT_EQ(m->getDurationVoiceCorrect(7), 1700);
  EXPECT_EQ(m->getDurationVoiceCorrect(), 0);
  EXPECT_EQ(m->getDurationVoiceCorrect(std::string("wrong_oops")), 0);
  EXPECT_EQ(m->getDurationVoiceCorrect(8), 0);
  EXPECT_EQ(m->getDurationVoiceIncorrect(std::string("wrong_please_try_another_answer")), 2100);
  EXPECT_EQ(m->getDurationVoiceHint(1), 0);
  m->activeVoiceHint();
  EXPECT_FALSE(m->busy());
}

TEST_F(Characters, AVoiceByNameOrANumberOutsideTheListStillKeepsItBusyForHalfASecond) {
  auto m = mascot();
  size_t from = logSize();
  // This call returns the bare length, without the 500 ms that activeCorrect adds.
  EXPECT_EQ(m->activeVoiceCorrect(std::string("correct_smart")), 1400);
  EXPECT_EQ(plays(from, 2), std::vector<std::string>{"answers/correct_smart"});
  EXPECT_EQ(m->activeVoiceCorrect(), 0);  // busy: nothing
  rt->advance(1400);
  from = logSize();
  // The return value alone does not tell whether the mascot is free: 0 comes back both when it was
  // busy and when this call has just started a silent wait.
  EXPECT_EQ(m->activeVoiceIncorrect(9), 0);
  EXPECT_TRUE(plays(from).empty());
  EXPECT_TRUE(m->busy());
  rt->advance(500);
  EXPECT_FALSE(m->busy());
}

TEST_F(Characters, TheMotherHasNoVoicesAndWaitsHalfASecond) {
  auto mom = mother();
  size_t from = logSize();
  EXPECT_EQ(mom->activeCorrect(), 500);
  EXPECT_FALSE(mom->busy());  // an empty list starts nothing, not even the silent wait
  EXPECT_EQ(plays(from).size(), 1u);
}

TEST_F(Characters, ATapWithinFiftyPixelsMakesAGestureAndSilencesChannelTwo) {
  auto m = mascot();
  audio().play(audio().load(INIT.audioPath + "answers/correct_cool" + INIT.fileNameAudio), {.channel = 2});
  headless::touchBegan(1, 400, 240);
  // The finger lifts 50 px to the right and 50 px up, the farthest point that still counts as a
  // tap. The limit holds for each axis, since the straight distance is about 70.7.
  headless::touchEnded(1, 450, 190);
  EXPECT_EQ(kinds, std::vector<std::string>{"click"});
  EXPECT_FALSE(audio().isPlaying(2));
  // The talk is not among the gestures a tap can draw.
  std::set<std::string> gestures = {"vaytay", "gaidau", "cuoi", "dachan"};
  EXPECT_TRUE(gestures.count(m->sprite->sequence())) << m->sprite->sequence();
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) {
    headless::tap(400, 240);
    seen.insert(m->sprite->sequence());
  }
  EXPECT_EQ(seen, gestures);
}

TEST_F(Characters, FiftyOnePixelsIsNoTap) {
  auto m = mascot();
  m->action(std::string("di"));
  headless::touchBegan(1, 400, 240);
  // One pixel more on one axis is enough to lose the tap. The callback is still called, but
  // without a kind, and the running sequence goes on.
  headless::touchEnded(1, 451, 190);  // 44 degrees from the centre: no flick either
  EXPECT_EQ(kinds, std::vector<std::string>{"-"});
  EXPECT_EQ(m->sprite->sequence(), "di");
  EXPECT_TRUE(m->isActive);
}

TEST_F(Characters, AnUpwardFlickHopsAndComesBack) {
  auto m = mascot();
  // The end point is only 40 px above the centre, within the range of a tap, so the flick takes
  // precedence.
  headless::drag({{400, 300}, {400, 270}, {400, 240}, {400, 200}});  // 100 px up, ending above the centre
  EXPECT_EQ(kinds, std::vector<std::string>{"flick"});
  EXPECT_FALSE(m->isActive);
  double t0 = rt->now();
  rt->advanceTo(t0 + 150);
  // Halfway up, outQuad gives 0.75, so y is 240 - 37.5 = 202.5. Halfway down, inQuad gives 0.25
  // and y is 190 + 12.5 = 202.5 again.
  EXPECT_NEAR(m->y, 240 - 50 * ease(Ease::outQuad, 0.5), 1e-9);
  rt->advanceTo(t0 + 300);
  EXPECT_DOUBLE_EQ(m->y, 190);
  rt->advanceTo(t0 + 450);
  EXPECT_NEAR(m->y, 190 + 50 * ease(Ease::inQuad, 0.5), 1e-9);
  // The mascot stays inactive through the whole 600 ms, up and down, and not just until the top.
  EXPECT_FALSE(m->isActive);
  rt->advanceTo(t0 + 600);
  EXPECT_DOUBLE_EQ(m->y, 240);
  EXPECT_TRUE(m->isActive);
}

TEST_F(Characters, DownwardOrShallowDragsDoNotHop) {
  auto m = mascot();
  headless::drag({{400, 200}, {400, 260}, {400, 300}});  // downward
  // The end lies 100 px to the side and 10 px up, about 6 degrees above the horizontal.
  headless::drag({{300, 250}, {400, 245}, {500, 230}});  // far to the side: less than 45 degrees
  EXPECT_EQ(kinds, (std::vector<std::string>{"-", "-"}));
  EXPECT_TRUE(m->isActive);
  EXPECT_DOUBLE_EQ(m->y, 240);
}

TEST_F(Characters, TouchesOnTheMotherPassThroughToWhatLiesBelow) {
  int below = 0;
  auto under = newRect(layer.get(), 400, 240, 800, 480);
  under->setTouchListener([&](const TouchEvent& e) {
    if (e.phase == Phase::began) ++below;
    return true;
  });
  // She is created after the rectangle in the same group and so lies in front of it. The tap can
  // reach the rectangle only by passing through her.
  mother();
  headless::tap(400, 240);
  EXPECT_EQ(below, 1);
}

TEST_F(Characters, ABusyMascotLetsTouchesThroughAndStillGivesBackTheFocus) {
  auto m = mascot();
  int below = 0;
  auto under = newRect(layer.get(), 400, 240, 800, 480);
  // The mascot was created first, so the rectangle has to be sent behind it to count only the
  // touches the mascot lets through.
  under->toBack();
  under->setTouchListener([&](const TouchEvent& e) {
    if (e.phase == Phase::began) ++below;
    return true;
  });
  headless::touchBegan(3, 400, 240);
  EXPECT_EQ(rt->focusOf(3), m);
  m->activeCorrect();  // busy while the finger is down
  headless::touchEnded(3, 400, 240);
  // The end of a touch must release the focus even when the reaction is suppressed, or later
  // touches with the same id would stay bound to the mascot.
  EXPECT_EQ(rt->focusOf(3), nullptr);
  EXPECT_TRUE(kinds.empty());  // no reaction while busy
  headless::tap(400, 240, 3);  // the next touch is hit-tested again and, the mascot busy, reaches below
  EXPECT_EQ(below, 1);

  headless::touchBegan(4, 700, 100);  // pressed elsewhere
  headless::touchCancelled(4, 700, 100);
  EXPECT_EQ(rt->focusOf(4), nullptr);
}

TEST_F(Characters, ACancelGivesTheFocusBackAndDoesNothingMore) {
  auto m = mascot();
  headless::touchBegan(2, 400, 240);
  headless::touchCancelled(2, 400, 240);
  EXPECT_EQ(rt->focusOf(2), nullptr);
  EXPECT_TRUE(kinds.empty());
  EXPECT_EQ(m->sprite->sequence(), "default");
}

TEST_F(Characters, TheTouchSlotCanBeTakenOver) {
  CharacterOptions o = classCharacter::titleMascotOptions();
  o.groupParent = layer.get();
  o.x = 400;
  o.y = 240;
  auto t = classCharacter::newCharacter(o);
  EXPECT_TRUE(t->clickNoAction);
  // Its sprite is larger than the sheet's frame: 230 * 1.2 = 276.
  EXPECT_DOUBLE_EQ(t->sprite->width(), 276);
  int own = 0;
  // The new listener takes the place of the character's own, so a tap no longer reaches the
  // gesture code and the sprite keeps its default sequence.
  t->setTouchListener([&](const TouchEvent& e) {
    if (e.phase == Phase::ended) ++own;
    return true;
  });
  headless::tap(400, 240);
  EXPECT_EQ(own, 1);
  EXPECT_EQ(t->sprite->sequence(), "default");
}

TEST_F(Characters, RemoveCharacterTakesTheSpriteAndEndsTheSilentWait) {
  auto m = mascot();
  INIT.options["isAudioVoice"] = false;
  m->activeCorrect();
  auto sprite = m->sprite;
  m->removeCharacter();
  EXPECT_TRUE(sprite->removed());
  EXPECT_FALSE(m->removed());
  rt->advance(1000);
  // A character that was waiting silently when its sprite was taken stays busy, so code that waits
  // for busy to clear must not count on it after removeCharacter.
  EXPECT_TRUE(m->busy());  // the wait that would free it never runs
  m->action(std::string("di"));  // harmless without a sprite
}

TEST_F(Characters, RemovingTheCharacterEndsItsVoiceCallbacksQuietly) {
  auto m = mascot();
  int wait = m->activeCorrect();
  m->remove();
  // The clock goes past the voice's end and the pause, so a callback left behind would have run on
  // the removed character by now.
  rt->advance(wait + 1000);
  EXPECT_EQ(rt->counts().timers, 0);
  EXPECT_EQ(rt->counts().tweens, 0);
}

TEST_F(Characters, TheDebugFrameGuideSitsAtTheCharactersOwnPosition) {
  // The guide is added while the character is being created, so the flag has to be set before
  // mascot() is called.
  DEBUG = true;
  auto m = mascot();
  ASSERT_EQ(m->numChildren(), 2u);
  auto guide = m->child(1);
  EXPECT_EQ(guide->kind(), Kind::rect);
  EXPECT_DOUBLE_EQ(guide->width(), 230);
  EXPECT_DOUBLE_EQ(guide->alpha(), 0.4);
  EXPECT_DOUBLE_EQ(guide->x, 400);
  EXPECT_EQ(guide->fill, (Color{0, 1, 0, 1}));
  // DEBUG is a global and outlives the character, so it is put back before the last check, which
  // then finds the sprite alone.
  DEBUG = false;
  EXPECT_EQ(mascot()->numChildren(), 1u);
}
