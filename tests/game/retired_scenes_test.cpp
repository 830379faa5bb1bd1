// The scenes of the retired mini-games in the whole game, with the generated pictures: the tile-pair game at
// the saved level, the object-repair game's pages, and the game-over scene with the pause popup.
#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "engine/render/renderer.hpp"
#include "retired/source/leveldata.hpp"
#include "retired/scene/game.hpp"
#include "retired/scene/game_over.hpp"
#include "retired/scene/pair_game.hpp"
#include "tests/support/lesson_fixture.hpp"


namespace {

// Opens the retired scenes by name in the whole game and plays them through real taps and drags.
// openScene() passes the parameters on, lets the scene settle and hands it back by type. The saved
// level in INIT.localData is what the tile-pair game reads, so tests set it before opening a
// scene. A second fixture built on this one runs the tile boards in several window sizes and
// compares the drawn pixels.
class RetiredScenes : public LessonTest {
 protected:
  void SetUp() override {
    LessonTest::SetUp();
    soundsOn();
  }
  // Gives null when another type of scene is current, so callers assert the result first. The
  // scene belongs to the scene manager: after a change of scene, fetch the current one again and
  // drop the old pointer.
  template <class T>
  T* openScene(const std::string& name, std::any params = {}) {
    engine::scenes().gotoScene(name, {.params = std::move(params)});
    rt->advance(100);
    return dynamic_cast<T*>(engine::scenes().currentScene());
  }
  static bool inside(const engine::Bounds& inner, const engine::Bounds& outer) {
    return inner.xMin >= outer.xMin && inner.yMin >= outer.yMin && inner.xMax <= outer.xMax &&
           inner.yMax <= outer.yMax;
  }
};

}  // namespace

TEST_F(RetiredScenes, TheTilePairGameOpensTheSavedLevelWithItsLanesOnScreenAndClearOfTheMenu) {
  struct Case {
    double saved;
    int played;
  };
  // Saved levels outside 1 to 18 are brought to the nearest end: 25 plays 18, and 0 plays 1.
  for (Case c : {Case{1, 1}, Case{7, 7}, Case{4, 4}, Case{25, 18}, Case{0, 1}}) {
    INIT.localData["level"] = c.saved;
    auto* s = openScene<PairGameScene>("scene.pairGame");
    ASSERT_TRUE(s);
    EXPECT_EQ(INIT.maxLevel.value_or(0), 18);
    const leveldata::TileLevel& l = leveldata::getLevel(c.played);
    EXPECT_EQ(s->board->level, c.played) << c.saved;
    // Tiles go in pairs, so a grid of 4 rows and 5 columns, for example, would need 10 matches.
    EXPECT_EQ(s->board->match, l.row * l.col / 2);
    // The grid with half a cell of lane around it stays on the screen, below the menu's show button.
    const auto corner = [&](cgame::CellRef cell) { return s->board->toStage(s->board->cellCentre(cell)); };
    // Grid cells count from 1, so cell 0 and cell row + 1 or col + 1 are the lane around them.
    // Their centres lie half a cell outside the grid, which is the margin being checked.
    const engine::Point tl = corner({0, 0}), br = corner({l.row + 1, l.col + 1});
    EXPECT_TRUE(inside({tl.x, tl.y, br.x, br.y}, {0, 0, 800, 480})) << c.saved;
    EXPECT_GT(tl.y, s->menu->btShowView->screenBounds().yMax) << c.saved;
  }
}

TEST_F(RetiredScenes, ARepairPageOfTheBuiltInObjectsSolvedByItsRulesTurnsToANewPage) {
  auto* page = openScene<RepairPageScene>("scene.game");
  ASSERT_TRUE(page);
  ASSERT_TRUE(page->game);
  ASSERT_TRUE(INIT.objectData);
  library::RepairGame& g = *page->game;
  EXPECT_TRUE(inside(g.view->screenBounds(), {0, 100, 800, 480}));
  for (const auto& a : g.control->answers) EXPECT_TRUE(inside(a->screenBounds(), g.control->bg->screenBounds()));
  // The page picks its puzzle, so the test must be able to solve either kind.
  if (g.control->answersData.type == "fix") {
    for (const auto& a : g.control->answers)
      if (a->idx == 1) engine::headless::tapObject(*a);
  } else {
    for (int k : g.view->miss) {
      std::shared_ptr<library::RepairPicture> piece;
      for (const auto& a : g.control->answers)
        if (a->idx == k) piece = a;
      ASSERT_TRUE(piece);
      engine::headless::drag({piece->screenBounds().centre(), g.view->parts[size_t(k) - 1]->screenBounds().centre()});
      rt->advance(600);
    }
  }
  // Long enough for the flight of a fix, the wait of one second and the change of scene.
  rt->advance(2200);
  auto* next = dynamic_cast<RepairPageScene*>(engine::scenes().currentScene());
  ASSERT_TRUE(next);
  EXPECT_TRUE(next->game);
  // Two create events mean that the page was built anew and not merely shown again.
  int pages = 0;
  for (const auto& e : engine::scenes().log()) pages += e.name == "scene.game" && e.event == "create";
  EXPECT_EQ(pages, 2);
}

TEST_F(RetiredScenes, AfterALevelThePopupSaysItAndContinueOpensTheNextLevel) {
  INIT.localData["level"] = 4;
  // Level 3 was just won while 4 is saved, so the caption and the level opened by the button come
  // from different sources.
  auto* over = openScene<GameOverScene>("scene.gameOver", cgame::GameOverParams{true, 3});
  ASSERT_TRUE(over);
  EXPECT_EQ(over->caption->text(), "Well done! Level 3");
  ASSERT_TRUE(over->popup);
  EXPECT_FALSE(INIT.layerControl->visible);
  engine::headless::tapObject(*over->popup->btContinues);
  rt->advance(600);
  auto* game = dynamic_cast<PairGameScene*>(engine::scenes().currentScene());
  ASSERT_TRUE(game);
  EXPECT_EQ(game->board->level, 4);
  // Opened by name, with nothing to say about a win, it names the saved level.
  over = openScene<GameOverScene>("scene.gameOver");
  ASSERT_TRUE(over);
  EXPECT_EQ(over->caption->text(), "Level 4");
}

namespace {

struct PairShape {
  int width, height;
};

class PairBoardOnShapes : public RetiredScenes, public ::testing::WithParamInterface<PairShape> {
 protected:
  // The size is set in the constructor because GoogleTest runs SetUp after it, and the game starts
  // there.
  PairBoardOnShapes() { screen = {GetParam().width, GetParam().height}; }
  // Draws one frame and reads it back. Without a renderer the result is empty, and the caller's
  // size check then stops the test.
  std::vector<uint32_t> drawn() {
    auto* r = engine::render::screenRenderer();
    if (!r) return {};
    r->drawFrame(rt->stage());
    return r->readPixels();
  }
};

}  // namespace

// Every level's board, scaled to fit the screen or not: the hidden picture shows nowhere on the grid, not even
// a line of single pixels between the covers or the tiles.
TEST_P(PairBoardOnShapes, NoPixelOfTheHiddenPictureShowsBetweenTheCoversOrTheTiles) {
  for (int level = 1; level <= 6; ++level) {
    INIT.localData["level"] = level;
    auto* s = openScene<PairGameScene>("scene.pairGame");
    ASSERT_TRUE(s && s->board && s->board->groupImage);
    const leveldata::TileLevel& l = leveldata::getLevel(level);
    ASSERT_EQ(s->board->level, level);
    const auto shown = drawn();
    ASSERT_EQ(shown.size(), size_t(800) * 480);
    // The two frames differ in nothing but the hidden picture's visibility, so a pixel that
    // changes within the grid is one where the picture shows through.
    s->board->groupImage->visible = false;
    const auto hidden = drawn();
    s->board->groupImage->visible = true;
    // The grid's corners in board units, turned into stage points; the loops clamp them to the 800
    // x 480 frame so that the pixel index stays in range.
    const engine::Point tl = s->board->toStage({0, 0}), br = s->board->toStage({double(l.col * l.size), double(l.row * l.size)});
    // The count rises only at differing pixels, as && skips the increment elsewhere; the first one
    // found is kept for the message.
    int through = 0, firstX = -1, firstY = -1;
    for (int y = std::max(0, int(tl.y)); y < std::min(480, int(br.y)); ++y)
      for (int x = std::max(0, int(tl.x)); x < std::min(800, int(br.x)); ++x)
        if (shown[size_t(y) * 800 + size_t(x)] != hidden[size_t(y) * 800 + size_t(x)] && through++ == 0) {
          firstX = x;
          firstY = y;
        }
    EXPECT_EQ(through, 0) << "level " << level << ": the picture shows through at " << through
                          << " pixels, the first at " << firstX << ", " << firstY;
  }
}

// One window of the stage's own size and three of other proportions, so the boards are also drawn
// at scales where cell edges may fall between pixels.
INSTANTIATE_TEST_SUITE_P(Shapes, PairBoardOnShapes,
                         ::testing::Values(PairShape{800, 480}, PairShape{1024, 768}, PairShape{1920, 1080},
                                           PairShape{2400, 1080}),
                         [](const ::testing::TestParamInfo<PairShape>& info) {
                           // Test names may hold only letters, digits and underscores, hence
                           // "1024x768" with a plain letter x.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
