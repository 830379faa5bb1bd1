// The position quizzes: every topic's things on their slots' floors and the question of every asked position;
// the baskets on the table; a tapped thing explained with its own name and place before it is judged, wrong
// taps again and again, then the right one counted once; a quick second tap while a blink or bob still runs;
// the silent sentence; the demonstration; the table's word.
#include "scene/position/find_position.hpp"

#include "class/classFunction/names.hpp"
#include "class/init.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;
using positionStage::Topic;

namespace {

// Opens a quiz with a chosen position asked and gives its clips known lengths, so that the tests
// can work out to the millisecond when a sentence ends and the judgement falls.
class PositionQuiz : public SingleLessonTest {
 protected:
  // Registers a factory for the topic's own scene name that builds the quiz with this asked
  // position, then opens that name with the seed. The factory keeps a reference to set, so set
  // must outlive the registration; the tests pass the namespace-level kFind sets. asked is copied
  // and counts from 1.
  FindPosition* openAsked(const FindPositionSet& set, int asked, uint32_t seed = 1) {
    const std::string scene(set.row->scene);
    engine::scenes().registerScene(scene, [&set, asked] { return std::make_unique<FindPosition>(set, asked); });
    return openSeeded<FindPosition>(scene, seed);
  }
  // Every thing's name as a sentence says it (a measure phrase such as "pairs_of_socks" for some) lasts ms.
  void thingNameClips(double ms) {
    // The plain words come first, then each category's names in the form spoken for one thing. A
    // name whose spoken form differs, such as shoes said as "pairs_of_shoes", has its clip under
    // that form and needs its own length.
    wordClips(ms);
    for (const auto& cate : dataImage::getCategory())
      for (const auto& n : *dataImage::nameList(cate))
        setSoundLength(cate + "/" + classFunction::changeSingularPluralNameAudio(n, 1), ms);
  }
  // Every piece of the quizzes' sentences lasts a known time: t = 300 + 400 + 500 ms.
  void sentenceClips() {
    // "item" and the things' names both last 400 ms, so the sentence has the same length whichever
    // of them is its middle piece.
    setSoundLength("learns/this", 300);
    setSoundLength("learns/item", 400);
    thingNameClips(400);
    for (const char* w : {"is_above", "is_below", "is_on_the_left", "is_on_the_right", "is_on_the_top",
                          "is_on_the_bottom", "is_in_the_middle", "is_inside_the_tray", "is_outside_the_tray"})
      setSoundLength(std::string("learns/") + w, 500);
  }
  // The sum of the three lengths above. It holds in tests that call sentenceClips() first; with
  // other clip lengths the times built on it are wrong.
  static constexpr double kSentence = 1200;
};

// One topic asked for one position, with where the right thing must stand and which question must
// be shown and read.
struct PlaceCase {
  // Points at one of the kFind sets, which the table does not own.
  const FindPositionSet* set;
  // Counts from 1: asked 3 means the third entry of the topic's places and of its things.
  int asked;
  double x, floor;  // the slot's centre and floor in design coordinates
  const char* text;
  const char* file;
};

}  // namespace

// Ten openings, one for each asked position of the four shelf topics. The baskets have no cabinet
// and are checked in a test of their own.
TEST_F(PositionQuiz, EveryThingStandsOnItsSlotsFloorAndTheAskedPositionChoosesTheQuestion) {
  const PlaceCase cases[] = {
      {&kFindAboveBelow, 1, 400, 225.5, "Which one is above?", "voice_find_above_below1"},
      {&kFindAboveBelow, 2, 400, 385.5, "Which one is below?", "voice_find_above_below2"},
      {&kFindLeftRight, 1, 265, 227.75, "Which item is on the left?", "voice_find_left_right1"},
      {&kFindLeftRight, 2, 505, 227.75, "Which item is on the right?", "voice_find_left_right2"},
      {&kFindLeftRightMiddle, 1, 180, 225.5, "Which item is on the left?", "voice_find_left_right_middle1"},
      {&kFindLeftRightMiddle, 2, 600, 225.5, "Which item is on the right?", "voice_find_left_right_middle2"},
      {&kFindLeftRightMiddle, 3, 390, 225.5, "Which item is in the middle?", "voice_find_left_right_middle3"},
      {&kFindTopBottomMiddle, 1, 400, 170.5, "Which one is on the top?", "voice_find_top_bottom_middle1"},
      // The bottom is asked with the third clip and the middle with the second.
      {&kFindTopBottomMiddle, 2, 400, 385.5, "Which one is on the bottom?", "voice_find_top_bottom_middle3"},
      {&kFindTopBottomMiddle, 3, 400, 278, "Which one is in the middle?", "voice_find_top_bottom_middle2"},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(std::string(c.set->row->scene) + " asking " + std::to_string(c.asked));
    auto* l = openAsked(*c.set, c.asked);
    ASSERT_NE(l, nullptr);
    const auto& spec = l->spec();
    ASSERT_EQ(l->scenery.things.size(), spec.places.size());
    // The things are in the order of the topic's places, so asked 2 is looked up at index 1 in
    // both lists.
    const positionStage::Thing& thing = l->scenery.things[size_t(c.asked) - 1];
    EXPECT_EQ(thing.learn, spec.places[size_t(c.asked) - 1].word);
    EXPECT_TRUE(thing.isCorrect);
    // Compared by address and not by name, because two things of a topic may carry the same name.
    for (const auto& other : l->scenery.things)
      if (&other != &thing) {
        EXPECT_FALSE(other.isCorrect);
      }
    // On the cabinet placed at (400, 248), its top clear of the question bar, standing on its floor at the
    // topic's scale, invisible until shown.
    EXPECT_DOUBLE_EQ(l->scenery.shelf->image->x, 400);
    EXPECT_DOUBLE_EQ(l->scenery.shelf->image->y, 248);
    const auto& p = *thing.tools;
    EXPECT_EQ(p.parent(), l->scenery.shelf->contentGroup.get());
    EXPECT_NEAR(p.x, c.x, 1e-9);
    // y is the picture's centre, so half the scaled height is added to reach its lower edge. A
    // picture 100 high after scaling that stands on floor 225.5 has y = 175.5.
    EXPECT_NEAR(p.y + p.height() * spec.thingScale / 2, c.floor, 1e-9);
    EXPECT_DOUBLE_EQ(p.xScale, spec.thingScale);
    EXPECT_DOUBLE_EQ(p.alpha(), 0);
    EXPECT_EQ(thing.cate, spec.cate);
    EXPECT_EQ(p.name, thing.name);
    EXPECT_EQ(l->bar->text, c.text);
    EXPECT_EQ(l->bar->file, std::optional<std::string>(c.file));
    // Each case ends its visit before the next one opens its own lesson.
    leaveLesson();
  }
}

// Guards the choice of slots: filling a neighbouring slot would leave the question and the
// judgement unchanged but put the things in the wrong places.
TEST_F(PositionQuiz, TheWideCabinetHasThirtySixSlotsAndOnlyThreeHoldThings) {
  auto* l = openAsked(kFindLeftRightMiddle, 1);
  ASSERT_NE(l, nullptr);
  const auto& slots = *l->scenery.shelf->slot;
  ASSERT_EQ(slots.size(), 36u);
  // Indices 1, 4 and 7 are slots 2, 5 and 8 in the message's count from 1. They lie three slots
  // apart, which agrees with the even 210 px steps between x 180, 390 and 600 in the table of
  // cases.
  for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i].isSet, i == 1 || i == 4 || i == 7) << "slot " << i + 1;
}

TEST_F(PositionQuiz, TheBasketsHoldOneItemInsideOnTheRightAndOutsideOnTheLeftBothStandingOnOneLine) {
  // Several seeds, because the item is drawn anew for each visit and the layout must hold for
  // items of different heights and size classes.
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    auto* l = openAsked(kFindInsideOutside, 1, seed);
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->scenery.things.size(), 2u);
    const auto& inside = l->scenery.things[0];
    const auto& outside = l->scenery.things[1];
    EXPECT_EQ(inside.learn, "inside");
    EXPECT_EQ(outside.learn, "outside");
    // Both baskets hold the same item, so the place is what tells the answers apart.
    EXPECT_EQ(inside.name, outside.name);
    EXPECT_EQ(inside.tools->path(), outside.tools->path());
    EXPECT_DOUBLE_EQ(inside.object->x, 550);
    EXPECT_DOUBLE_EQ(outside.object->x, 250);
    for (const auto* t : {&inside, &outside}) {
      auto& g = static_cast<engine::Group&>(*t->object);
      EXPECT_DOUBLE_EQ(g.xScale, 0.5);
      // The group's lower edge, at half size, lies on 340 for both baskets, although their
      // contents may differ in height.
      EXPECT_NEAR(g.y + g.localBox().height() * 0.5 / 2, 340, 1e-9);
      EXPECT_DOUBLE_EQ(g.alpha(), 0);
      // The touch area comes first; the item is scaled by its size class.
      EXPECT_EQ(g.child(0)->name, "bg");
      EXPECT_DOUBLE_EQ(g.child(0)->width(), 320);
      auto item = dataImage::getItemFromName(t->name);
      ASSERT_TRUE(item);
      // The scale grows by a tenth for each size class: an item of size 2 is shown at 0.3 + 0.2 =
      // 0.5.
      EXPECT_DOUBLE_EQ(t->tools->xScale, 0.3 + 0.1 * item->size);
    }
    // Inside: the front of the basket over the item. Outside: the item in front, lower down.
    const auto& in = static_cast<engine::Group&>(*inside.object);
    // Later children are drawn over earlier ones, so the last child is the one in front.
    EXPECT_EQ(in.children().back()->name, "bg2");
    // The whole scaled height is taken off, not half of it. An item 100 high after scaling has its
    // centre at 170 - 100 = 70 and its lower edge at 120, so taller items sit further up.
    EXPECT_NEAR(inside.tools->y, 170 - inside.tools->height() * inside.tools->xScale, 1e-9);
    const auto& out = static_cast<engine::Group&>(*outside.object);
    EXPECT_EQ(out.children().back(), outside.tools);
    EXPECT_DOUBLE_EQ(outside.tools->y, 200);
    EXPECT_EQ(l->scenery.table->path(), "images/scene/other/table.png");
    // The cloth must have been given a colour; plain white would mean that no tint was applied.
    EXPECT_NE(l->scenery.clothColour->fill, (engine::Color{1, 1, 1, 1}));
    leaveLesson();
  }
}

// Needs no open lesson: the sentence is built from the thing's name, cate and learn alone. Shoes
// with a cate get their measure phrase, while the apple, given no cate, is called "item".
TEST_F(PositionQuiz, ASentenceNamesTheThingByItsMeasurePhraseOrAsAnItem) {
  positionStage::Thing shoes{.name = "shoes", .cate = "clothes", .learn = "left"};
  const auto pieces = positionStage::quizSentence(shoes);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].type + "/" + pieces[0].learn, "learns/this");
  EXPECT_EQ(pieces[1].type + "/" + pieces[1].learn, "clothes/pairs_of_shoes");
  EXPECT_EQ(pieces[2].type + "/" + pieces[2].learn, "learns/is_on_the_left");
  positionStage::Thing apple{.name = "apple", .learn = "outside"};
  const auto basket = positionStage::quizSentence(apple);
  EXPECT_EQ(basket[1].type + "/" + basket[1].learn, "learns/item");
  EXPECT_EQ(basket[2].learn, "is_outside_the_tray");
  EXPECT_EQ(positionStage::positionPiece("below"), "is_below");
  EXPECT_EQ(positionStage::positionPiece("middle"), "is_in_the_middle");
  EXPECT_EQ(positionStage::positionPiece("top"), "is_on_the_top");
}

// Asks for the bottom, so the thing at index 1 is right and the one at index 2, the middle, is
// wrong. The wrong one is tapped twice to show that a comfort leaves the lesson fully playable.
TEST_F(PositionQuiz, AWrongThingIsExplainedJudgedAndComfortedAgainAndAgainThenTheRightOneCountsOnce) {
  sentenceClips();
  auto* l = openAsked(kFindTopBottomMiddle, 2);  // the bottom
  untilOpen();
  // Frames of 1 ms let an event's time be checked to within half a millisecond.
  rt->setFrameStep(1);
  const auto& wrong = l->scenery.things[2];  // the middle
  for (int round = 0; round < 2; ++round) {
    const double tapped = rt->now();
    tapObject(wrong.object);
    EXPECT_TRUE(INIT.lockScene->visible);
    // The events pile up over the rounds, so round 0 expects one click and round 1 expects two.
    EXPECT_EQ(lessonEvents("click").size(), size_t(round) + 1);
    // The thing it is, by its own name and place.
    EXPECT_EQ(playedSince(3, tapped).front(), "learns/this");
    rt->advanceTo(tapped + kSentence + 5);
    EXPECT_EQ(playedSince(3, tapped),
              (std::vector<std::string>{"learns/this", "schools/" + positionStage::quizSentence(wrong)[1].learn,
                                        "learns/is_in_the_middle"}));
    ASSERT_EQ(lessonEvents("comfort").size(), size_t(round) + 1);
    // The judgement falls when the sentence ends, 1200 ms after the tap. The next round taps
    // straight away, so the lesson must be open again by then.
    expectComfortedAt(tapped + kSentence);
    // A wrong answer dims nothing; the fade to half belongs to the right answer.
    for (const auto& t : l->scenery.things) EXPECT_DOUBLE_EQ(t.object->alpha(), 1);
  }
  const double tapped = rt->now();
  tapObject(l->scenery.things[1].object);
  rt->advanceTo(tapped + kSentence + 250);
  EXPECT_TRUE(lessonEvents("comfort").size() == 2);
  ASSERT_EQ(lessonEvents("praise").size(), 1u);
  EXPECT_NEAR(lessonEvents("praise")[0].t, tapped + kSentence, 0.5);
  // The other things fade from 1 to 0.5 in 500 ms from the judgement, so halfway, at 250 ms, they
  // are at 0.75.
  EXPECT_NEAR(l->scenery.things[0].object->alpha(), 0.75, 0.01);
  rt->advanceTo(tapped + kSentence + 501);
  EXPECT_DOUBLE_EQ(l->scenery.things[0].object->alpha(), 0.5);
  EXPECT_DOUBLE_EQ(l->scenery.things[2].object->alpha(), 0.5);
  EXPECT_DOUBLE_EQ(l->scenery.things[1].object->alpha(), 1);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  const auto praise = lessonEvents("praise")[0];
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 1500, 0.5);
  // One played scene in spite of the two wrong rounds before the right answer.
  EXPECT_EQ(INIT.numberPlayedScene, 1);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(l->scenery.things[0].object->alpha(), 0.5);
}

// The two motions are timed differently: the bob is stretched to the length of the sentence, while
// the blink takes 1000 ms even though this sentence lasts 1200.
TEST_F(PositionQuiz, ABobFillsTheSentenceAndABlinkLastsASecond) {
  sentenceClips();
  auto* l = openAsked(kFindAboveBelow, 1);
  untilOpen();
  rt->setFrameStep(1);
  const auto& below = l->scenery.things[1];
  // The resting height is read before the tap, because y changes as soon as the bob runs.
  const double rest = below.tools->y, tapped = rt->now();
  tapObject(below.object);
  // Four cycles over the sentence: a quarter of a cycle in, it has risen 10 px.
  rt->advanceTo(tapped + kSentence / 16);
  EXPECT_NEAR(below.tools->y, rest - 10, 0.2);
  // Four cycles in 1200 ms make 300 ms each: the check at 75 ms is a quarter of a cycle, and at
  // 300 ms the first cycle is complete and the thing is back at rest.
  rt->advanceTo(tapped + kSentence / 4);
  EXPECT_NEAR(below.tools->y, rest, 0.2);
  rt->advanceTo(tapped + kSentence + 1);
  EXPECT_DOUBLE_EQ(below.tools->y, rest);
  leaveLesson();

  auto* lr = openAsked(kFindLeftRight, 1);
  untilOpen();
  const auto& right = lr->scenery.things[1];
  const double at = rt->now();
  tapObject(right.object);
  // The blink is two cycles of 500 ms: gone at 250, back at 500, gone at 750 and fully visible
  // from 1000 on.
  rt->advanceTo(at + 250);
  EXPECT_NEAR(right.tools->alpha(), 0, 0.01);
  rt->advanceTo(at + 500);
  EXPECT_NEAR(right.tools->alpha(), 1, 0.01);
  rt->advanceTo(at + 750);
  EXPECT_NEAR(right.tools->alpha(), 0, 0.01);
  rt->advanceTo(at + 1001);
  EXPECT_DOUBLE_EQ(right.tools->alpha(), 1);
}

// The shortest comfort, whether the mascot shakes its head with a word or only buzzes.
class PositionQuizShortComfort : public PositionQuiz {
 protected:
  PositionQuizShortComfort() { comfortsLast(0); }
};

TEST_F(PositionQuizShortComfort, WithoutTheSentenceTheTapIsJudgedAtOnceAndATapDuringTheMotionLeavesTheThingAtRest) {
  for (const auto* set : {&kFindAboveBelow, &kFindLeftRight}) {
    SCOPED_TRACE(std::string(set->row->scene));
    // With every piece of the sentence at zero length there is nothing to wait for, so the comfort
    // must come within a millisecond of the tap.
    for (const char* w : {"this", "is_above", "is_below", "is_on_the_left", "is_on_the_right"})
      setSoundLength(std::string("learns/") + w, 0);
    thingNameClips(0);
    // A visit whose comfort is the short buzz of 500 ms, so that it is open again while the motion still runs.
    FindPosition* l = nullptr;
    double rest = 0, tapped = 0;
    // Tries seeds until the comfort's detail reads 500. Any other visit is left and l set back to
    // null, so a null l after the loop means that no seed gave the short buzz.
    for (uint32_t seed = 1; seed <= 30 && !l; ++seed) {
      l = openAsked(*set, 1, seed);
      untilOpen();
      rt->setFrameStep(1);
      // Taken before the first tap. Reading it later, during the motion, would make a displaced
      // height look like rest and hide the very error this test looks for.
      rest = l->scenery.things[1].tools->y;
      tapped = rt->now();
      tapObject(l->scenery.things[1].object);
      rt->advance(2);
      ASSERT_FALSE(lessonEvents("comfort").empty());
      EXPECT_NEAR(lessonEvents("comfort").back().t, tapped, 1);
      if (lessonEvents("comfort").back().detail == "500") break;
      leaveLesson();
      l = nullptr;
    }
    ASSERT_NE(l, nullptr) << "no visit with the short comfort";
    const auto& wrong = l->scenery.things[1];
    ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 5000));
    const double again = rt->now();
    // The bob of a silent sentence still runs four cycles of 400 ms, the blink 1000 ms: both still move.
    ASSERT_LT(again - tapped, 1000);
    // One condition for both topics: the bob moves y and the blink lowers alpha, so either one
    // shows that the first motion is still going.
    EXPECT_TRUE(wrong.tools->y != rest || wrong.tools->alpha() < 1);
    tapObject(wrong.object);
    // Past the second tap's bob of 4 x 400 = 1600 ms as well. If that tap had taken the half-risen
    // height as its rest, the thing would now stand too high.
    rt->advanceTo(again + 1700);
    EXPECT_DOUBLE_EQ(wrong.tools->y, rest);
    EXPECT_DOUBLE_EQ(wrong.tools->rotation, 0);
    EXPECT_DOUBLE_EQ(wrong.tools->alpha(), 1);
    leaveLesson();
  }
}

// Nobody taps here: the lesson is left idle until it demonstrates by itself. It must give the same
// sentence and dimming as a right tap, but without a click or a count.
TEST_F(PositionQuiz, TheDemonstrationExplainsTheRightThingDimsTheOthersAndCountsNothing) {
  sentenceClips();
  auto* l = openAsked(kFindLeftRightMiddle, 3);
  untilOpen();
  rt->setFrameStep(1);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  const double began = rt->now();
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_TRUE(lessonEvents("click").empty());
  const auto& middle = l->scenery.things[2];
  // A tap now reaches nothing.
  tapObject(l->scenery.things[0].object);
  rt->advanceTo(began + kSentence + 5);
  EXPECT_EQ(playedSince(3, began),
            (std::vector<std::string>{"learns/this", "clothes/" + positionStage::quizSentence(middle)[1].learn,
                                      "learns/is_in_the_middle"}));
  EXPECT_TRUE(lessonEvents("praise").empty());
  // The demonstration praises 500 ms after the sentence, at 500 + 1200 = 1700 ms, whereas a right
  // tap is praised at 1200 ms.
  rt->advanceTo(began + 500 + kSentence + 1);
  ASSERT_EQ(lessonEvents("praise").size(), 1u);
  EXPECT_NEAR(lessonEvents("praise")[0].t, began + 500 + kSentence, 0.5);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(lessonEvents("praise")[0]) + 1500, 0.5);
  EXPECT_DOUBLE_EQ(l->scenery.things[0].object->alpha(), 0.5);
  EXPECT_DOUBLE_EQ(l->scenery.things[1].object->alpha(), 0.5);
  EXPECT_DOUBLE_EQ(middle.object->alpha(), 1);
  EXPECT_TRUE(lessonEvents("comfort").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

// The table is scenery and not an answer, so its word must leave the phase open, the lock down and
// the click list empty.
TEST_F(PositionQuiz, TheTableSaysItsWordWheneverTouchIsFreeWithoutLockingOrJudging) {
  auto* l = openAsked(kFindInsideOutside, 2);
  untilOpen();
  const double t = rt->now();
  tapObject(l->scenery.table);
  EXPECT_EQ(playedSince(3, t), std::vector<std::string>{"vocabulary/table"});
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_EQ(l->phase(), LessonPhase::open);
  EXPECT_TRUE(lessonEvents("click").empty());
  // The demonstration's hearts come every 200 ms here.
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  // Counted first because hearts may already be on the stage; each 200 ms then adds a burst of
  // five, and the extra 10 ms keeps the checks clear of the burst's own moment.
  const size_t before = hearts(*l->stage).size();
  rt->advance(210);
  EXPECT_EQ(hearts(*l->stage).size(), before + 5);
  rt->advance(200);
  EXPECT_EQ(hearts(*l->stage).size(), before + 10);
}

// The counterpart of the bob and blink test: in this topic the sentence is said without moving or
// fading either the item or its basket.
TEST_F(PositionQuiz, ATappedBasketStandsStillWhileItsSentenceIsSaid) {
  sentenceClips();
  auto* l = openAsked(kFindInsideOutside, 2);
  untilOpen();
  rt->setFrameStep(1);
  for (const auto& basket : l->scenery.things) {
    const double tapped = rt->now(), x = basket.object->x, y = basket.object->y;
    tapObject(basket.object);
    // None of these moments is a whole number of 500 ms blink cycles, so a blink would show at
    // each of them. At 300 ms a bob would be back at rest, but not at 100 or 700.
    for (double at : {100.0, 300.0, 700.0}) {
      rt->advanceTo(tapped + at);
      EXPECT_DOUBLE_EQ(basket.tools->y, basket.restY);
      EXPECT_DOUBLE_EQ(basket.tools->rotation, 0);
      EXPECT_DOUBLE_EQ(basket.tools->alpha(), 1);
      EXPECT_DOUBLE_EQ(basket.object->x, x);
      EXPECT_DOUBLE_EQ(basket.object->y, y);
      EXPECT_DOUBLE_EQ(basket.object->alpha(), 1);
    }
    // Asking for the outside makes the first basket wrong and the second right, so both are
    // tapped. After the right one the lesson moves on to its celebration, and waiting for it to
    // open again would fail.
    if (basket.isCorrect) break;
    ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 10000));
  }
}

// Judging by name would accept either thing here, so this pins the judgement to the tapped object
// itself.
TEST_F(PositionQuiz, TwoEqualThingsAreToldApartOnlyByTheirPlaceAndJudgedByWhichWasTapped) {
  sentenceClips();
  // Visits are drawn until one has two things of the same name. The asked position is left to the
  // draw too, which is why the wrong index is worked out from it below.
  auto* l = openWhere<FindPosition>("scene.position.find_above_below", [](const FindPosition& q) {
    return q.scenery.things[0].name == q.scenery.things[1].name;
  });
  ASSERT_NE(l, nullptr);
  const auto a = positionStage::quizSentence(l->scenery.things[0]);
  const auto b = positionStage::quizSentence(l->scenery.things[1]);
  EXPECT_EQ(a[1].learn, b[1].learn);
  EXPECT_NE(a[2].learn, b[2].learn);
  untilOpen();
  // Asked 1 makes index 0 right and index 1 wrong; asked 2 is the other way round.
  const size_t wrong = l->asked == 1 ? 1 : 0;
  const double tapped = rt->now();
  tapObject(l->scenery.things[wrong].object);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 10000));
  EXPECT_EQ(lessonEvents("comfort").size(), 1u);
  EXPECT_EQ(playedSince(3, tapped).back(), "learns/" + positionStage::positionPiece(l->scenery.things[wrong].learn));
  tapObject(l->scenery.things[1 - wrong].object);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::celebrating; }, 10000));
  // Still the single comfort from the first tap: the twin in the asked place was accepted.
  EXPECT_EQ(lessonEvents("comfort").size(), 1u);
}

// The question is read on channel 2 and the sentence said on channel 3, so starting the sentence
// does not by itself silence the question; the tap has to stop it.
TEST_F(PositionQuiz, ATapWhileTheQuestionIsReadCutsItOffAndStartsTheSentence) {
  sentenceClips();
  setSoundLength("questions/voice_find_left_right1", 3000);
  auto* l = openAsked(kFindLeftRight, 1);
  untilOpen();
  rt->advance(800);
  // Makes sure that the 3000 ms question is still being read 800 ms in; otherwise the silence
  // after the tap would prove nothing.
  ASSERT_TRUE(audio().isPlaying(2));
  const double tapped = rt->now();
  tapObject(l->scenery.things[0].object);
  EXPECT_FALSE(audio().isPlaying(2));
  // No time has passed since the tap, so just the first piece has started.
  EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{"learns/this"});
}

