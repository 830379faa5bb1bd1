// The horizontal scroll view: taps reach its tiles, drags scroll it, and both drawing and touches are
// clipped to its frame.
#include <string>
#include <vector>

#include "engine/files.hpp"
#include "engine/picture.hpp"
#include "engine/widget/button.hpp"
#include "engine/widget/scrollview.hpp"
#include "tests/engine/render_fixture.hpp"
#include "tests/support/temp_folder.hpp"

using namespace engine;
using namespace engine::headless;

namespace {

class Scroll : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    files::setFolder(files::Base::temporary, temp.path());
    // The other-apps page: 690 x 470 centred at (455, 240), horizontal only, no background.
    view = newScrollView(&rt->stage(), {.x = 455, .y = 240, .width = 690, .height = 470, .horizontal = true,
                                        .vertical = false, .hideBackground = true, .id = "scrollView"});
    // Six columns of tiles 232 wide: the extent is set by a transparent rectangle.
    auto extent = newRect(nullptr, 232 * 6 / 2.0, 240, 232 * 6, 480);
    extent->setFillColor({0, 0, 0, 0});
    view->insert(extent);
    for (int i = 0; i < 6; ++i) {
      auto tile = newButton(nullptr, 116 + 232 * i, 200,
                            {.defaultFile = "tile.png", .width = 200, .height = 200, .id = "tile" + std::to_string(i),
                             .onRelease = [this, i](const TouchEvent&) { opened.push_back(i); },
                             .onEvent = [this, i](const TouchEvent& e) {
                               if (e.phase == Phase::cancelled) cancelled.push_back(i);
                             }});
      tiles.push_back(view->insert(tile));
    }
  }
  TempFolder temp;
  std::shared_ptr<ScrollView> view;
  std::vector<std::shared_ptr<Button>> tiles;
  std::vector<int> opened, cancelled;
};

}  // namespace

TEST_F(Scroll, TheFrameIsPlacedByItsCentreAndATapOpensTheTileUnderIt) {
  EXPECT_EQ(view->frameOnStage(), (Bounds{110, 5, 800, 475}));
  // Tile 0 lies at x 126..326 on the stage.
  tap(226, 200);
  EXPECT_EQ(opened, (std::vector<int>{0}));
  // A small wobble is still a tap.
  touchBegan(1, 458, 200);
  touchMoved(1, 466, 205);
  touchEnded(1, 466, 205);
  EXPECT_EQ(opened, (std::vector<int>{0, 1}));
  EXPECT_EQ(view->scrollPosition(), (Point{0, 0}));
}

TEST_F(Scroll, TilesOutsideTheFrameTakeNoTouches) {
  // Tile 3 lies at x 822..1022: beyond the frame and the screen. Scroll so that tile 2 straddles the edge.
  view->scrollTo(-100, 0);
  // Tile 2 is now at x 490..690 on the stage; tile 0 at 26..226, partly left of the frame (x < 110).
  tap(60, 200);
  EXPECT_TRUE(opened.empty()) << "the part of tile 0 left of the frame is clipped";
  tap(150, 200);
  EXPECT_EQ(opened, (std::vector<int>{0}));
}

TEST_F(Scroll, ADragPastTenPixelsCancelsTheTileAndTheContentFollowsTheFinger) {
  touchBegan(1, 458, 200);  // on tile 1
  EXPECT_TRUE(tiles[1]->pressedShown());
  touchMoved(1, 448, 200);  // exactly 10 px: still the tile's
  EXPECT_TRUE(cancelled.empty());
  touchMoved(1, 447, 200);
  EXPECT_EQ(cancelled, (std::vector<int>{1}));
  EXPECT_FALSE(tiles[1]->pressedShown());
  EXPECT_EQ(view->scrollPosition().x, -11) << "from where the finger went down";
  touchMoved(1, 258, 260);  // the vertical part is ignored: that axis is off
  EXPECT_EQ(view->scrollPosition(), (Point{-200, 0}));
  touchEnded(1, 258, 260);
  EXPECT_TRUE(opened.empty()) << "a drag that scrolls the page opens nothing";
  rt->advance(2000);
  EXPECT_EQ(view->scrollPosition().x, -200) << "no momentum";
}

TEST_F(Scroll, TheContentIsClampedToItsExtent) {
  drag({{700, 200}, {600, 200}, {-5000, 200}});
  EXPECT_EQ(view->scrollPosition().x, 690 - 232 * 6);
  drag({{200, 200}, {300, 200}, {5000, 200}});
  EXPECT_EQ(view->scrollPosition().x, 0);
}

TEST_F(Scroll, AMoveAlongADisabledAxisNeverTakesTheTouch) {
  touchBegan(1, 458, 200);
  touchMoved(1, 460, 290);
  touchMoved(1, 460, 250);
  touchEnded(1, 460, 250);
  EXPECT_TRUE(cancelled.empty());
  EXPECT_EQ(opened, (std::vector<int>{1}));
  EXPECT_EQ(view->scrollPosition(), (Point{0, 0}));
}

TEST_F(Scroll, ADragThatStartsOnSomethingAboveTheViewDoesNotScrollIt) {
  auto lock = box(400, 240, 800, 480);
  lock->setTouchListener([](const TouchEvent&) { return true; });
  drag({{600, 200}, {500, 200}, {300, 200}});
  EXPECT_EQ(view->scrollPosition().x, 0);
  lock->visible = false;
  drag({{600, 200}, {500, 200}, {300, 200}});
  EXPECT_EQ(view->scrollPosition().x, -300);
}

TEST_F(Scroll, ATouchOnAnEmptyPartOfTheFrameScrollsToo) {
  drag({{455, 400}, {400, 400}, {355, 400}});
  EXPECT_EQ(view->scrollPosition().x, -100);
}

// Each axis scrolls by its own finger movement and is held to its own extent: the content's box measured
// from the content origin, against the frame's own width or height. An axis that is off never moves.
TEST(ScrollAxes, EachEnabledAxisFollowsItsOwnMovementAndStopsAtItsOwnExtent) {
  struct Case {
    const char* what;
    bool horizontal, vertical;
    Bounds content;            // in the content's units
    std::vector<Point> path;   // the finger, from inside the frame
    Point scrolled;
  };
  // The frame: 300 x 200 centred at (400, 240), so x 250..550 and y 140..340 on the stage.
  const Case cases[] = {
      {"down only, following the finger", false, true, {0, 0, 300, 600}, {{400, 300}, {400, 280}, {360, 250}}, {0, -50}},
      {"down only, held at the content's foot", false, true, {0, 0, 300, 600}, {{400, 300}, {400, 250}, {400, -900}},
       {0, 200 - 600}},
      {"down only, not past the top", false, true, {0, 0, 300, 600}, {{400, 200}, {400, 250}, {400, 900}}, {0, 0}},
      {"both ways", true, true, {0, 0, 900, 500}, {{400, 300}, {380, 290}, {300, 260}}, {-100, -40}},
      {"both ways, each held at its own edge", true, true, {0, 0, 900, 500},
       {{400, 300}, {380, 290}, {-5000, -5000}}, {300 - 900, 200 - 500}},
      {"across, content beginning right of the origin", true, false, {100, 0, 700, 200},
       {{500, 200}, {480, 200}, {-5000, 200}}, {300 - 700, 0}},
      {"across, content narrower than the frame", true, false, {0, 0, 200, 200},
       {{500, 200}, {480, 200}, {-5000, 200}}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runtime rt;
    TempFolder temp;
    files::setFolder(files::Base::temporary, temp.path());
    auto v = newScrollView(&rt.stage(), {.x = 400, .y = 240, .width = 300, .height = 200, .horizontal = c.horizontal,
                                         .vertical = c.vertical, .hideBackground = true});
    EXPECT_EQ(v->frameOnStage(), (Bounds{250, 140, 550, 340}));
    auto extent = newRect(nullptr, c.content.centre().x, c.content.centre().y, c.content.width(), c.content.height());
    extent->setFillColor({0, 0, 0, 0});
    v->insert(extent);
    drag(c.path);
    EXPECT_EQ(v->scrollPosition(), c.scrolled);
  }
}

namespace {
using ScrollDrawing = RenderTest;
}

TEST_F(ScrollDrawing, ContentOutsideTheFrameIsNotDrawn) {
  TempFolder temp;
  files::setFolder(files::Base::temporary, temp.path());
  writeSolid("red.png", 400, 100, 0xffff0000);
  auto v = newScrollView(&rt->stage(), {.x = 400, .y = 240, .width = 200, .height = 100, .hideBackground = true});
  auto wide = newImage(nullptr, "red.png");
  wide->x = 100;  // the picture spans x -100..300 of the content; the frame shows 0..200
  wide->y = 50;
  v->insert(wide);
  draw();
  EXPECT_TRUE(near(at(400, 240), kRed));
  EXPECT_TRUE(near(at(305, 240), kRed));
  EXPECT_TRUE(near(at(295, 240), kBlack)) << "left of the frame";
  EXPECT_TRUE(near(at(505, 240), kBlack)) << "right of the frame";
  v->scrollTo(-50, 0);
  draw();
  EXPECT_TRUE(near(at(495, 240), kRed));
}

TEST_F(ScrollDrawing, TheBackgroundFillsTheFrameInItsColourUnlessItIsHidden) {
  TempFolder temp;
  files::setFolder(files::Base::temporary, temp.path());
  for (bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "hidden" : "shown");
    auto v = newScrollView(&rt->stage(), {.x = 400, .y = 240, .width = 200, .height = 100, .hideBackground = hidden,
                                          .backgroundColor = {0, 0, 1, 1}});
    draw();
    EXPECT_TRUE(near(at(400, 240), hidden ? kBlack : kBlue));
    EXPECT_TRUE(near(at(305, 195), hidden ? kBlack : kBlue)) << "the whole frame";
    EXPECT_TRUE(near(at(295, 240), kBlack)) << "and nothing outside it";
    v->remove();
  }
}
