// Colour sets: three sets of school things, each in one colour and each lacking the same kind of group 2 or 3;
// six loose pieces of that kind, three in the sets' colours and three never orange; a piece flies to the first
// unfinished set of its colour and fills it, else onto the first unfinished set, rests through the comfort
// and flies back; two sets of one colour fill left then right; after the third the pieces fade, the praise
// comes a second later and counts; the demonstration fills only what is left, in set order.
#include "scene/color/choice_color_group_school.hpp"

#include <set>

#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

const std::string kScene = "scene.color.choice_color_group_school";
using Lesson = ChoiceColorGroupSchool;

class ColourSets : public SingleLessonTest {
 protected:
  void clips() {
    for (const auto& c : Lesson::colourTable()) setSoundLength("colors/" + c.word, kColour);
    setSoundLength("learns/it_s", kItS);
  }
  template <class Pred>
  Lesson* openOpen(Pred pred) {
    clips();
    auto* l = openWhere<Lesson>(kScene, pred);
    if (l) untilOpen();
    return l;
  }
  // Taps piece i and waits until the lesson takes taps again or celebrates.
  void tapAndWait(Lesson& l, size_t i) {
    tapObject(l.pieces[i].group);
    ASSERT_TRUE(advanceUntil([&] { return l.phase() != LessonPhase::busy; }, 10000));
  }
  // Whether the set shows its gap's kind.
  static bool whole(const Lesson& l, size_t s) {
    for (const auto& p : l.sets[s].kinds[static_cast<size_t>(l.missing - 1)].pictures)
      if (!p->visible) return false;
    return true;
  }
  static constexpr double kColour = 400, kItS = 300;
};

}  // namespace

TEST_F(ColourSets, ThreeSetsLackOneKindOfGroup2Or3AndSixPiecesOfItLieInFrontNeverAnExtraOrange) {
  std::set<int> missing, setColours, extraColours;
  std::set<std::string> gapKinds;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    auto* l = openSeeded<Lesson>(kScene, seed);
    ASSERT_NE(l, nullptr);
    missing.insert(l->missing);
    ASSERT_EQ(l->sets.size(), 3u);
    for (size_t s = 0; s < 3; ++s) {
      const auto& set = l->sets[s];
      setColours.insert(set.color);
      EXPECT_DOUBLE_EQ(set.group->xScale, 0.4);
      EXPECT_DOUBLE_EQ(set.group->y, 150);
      EXPECT_NEAR(set.group->x, 200.0 * (s + 1) - set.group->localBox().width() * 0.4 / 2, 1e-9);
      EXPECT_FALSE(set.isCorrect);
      EXPECT_FALSE(whole(*l, s));
      // The two groups not missing show; the gap's marker is the missing kind's.
      for (int g = 1; g <= 3; ++g) {
        if (g == l->missing) continue;
        for (const auto& p : set.kinds[static_cast<size_t>(g - 1)].pictures) EXPECT_TRUE(p->visible);
      }
      EXPECT_EQ(set.objectVisible, set.kinds[static_cast<size_t>(l->missing - 1)].marker);
      gapKinds.insert(set.objectVisible->name);
      for (const auto& k : set.kinds)
        EXPECT_EQ(k.tinted->fill, Lesson::colourTable()[static_cast<size_t>(set.color - 1)].rgb);
    }
    ASSERT_EQ(l->pieces.size(), 6u);
    std::set<double> xs;
    for (const auto& p : l->pieces) {
      xs.insert(p.group->x);
      EXPECT_DOUBLE_EQ(p.group->y, 400);
      EXPECT_DOUBLE_EQ(p.group->xScale, 0.4);
      EXPECT_TRUE(p.isChoice);
      if (p.idx <= 3) {
        EXPECT_EQ(p.color, l->sets[static_cast<size_t>(p.idx - 1)].color);
      } else {
        extraColours.insert(p.color);
      }
      EXPECT_EQ(p.tinted->fill, Lesson::colourTable()[static_cast<size_t>(p.color - 1)].rgb);
    }
    EXPECT_EQ(xs, (std::set<double>{200, 300, 400, 500, 600, 700}));
    EXPECT_DOUBLE_EQ(l->answers->alpha(), 0);
    leaveLesson();
  }
  EXPECT_EQ(missing, (std::set<int>{2, 3}));
  EXPECT_EQ(setColours.size(), 7u) << "a set may be orange";
  EXPECT_EQ(extraColours, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(gapKinds, (std::set<std::string>{"compasses1.png", "scissors1.png", "pencil1.png", "eraser1.png"}));
}

TEST_F(ColourSets, ThePiecesFadeInWithTheBarsSlide) {
  auto* l = openSeeded<Lesson>(kScene, 1);
  ASSERT_NE(l, nullptr);
  const double did = sceneEventTime(kScene, "show", "did");
  rt->advanceTo(did + 1500 - 17);
  EXPECT_DOUBLE_EQ(l->answers->alpha(), 0);
  rt->advanceTo(did + 1750);
  EXPECT_NEAR(l->answers->alpha(), 0.5, 0.05);
  rt->advanceTo(did + 2001);
  EXPECT_DOUBLE_EQ(l->answers->alpha(), 1);
}

TEST_F(ColourSets, APieceFliesWhileItsColourIsSaidAndFillsItsSetsGap) {
  auto* l = openOpen([](const Lesson&) { return true; });
  ASSERT_NE(l, nullptr);
  rt->setFrameStep(1);
  auto& p = l->pieces[0];
  const size_t s = l->targetSet(p.color);
  const auto gap = l->sets[s].objectVisible->screenBounds().centre();
  const double tapped = rt->now();
  tapObject(p.group);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(hearts(*l->answers).size(), 5u);
  // Just before landing it is all but on the gap.
  rt->advanceTo(tapped + kItS + kColour - 1);
  EXPECT_TRUE(p.group->visible);
  EXPECT_FALSE(whole(*l, s));
  EXPECT_NEAR(p.group->screenBounds().centre().x, gap.x, 2);
  EXPECT_NEAR(p.group->screenBounds().centre().y, gap.y, 2);
  rt->advanceTo(tapped + kItS + kColour + 1);
  EXPECT_FALSE(p.group->visible);
  EXPECT_TRUE(whole(*l, s));
  EXPECT_TRUE(l->sets[s].isCorrect);
  EXPECT_FALSE(p.isChoice);
  EXPECT_EQ(l->completed, 1);
  EXPECT_EQ(l->phase(), LessonPhase::open);
  EXPECT_FALSE(INIT.lockScene->visible);
  // It is back, unseen, at its place.
  EXPECT_DOUBLE_EQ(p.group->y, 400);
  EXPECT_DOUBLE_EQ(p.group->xScale, 0.4);
  // A used piece takes no more taps.
  tapObject(p.group);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
}

TEST_F(ColourSets, TwoSetsOfOneColourFillLeftThenRightAndTheSetsOwnPieceLaterIsWrong) {
  // Sets 1 and 3 share a colour that set 2 lacks, and an extra piece has it too.
  auto* l = openOpen([](const Lesson& s) {
    const int c = s.sets[0].color;
    return s.sets[2].color == c && s.sets[1].color != c && s.pieces[3].color == c && s.pieces[4].color != c &&
           s.pieces[5].color != c;
  });
  ASSERT_NE(l, nullptr);
  tapAndWait(*l, 2);  // set 3's own piece fills set 1, the left one of that colour
  EXPECT_TRUE(l->sets[0].isCorrect);
  EXPECT_FALSE(l->sets[2].isCorrect);
  tapAndWait(*l, 3);  // the extra piece of that colour fills set 3
  EXPECT_TRUE(l->sets[2].isCorrect);
  EXPECT_TRUE(lessonEvents("comfort").empty());
  // Set 1's own piece has no unfinished set of its colour left: it lands on set 2's gap and is refused.
  rt->setFrameStep(1);
  auto& own = l->pieces[0];
  const auto home = own.group->screenBounds().centre();
  const auto gap = l->sets[1].objectVisible->screenBounds().centre();
  const double tapped = rt->now();
  tapObject(own.group);
  rt->advanceTo(tapped + kItS + kColour + 1);
  ASSERT_EQ(lessonEvents("comfort").size(), 1u);
  EXPECT_FALSE(l->sets[1].isCorrect);
  EXPECT_TRUE(own.group->visible);
  // It rests on the gap through the comfort for 1000 ms, then flies back in 500 ms.
  rt->advanceTo(tapped + kItS + kColour + 999);
  EXPECT_NEAR(own.group->screenBounds().centre().x, gap.x, 1e-6);
  EXPECT_NEAR(own.group->screenBounds().centre().y, gap.y, 1e-6);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 5000));
  EXPECT_NEAR(rt->now(), tapped + kItS + kColour + 1500, 2);
  EXPECT_NEAR(own.group->screenBounds().centre().x, home.x, 1e-6);
  EXPECT_NEAR(own.group->screenBounds().centre().y, home.y, 1e-6);
  EXPECT_DOUBLE_EQ(own.group->xScale, 0.4);
  EXPECT_TRUE(own.isChoice);
  EXPECT_TRUE(lessonEvents("count").empty());
}

TEST_F(ColourSets, AfterTheThirdSetThePiecesFadeAndThePraiseComesASecondLaterAndCounts) {
  auto* l = openOpen([](const Lesson&) { return true; });
  ASSERT_NE(l, nullptr);
  for (size_t i = 0; i < 3; ++i) {
    auto m = l->nextMove();
    ASSERT_TRUE(m);
    tapObject(m->object);
    ASSERT_TRUE(advanceUntil([&] { return l->phase() != LessonPhase::busy; }, 10000));
  }
  const double landed = rt->now();
  ASSERT_EQ(l->phase(), LessonPhase::celebrating);
  EXPECT_TRUE(INIT.lockScene->visible);
  for (size_t s = 0; s < 3; ++s) EXPECT_TRUE(whole(*l, s));
  rt->advance(510);
  EXPECT_DOUBLE_EQ(l->answers->alpha(), 0);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  const auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_NEAR(praise[0].t, landed + 1000, 20);
  ASSERT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_NEAR(lessonEvents("count")[0].t, endOf(praise[0]), 0.5);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 2000, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_F(ColourSets, TheDemonstrationFillsOnlyTheSetsLeftInOrderAlsoWhenTwoShareAColour) {
  auto* l = openOpen([](const Lesson& s) { return s.sets[1].color == s.sets[2].color; });
  ASSERT_NE(l, nullptr);
  tapAndWait(*l, 0);
  ASSERT_TRUE(l->sets[0].isCorrect || l->sets[1].isCorrect);
  const double touched = rt->now();
  rt->advanceTo(touched + 40000 + 17);
  ASSERT_EQ(l->phase(), LessonPhase::demonstrating);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  for (size_t s = 0; s < 3; ++s) EXPECT_TRUE(whole(*l, s)) << s;
  EXPECT_EQ(l->completed, 3);
  EXPECT_EQ(lessonEvents("click").size(), 1u) << "the child's only";
  // Two flights of 500 ms, each followed by its colour and 100 ms.
  const auto bursts = lessonEvents("burst");
  ASSERT_EQ(bursts.size(), 3u);
  EXPECT_NEAR(bursts[2].t - bursts[1].t, 500 + kItS + kColour + 100, 1);
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  EXPECT_DOUBLE_EQ(l->answers->alpha(), 0);
  const auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 2000, 0.5);
}

