// The trays by their count: the draws (three different counts from 2 to 10, the asked tray in any place, the
// item always named in the plural), the row on the table under blank posters, the right tray filling all
// three posters at once half a second after its count, a wrong tray said and comforted and tappable again,
// the table and the posters answering nothing, and the demonstration tapping the asked tray.
#include "scene/market/select_basket.hpp"

#include <set>

#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

constexpr const char* kScene = "scene.market.select_basket";

// The fixture behind the tests of this lesson. Trays are numbered from 1 in asked but indexed from
// 0 in trays.baskets, so the asked tray of place 3 is baskets[2].
class TrayByCount : public SingleLessonTest {
 protected:
  // Registers the scene name again with a factory that builds the lesson from fixed counts, then
  // opens it, so a test knows the layout without a seed. The factory captures counts and asked by
  // value because it outlives this call. The pointer returned is a view of the current lesson, and
  // is null if that is not a SelectBasket.
  SelectBasket* openWith(std::vector<int> counts, int asked) {
    engine::scenes().registerScene(kScene, [counts, asked] { return std::make_unique<SelectBasket>(counts, asked); });
    open(kScene);
    return dynamic_cast<SelectBasket*>(lesson());
  }
  // The length of the recording of a number. The tests add it to the tap time plus 500 ms to find
  // the moment a tray is judged, so a clip of 600 ms would put the judgement 1100 ms after the
  // tap.
  double clip(int n) { return clipLength("numbers/" + std::to_string(n)); }
  // Listens to channel 3 alone, where the tapped tray's number is said. The question is spoken on
  // channel 2 and so does not disturb these lists.
  std::vector<std::string> saidSince(double t) const { return playedSince(3, t); }
  // One alpha for each poster's numeral, in tray order. Comparing the whole list with kBlank or
  // kShown is exact, so a single numeral showing early, or one still half faded, fails the test.
  static std::vector<double> numeralAlphas(const SelectBasket& l) {
    std::vector<double> out;
    for (const auto& b : l.trays.baskets) out.push_back(b.numeral->alpha());
    return out;
  }
};

const std::vector<double> kBlank{0, 0, 0}, kShown{1, 1, 1};

TEST_F(TrayByCount, CountsDifferAndStayInTwoToTenAndTheAskedTrayStandsInAnyPlace) {
  std::set<int> seen;
  for (int i = 0; i < 3000; ++i) {
    const auto c = SelectBasket::drawCounts();
    ASSERT_EQ(c.size(), 3u);
    // A set drops duplicates, so a size of three proves that the three counts differ.
    EXPECT_EQ(std::set<int>(c.begin(), c.end()).size(), 3u);
    seen.insert(c.begin(), c.end());
  }
  // Equality checks both directions: a 1 or an 11 would add a member, and a count that is never
  // drawn would leave one out.
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));

  std::set<int> places;
  std::set<std::string> categories;
  // Fixed seeds make this walk repeatable. Each lesson is checked on its own, while places and
  // categories gather what all forty produced.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    auto* l = openSeeded<SelectBasket>(kScene, seed);
    ASSERT_NE(l, nullptr);
    places.insert(l->asked);
    categories.insert(l->category);
    ASSERT_TRUE(l->item);
    EXPECT_EQ(l->item->cate, l->category);
    // Exactly one tray may hold the asked count, or the question would have two right answers or
    // none.
    int right = 0;
    for (const auto& b : l->trays.baskets) {
      right += b.count == l->askedCount();
      EXPECT_EQ(b.tray->number, b.count);
      EXPECT_EQ(b.tray->object.size(), static_cast<size_t>(b.count));
      EXPECT_EQ(b.tray->name, l->item->name);
    }
    EXPECT_EQ(right, 1);
    // Closes this lesson before the next seed opens another; l must not be used after it.
    leaveLesson();
  }
  EXPECT_EQ(places, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(categories, (std::set<std::string>{"fruits", "vegetables"}));
}

// The question names the asked count and the item in the plural, irregular plurals included.
struct PluralCase {
  const char* item;
  const char* plural;
};

class TrayByCountPlural : public TrayByCount, public ::testing::WithParamInterface<PluralCase> {};

TEST_P(TrayByCountPlural, TheQuestionSaysTheCountAndThePlural) {
  const PluralCase& c = GetParam();
  // Opens lessons until one has drawn the wanted item. The item pointer is tested first because
  // the predicate reads its name.
  auto* l = openWhere<SelectBasket>(kScene, [&](const SelectBasket& s) { return s.item && s.item->name == c.item; });
  ASSERT_NE(l, nullptr);
  const int n = l->askedCount();
  ASSERT_GE(n, 2);
  // The written question, such as "Please tap the tray that contains 4 bunches of grapes." when
  // four are asked for.
  EXPECT_EQ(l->bar->text, "Please tap the tray that contains " + std::to_string(n) + " " + c.plural + ".");
  ASSERT_TRUE(advanceUntil([&] { return playedSince(2, 0).size() >= 3; }, 10000));
  // The spoken question is three clips in this order: the opening, the number and the item. The
  // item's clip name comes from the audio helper, not from the plural in the table, which covers
  // the written text alone.
  EXPECT_EQ(playedSince(2, 0), (std::vector<std::string>{"questions/voice_select_basket",
                                                    "numbers/" + std::to_string(n),
                                                    l->category + "/" +
                                                        classFunction::changeSingularPluralNameAudio(c.item, n)}));
}

INSTANTIATE_TEST_SUITE_P(Cases, TrayByCountPlural,
                         ::testing::Values(PluralCase{"tomato", "tomatoes"}, PluralCase{"grapes", "bunches of grapes"},
                                           PluralCase{"apple", "apples"}),
                         [](const auto& info) { return std::string(info.param.item); });

TEST_F(TrayByCount, TheTraysStandOnTheTableUnderBlankPosters) {
  auto* l = openWith({4, 9, 2}, 2);
  ASSERT_NE(l, nullptr);
  const auto& row = l->trays;
  EXPECT_EQ(row.table->path(), "images/scene/other/table2.png");
  EXPECT_DOUBLE_EQ(row.table->xScale, 0.5);
  EXPECT_DOUBLE_EQ(row.table->yScale, 0.4);
  EXPECT_DOUBLE_EQ(row.table->x, 400);
  EXPECT_DOUBLE_EQ(row.table->y, 350);
  ASSERT_EQ(row.baskets.size(), 3u);
  EXPECT_EQ(numeralAlphas(*l), kBlank);
  // The trays bounce in during the first second; the numerals stay blank through it.
  rt->advance(1100);
  for (const auto& b : row.baskets) EXPECT_DOUBLE_EQ(b.tray->alpha(), 1);
  // The three columns stand 210 apart around the middle of the table at 400; tray, poster and
  // numeral of one place share the same x.
  const double xs[] = {190, 400, 610};
  const int counts[] = {4, 9, 2};
  for (size_t i = 0; i < 3; ++i) {
    const auto& b = row.baskets[i];
    EXPECT_EQ(b.count, counts[i]);
    EXPECT_DOUBLE_EQ(b.tray->x, xs[i]);
    EXPECT_DOUBLE_EQ(b.tray->xScale, 0.12);
    // Trays are lined up by their lower edge, so the check reads the drawn bounds and not the y of
    // the object.
    EXPECT_NEAR(b.tray->screenBounds().yMax, 310, 1e-9);
    EXPECT_DOUBLE_EQ(b.poster->x, xs[i]);
    // The poster's frame hangs from the question bar's foot, its strings (the top 16 %) behind the bar.
    const engine::Bounds poster = b.poster->screenBounds();
    // For a poster 100 high the strings take 16, so its top would lie at 44 and its frame would
    // begin at 60.
    EXPECT_NEAR(poster.yMin + 0.16 * poster.height(), 60, 1e-9);
    EXPECT_DOUBLE_EQ(b.poster->xScale, 0.3);
    EXPECT_EQ(b.numeral->path(), "images/number/small/" + std::to_string(counts[i]) + ".png");
    EXPECT_DOUBLE_EQ(b.numeral->xScale, 0.7);
    EXPECT_DOUBLE_EQ(b.numeral->x, xs[i]);
    EXPECT_DOUBLE_EQ(b.numeral->y, b.poster->y + 20);
  }
  EXPECT_EQ(l->askedCount(), 9);
  untilOpen();
  // Opening the lesson to taps must not reveal the numerals, which would give the answer away.
  EXPECT_EQ(numeralAlphas(*l), kBlank);
  expectEverythingFound();
}

// The right tray in each place.
class TrayByCountRight : public TrayByCount, public ::testing::WithParamInterface<int> {};

TEST_P(TrayByCountRight, TheRightTrayShowsEveryNumeralHalfASecondAfterItsCountThenPraisesAndWalks) {
  const int place = GetParam();
  auto* l = openWith({3, 10, 6}, place);
  untilOpen();
  rt->advance(3000);  // past the question
  auto tray = l->trays.baskets[static_cast<size_t>(place - 1)].tray;
  const int n = l->askedCount();
  const double tapped = rt->now();
  tapObject(tray);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(lessonEvents("burst").size(), 1u);
  // The hearts fly in the content layer, not in the aspect-corrected group of the trays.
  EXPECT_EQ(hearts(*l->stage).size(), 5u);
  EXPECT_TRUE(hearts(*l->content).empty());
  // The tray is judged 500 ms plus the length of its number after the tap. The checks on either
  // side of this moment leave a margin of 17 ms.
  const double judged = tapped + 500 + clip(n);
  rt->advanceTo(judged - 17);
  EXPECT_EQ(saidSince(tapped), std::vector<std::string>{"numbers/" + std::to_string(n)});
  EXPECT_EQ(numeralAlphas(*l), kBlank);
  EXPECT_TRUE(lessonEvents("praise").empty());
  rt->advanceTo(judged + 17);
  EXPECT_EQ(numeralAlphas(*l), kShown);
  ASSERT_EQ(lessonEvents("praise").size(), 1u);
  EXPECT_NEAR(lessonEvents("praise")[0].t, judged, 17);
  ASSERT_EQ(lessonEvents("burstStop").size(), 1u);
  // The praise event carries its own duration as text. The lesson is counted when that has run
  // out, and the scene change follows 2000 ms later.
  const double d = std::stod(lessonEvents("praise")[0].detail), praised = lessonEvents("praise")[0].t;
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  ASSERT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_NEAR(lessonEvents("count")[0].t, praised + d, 17);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, praised + d + 2000, 17);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

INSTANTIATE_TEST_SUITE_P(Places, TrayByCountRight, ::testing::Values(1, 2, 3));

TEST_F(TrayByCount, AWrongTrayIsSaidAndComfortedNothingMovesAndItCanBeTappedAgain) {
  auto* l = openWith({5, 2, 8}, 3);
  untilOpen();
  rt->advance(3000);
  auto wrong = l->trays.baskets[0].tray;
  const double x = wrong->x, y = wrong->y;
  // The second round repeats the first on the same tray, which proves that a wrong answer leaves
  // it tappable.
  for (int round = 0; round < 2; ++round) {
    const double tapped = rt->now();
    // Remembers how many comforts came before this tap, so the wait below ends at the new one and
    // not at the one from the first round.
    const size_t comforts = lessonEvents("comfort").size();
    tapObject(wrong);
    const double judged = tapped + 500 + clip(5);
    ASSERT_TRUE(advanceUntil([&] { return lessonEvents("comfort").size() > comforts; }, 10000));
    EXPECT_NEAR(lessonEvents("comfort").back().t, judged, 17);
    EXPECT_EQ(saidSince(tapped), std::vector<std::string>{"numbers/5"});
    EXPECT_EQ(numeralAlphas(*l), kBlank);
    const double d = std::stod(lessonEvents("comfort").back().detail);
    // The lock holds for as long as the comfort lasts and is lifted at its end; both sides of that
    // moment are checked.
    rt->advanceTo(judged + d - 17);
    EXPECT_TRUE(INIT.lockScene->visible);
    rt->advanceTo(judged + d + 17);
    EXPECT_FALSE(INIT.lockScene->visible);
    EXPECT_EQ(l->phase(), LessonPhase::open);
    EXPECT_DOUBLE_EQ(wrong->x, x);
    EXPECT_DOUBLE_EQ(wrong->y, y);
  }
  EXPECT_TRUE(lessonEvents("praise").empty());
  EXPECT_TRUE(lessonEvents("count").empty());
  // After two wrong taps the asked tray still solves the lesson, and it counts as one played
  // scene.
  tapObject(l->trays.baskets[2].tray);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_EQ(numeralAlphas(*l), kShown);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_F(TrayByCount, ATapOnTheTableOrAPosterDoesNothing) {
  auto* l = openWith({7, 3, 4}, 1);
  untilOpen();
  rt->advance(3000);
  const double t = rt->now();
  // The table below the trays, and each poster.
  tap(400, 400);
  for (const auto& b : l->trays.baskets) tapObject(b.poster);
  rt->advance(3000);
  EXPECT_TRUE(saidSince(t).empty());
  EXPECT_TRUE(lessonEvents("click").empty());
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_EQ(numeralAlphas(*l), kBlank);
}

TEST_F(TrayByCount, TheDemonstrationTapsTheAskedTrayShowsTheNumeralsAndDoesNotCount) {
  auto* l = openWith({2, 6, 9}, 3);
  // Nothing is tapped here: the lesson is left idle until it starts the demonstration by itself.
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  const double started = rt->now();
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(lessonEvents("burst").size(), 1u);
  const double judged = started + 500 + clip(9);
  rt->advanceTo(judged - 17);
  // The window opens a millisecond before the demonstration was noticed, so a number logged at
  // that very moment is still inside it.
  EXPECT_EQ(saidSince(started - 1), std::vector<std::string>{"numbers/9"});
  EXPECT_EQ(numeralAlphas(*l), kBlank);
  rt->advanceTo(judged + 17);
  EXPECT_EQ(numeralAlphas(*l), kShown);
  ASSERT_EQ(lessonEvents("praise").size(), 1u);
  const double d = std::stod(lessonEvents("praise")[0].detail), praised = lessonEvents("praise")[0].t;
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, praised + d + 2000, 17);
  // The demonstration is praised and moves on like a right answer, but the child did not solve it,
  // so the tally of played scenes stays at zero.
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

}  // namespace
