// The number name cards: the row of cards for each name, the one tap on the numeral or any card, the turn
// and the praise's timing, the refused touches, and the demonstration that clicks and counts nothing.
#include "scene/number/learn_card_number_name.hpp"

#include <map>
#include <set>

#include "class/classAutoRun.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

const std::string kScene = "scene.number.learn_card_number_name";

class CardNumberName : public SingleLessonTest {
 protected:
  LearnCardNumberName* openWith(uint32_t seed) { return openSeeded<LearnCardNumberName>(kScene, seed); }
  // Every number's clip lasts ms.
  void numberClips(double ms) {
    for (int n = 0; n <= 10; ++n) setSoundLength("numbers/" + std::to_string(n), ms);
  }
};

}  // namespace

TEST_F(CardNumberName, RowsOfThreeFourAndFiveCardsAreCentredOnX400) {
  const std::map<size_t, std::vector<double>> rows = {{3, {265, 400, 535}},
                                                      {4, {197.5, 332.5, 467.5, 602.5}},
                                                      {5, {130, 265, 400, 535, 670}}};
  for (const auto& [m, xs] : rows)
    for (size_t i = 0; i < m; ++i) EXPECT_DOUBLE_EQ(LearnCardNumberName::cardX(m, i), xs[i]) << m << " " << i;
}

TEST_F(CardNumberName, EachNumberGetsOneFaceDownCardPerLetterOfItsNameInOneDesign) {
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 60 && seen.size() < 11; ++seed) {
    auto* l = openWith(seed);
    ASSERT_NE(l, nullptr);
    seen.insert(l->number);
    EXPECT_EQ(l->picture->path(), "images/number/" + std::to_string(l->number) + ".png");
    const std::string_view name = LearnCardNumberName::kNames[size_t(l->number)];
    ASSERT_EQ(l->cards.size(), name.size()) << l->number;
    for (size_t i = 0; i < name.size(); ++i) {
      const auto& card = l->cards[i];
      EXPECT_EQ(card->letter, name[i]);
      EXPECT_EQ(card->image->path(), "images/letter/upper/" + std::string(1, char(name[i] - 'a' + 'A')) + ".png");
      EXPECT_EQ(card->bg->path(), "images/scene/card/" + std::to_string(l->design) + ".png");
      EXPECT_EQ(card->bg2->path(), "images/scene/card/" + std::to_string(l->design) + "b.png");
      EXPECT_DOUBLE_EQ(card->x, LearnCardNumberName::cardX(name.size(), i));
      EXPECT_DOUBLE_EQ(card->y, 350);
      EXPECT_DOUBLE_EQ(card->xScale, 0.4);
      EXPECT_TRUE(card->bg2->visible);
      EXPECT_DOUBLE_EQ(card->bg->xScale, 0.001);
    }
    leaveLesson();
  }
  // Zero (Z E R O) and ten (T E N) come up among the draws too.
  EXPECT_TRUE(seen.count(0));
  EXPECT_TRUE(seen.count(10));
  EXPECT_GE(seen.size(), 9u);
  EXPECT_EQ(LearnCardNumberName::kNames[0], "zero");
  EXPECT_EQ(LearnCardNumberName::kNames[10], "ten");
}

TEST_F(CardNumberName, TheNumeralSlidesInFromTheLeftAsTheLessonShows) {
  auto* l = openWith(3);
  ASSERT_NE(l, nullptr);
  const double start = rt->now();
  EXPECT_LT(l->picture->x + l->picture->width() * l->picture->xScale / 2, 1);
  rt->advanceTo(start + 1000 + 17);
  EXPECT_DOUBLE_EQ(l->picture->x, 400);
  EXPECT_DOUBLE_EQ(l->picture->y, 161);  // its top clear of the question bar
}

TEST_F(CardNumberName, ATapOnTheLastCardSaysTheNumberTurnsEveryCardAndPraisesAfterTheVoice) {
  const double t = 900;
  numberClips(t);
  auto* l = openWith(5);
  untilOpen();
  const auto last = l->cards.back();
  const double tapped = rt->now();
  tapObject(last);
  EXPECT_EQ(l->phase(), LessonPhase::busy);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  // The burst springs from the tapped card, not the numeral.
  auto burst = hearts(*l->content);
  ASSERT_EQ(burst.size(), 5u);
  const auto box = last->screenBounds();
  for (const auto& h : burst) EXPECT_TRUE(box.contains(h->screenBounds().centre()));
  // The number on channel 3.
  ASSERT_EQ(playedSince(3, tapped), std::vector<std::string>{"numbers/" + std::to_string(l->number)});

  // Every card turns at once and shows its letter after 1000 ms.
  rt->advanceTo(tapped + 1000 + 1);
  for (const auto& card : l->cards) {
    EXPECT_TRUE(card->turned());
    EXPECT_FALSE(card->bg2->visible);
  }
  // The praise waits for the voice (500 ms after it), not for the cards.
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 10000));
  EXPECT_NEAR(lessonEvents("praise")[0].t, tapped + 500 + t, 0.5);
  ASSERT_FALSE(lessonEvents("burstStop").empty());
  EXPECT_NEAR(lessonEvents("burstStop")[0].t, tapped + 500 + t, 0.5);
  EXPECT_TRUE(INIT.lockScene->visible);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_F(CardNumberName, ATouchEndingOffTheCardOrASecondTapDoesNothing) {
  auto* l = openWith(7);
  untilOpen();
  const auto card = l->cards.front();
  const auto c = card->screenBounds().centre();
  touchBegan(1, c.x, c.y);
  touchMoved(1, c.x, 470);
  touchEnded(1, c.x, 470);
  rt->runFrame();
  EXPECT_EQ(l->phase(), LessonPhase::open);
  EXPECT_TRUE(lessonEvents("click").empty());
  EXPECT_FALSE(card->turned());

  tapObject(l->picture);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  // Further taps, on cards or the numeral, find the lesson busy.
  rt->advance(300);
  INIT.lockScene->visible = false;  // even with the lock out of the way
  tapObject(l->cards.back());
  tapObject(l->picture);
  INIT.lockScene->visible = true;
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(lessonEvents("burst").size(), 1u);
}

TEST_F(CardNumberName, TheDemonstrationClicksTurnsTheCardsFromTheNumeralAndCountsNothing) {
  auto* l = openWith(9);
  const double did = sceneEventTime(kScene, "show", "did");
  rt->advanceTo(did + 41500 + 1);
  ASSERT_EQ(l->phase(), LessonPhase::demonstrating);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  auto burst = hearts(*l->content);
  ASSERT_EQ(burst.size(), 5u);
  for (const auto& h : burst) EXPECT_TRUE(l->picture->screenBounds().contains(h->screenBounds().centre()));
  EXPECT_FALSE(INIT.layerAutoRun->armed());
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  for (const auto& card : l->cards) EXPECT_TRUE(card->turned());
  auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 2000, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

TEST_F(CardNumberName, WithoutTheNumbersVoiceThePraiseComes500MsAfterTheTap) {
  numberClips(0);
  auto* l = openWith(11);
  untilOpen();
  const double tapped = rt->now();
  tapObject(l->picture);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
  EXPECT_NEAR(lessonEvents("praise")[0].t, tapped + 500, 0.5);
  rt->advance(1100);
  for (const auto& card : l->cards) EXPECT_TRUE(card->turned());
}

