// The height and size teaching lessons: the tall picture of a kind on the left and its short one on the right,
// both standing on one line, or a small and a big copy of one garment or toy; the fade to each lesson's alpha;
// a tap explaining the thing while it turns, a second tap on it doing nothing, either order solving, the lock
// lowered during the praise; the demonstration explaining only what is left, with its own pacing, and counting
// nothing; the silent sentences.
#include "scene/size/learn_size.hpp"

#include <set>

#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

// Opens the two comparison lessons on the headless clock and checks where the pair stands, how its
// alpha moves, and what is said and logged at which moment. The timed tests fix the clip lengths
// with sentences, open a visit with openSet, run to the open phase, switch to 1 ms frames and
// compare logged times with sums of those lengths. The log and INIT outlive a visit: openSet
// clears the log, while a loop that raises INIT.numberPlayedScene has to put it back itself.
class SizeTeaching : public SingleLessonTest {
 protected:
  LearnSize* openSet(const LearnSizeSet& set, uint32_t seed = 1) {
    // Each visit reads its own timeline.
    lessonLog().clear();
    // The set's own row names the scene, so one helper opens either lesson. The tests check the
    // pointer before they touch the lesson.
    return openSeeded<LearnSize>(std::string(set.row->scene), seed);
  }
  // Every teaching sentence lasts a known time.
  void sentences(double taller, double shorter, double smaller, double bigger) {
    // Lengths are in milliseconds. A call such as sentences(700, 800, 900, 600) gives each
    // sentence a length of its own, so a turn timed by the wrong clip would end at the wrong
    // moment and fail.
    setSoundLength("learns/this_is_the_taller_item", taller);
    setSoundLength("learns/this_is_the_shorter_item", shorter);
    setSoundLength("learns/this_is_the_smaller_item", smaller);
    setSoundLength("learns/this_is_the_bigger_item", bigger);
  }
  // The sentences said on channel 3 since t.
  std::vector<std::string> saidSince(double t) const { return playedSince(3, t); }
};

const LearnSizeSet* const kBoth[] = {&kLearnTallerShorter, &kLearnSmallerBigger};

}  // namespace

TEST_F(SizeTeaching, TheTallPictureStandsLeftAndTheShortOneRightOnOneLineForEveryKind) {
  std::set<std::string> kinds;
  // The set of kinds is compared after the loop, so all six must turn up within these sixty seeds;
  // with fewer seeds the test could fail though the lesson is unchanged.
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    auto* l = openSet(kLearnTallerShorter, seed);
    ASSERT_NE(l, nullptr);
    // things holds exactly two entries, the left one first. The tap and demonstration tests rely
    // on that order when they use index 0 for left and 1 for right.
    const auto& [tall, small] = l->things;
    kinds.insert(tall.name);
    EXPECT_EQ(tall.name, small.name);
    EXPECT_EQ(tall.picture->path(), "images/scene/compare/" + tall.name + "2.png");
    EXPECT_EQ(small.picture->path(), "images/scene/compare/" + tall.name + "1.png");
    EXPECT_EQ(tall.learn, "taller");
    EXPECT_EQ(small.learn, "shorter");
    EXPECT_DOUBLE_EQ(tall.object->x, 250);
    EXPECT_DOUBLE_EQ(small.object->x, 550);
    for (const auto& t : l->things) {
      EXPECT_DOUBLE_EQ(t.picture->xScale, 0.4);
      // The bottom edge of the picture on the base line.
      const auto box = t.object->screenBounds();
      // y is the centre of the thing, so half the scaled height below it is the bottom edge: a
      // picture 500 high would need its centre at 300, since 300 + 500 * 0.4 / 2 = 400.
      EXPECT_NEAR(t.object->y + t.picture->height() * 0.4 / 2, 400, 1e-9);
      EXPECT_NEAR(box.yMax, l->screenPoint({0, 400}).y, 1e-6);
      // Read before any time has passed for the fade: the things start invisible but are already
      // marked as tappable.
      EXPECT_DOUBLE_EQ(t.object->alpha(), 0);
      EXPECT_TRUE(t.isClick);
    }
    // Unscaled heights are enough here, because both pictures carry the same 0.4 scale.
    EXPECT_GT(tall.picture->height(), small.picture->height());
    EXPECT_EQ(l->bar->text, "Let's compare the height.");
    EXPECT_EQ(l->bar->file, std::optional<std::string>("voice_learn_taller_shorter"));
    leaveLesson();
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"glasses_of_juice", "bottles_of_milk", "compasses", "doll", "robot",
                                          "candy"}));
}

TEST_F(SizeTeaching, ASmallAndABigCopyOfOneGarmentOrToyStandOnOneCentreLine) {
  std::set<std::string> categories;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    auto* l = openSet(kLearnSmallerBigger, seed);
    ASSERT_NE(l, nullptr);
    const auto& [small, big] = l->things;
    // Both copies must show the one image found under the shared name, so only the scale tells
    // them apart: an image 200 wide shows 100 wide on the left and 140 on the right.
    auto item = dataImage::getItemFromName(small.name);
    ASSERT_TRUE(item);
    categories.insert(small.cate);
    EXPECT_TRUE(small.cate == "clothes" || small.cate == "toys") << small.cate;
    EXPECT_EQ(small.picture->path(), item->image);
    EXPECT_EQ(big.picture->path(), item->image);
    EXPECT_EQ(small.learn, "smaller");
    EXPECT_EQ(big.learn, "bigger");
    EXPECT_DOUBLE_EQ(small.picture->xScale, 0.5);
    EXPECT_DOUBLE_EQ(big.picture->xScale, 0.7);
    EXPECT_DOUBLE_EQ(small.object->x, 250);
    EXPECT_DOUBLE_EQ(big.object->x, 550);
    // Unlike the height lesson, the centres are level here, not the bottom edges, so the big copy
    // reaches further both up and down.
    EXPECT_DOUBLE_EQ(small.object->y, 280);
    EXPECT_DOUBLE_EQ(big.object->y, 280);
    EXPECT_EQ(l->bar->text, "Let's compare the size.");
    EXPECT_EQ(l->bar->file, std::optional<std::string>("voice_learn_smaller_bigger"));
    leaveLesson();
  }
  EXPECT_EQ(categories, (std::set<std::string>{"clothes", "toys"}));
}

TEST_F(SizeTeaching, TheRightThingFirstThenTheLeftEachTurningOver500PlusItsSentenceThenThePraiseWithTheLockDown) {
  sentences(700, 800, 900, 600);
  // in is the alpha a thing has once faded in, step the alpha it keeps once explained. The two
  // lessons move in opposite directions: 1 down to 0.8 for height, 0.8 up to 1 for size.
  struct Case {
    const LearnSizeSet* set;
    double in, step, rightSentence, leftSentence;
    const char* rightVoice;
  };
  const Case cases[] = {{&kLearnTallerShorter, 1, 0.8, 800, 700, "learns/this_is_the_shorter_item"},
                        {&kLearnSmallerBigger, 0.8, 1, 600, 900, "learns/this_is_the_bigger_item"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.set->row->scene));
    auto* l = openSet(*c.set, 4);
    ASSERT_NE(l, nullptr);
    const double did = sceneEventTime(std::string(c.set->row->scene), "show", "did");
    // Half of the alpha after 500 ms fits an even fade of 1000 ms counted from did: about 0.5 for
    // height and 0.4 for size.
    rt->advanceTo(did + 500);
    EXPECT_NEAR(l->things[0].object->alpha(), c.in / 2, 0.02);
    untilOpen();
    // Frames of 1 ms let the checks 2 ms before and 2 ms after an edge tell the two sides apart.
    rt->setFrameStep(1);
    for (const auto& t : l->things) EXPECT_DOUBLE_EQ(t.object->alpha(), c.in);
    auto& right = l->things[1];
    const double tapped = rt->now();
    tapObject(right.object);
    EXPECT_TRUE(INIT.lockScene->visible);
    EXPECT_FALSE(right.isClick);
    EXPECT_EQ(lessonEvents("click").size(), 1u);
    EXPECT_EQ(hearts(*l->stage).size(), 5u);
    EXPECT_EQ(saidSince(tapped), std::vector<std::string>{c.rightVoice});
    // The turn lasts 500 ms plus the sentence: 500 + 800 = 1300 for height, 500 + 600 = 1100 for
    // size. Halfway through, alpha is 0.9 in both cases, midway between 0.8 and 1.
    const double turn = 500 + c.rightSentence;
    rt->advanceTo(tapped + turn / 2);
    EXPECT_NEAR(right.object->alpha(), (c.in + c.step) / 2, 0.01);
    rt->advanceTo(tapped + turn - 2);
    EXPECT_TRUE(INIT.lockScene->visible);
    rt->advanceTo(tapped + turn + 2);
    EXPECT_DOUBLE_EQ(right.object->alpha(), c.step);
    EXPECT_FALSE(INIT.lockScene->visible);
    EXPECT_EQ(l->phase(), LessonPhase::open);
    EXPECT_NEAR(lessonEvents("burstStop").back().t, tapped + turn, 0.5);
    // Explained once: another tap on it does nothing, and the lesson waits for the other.
    const double again = rt->now();
    tapObject(right.object);
    rt->advance(1000);
    EXPECT_TRUE(saidSince(again).empty());
    EXPECT_EQ(lessonEvents("click").size(), 1u);
    EXPECT_TRUE(lessonEvents("praise").empty());
    EXPECT_EQ(l->phase(), LessonPhase::open);

    const double left = rt->now();
    tapObject(l->things[0].object);
    // The left turn follows the same sum with its own sentence: 500 + 700 = 1200 for height and
    // 500 + 900 = 1400 for size. Being the last thing left, it leads straight to the praise.
    rt->advanceTo(left + 500 + c.leftSentence + 2);
    ASSERT_EQ(lessonEvents("praise").size(), 1u);
    const auto praise = lessonEvents("praise")[0];
    EXPECT_NEAR(praise.t, left + 500 + c.leftSentence, 0.5);
    EXPECT_DOUBLE_EQ(l->things[0].object->alpha(), c.step);
    // The lock is down while the mascot praises, yet the things take no tap.
    EXPECT_FALSE(INIT.lockScene->visible);
    EXPECT_EQ(l->phase(), LessonPhase::celebrating);
    tapObject(l->things[0].object);
    tapObject(right.object);
    // Two clicks in all, one for each thing, so the taps made during the praise were not logged.
    EXPECT_EQ(lessonEvents("click").size(), 2u);
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
    ASSERT_EQ(lessonEvents("count").size(), 1u);
    // The round is counted when the praise ends, and the scene changes 1500 ms after that.
    EXPECT_NEAR(lessonEvents("count")[0].t, endOf(praise), 0.5);
    EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 1500, 0.5);
    EXPECT_EQ(INIT.numberPlayedScene, 1);
    // The counter lives in INIT and survives the visit; without this reset the second case would
    // find 2 instead of 1.
    INIT.numberPlayedScene = 0;
    leaveLesson();
  }
}

TEST_F(SizeTeaching, TheDemonstrationExplainsTheLeftOverItsSentenceAndTheRight500MsAfterThenLowersTheLock) {
  sentences(700, 800, 900, 600);
  auto* l = openSet(kLearnTallerShorter, 3);
  ASSERT_NE(l, nullptr);
  untilOpen();
  rt->setFrameStep(1);
  // No tap is made, so the lesson starts the demonstration by itself; 45000 ms is just the limit
  // of the wait.
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  const double began = rt->now();
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(saidSince(began), std::vector<std::string>{"learns/this_is_the_taller_item"});
  // Hearts every 200 ms.
  const size_t before = hearts(*l->stage).size();
  rt->advance(201);
  EXPECT_EQ(hearts(*l->stage).size(), before + 5);
  // In the demonstration the left thing turns over its sentence alone, 700 ms, without the extra
  // 500 that a tap adds. The 500 ms come afterwards as a pause, so the right one starts at 700 +
  // 500 = 1200.
  rt->advanceTo(began + 700 + 2);
  EXPECT_DOUBLE_EQ(l->things[0].object->alpha(), 0.8);
  EXPECT_TRUE(INIT.lockScene->visible);
  rt->advanceTo(began + 1200 - 2);
  EXPECT_DOUBLE_EQ(l->things[1].object->alpha(), 1);
  rt->advanceTo(began + 1200 + 2);
  // The window opens at 1100, after the left sentence began at 0, so the list can hold the right
  // one's sentence alone.
  EXPECT_EQ(saidSince(began + 1100), std::vector<std::string>{"learns/this_is_the_shorter_item"});
  // The right thing does take the extra 500: 1200 + 500 + 800 = 2500 ms from the start to the
  // praise.
  rt->advanceTo(began + 1200 + 500 + 800 - 2);
  EXPECT_TRUE(lessonEvents("praise").empty());
  EXPECT_TRUE(INIT.lockScene->visible);
  rt->advanceTo(began + 1200 + 500 + 800 + 2);
  ASSERT_EQ(lessonEvents("praise").size(), 1u);
  EXPECT_DOUBLE_EQ(l->things[1].object->alpha(), 0.8);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_TRUE(lessonEvents("click").empty());
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(lessonEvents("praise")[0]) + 1500, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  EXPECT_TRUE(lessonEvents("count").empty());
}

TEST_F(SizeTeaching, TheDemonstrationAfterOneThingExplainsOnlyTheOther) {
  sentences(700, 800, 900, 600);
  // The child explained the left: the right is explained at once, over 500 + its sentence, then the lock goes.
  {
    auto* l = openSet(kLearnSmallerBigger, 5);
    ASSERT_NE(l, nullptr);
    untilOpen();
    tapObject(l->things[0].object);
    rt->setFrameStep(1);
    ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
    const double began = rt->now();
    EXPECT_EQ(saidSince(began), std::vector<std::string>{"learns/this_is_the_bigger_item"});
    // Only the right thing remains, so there is no left sentence and no pause before it: 500 + 600
    // = 1100 ms to the praise.
    rt->advanceTo(began + 1100 - 2);
    EXPECT_TRUE(lessonEvents("praise").empty());
    rt->advanceTo(began + 1100 + 2);
    ASSERT_EQ(lessonEvents("praise").size(), 1u);
    EXPECT_FALSE(INIT.lockScene->visible);
    // This single click is the child's own tap; the demonstration adds none.
    EXPECT_EQ(lessonEvents("click").size(), 1u);
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
    EXPECT_EQ(INIT.numberPlayedScene, 0);
    leaveLesson();
  }
  // The child explained the right: the left is explained over its sentence, the praise comes 500 ms after and
  // the lock stays up.
  {
    auto* l = openSet(kLearnSmallerBigger, 5);
    ASSERT_NE(l, nullptr);
    untilOpen();
    tapObject(l->things[1].object);
    rt->setFrameStep(1);
    ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
    const double began = rt->now();
    EXPECT_EQ(saidSince(began), std::vector<std::string>{"learns/this_is_the_smaller_item"});
    // The left sentence lasts 900 ms and alpha has reached 1 by then. The 500 ms pause still
    // follows although nothing is left to explain, which puts the praise at 1400.
    rt->advanceTo(began + 900 + 2);
    EXPECT_DOUBLE_EQ(l->things[0].object->alpha(), 1);
    rt->advanceTo(began + 1400 - 2);
    EXPECT_TRUE(lessonEvents("praise").empty());
    rt->advanceTo(began + 1400 + 2);
    ASSERT_EQ(lessonEvents("praise").size(), 1u);
    EXPECT_TRUE(INIT.lockScene->visible);
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
    // Counted again after the scene change, to show that the praise did not come a second time.
    EXPECT_EQ(lessonEvents("praise").size(), 1u);
    EXPECT_EQ(INIT.numberPlayedScene, 0);
  }
}

// (A child's step without its sentence lasts 500 ms: a row of the lesson table.)
TEST_F(SizeTeaching, WithoutTheSentencesTheDemonstrationsStepsCome0And500MsIn) {
  sentences(0, 0, 0, 0);
  for (const LearnSizeSet* set : kBoth) {
    SCOPED_TRACE(std::string(set->row->scene));
    auto* l = openSet(*set, 6);
    ASSERT_NE(l, nullptr);
    untilOpen();
    rt->setFrameStep(1);
    ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
    const double began = rt->now();
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
    const auto bursts = lessonEvents("burst");
    // Guards the index below: size() is unsigned, so size() - 2 would wrap round with fewer than
    // two bursts.
    ASSERT_GE(bursts.size(), 2u);
    EXPECT_NEAR(bursts[bursts.size() - 2].t, began, 2);
    EXPECT_NEAR(bursts.back().t, began + 500, 2);
    // With silent sentences the left step takes 0 ms and the pause 500, then the right step 500 +
    // 0, so the praise comes at 1000.
    EXPECT_NEAR(lessonEvents("praise")[0].t, began + 1000, 2);
    for (const auto& t : l->things) EXPECT_DOUBLE_EQ(t.object->alpha(), set->stepAlpha);
    leaveLesson();
  }
}

