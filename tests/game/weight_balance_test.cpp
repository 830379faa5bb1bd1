// The weight lessons on the balance: the pans' produce, weights and scales for every kind of visit and the
// questions; the heavier never drawn covering less than the lighter; the balance level until the bar arrives
// and then tipped towards the heavier piece; the teaching scene's two steps by the child and by the
// demonstration after either piece; the quizzes' wrong then right piece and the demonstration; the name voices
// of the produce; screenshots.
#include <map>
#include <set>

#include "class/classFunction/names.hpp"
#include "scene/size/find_heavier_lighter.hpp"
#include "scene/size/learn_heavier_lighter.hpp"
#include "tests/game/lesson_shots.hpp"
#include "tests/game/shown_size.hpp"

using namespace engine::headless;
using weightBalance::Draw;
using weightBalance::Kind;

namespace {

class WeightLessons : public SingleLessonTest {
 protected:
  // Opens the lesson of the kind with the draws fixed where draw says.
  weightBalance::WeightLesson* openDrawn(Kind kind, Draw draw) {
    const std::string scene(kind == Kind::teaching ? LearnHeavierLighterRow.scene
                            : kind == Kind::sameQuiz ? FindHeavierLighterRow.scene
                                                     : FindMoreHeavierLighterRow.scene);
    engine::scenes().registerScene(scene, [kind, draw]() -> std::unique_ptr<LessonFrame> {
      if (kind == Kind::teaching) return std::make_unique<LearnHeavierLighter>(draw);
      return std::make_unique<FindHeavierLighter>(kind, draw);
    });
    open(scene);
    return dynamic_cast<weightBalance::WeightLesson*>(lesson());
  }
  // Every voice of the explanations lasts a known time.
  void voiceClips() {
    for (const char* w : {"heavier", "lighter"}) {
      setSoundLength(std::string("learns/this_is_the_") + w + "_item", kTeach);
      setSoundLength(std::string("learns/is_") + w, 400);
    }
    setSoundLength("learns/this", 300);
    setSoundLength("learns/one", 300);
    for (const auto& p : weightBalance::produce())
      setSoundLength(std::string(p.cate) + "/" + classFunction::changeSingularPluralNameAudio(p.name), 300);
  }
  static constexpr double kTeach = 900, kSentence = 1000;
  static double rotationOf(const weightBalance::WeightLesson& l) { return l.balance->balance->rotation; }
};

struct LayoutCase {
  Kind kind;
  Draw draw;
  int weight1, weight2;
  double scale1, scale2;
  const char* learn1;
  const char* text;
  const char* file;
};

}  // namespace

TEST_F(WeightLessons, ThePansHoldTheDrawnProduceAtTheirWeightsAndScalesAndTheDrawChoosesTheQuestion) {
  const LayoutCase cases[] = {
      {Kind::teaching, {.row1 = 1, .heavy = 1}, 9, 5, 0.5, 0.4, "heavier", "Let's compare the weight.",
       "voice_learn_heavier_lighter"},
      {Kind::teaching, {.row1 = 14, .heavy = 2}, 1, 5, 0.4, 0.5, "lighter", "Let's compare the weight.",
       "voice_learn_heavier_lighter"},
      {Kind::sameQuiz, {.row1 = 8, .heavy = 2, .asked = 1}, 6, 10, 0.4, 0.5, "lighter", "Which is heavier?",
       "voice_find_heavier_lighter1"},
      {Kind::sameQuiz, {.row1 = 26, .heavy = 1, .asked = 2}, 6, 2, 0.5, 0.4, "heavier", "Which is lighter?",
       "voice_find_heavier_lighter2"},
      // Grapes (class 6) against a cherry (class 1).
      {Kind::twoQuiz, {.row1 = 3, .row2 = 14, .asked = 1}, 6, 1, 0.6, 0.35, "heavier",
       "Let's find the heavier item.", "voice_find_more_heavier_lighter1"},
      // A potato (class 3) against a cauliflower (class 7, one step above class 6 on the ladder).
      {Kind::twoQuiz, {.row1 = 25, .row2 = 11, .asked = 2}, 3, 7, 0.45, 0.65, "lighter",
       "Let's find the lighter item.", "voice_find_more_heavier_lighter2"},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " row " + std::to_string(c.draw.row1));
    auto* l = openDrawn(c.kind, c.draw);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->balance->parent(), l->content.get());
    EXPECT_DOUBLE_EQ(l->balance->x, 400);
    EXPECT_DOUBLE_EQ(l->balance->y, 240);
    EXPECT_DOUBLE_EQ(l->balance->xScale, 0.7);
    const auto& [p1, p2] = l->pieces;
    EXPECT_EQ(p1.picture->parent(), l->balance->contentA.get());
    EXPECT_EQ(p2.picture->parent(), l->balance->contentB.get());
    EXPECT_EQ(p1.idObject, 1);
    EXPECT_EQ(p2.idObject, 2);
    EXPECT_EQ(p1.weight, c.weight1);
    EXPECT_EQ(p2.weight, c.weight2);
    EXPECT_DOUBLE_EQ(p1.picture->xScale, c.scale1);
    EXPECT_DOUBLE_EQ(p2.picture->xScale, c.scale2);
    EXPECT_EQ(p1.learn, c.learn1);
    EXPECT_EQ(p2.learn, std::string(c.learn1) == "heavier" ? "lighter" : "heavier");
    const auto& row1 = weightBalance::produce()[size_t(c.draw.row1) - 1];
    EXPECT_EQ(p1.picture->path(), "images/" + std::string(row1.cate) + "/" + std::string(row1.name) + ".png");
    if (c.kind != Kind::twoQuiz) {
      EXPECT_EQ(p2.picture->path(), p1.picture->path());
    }
    for (const auto* p : {&p1, &p2}) {
      // Standing on the pan: its bottom 100 below the pan point, invisible until shown.
      EXPECT_NEAR(p->picture->y + p->picture->height() * p->picture->yScale / 2, 100, 1e-9);
      EXPECT_DOUBLE_EQ(p->picture->alpha(), 0);
      if (c.kind != Kind::teaching) {
        EXPECT_EQ(p->isCorrect, (p->learn == "heavier") == (c.draw.asked == 1));
      }
    }
    EXPECT_EQ(l->bar->text, c.text);
    EXPECT_EQ(l->bar->file, std::optional<std::string>(c.file));
    leaveLesson();
  }
}

TEST_F(WeightLessons, DrawnVisitsDifferByFourWithOneProduceAndPairAHeavyWithALightRowWithTwo) {
  std::set<int> heavySides, twoHeavySides;
  for (int visit = 0; visit < 24; ++visit) {
    auto* same = openDrawn(Kind::sameQuiz, {});
    ASSERT_NE(same, nullptr);
    const auto& [a, b] = same->pieces;
    EXPECT_EQ(a.row, b.row);
    EXPECT_EQ(std::abs(a.weight - b.weight), 4);
    const size_t heavy = a.weight > b.weight ? 0 : 1;
    heavySides.insert(int(heavy));
    EXPECT_DOUBLE_EQ(same->pieces[heavy].picture->xScale, 0.5);
    EXPECT_DOUBLE_EQ(same->pieces[1 - heavy].picture->xScale, 0.4);
    leaveLesson();

    auto* two = openDrawn(Kind::twoQuiz, {});
    ASSERT_NE(two, nullptr);
    const auto& [c, d] = two->pieces;
    EXPECT_NE(c.row <= weightBalance::kHeavyRows, d.row <= weightBalance::kHeavyRows);
    const auto& heavier = c.row <= weightBalance::kHeavyRows ? c : d;
    const auto& lighter = &heavier == &c ? d : c;
    EXPECT_EQ(heavier.learn, "heavier");
    EXPECT_EQ(lighter.learn, "lighter");
    EXPECT_GE(heavier.weight - lighter.weight, 2);
    EXPECT_LE(heavier.weight - lighter.weight, 6);
    twoHeavySides.insert(heavier.idObject);
    leaveLesson();
  }
  EXPECT_EQ(heavySides.size(), 2u);
  EXPECT_EQ(twoHeavySides.size(), 2u);
}

TEST_F(WeightLessons, TheHeavierPieceIsNeverDrawnCoveringLessThanTheLighter) {
  // A slim pear (class 5, 0.55 on the ladder) beside a round potato (class 3, 0.45) would cover less: the pear
  // grows and the potato shrinks until they cover as much; a round apple beside a cherry stays on the ladder.
  auto* l = openDrawn(Kind::twoQuiz, {.row1 = 7, .row2 = 25, .asked = 1});
  ASSERT_NE(l, nullptr);
  const auto& [pear, potato] = l->pieces;
  ASSERT_EQ(pear.name, "pear");
  ASSERT_EQ(potato.name, "potato");
  EXPECT_GT(pear.picture->xScale, 0.55);
  EXPECT_LE(pear.picture->xScale, 0.65);
  EXPECT_LT(potato.picture->xScale, 0.45);
  for (const auto* p : {&pear, &potato}) EXPECT_DOUBLE_EQ(p->picture->yScale, p->picture->xScale);
  EXPECT_NEAR(shownSize::shown(*pear.picture).area / shownSize::shown(*potato.picture).area, 1, 1e-6);
  leaveLesson();

  l = openDrawn(Kind::twoQuiz, {.row1 = 1, .row2 = 14, .asked = 2});
  ASSERT_NE(l, nullptr);
  EXPECT_DOUBLE_EQ(l->pieces[0].picture->xScale, 0.6);
  EXPECT_DOUBLE_EQ(l->pieces[1].picture->xScale, 0.35);
  EXPECT_GT(shownSize::shown(*l->pieces[0].picture).area, 2 * shownSize::shown(*l->pieces[1].picture).area);
  leaveLesson();
}

TEST_F(WeightLessons, TheBalanceIsLevelAndDeafUntilTheBarArrivesThenTipsTowardsTheHeavierPan) {
  struct TipCase {
    Kind kind;
    Draw draw;
    double degrees;  // clockwise: the right pan goes down
  };
  const TipCase cases[] = {
      {Kind::sameQuiz, {.row1 = 5, .heavy = 1, .asked = 1}, -6},
      {Kind::teaching, {.row1 = 5, .heavy = 2}, 6},
      // A cherry on the left against a pineapple on the right: 1 against 7.
      {Kind::twoQuiz, {.row1 = 14, .row2 = 8, .asked = 1}, 9},
      {Kind::twoQuiz, {.row1 = 12, .row2 = 19, .asked = 2}, -3},
  };
  for (const TipCase& c : cases) {
    SCOPED_TRACE(c.degrees);
    auto* l = openDrawn(c.kind, c.draw);
    ASSERT_NE(l, nullptr);
    const double panAY = l->balance->contentA->y;
    // Shown, the bar still sliding: a tap reaches nothing and the balance has not moved.
    rt->advance(1800);
    tapObject(l->pieces[0].picture);
    EXPECT_TRUE(lessonEvents("click").empty());
    EXPECT_DOUBLE_EQ(rotationOf(*l), 0);
    untilOpen();
    rt->advance(250);
    EXPECT_NEAR(rotationOf(*l), c.degrees / 2, 0.2);
    rt->advance(300);
    EXPECT_DOUBLE_EQ(rotationOf(*l), c.degrees);
    const bool rightDown = c.degrees > 0;
    EXPECT_EQ(l->balance->contentB->y > l->balance->contentA->y, rightDown);
    EXPECT_EQ(l->balance->contentA->y > panAY, !rightDown);
    EXPECT_EQ(l->pieces[rightDown ? 1 : 0].learn, "heavier");
    // The pieces move with their pans.
    EXPECT_EQ(l->pieces[1].picture->parent(), l->balance->contentB.get());
    EXPECT_DOUBLE_EQ(l->balance->weightB->y, l->balance->contentB->y);
    leaveLesson();
  }
}

TEST_F(WeightLessons, TheTeachingSceneExplainsEachPieceOnceAndTheSecondStepPraisesAndCountsOnce) {
  voiceClips();
  auto* l = static_cast<LearnHeavierLighter*>(openDrawn(Kind::teaching, {.row1 = 2, .heavy = 1}));
  untilOpen();
  rt->setFrameStep(1);
  const auto& second = l->pieces[1];
  double tapped = rt->now();
  tapObject(second.picture);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_FALSE(l->isClick(1));
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{"learns/this_is_the_lighter_item"});
  // The hearts fly inside the balance, from the right pan.
  rt->advance(20);
  EXPECT_FALSE(hearts(*l->balance).empty());
  // The hop: a quarter of a 400 ms cycle in, it has risen 10 px.
  rt->advanceTo(tapped + 100);
  EXPECT_NEAR(second.picture->y, second.restY - 10, 0.3);
  rt->advanceTo(tapped + 500 + kTeach - 2);
  EXPECT_TRUE(INIT.lockScene->visible);
  rt->advanceTo(tapped + 500 + kTeach + 2);
  EXPECT_DOUBLE_EQ(second.picture->alpha(), 0.7);
  EXPECT_FALSE(INIT.lockScene->visible);
  // The hop lasts its four cycles, longer than the voice.
  EXPECT_NE(second.picture->y, second.restY);
  rt->advanceTo(tapped + 1601);
  EXPECT_DOUBLE_EQ(second.picture->y, second.restY);
  EXPECT_DOUBLE_EQ(second.picture->rotation, 0);
  EXPECT_EQ(l->steps(), 1u);
  EXPECT_EQ(lessonEvents("burstStop").size(), 1u);
  // An explained piece ignores touches.
  tapObject(second.picture);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_FALSE(INIT.lockScene->visible);

  tapped = rt->now();
  tapObject(l->pieces[0].picture);
  EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{"learns/this_is_the_heavier_item"});
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
  EXPECT_NEAR(lessonEvents("praise")[0].t, tapped + 500 + kTeach, 0.5);
  EXPECT_EQ(l->steps(), 2u);
  // The lock is lowered while the mascot praises, yet nothing on the stage reacts.
  EXPECT_FALSE(INIT.lockScene->visible);
  for (const auto& p : l->pieces) tapObject(p.picture);
  EXPECT_EQ(lessonEvents("click").size(), 2u);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(lessonEvents("praise")[0]) + 1500, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
  EXPECT_EQ(lessonEvents("praise").size(), 1u);
}

TEST_F(WeightLessons, TheTeachingDemonstrationDoesOnlyThePieceTheChildLeft) {
  voiceClips();
  for (size_t heard : {size_t(0), size_t(1)}) {
    SCOPED_TRACE(heard);
    auto* l = static_cast<LearnHeavierLighter*>(openDrawn(Kind::teaching, {.row1 = 20, .heavy = 2}));
    untilOpen();
    rt->setFrameStep(1);
    tapObject(l->pieces[heard].picture);
    ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
    const double began = rt->now();
    const size_t left = 1 - heard;
    EXPECT_TRUE(INIT.lockScene->visible);
    EXPECT_FALSE(l->isClick(left));
    EXPECT_EQ(playedSince(3, began),
              std::vector<std::string>{"learns/this_is_the_" + l->pieces[left].learn + "_item"});
    // A tap during the demonstration never acts.
    tapObject(l->pieces[left].picture);
    EXPECT_EQ(lessonEvents("click").size(), 1u);
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 10000));
    // Piece 1 dims over its voice and the praise comes 500 ms after that; piece 2 dims over 500 + its voice.
    EXPECT_NEAR(lessonEvents("praise")[0].t, began + kTeach + 500, 0.5);
    EXPECT_DOUBLE_EQ(l->pieces[left].picture->alpha(), 0.7);
    // The step on piece 2 lowers the lock as it ends, as the child's does; one that ends on piece 1 keeps it.
    EXPECT_EQ(INIT.lockScene->visible, left == 0);
    EXPECT_EQ(l->steps(), 2u);
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
    EXPECT_EQ(lessonEvents("praise").size(), 1u);
    EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
    EXPECT_EQ(INIT.numberPlayedScene, 0);
    leaveLesson();
    INIT.numberPlayedScene = 0;
    lessonLog().clear();
  }
}

TEST_F(WeightLessons, AQuizExplainsAWrongPieceComfortsThenTheRightOneCountsOnce) {
  voiceClips();
  auto* l = openDrawn(Kind::sameQuiz, {.row1 = 6, .heavy = 1, .asked = 2});
  untilOpen();
  rt->setFrameStep(1);
  const auto& heavier = l->pieces[0];
  double tapped = rt->now();
  tapObject(heavier.picture);
  EXPECT_TRUE(INIT.lockScene->visible);
  rt->advanceTo(tapped + kSentence + 5);
  EXPECT_EQ(playedSince(3, tapped), (std::vector<std::string>{"learns/this", "learns/one", "learns/is_heavier"}));
  EXPECT_TRUE(lessonEvents("comfort").empty());
  rt->advanceTo(tapped + kSentence + 501);
  ASSERT_EQ(lessonEvents("comfort").size(), 1u);
  const auto comfort = lessonEvents("comfort")[0];
  EXPECT_NEAR(comfort.t, tapped + kSentence + 500, 0.5);
  EXPECT_NEAR(lessonEvents("burstStop").back().t, comfort.t, 0.5);
  // The right piece tapped during the comfort does nothing.
  tapObject(l->pieces[1].picture);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  rt->advanceTo(endOf(comfort) + 2);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_DOUBLE_EQ(heavier.picture->y, heavier.restY);
  tapped = rt->now();
  tapObject(l->pieces[1].picture);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
  EXPECT_NEAR(lessonEvents("praise")[0].t, tapped + kSentence + 500, 0.5);
  rt->advance(501);
  EXPECT_DOUBLE_EQ(heavier.picture->alpha(), 0.5);
  EXPECT_DOUBLE_EQ(l->pieces[1].picture->alpha(), 1);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(lessonEvents("praise")[0]) + 1500, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(lessonEvents("comfort").size(), 1u);
}

TEST_F(WeightLessons, TheTwoProduceDemonstrationNamesTheHeavierOnTheRightAndTakesTheOtherAway) {
  voiceClips();
  // An onion on the left, a watermelon on the right; the heavier asked.
  auto* l = openDrawn(Kind::twoQuiz, {.row1 = 24, .row2 = 9, .asked = 1});
  untilOpen();
  rt->setFrameStep(1);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  const double began = rt->now();
  EXPECT_TRUE(lessonEvents("click").empty());
  rt->advance(20);
  EXPECT_FALSE(hearts(*l->balance).empty());
  rt->advanceTo(began + kSentence + 5);
  EXPECT_EQ(playedSince(3, began),
            (std::vector<std::string>{"learns/this", "fruits/watermelon", "learns/is_heavier"}));
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
  EXPECT_NEAR(lessonEvents("praise")[0].t, began + 500 + kSentence, 0.5);
  rt->advance(501);
  EXPECT_DOUBLE_EQ(l->pieces[0].picture->alpha(), 0);
  EXPECT_DOUBLE_EQ(l->pieces[1].picture->alpha(), 1);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  EXPECT_TRUE(lessonEvents("comfort").empty());
}

TEST_F(WeightLessons, TheTwoProduceQuizNamesEveryRowByItsVoiceAndEveryPictureIsMade) {
  const std::map<int, std::string> phrases{{3, "bunches_of_grapes"}, {11, "heads_of_cauliflower"},
                                           {22, "heads_of_garlic"}};
  for (int row = 1; row <= 26; ++row) {
    SCOPED_TRACE(row);
    auto* l = openDrawn(Kind::twoQuiz, {.row1 = row, .row2 = row <= 12 ? 17 : 4, .asked = 1});
    ASSERT_NE(l, nullptr);
    const auto& p = weightBalance::produce()[size_t(row) - 1];
    const auto words = l->sentence(0);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[1].type, p.cate);
    EXPECT_EQ(words[1].learn, phrases.count(row) ? phrases.at(row) : std::string(p.name));
    leaveLesson();
  }
  expectEverythingFound();
}

