// Choosing the numeral for a count: the cabinet of copies, the board and the cards for counts from 1 to 10,
// the question and the closing sentence for each count and for a food with a measure phrase, the right card
// that becomes the board's numeral, a wrong card's rest on the board and its way home, the demonstration,
// the think button's count, and the landing on a wide screen.
#include "scene/count/choice_count_number.hpp"

#include <set>

#include "class/classFunction/aspect.hpp"
#include "class/classFunction/names.hpp"
#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

const std::string kScene = "scene.count.choice_count_number";

class ChoiceCountNumberTest : public SingleLessonTest {
 protected:
  ChoiceCountNumber* openWith(std::optional<int> count, std::optional<std::string> food = std::nullopt) {
    engine::scenes().registerScene(kScene, [count, food] { return std::make_unique<ChoiceCountNumber>(count, food); });
    open(kScene);
    return dynamic_cast<ChoiceCountNumber*>(lesson());
  }
  double clip(const std::string& key) { return clipLength(key); }
  double number(int n) { return clip("numbers/" + std::to_string(n)); }
  // The card covers the board's hidden numeral exactly, at its size.
  static void expectOnTheBoardsNumeral(const ChoiceCountNumber& l, const AnswerCardLesson::Card& card) {
    const auto at = card.group->screenBounds(), numeral = l.board.numeral->screenBounds();
    EXPECT_NEAR(at.centre().x, numeral.centre().x, 1e-6);
    EXPECT_NEAR(at.centre().y, numeral.centre().y, 1e-6);
    EXPECT_NEAR(at.width(), numeral.width(), 1e-6);
    EXPECT_NEAR(card.group->xScale, 0.32, 1e-9);
  }
  // Taps card i and returns when it lands.
  double tapCard(ChoiceCountNumber& l, size_t i) {
    tapObject(l.cards[i].group);
    return rt->now() + number(l.cards[i].value) + 100;
  }
};

class ChoiceCountNumberCounts : public ChoiceCountNumberTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChoiceCountNumberCounts, TheCopiesStandOnTheFirstSlotsAndTheCardsOfferTheCountAndTwoOthers) {
  const int k = GetParam();
  auto* l = openWith(k);
  ASSERT_NE(l, nullptr);
  ASSERT_TRUE(l->food);
  EXPECT_EQ(l->food->cate, "foods");
  ASSERT_EQ(l->copies.size(), static_cast<size_t>(k));
  ASSERT_EQ(l->shelf->slot->size(), 15u);
  // The cabinet stands 8 below the screen's middle, its top clear of the question bar.
  const double xs[] = {180, 250, 320, 390, 460}, ys[] = {140.5, 248, 355.5};
  for (size_t i = 0; i < 15; ++i) {
    const auto& slot = (*l->shelf->slot)[i];
    EXPECT_NEAR(slot.x, xs[i % 5], 1e-9) << i;
    EXPECT_NEAR(slot.y, ys[i / 5], 1e-9) << i;
    EXPECT_EQ(slot.isSet, static_cast<int>(i) < k) << i;
  }
  for (size_t i = 0; i < l->copies.size(); ++i) {
    const auto& c = l->copies[i];
    const auto& slot = (*l->shelf->slot)[i];
    EXPECT_EQ(c->path(), l->food->image);
    EXPECT_DOUBLE_EQ(c->xScale, 0.25);
    EXPECT_DOUBLE_EQ(c->x, slot.x);
    // Standing on the slot's lower edge.
    EXPECT_NEAR(c->y + l->food->height * 0.25 / 2, slot.y + 30, 1e-9);
    EXPECT_EQ(l->shelf->isShelfSlot(*c), static_cast<int>(i) + 1);
  }

  // The board beside the cabinet, over it, with k hidden on it.
  EXPECT_EQ(l->board.picture->path(), "images/scene/other/board400.png");
  EXPECT_DOUBLE_EQ(l->board.picture->x, 620);
  EXPECT_DOUBLE_EQ(l->board.picture->y, 90);
  EXPECT_DOUBLE_EQ(l->board.picture->xScale, 0.4);
  EXPECT_EQ(l->board.numeral->path(), "images/number/" + std::to_string(k) + ".png");
  EXPECT_DOUBLE_EQ(l->board.numeral->x, 620);
  EXPECT_DOUBLE_EQ(l->board.numeral->y, 165);
  EXPECT_DOUBLE_EQ(l->board.numeral->xScale, 0.32);
  EXPECT_DOUBLE_EQ(l->board.numeral->alpha(), 0);
  EXPECT_GT(l->content->indexOf(l->board.group.get()), l->content->indexOf(l->shelf.get()));

  // Card 1 is k, the other two differ from it and from each other; the cards stand low on plates below, leaving
  // the cabinet's bottom level in view, each numeral whole above the screen's foot.
  ASSERT_EQ(l->cards.size(), 3u);
  ASSERT_EQ(l->plates.size(), 3u);
  EXPECT_EQ(l->cards[0].value, k);
  std::set<int> values;
  std::set<double> places;
  for (size_t i = 0; i < 3; ++i) {
    const auto& c = l->cards[i];
    values.insert(c.value);
    EXPECT_GE(c.value, 1);
    EXPECT_LE(c.value, 10);
    EXPECT_EQ(c.idx, static_cast<int>(i) + 1);
    EXPECT_EQ(c.number->path(), "images/number/" + std::to_string(c.value) + ".png");
    EXPECT_DOUBLE_EQ(c.group->y, 428 + classFunction::dyPosition);
    EXPECT_DOUBLE_EQ(c.group->xScale, 0.3);
    EXPECT_DOUBLE_EQ(c.maxScale, 0.32);
    EXPECT_TRUE(c.isFlag);
    EXPECT_DOUBLE_EQ(l->plates[i]->x, c.group->x);
    EXPECT_DOUBLE_EQ(l->plates[i]->y, 458 + classFunction::dyPosition);
    EXPECT_DOUBLE_EQ(l->plates[i]->xScale, 0.65);
    EXPECT_EQ(l->plates[i]->path(), "images/scene/other/bg_choice1.png");
    places.insert(c.group->x - classFunction::dxPosition);
  }
  EXPECT_EQ(values.size(), 3u);
  EXPECT_EQ(places, (std::set<double>{260, 460, 660}));

  // Above the stage: the cards, then the bar, then the think button on the cabinet's bottom level, left.
  const auto& stage = *l->stage;
  EXPECT_LT(stage.indexOf(l->content.get()), stage.indexOf(l->controls.get()));
  EXPECT_LT(stage.indexOf(l->controls.get()), stage.indexOf(l->bar.get()));
  EXPECT_LT(stage.indexOf(l->bar.get()), stage.indexOf(l->help.get()));
  // On slot 11, raised 26 clear of the plates, where the content shows it.
  const auto* slot = l->shelf->getSlotXY(11);
  ASSERT_TRUE(slot);
  const engine::Point at = l->content->toStage({slot->x, slot->y - 26});
  EXPECT_DOUBLE_EQ(l->help->btHelp->x, at.x);
  EXPECT_DOUBLE_EQ(l->help->btHelp->y, at.y);
}

INSTANTIATE_TEST_SUITE_P(Counts, ChoiceCountNumberCounts, ::testing::Values(1, 5, 6, 10));

// The question and the closing sentence for a food and a count.
struct SentenceCase {
  const char* food;
  int count;
  const char* text;
  const char* plural;  // the question's spoken food
  std::vector<std::string> sentence;
};

class ChoiceCountNumberSentences : public ChoiceCountNumberTest, public ::testing::WithParamInterface<SentenceCase> {};

TEST_P(ChoiceCountNumberSentences, TheQuestionIsPluralAndTheRightCardIsFollowedByItsSentenceThenThePraise) {
  const auto& c = GetParam();
  auto* l = openWith(c.count, c.food);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->bar->text, c.text);
  untilOpen();
  const std::vector<std::string> asked{"questions/voice_choice_count_number1", std::string("foods/") + c.plural,
                                       "questions/voice_choice_count_number2"};
  rt->advance(20000);
  auto spoken = playedSince(2, 0);
  ASSERT_GE(spoken.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(spoken.begin(), spoken.begin() + 3), asked);

  const double landing = tapCard(*l, 0);
  rt->advanceTo(landing + 1);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 20000));
  EXPECT_EQ(playedSince(3, landing - 1), c.sentence);
  double s = 0;
  for (const auto& piece : c.sentence) s += clip(piece);
  EXPECT_NEAR(lessonEvents("praise")[0].t, landing + s, 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Foods, ChoiceCountNumberSentences,
    ::testing::Values(
        SentenceCase{"cake", 1, "How many cakes do you see?", "cakes", {"learns/there_is", "numbers/1", "foods/cake"}},
        SentenceCase{"cake", 7, "How many cakes do you see?", "cakes", {"learns/there_are", "numbers/7", "foods/cakes"}},
        SentenceCase{"bread", 1, "How many loaves of bread do you see?", "loaves_of_bread",
                     {"learns/there_is", "numbers/1", "foods/loaves_of_bread"}},
        SentenceCase{"bread", 4, "How many loaves of bread do you see?", "loaves_of_bread",
                     {"learns/there_are", "numbers/4", "foods/loaves_of_bread"}}),
    [](const auto& info) { return std::string(info.param.food) + std::to_string(info.param.count); });

TEST_F(ChoiceCountNumberTest, TheRightCardFliesOverItsNumberAnd100MsThenStaysOnTheBoardAsTheCardsFade) {
  auto* l = openWith(3);
  untilOpen();
  rt->setFrameStep(1);
  const double t = rt->now();
  const double landing = tapCard(*l, 0);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(playedSince(3, t), std::vector<std::string>{"numbers/3"});
  // The hearts fly in the main group, five more every 500 ms.
  EXPECT_EQ(hearts(*l->stage).size(), 5u);
  rt->advanceTo(t + 501);
  EXPECT_EQ(hearts(*l->stage).size(), 10u);
  rt->advanceTo(landing - 2);
  EXPECT_TRUE(l->cards[0].group->visible);
  EXPECT_DOUBLE_EQ(l->board.numeral->alpha(), 0);
  rt->advanceTo(landing + 1);
  EXPECT_FALSE(l->cards[0].group->visible);
  EXPECT_FALSE(l->cards[0].isFlag);
  EXPECT_DOUBLE_EQ(l->cards[0].group->x, l->cards[0].home.x);
  EXPECT_DOUBLE_EQ(l->cards[0].group->xScale, 0.3);
  EXPECT_DOUBLE_EQ(l->board.numeral->alpha(), 1);
  EXPECT_FALSE(lessonEvents("burstStop").empty());
  rt->advanceTo(landing + 500);
  EXPECT_NEAR(l->controls->alpha(), 0.5, 0.01);
  rt->advanceTo(landing + 1001);
  EXPECT_DOUBLE_EQ(l->controls->alpha(), 0);
  // Praised, counted once at the praise's end, and the walk 2000 ms later; locked to the end.
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  const auto praise = lessonEvents("praise");
  ASSERT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_NEAR(lessonEvents("count")[0].t, endOf(praise[0]), 1);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 2000, 1);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
  for (const auto& e : lessonEvents("lock")) EXPECT_LT(e.t, landing) << e.detail;
}

TEST_F(ChoiceCountNumberTest, AWrongCardRestsOnTheBoardIsComfortedAndFliesHomeBeforeTheLockLifts) {
  auto* l = openWith(2);
  untilOpen();
  auto& card = l->cards[2];
  const double landing = tapCard(*l, 2);
  rt->advanceTo(landing + 500);
  expectOnTheBoardsNumeral(*l, card);
  EXPECT_DOUBLE_EQ(l->board.numeral->alpha(), 0);
  // Nothing answers while it rests there, not even with the lock out of the way: the lesson is busy.
  INIT.lockScene->visible = false;
  const double t = rt->now();
  tapObject(l->cards[0].group);
  tapObject(l->cards[1].group);
  INIT.lockScene->visible = true;
  EXPECT_TRUE(playedSince(3, t).empty());
  EXPECT_EQ(lessonEvents("click").size(), 1u);

  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("comfort").empty(); }, 5000));
  EXPECT_NEAR(lessonEvents("comfort")[0].t, landing + 1000, 0.5);
  rt->advanceTo(landing + 2000 - 17);
  EXPECT_NEAR(card.group->xScale, 0.32, 1e-9);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 5000));
  EXPECT_NEAR(rt->now(), landing + 2500, 17.5);
  EXPECT_DOUBLE_EQ(card.group->x, card.home.x);
  EXPECT_DOUBLE_EQ(card.group->y, card.home.y);
  EXPECT_DOUBLE_EQ(card.group->xScale, 0.3);
  EXPECT_TRUE(card.group->visible);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_TRUE(lessonEvents("count").empty());

  // Then the right card solves it, counted exactly once.
  tapCard(*l, 0);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  EXPECT_EQ(INIT.numberPlayedScene, 1);
  EXPECT_EQ(lessonEvents("count").size(), 1u);
}

TEST_F(ChoiceCountNumberTest, TheDemonstrationAfterAWrongTryFliesCardOneWithoutClickAndCountsNothing) {
  auto* l = openWith(6);
  untilOpen();
  tapCard(*l, 1);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 10000));
  const size_t clicks = lessonEvents("click").size();
  rt->setFrameStep(1);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  const double start = rt->now();
  EXPECT_TRUE(INIT.lockScene->visible);
  // The hearts fly among the cards, five more every 200 ms.
  EXPECT_EQ(hearts(*l->controls).size(), 5u);
  rt->advanceTo(start + 201);
  EXPECT_EQ(hearts(*l->controls).size(), 10u);
  // The card flies as long as its number is said.
  const double landing = start + number(6);
  rt->advanceTo(landing - 2);
  EXPECT_TRUE(l->cards[0].group->visible);
  rt->advanceTo(landing + 1);
  EXPECT_FALSE(l->cards[0].group->visible);
  EXPECT_DOUBLE_EQ(l->board.numeral->alpha(), 1);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  EXPECT_EQ(lessonEvents("click").size(), clicks);
  const auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  const double s = clip("learns/there_are") + number(6) +
                   clip("foods/" + classFunction::changeSingularPluralNameAudio(l->food->name, 6));
  EXPECT_NEAR(praise[0].t, landing + s, 1);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 2000, 1);
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

// A finger held on a card until just before the countdown ends, then lifted: the card's flight is under way
// when the demonstration is due. The right card's solve wins and counts; after a wrong card the
// demonstration waits until the card is home, then solves it without counting.
struct HeldCase {
  const char* name;
  size_t card;
  int counts;
};

class ChoiceCountNumberHeld : public ChoiceCountNumberTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(ChoiceCountNumberHeld, TheCountdownEndingDuringAChildsCardWaitsForIt) {
  const auto& c = GetParam();
  auto* l = openWith(4);
  untilOpen();
  const auto at = l->cards[c.card].group->screenBounds().centre();
  touchBegan(1, at.x, at.y);
  rt->advance(39900);
  touchEnded(1, at.x, at.y);
  ASSERT_EQ(l->phase(), LessonPhase::busy);
  const double landing = rt->now() + number(l->cards[c.card].value) + 100;
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 40000));
  rt->advance(10000);
  EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
  EXPECT_EQ(lessonEvents("praise").size(), 1u);
  EXPECT_EQ(lessonEvents("count").size(), static_cast<size_t>(c.counts));
  EXPECT_EQ(INIT.numberPlayedScene, c.counts);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  double demonstrating = -1;
  for (const auto& e : lessonEvents("phase"))
    if (e.detail == "demonstrating") demonstrating = e.t;
  if (c.counts) {
    EXPECT_LT(demonstrating, 0);
  } else {
    EXPECT_NEAR(demonstrating, landing + 2500, 17.5);  // once the wrong card is home
  }
}

INSTANTIATE_TEST_SUITE_P(Cards, ChoiceCountNumberHeld,
                         ::testing::Values(HeldCase{"right", 0, 1}, HeldCase{"wrong", 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChoiceCountNumberTest, TheThinkButtonCountsTheCopiesInSlotOrder) {
  auto* l = openWith(8);
  untilOpen();
  const double t = rt->now();
  tapObject(l->help->btHelp);
  ASSERT_TRUE(advanceUntil([&] { return l->help->txtNumber.size() == 8; }, 20000));
  for (size_t i = 0; i < 8; ++i) {
    const auto at = l->help->txtNumber[i]->screenBounds().centre();
    const auto copy = l->copies[i]->screenBounds().centre();
    EXPECT_NEAR(at.x, copy.x, 1e-6) << i;
    EXPECT_NEAR(at.y, copy.y, 1e-6) << i;
  }
  const auto counted = playedSince(4, t);
  ASSERT_EQ(counted.size(), 8u);
  EXPECT_EQ(counted.front(), "numbers/1");
  EXPECT_EQ(counted.back(), "numbers/8");
}

class ChoiceCountNumberSilent : public ChoiceCountNumberTest {
 protected:
  ChoiceCountNumberSilent() { silent = true; }
};

TEST_F(ChoiceCountNumberSilent, WithoutVoicesTheChildsCardFlies100MsAndThePraiseFollowsTheLanding) {
  auto* l = openWith(4);
  untilOpen();
  rt->setFrameStep(1);
  const double t = rt->now();
  tapObject(l->cards[0].group);
  rt->advanceTo(t + 99);
  EXPECT_TRUE(l->cards[0].group->visible);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 1000));
  EXPECT_FALSE(l->cards[0].group->visible);
  EXPECT_NEAR(lessonEvents("praise")[0].t, t + 100, 2);
}

}  // namespace
