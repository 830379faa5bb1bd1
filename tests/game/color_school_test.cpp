// Painting a school thing: the table, the white thing standing on it and fading in, three pots of three
// different colours in a row, the right one's colour asked for; a tapped pot flies onto the thing, its brush
// strokes and the thing colours in 20 steps to the pot's exact colour; the right pot's praise, count, "it's"
// and colour, spelled name and walk at their times; a wrong pot's colour stays on the thing while it flies
// home, and every painting starts again from white; taps while a pot paints or flies are ignored; the
// demonstration paints with the right pot and counts nothing.
#include "scene/color/color_school.hpp"

#include <set>

#include "class/init.hpp"
#include "class/lesson/tint_steps.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

const std::string kScene = "scene.color.color_school";
const char* kKinds[] = {"book", "notebook", "compasses", "pencil", "scissors", "eraser"};

class PaintingQuiz : public SingleLessonTest {
 protected:
  // Every name and colour a visit may say lasts a set time.
  void clips() {
    for (const char* k : kKinds) setSoundLength(std::string("schools/") + k, kW);
    for (const auto& c : ColorSchool::colourTable()) setSoundLength("colors/" + c.word, kColour);
    setSoundLength("learns/it_s", kItS);
  }
  template <class Pred>
  ColorSchool* openOpen(Pred pred) {
    clips();
    auto* l = openWhere<ColorSchool>(kScene, pred);
    if (l) untilOpen();
    return l;
  }
  ColorSchool* openOpen() {
    return openOpen([](const ColorSchool&) { return true; });
  }
  static engine::Color tintOf(const ColorSchool& l) { return l.request.tinted->fill; }
  static void expectColour(engine::Color got, engine::Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-9);
    EXPECT_NEAR(got.g, want.g, 1e-9);
    EXPECT_NEAR(got.b, want.b, 1e-9);
  }
  static constexpr double kW = 900, kColour = 400, kItS = 300;
};

}  // namespace

TEST_F(PaintingQuiz, AWhiteThingStandsOnTheTableAboveThreePotsOfDifferentColoursThe1stAskedFor) {
  std::set<std::string> kinds;
  std::set<double> rightAt;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    auto* l = openSeeded<ColorSchool>(kScene, seed);
    ASSERT_NE(l, nullptr);
    EXPECT_DOUBLE_EQ(l->table.table->x, 420);
    EXPECT_DOUBLE_EQ(l->table.table->y, 320);
    for (const auto& p : {l->table.table, l->table.cloth, l->table.clothColour}) {
      EXPECT_DOUBLE_EQ(p->xScale, 0.75);
      EXPECT_DOUBLE_EQ(p->yScale, 0.6);
    }
    EXPECT_DOUBLE_EQ(l->table.clothColour->y, 300);
    // The thing: white, at half size, its bottom on the table top at y 310, unseen until it fades in.
    kinds.insert(l->request.name);
    EXPECT_EQ(l->request.tinted->fill, (engine::Color{1, 1, 1, 1}));
    EXPECT_DOUBLE_EQ(l->request.group->xScale, 0.5);
    const auto box = l->request.group->screenBounds();
    EXPECT_NEAR(box.centre().x, 400, 1e-6);
    EXPECT_NEAR(box.yMax, 310, 1e-6);
    EXPECT_DOUBLE_EQ(l->request.group->alpha(), 0);
    // The pots.
    ASSERT_EQ(l->pots.size(), 3u);
    std::set<std::string> colours;
    std::set<double> xs;
    for (const auto& p : l->pots) {
      colours.insert(p.colorData.word);
      xs.insert(p.group->x);
      EXPECT_DOUBLE_EQ(p.group->y, 420);
      const auto b = p.group->screenBounds();
      EXPECT_NEAR(std::max(b.width(), b.height()), 90, 1e-6);
      EXPECT_EQ(p.paint->fill, p.colorData.rgb);
      EXPECT_EQ(l->brushes[static_cast<size_t>(p.idx - 1)].bristles->fill, p.colorData.rgb);
      EXPECT_FALSE(l->brushes[static_cast<size_t>(p.idx - 1)].group->visible);
    }
    EXPECT_EQ(colours.size(), 3u);
    EXPECT_EQ(xs, (std::set<double>{260, 460, 660}));
    rightAt.insert(l->pots[0].group->x);
    const std::string answer = l->pots[0].colorData.word;
    EXPECT_EQ(l->bar->text, "Color this item " + answer + ".");
    EXPECT_EQ(l->bar->file, std::optional<std::string>("voice_color_school"));
    ASSERT_TRUE(l->bar->file2.has_value());
    EXPECT_EQ(l->bar->file2->type, "colors");
    EXPECT_EQ(l->bar->file2->learn, answer);
    untilOpen();
    EXPECT_DOUBLE_EQ(l->request.group->alpha(), 1);
    leaveLesson();
  }
  EXPECT_EQ(kinds.size(), 6u);
  EXPECT_EQ(rightAt.size(), 3u) << "the right pot stands in any of the three places";
}

TEST_F(PaintingQuiz, TheRightPotPaintsTheThingThenPraiseCountColourSpelledNameAndWalkComeInTurn) {
  auto* l = openOpen();
  ASSERT_NE(l, nullptr);
  rt->setFrameStep(1);
  auto& pot = l->pots[0];
  const engine::Point centre = l->request.group->screenBounds().centre();
  const auto home = pot.group->screenBounds().centre();
  const double tapped = rt->now();
  tapObject(pot.group);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{"colors/" + pot.colorData.word});
  EXPECT_EQ(hearts(*l->stage).size(), 5u);
  // It lands 50 px left of and below the thing's centre, grown to 0.8.
  rt->advanceTo(tapped + 500 + 1);
  EXPECT_NEAR(pot.group->screenBounds().centre().x, centre.x - 50, 1e-6);
  EXPECT_NEAR(pot.group->screenBounds().centre().y, centre.y + 50, 1e-6);
  EXPECT_DOUBLE_EQ(pot.group->xScale, 0.8);
  // The brush strokes to and fro beside it.
  const auto& brush = *l->brushes[0].group;
  EXPECT_TRUE(brush.visible);
  EXPECT_NEAR(brush.y, centre.y - 75, 1e-6);
  const double xs[] = {120, 80, 120, 80, 120};
  for (int k = 0; k < 5; ++k) {
    rt->advanceTo(tapped + 500 + 200.0 * (k + 1) + 0.5);
    EXPECT_NEAR(brush.x, centre.x + xs[k], 1e-6) << k;
  }
  // The thing colours in, a twentieth every 50 ms.
  const engine::Color c = pot.colorData.rgb;
  EXPECT_EQ(tintOf(*l), lessonKit::tintAtStep(c, 20));
  // Then the brush goes, the praise comes, and a second later the pot flies home.
  rt->advanceTo(tapped + 1500 + 1);
  EXPECT_FALSE(brush.visible);
  ASSERT_EQ(lessonEvents("praise").size(), 1u);
  EXPECT_EQ(l->phase(), LessonPhase::celebrating);
  EXPECT_TRUE(INIT.lockScene->visible);
  rt->advanceTo(tapped + 3000 + 1);
  EXPECT_NEAR(pot.group->screenBounds().centre().x, home.x, 1e-6);
  EXPECT_NEAR(pot.group->screenBounds().centre().y, home.y, 1e-6);
  // At the praise's end the count, "it's" and the colour; then the name spelled and said.
  const auto praise = lessonEvents("praise")[0];
  ASSERT_TRUE(advanceUntil([&] { return l->word != nullptr; }, 20000));
  ASSERT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_NEAR(lessonEvents("count")[0].t, endOf(praise), 0.5);
  rt->advanceTo(endOf(praise) + kItS + kColour + 1);
  EXPECT_EQ(l->word->word(), l->request.name);
  EXPECT_DOUBLE_EQ(l->word->imageChar[0].image->alpha(), 1);
  const auto said = playedSince(3, endOf(praise) - 0.5);
  ASSERT_EQ(said.size(), 3u);
  EXPECT_EQ(said[0], "learns/it_s");
  EXPECT_EQ(said[1], "colors/" + pot.colorData.word);
  EXPECT_EQ(said[2], "schools/" + l->request.name);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + kItS + kColour + kW + 2000, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
  expectColour(tintOf(*l), c);
}

TEST_F(PaintingQuiz, BlueIsPaintedAs254Of255) {
  auto* l = openOpen([](const ColorSchool& s) { return s.pots[0].colorData.word == "blue"; });
  ASSERT_NE(l, nullptr);
  tapObject(l->pots[0].group);
  rt->advance(1600);
  const engine::Color t = tintOf(*l);
  EXPECT_EQ(t.r, 0);
  EXPECT_EQ(t.g, 0);
  EXPECT_DOUBLE_EQ(t.b, 254.0 / 255);
}

TEST_F(PaintingQuiz, AWrongPotLeavesItsColourOnTheThingAndEveryPaintingStartsAgainFromWhite) {
  auto* l = openOpen();
  ASSERT_NE(l, nullptr);
  rt->setFrameStep(1);
  auto& wrong = l->pots[1];
  const engine::Color c = wrong.colorData.rgb;
  const auto home = wrong.group->screenBounds().centre();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const size_t comforts = lessonEvents("comfort").size();
    const double tapped = rt->now();
    tapObject(wrong.group);
    // The first step after landing is nearly white, whatever the thing was.
    rt->advanceTo(tapped + 500 + 50 + 0.5);
    EXPECT_EQ(tintOf(*l), lessonKit::tintAtStep(c, 1));
    // Taps on the pots while it paints reach nothing.
    tapObject(l->pots[0].group);
    tapObject(l->pots[2].group);
    rt->advanceTo(tapped + 1500 + 1);
    expectColour(tintOf(*l), c);
    EXPECT_EQ(lessonEvents("comfort").size(), comforts + 1);
    EXPECT_TRUE(lessonEvents("praise").empty());
    // Nor while it flies home.
    rt->advanceTo(tapped + 2700);
    tapObject(l->pots[0].group);
    ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 5000));
    EXPECT_NEAR(rt->now(), tapped + 3000, 2);
    EXPECT_NEAR(wrong.group->screenBounds().centre().x, home.x, 1e-6);
    EXPECT_NEAR(wrong.group->screenBounds().centre().y, home.y, 1e-6);
    // The thing keeps the wrong colour.
    expectColour(tintOf(*l), c);
    EXPECT_EQ(lessonEvents("click").size(), static_cast<size_t>(round + 1));
    EXPECT_TRUE(lessonEvents("count").empty());
  }
  // Another pot paints it again from white.
  const double tapped = rt->now();
  tapObject(l->pots[2].group);
  rt->advanceTo(tapped + 500 + 50 + 0.5);
  EXPECT_EQ(tintOf(*l), lessonKit::tintAtStep(l->pots[2].colorData.rgb, 1));
}

TEST_F(PaintingQuiz, TheDemonstrationPaintsWithTheRightPotSilentlyAndCountsNothing) {
  auto* l = openOpen();
  ASSERT_NE(l, nullptr);
  const double touched = rt->now();
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  // Six hearts at once among the pots, and six more every 200 ms.
  EXPECT_EQ(hearts(*l->potsGroup).size(), 6u);
  rt->advance(201);
  EXPECT_EQ(hearts(*l->potsGroup).size(), 12u);
  EXPECT_TRUE(playedSince(3, touched).empty()) << "no colour is said as it flies";
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  EXPECT_TRUE(lessonEvents("click").empty());
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  expectColour(tintOf(*l), l->pots[0].colorData.rgb);
  const auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + kItS + kColour + kW + 2000, 0.5);
}

