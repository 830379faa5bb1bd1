// Every lesson and draft, once open, on four screen shapes: what the child taps is reachable, what it counts
// can be counted and what it reads is whole and clear of the question bar (tests/game/lesson_sight.hpp); and in
// the pixels drawn, every text lies whole in its frame and stands out from what lies around it, and nothing
// behind a thing the child judges by its look shows through it (tests/game/lesson_pixels.hpp). The oracle's
// moves are played one by one, and everything is checked again each time the lesson opens.
// A few cases spoil a good layout to show that the check sees each kind of fault.
#include <gtest/gtest.h>

#include <set>

#include "engine/headless/driver.hpp"
#include "class/classLayerButton.hpp"
#include "class/init.hpp"
#include "class/lesson/backing.hpp"
#include "scene/color/learn_color.hpp"
#include "scene/compare/more_fewer_shelves.hpp"
#include "scene/market/select_basket.hpp"
#include "scene/number/choice_miss_number.hpp"
#include "scene/number/choice_sort_number.hpp"
#include "scene/different/put_correct_group.hpp"
#include "tests/game/lesson_pixels.hpp"
#include "tests/game/lesson_sight.hpp"
#include "tests/support/lesson_fixture.hpp"

namespace {

struct Shape {
  int width, height;
};

class SightTest : public LessonTest {
 protected:
  bool waitOpen(double limit = 60000) {
    return advanceUntil([&] {
      auto* l = lesson();
      return l && l->phase() != LessonPhase::entering && l->phase() != LessonPhase::busy &&
             l->phase() != LessonPhase::holding;
    }, limit) && lesson()->phase() == LessonPhase::open;
  }
  // Opens the lesson and waits until the child may touch it.
  LessonFrame& opened(const std::string& scene) {
    open(scene);
    EXPECT_TRUE(waitOpen()) << scene << " never opened";
    return *lesson();
  }
  void report(const std::vector<std::string>& problems, const std::string& when) {
    for (const auto& p : problems)
      if (reported_.insert(p).second) ADD_FAILURE() << when << ": " << p;
  }

 private:
  std::set<std::string> reported_;
};

// The draws of a few visits: counts, items and places differ from one to the next.
constexpr uint32_t kSeeds = 3;

class LessonSight : public SightTest, public ::testing::WithParamInterface<std::tuple<std::string, Shape>> {
 protected:
  LessonSight() { screen = {std::get<1>(GetParam()).width, std::get<1>(GetParam()).height}; }
};

TEST_P(LessonSight, WhatTheChildTapsCountsAndReadsIsInView) {
  const std::string& scene = std::get<0>(GetParam());
  for (seed = 1; seed <= kSeeds; ++seed) {
    if (seed > 1) {
      TearDown();
      SetUp();
    }
    const std::string visit = "seed " + std::to_string(seed) + ", ";
    LessonFrame& l = opened(scene);
    if (HasFatalFailure() || lesson() != &l) return;
    report(lessonSight::checkSight(*rt, l), visit + "at open");
    report(lessonSight::checkTargets(*rt, l), visit + "at open");
    report(lessonPixels::checkPixels(*rt, l), visit + "at open");
    // Each of the child's moves in turn, the targets checked whenever the lesson is open again.
    for (int move = 1; move <= 60; ++move) {
      auto m = awaitMove();
      if (!m) break;
      play(*m);
      m.reset();
      rt->runFrame();
      if (!waitOpen()) break;
      report(lessonSight::checkSight(*rt, *lesson()), visit + "after move " + std::to_string(move));
      report(lessonSight::checkTargets(*rt, *lesson()), visit + "after move " + std::to_string(move));
      report(lessonPixels::checkPixels(*rt, *lesson()), visit + "after move " + std::to_string(move));
    }
  }
}

// A cabinet of the sorting lesson holding every copy (the child may heap them all there): its bottom level
// stands in view of the tags and of the touch.
class FullCabinet : public SightTest, public ::testing::WithParamInterface<Shape> {
 protected:
  FullCabinet() { screen = {GetParam().width, GetParam().height}; }
};

TEST_P(FullCabinet, EveryCopyOnOneCabinetIsSeenAndReached) {
  const std::string scene = "scene.different.put_correct_group";
  for (int k = 1; k <= 2; ++k) {
    if (k > 1) {
      TearDown();
      SetUp();
    }
    engine::scenes().registerScene(scene, [k] {
      return std::make_unique<PutCorrectGroup>(PutCorrectGroup::Start{.ones = 7, .on = std::vector<int>(14, k)});
    });
    LessonFrame& l = opened(scene);
    if (HasFatalFailure()) return;
    const std::string when = "all on cabinet " + std::to_string(k);
    report(lessonSight::checkSight(*rt, l), when);
    report(lessonSight::checkTargets(*rt, l), when);
    // Every copy on the bottom level is reached by a touch at its centre.
    auto& sorting = dynamic_cast<PutCorrectGroup&>(l);
    for (size_t i = 10; i < sorting.copies.size(); ++i) {
      const auto& copy = sorting.copies[i].picture;
      auto hit = lessonSight::reached(*rt, copy->screenBounds().centre());
      EXPECT_EQ(hit.get(), copy.get()) << when << ", copy " << i + 1 << " reaches " << (hit ? hit->name + " box x " + std::to_string(hit->screenBounds().xMin) + "-" + std::to_string(hit->screenBounds().xMax) + " y " + std::to_string(hit->screenBounds().yMin) + "-" + std::to_string(hit->screenBounds().yMax) : "nothing") << " at " << copy->screenBounds().centre().x << "," << copy->screenBounds().centre().y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FullCabinet,
                         ::testing::Values(Shape{800, 480}, Shape{1024, 768}, Shape{1920, 1080}, Shape{2400, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// ---- the check itself, on layouts spoiled on purpose

TEST(CoveredShare, CountsWhatTheCoversHideOnce) {
  const engine::Bounds box{0, 0, 10, 10};
  const struct {
    std::vector<engine::Bounds> covers;
    double share;
  } cases[] = {
      {{}, 0},
      {{{0, 0, 10, 5}}, 0.5},
      {{{0, 0, 10, 5}, {0, 0, 10, 5}}, 0.5},     // the same half twice
      {{{0, 0, 5, 5}, {5, 5, 10, 10}}, 0.5},     // two quarters apart
      {{{0, 0, 6, 10}, {4, 0, 10, 10}}, 1},      // overlapping halves hide it all
      {{{-5, -5, 15, 15}}, 1},                   // larger than the box
      {{{10, 0, 20, 10}, {0, 12, 10, 20}}, 0},  // touching or beside it
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(lessonSight::coveredShare(box, c.covers), c.share);
}

class SpoiledLayout : public SightTest {
 protected:
  // Whether one of the problems says all the words.
  static bool says(const std::vector<std::string>& problems, std::initializer_list<const char*> words) {
    for (const auto& p : problems) {
      bool all = true;
      for (const char* w : words) all &= p.find(w) != std::string::npos;
      if (all) return true;
    }
    return false;
  }
  std::vector<std::string> problems(const LessonFrame& l) const {
    auto all = lessonSight::checkSight(*rt, l);
    auto targets = lessonSight::checkTargets(*rt, l);
    all.insert(all.end(), targets.begin(), targets.end());
    return all;
  }
};

TEST_F(SpoiledLayout, AnAnswerCardUnderAnotherIsOutOfReach) {
  auto& l = dynamic_cast<ChoiceMissNumber&>(opened("scene.number.choice_miss_number"));
  ASSERT_TRUE(problems(l).empty());
  auto& right = *l.cards[0].group;
  auto& wrong = *l.cards[1].group;
  wrong.setPosition(right.x, right.y);
  wrong.toFront();
  EXPECT_TRUE(says(problems(l), {"right move card1", "a touch at its centre reaches card2"}));
}

TEST_F(SpoiledLayout, CopiesHeapedInOnePlaceCannotBeCounted) {
  auto& l = dynamic_cast<SelectBasket&>(opened("scene.market.select_basket"));
  ASSERT_TRUE(problems(l).empty());
  auto& tray = *l.trays.baskets[0].tray;
  ASSERT_GE(tray.object.size(), 2u);
  for (auto& copy : tray.object) copy->setPosition(tray.object[0]->x, tray.object[0]->y);
  EXPECT_TRUE(says(problems(l), {"counted copy 1 ", "% covered"}));
  // The last copy drawn lies on top of the heap: it alone can still be counted.
  EXPECT_FALSE(says(problems(l), {("counted copy " + std::to_string(tray.object.size()) + " ").c_str(), "covered"}));
}

TEST_F(SpoiledLayout, APosterUnderTheBarAndACardOffTheScreenAreSeen) {
  auto& l = dynamic_cast<ChoiceSortNumber&>(opened("scene.number.choice_sort_number"));
  ASSERT_TRUE(problems(l).empty());
  // The poster hung from the screen's top edge, the card 20 lower.
  auto& poster = *l.baskets.baskets[0].poster;
  poster.y = poster.height() * poster.yScale / 2;
  l.cards[0].group->y += 20;
  const auto found = problems(l);
  EXPECT_TRUE(says(found, {"shown poster1", "lies under the question bar"}));
  EXPECT_TRUE(says(found, {"shown card1", "is cut by the screen's edge"}));
  EXPECT_TRUE(says(found, {"right move card1", "is cut by the screen's edge"}));
}

TEST_F(SpoiledLayout, AHintButtonOnAThingOrAwayFromItsShelfIsSeen) {
  auto& l = dynamic_cast<MoreFewerShelves&>(opened("scene.compare.find_more"));
  ASSERT_TRUE(problems(l).empty());
  const auto hints = l.sight().hints;
  ASSERT_EQ(hints.size(), 2u);
  auto& button = *hints[0].button;
  const engine::Point home{button.x, button.y};
  const engine::Bounds shelf = hints[0].shelf->screenBounds();
  const auto& food = *l.sides[0].object.front();
  const std::string coversFood = "covers " + food.name;
  ASSERT_TRUE(INIT.layerButton);
  const engine::Point menu = INIT.layerButton->btShowView->screenBounds().centre();
  const struct {
    const char* where;
    engine::Point at;
    std::initializer_list<const char*> words;
  } cases[] = {
      {"on a food", food.screenBounds().centre(), {"hint btHelp", coversFood.c_str()}},
      {"on the bar", {400, 20}, {"hint btHelp", "lies on the question bar"}},
      {"on the menu's button", menu, {"hint btHelp", "lies on the menu's button"}},
      // Left of the cabinet, in the street, as a wide screen once showed it.
      {"beside the cabinet", {shelf.xMin - 60, shelf.centre().y}, {"hint btHelp", "from its shelf"}},
  };
  for (const auto& c : cases) {
    button.setPosition(c.at.x, c.at.y);
    const auto found = problems(l);
    EXPECT_TRUE(says(found, c.words)) << c.where << ": " << (found.empty() ? "no problem" : found.front());
  }
  button.setPosition(home.x, home.y);
  EXPECT_TRUE(problems(l).empty());
}

// The pixels: a question written past the bar's panel, a question the colour of the panel, and garments
// dimmed without their backings.
TEST_F(SpoiledLayout, AQuestionPastTheBarsPanelOrInItsColourIsSeen) {
  auto& l = opened("scene.market.select_basket");
  ASSERT_TRUE(lessonPixels::checkPixels(*rt, l).empty());
  l.bar->txt->setText("Please tap the tray that contains 10 heads of cauliflower and broccoli.");
  EXPECT_TRUE(says(lessonPixels::checkPixels(*rt, l),
                   {"text 'Please tap the tray", "runs out of its frame, the question bar's inner panel"}));
  l.bar->txt->setText("Which tray?");
  ASSERT_TRUE(lessonPixels::checkPixels(*rt, l).empty());
  l.bar->txt->setFillColor(engine::Color::rgb255(59, 44, 107));
  EXPECT_TRUE(
      says(lessonPixels::checkPixels(*rt, l), {"text 'Which tray?'", "stands out from what lies around it by"}));
}

TEST_F(SpoiledLayout, DimmedGarmentsWithoutTheirBackingsShowTheStreetThrough) {
  auto& l = dynamic_cast<LearnColor&>(opened("scene.color.learn_color_clother"));
  ASSERT_TRUE(lessonPixels::checkPixels(*rt, l).empty());
  for (const auto& t : l.things)
    for (const auto& c : std::vector(t.picture->parent()->children()))
      if (auto* b = dynamic_cast<lessonKit::Backing*>(c.get()); b && b->thing() == t.picture) c->remove();
  const auto found = lessonPixels::checkPixels(*rt, l);
  for (const auto& t : l.things)
    EXPECT_TRUE(says(found, {("judged thing_" + t.color).c_str(), "shows what lies behind it"})) << t.color;
}

std::string sightName(const ::testing::TestParamInfo<std::tuple<std::string, Shape>>& info) {
  std::string n = std::get<0>(info.param).substr(std::get<0>(info.param).find('.') + 1);
  for (auto& c : n)
    if (c == '.') c = '_';
  const Shape& s = std::get<1>(info.param);
  return n + "_" + std::to_string(s.width) + "x" + std::to_string(s.height);
}

INSTANTIATE_TEST_SUITE_P(Lessons, LessonSight,
                         ::testing::Combine(::testing::ValuesIn(everyLessonScene()),
                                            ::testing::Values(Shape{800, 480}, Shape{1024, 768},
                                                              Shape{1920, 1080}, Shape{2400, 1080})),
                         sightName);

}  // namespace
