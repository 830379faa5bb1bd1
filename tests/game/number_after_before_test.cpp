// What comes after and before: the draw of N, the cabinet for each N at its ends, the count that follows a
// right card, the cards' flights and the wrong card's way home, the speaking neighbour, and the lock that
// stays raised from a right card to the walk.
#include "scene/number/number_after_before.hpp"

#include <map>
#include <set>

#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

using Way = NumberAfterBefore::Way;

const char* sceneOf(Way w) {
  return w == Way::after ? "scene.number.choice_after_number" : "scene.number.choice_before_number";
}

class AfterBefore : public SingleLessonTest {
 protected:
  // Opens the lesson with N fixed.
  NumberAfterBefore* openWith(Way way, int n) {
    engine::scenes().registerScene(sceneOf(way), [way, n] { return std::make_unique<NumberAfterBefore>(way, n); });
    open(sceneOf(way));
    return dynamic_cast<NumberAfterBefore*>(lesson());
  }
  double clip(int n) { return clipLength("numbers/" + std::to_string(n)); }
  // "9 handOver, 10 handOver" from the lesson log's count steps.
  std::vector<std::string> countedSteps() const {
    std::vector<std::string> out;
    for (const auto& e : lessonEvents("countStep")) out.push_back(e.detail);
    return out;
  }
};

TEST_F(AfterBefore, TheFirstNumberIsNeverTenAndNineComesTwiceAsOftenAsAnyOther) {
  std::map<int, int> seen;
  for (int i = 0; i < 20000; ++i) ++seen[NumberAfterBefore::drawFirstNumber()];
  EXPECT_EQ(seen.count(10), 0u);
  EXPECT_EQ(seen.size(), 9u);
  for (int n = 1; n <= 8; ++n) {
    EXPECT_GT(seen[n], 1750) << n;
    EXPECT_LT(seen[n], 2250) << n;
  }
  EXPECT_GT(seen[9], 3600);
  EXPECT_LT(seen[9], 4400);
}

// The cabinet and the count for one twin and one N.
struct CountCase {
  const char* name;
  Way way;
  int n;
  int gap;
  std::vector<int> ghosts;
  std::vector<std::string> steps;
};

std::vector<std::string> appearing(int from, int to) {
  std::vector<std::string> out;
  for (int n = from; n <= to; ++n) out.push_back(std::to_string(n) + " appear");
  return out;
}
std::vector<int> numbers(int from, int to) {
  std::vector<int> out;
  for (int n = from; n <= to; ++n) out.push_back(n);
  return out;
}
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class AfterBeforeCount : public AfterBefore, public ::testing::WithParamInterface<CountCase> {};

TEST_P(AfterBeforeCount, TheGapTheGhostsAndTheCountFollowingARightCard) {
  const CountCase& c = GetParam();
  auto* l = openWith(c.way, c.n);
  ASSERT_NE(l, nullptr);
  // The two neighbours stand on their own places; the gap is hidden.
  ASSERT_EQ(l->shown.size(), 2u);
  EXPECT_EQ(l->shown[0].number, c.n);
  EXPECT_EQ(l->shown[1].number, c.n + 1);
  EXPECT_EQ(l->gapNumber(), c.gap);
  EXPECT_FALSE(l->hideNumber->visible);
  EXPECT_EQ(l->hideNumber, c.gap == c.n ? l->shown[0].group : l->shown[1].group);
  const auto& slots = *l->cabinet->slot;
  for (const auto& s : l->shown) {
    const auto& slot = slots[static_cast<size_t>(s.number - 1)];
    EXPECT_DOUBLE_EQ(s.group->x, slot.x);
    EXPECT_NEAR(s.group->y, slot.y + 55 - s.bubble->height() * 0.36 / 2, 1e-9);
  }
  std::vector<int> ghostNumbers;
  for (const auto& g : l->ghosts) {
    ghostNumbers.push_back(g.number);
    EXPECT_DOUBLE_EQ(g.group->alpha(), 0);
    EXPECT_DOUBLE_EQ(g.group->x, slots[static_cast<size_t>(g.number - 1)].x);
  }
  EXPECT_EQ(ghostNumbers, c.ghosts);
  // Card 1 is the gap's number; no two cards alike.
  ASSERT_EQ(l->cards.size(), 3u);
  EXPECT_EQ(l->cards[0].value, c.gap);
  std::set<int> values;
  for (const auto& card : l->cards) values.insert(card.value);
  EXPECT_EQ(values.size(), 3u);

  untilOpen();
  for (const auto& s : l->shown) EXPECT_DOUBLE_EQ(s.group->xScale, 0.36);
  tapObject(l->cards[0].item.group);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 30000));
  EXPECT_EQ(countedSteps(), c.steps);
  // Every ghost stands shown at the end; the two neighbours handed over to theirs.
  for (const auto& g : l->ghosts) EXPECT_DOUBLE_EQ(g.group->alpha(), 1) << g.number;
  EXPECT_FALSE(l->shown[0].group->visible);
  EXPECT_FALSE(l->shown[1].group->visible);
  // The praise comes as the last step ends: 200 ms after its clip.
  const auto last = lessonEvents("countStep").back();
  const int lastNumber = std::stoi(last.detail);
  EXPECT_NEAR(lessonEvents("praise")[0].t, last.t + 200 + clip(lastNumber), 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AfterBeforeCount,
    ::testing::Values(
        CountCase{"after9", Way::after, 9, 10, {9, 10}, {"9 handOver", "10 handOver"}},
        CountCase{"after1", Way::after, 1, 2, numbers(1, 10),
                  std::vector<std::string>{"1 handOver", "2 handOver"} + appearing(3, 10)},
        CountCase{"after5", Way::after, 5, 6, numbers(5, 10),
                  std::vector<std::string>{"5 handOver", "6 handOver"} + appearing(7, 10)},
        CountCase{"before1", Way::before, 1, 1, {1, 2}, {"1 handOver", "2 handOver"}},
        CountCase{"before9", Way::before, 9, 9, numbers(1, 10),
                  appearing(1, 8) + std::vector<std::string>{"9 handOver", "10 handOver"}},
        CountCase{"before4", Way::before, 4, 4, numbers(1, 5),
                  appearing(1, 3) + std::vector<std::string>{"4 handOver", "5 handOver"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AfterBefore, TheSentenceIsSaidBeforeTheCountWhichStarts200MsAfterIt) {
  auto* l = openWith(Way::after, 3);
  untilOpen();
  const double tapped = rt->now();
  tapObject(l->cards[0].item.group);
  const double landing = tapped + 500 + clip(l->cards[0].value);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("countStep").empty(); }, 20000));
  auto said = playedSince(3, tapped);
  ASSERT_GE(said.size(), 4u);
  EXPECT_EQ(said[0], "numbers/4");  // the card's number
  EXPECT_EQ((std::vector<std::string>{said[1], said[2], said[3]}),
            (std::vector<std::string>{"numbers/4", "learns/comes_after", "numbers/3"}));
  double sentence = 0;
  for (const char* key : {"numbers/4", "learns/comes_after", "numbers/3"}) sentence += clipLength(key);
  EXPECT_NEAR(lessonEvents("countStep")[0].t, landing + sentence + 200, 0.5);
  // The cards fade away together.
  EXPECT_LT(l->answers->alpha(), 1);
}

TEST_F(AfterBefore, FromARightCardToTheWalkNothingAnswersATouch) {
  auto* l = openWith(Way::before, 6);
  untilOpen();
  tapObject(l->cards[0].item.group);
  const double tapped = rt->now();
  bool lockedThroughout = true;
  ASSERT_TRUE(advanceUntil([&] {
    lockedThroughout &= INIT.lockScene->visible;
    return !lessonEvents("gotoScene").empty();
  }, 40000));
  EXPECT_TRUE(lockedThroughout);
  // The neighbour, the cards and the menu sit under the lock: a tap on the neighbour says nothing.
  tapObject(l->speakerItem);
  rt->runFrame();
  for (const auto& key : playedSince(3, rt->now() - 20)) EXPECT_NE(key, "numbers/7");
  EXPECT_GT(lessonEvents("gotoScene")[0].t, tapped);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_F(AfterBefore, TheShownNeighbourSaysItsNumberWithoutLockOrBusy) {
  auto* l = openWith(Way::after, 4);
  untilOpen();
  EXPECT_EQ(l->speakerItem, l->shown[0].group);
  const double t = rt->now();
  tapObject(l->speakerItem);
  EXPECT_EQ(playedSince(3, t), std::vector<std::string>{"numbers/4"});
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_EQ(l->phase(), LessonPhase::open);
  // The twin's speaker is the other neighbour.
  leaveLesson();
  auto* b = openWith(Way::before, 4);
  untilOpen();
  EXPECT_EQ(b->speakerItem, b->shown[1].group);
  const double t2 = rt->now();
  tapObject(b->speakerItem);
  EXPECT_EQ(playedSince(3, t2), std::vector<std::string>{"numbers/5"});
}

TEST_F(AfterBefore, TheNeighboursPopInAndTheCardsSlideInFromTheRight) {
  auto* l = openWith(Way::after, 2);
  // At will-show the cards stand beyond the right edge and the neighbours are clear.
  for (const auto& c : l->cards) EXPECT_GT(c.item.group->screenBounds().xMin, 799);
  EXPECT_DOUBLE_EQ(l->shown[0].group->alpha(), 0);
  const double will = sceneEventTime(sceneOf(Way::after), "show", "will");
  rt->advanceTo(will + 500 + 17);
  for (const auto& c : l->cards) {
    EXPECT_DOUBLE_EQ(c.item.group->x, c.home.x);
    EXPECT_DOUBLE_EQ(c.item.group->y, c.home.y);
  }
  rt->advanceTo(will + 1000 + 17);
  EXPECT_DOUBLE_EQ(l->shown[0].group->alpha(), 1);
  EXPECT_DOUBLE_EQ(l->shown[0].group->xScale, 0.36);
  EXPECT_FALSE(l->hideNumber->visible);
}

TEST_F(AfterBefore, AWrongCardFliesHomeOverTheComfortThenAnyCardCanBeChosenAgain) {
  auto* l = openWith(Way::before, 3);
  untilOpen();
  auto& wrong = l->cards[2];
  tapObject(wrong.item.group);
  const double landing = rt->now() + 500 + clip(wrong.value);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("comfort").empty(); }, 10000));
  const auto comfort = lessonEvents("comfort")[0];
  EXPECT_NEAR(comfort.t, landing, 0.5);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 10000));
  EXPECT_NEAR(rt->now(), landing + std::stod(comfort.detail), 17.5);
  EXPECT_DOUBLE_EQ(wrong.item.group->x, wrong.home.x);
  EXPECT_DOUBLE_EQ(wrong.item.group->xScale, wrong.home.xScale);
  EXPECT_FALSE(l->hideNumber->visible);
  tapObject(wrong.item.group);
  EXPECT_EQ(l->phase(), LessonPhase::busy);
}

}  // namespace
