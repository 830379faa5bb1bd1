// The real window under a display (test.sh runs this under a virtual X server): it opens, draws with the
// GPU renderer, and clicks given from outside reach the object under the pointer, on a stretched window.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/mask.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources.hpp"
#include "engine/runtime.hpp"
#include "engine/sdl/real_loop.hpp"
#include "engine/sdl/window.hpp"
#include "engine/shapes.hpp"

using namespace engine;

namespace {

// One touch as the listener saw it. The coordinates are in stage units, not window pixels, so the
// tests can compare them with where the targets were placed.
struct Hit {
  std::string who, phase;
  double x, y;
};

class WindowTest : public ::testing::Test {
 protected:
  // A failed ASSERT returns from SetUp at once, leaving rt null. GoogleTest then skips the test
  // body but still calls TearDown, where resetting a null pointer is harmless.
  void SetUp() override {
    std::string why;
    window = sdl::Window::open({}, &why);
    ASSERT_NE(window, nullptr) << why;
    rt = std::make_unique<Runtime>(RuntimeOptions{.virtualClock = false});
  }
  // The teardown order is the reverse of SetUp: the runtime goes first, while the window still
  // exists.
  void TearDown() override {
    rt.reset();
    window.reset();
  }

  // A rectangle that records every touch it gets.
  std::shared_ptr<Rect> target(const std::string& name, double x, double y, double w, double h) {
    auto r = newRect(&rt->stage(), x, y, w, h);
    r->name = name;
    // The listener captures the fixture by pointer and the name by value. An ended touch also
    // quits the runtime, so runUntilEnded can return before its deadline.
    r->setTouchListener([this, name](const TouchEvent& e) {
      hits.push_back({name, phaseName(e.phase), e.x, e.y});
      if (e.phase == Phase::ended) rt->quit();
      return true;
    });
    return r;
  }
  // Runs the real loop until a touch ends or seconds pass; settles the window first.
  void runUntilEnded(double seconds) { sdl::runWindowed(*rt, *window, rt->now() / 1000 + seconds); }
  void settle() { sdl::runWindowed(*rt, *window, rt->now() / 1000 + 0.3); }

  std::unique_ptr<sdl::Window> window;
  std::unique_ptr<Runtime> rt;
  std::vector<Hit> hits;
};

// Builds a left-button event for a window, with x and y in that window's own pixels. The type and
// button fields share one union, so setting e.type also sets e.button.type.
SDL_Event mouse(Uint32 type, unsigned window, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = window;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  return e;
}

}  // namespace

TEST_F(WindowTest, OpensAt800By480WithTheGpuRenderer) {
  EXPECT_EQ(window->width(), 800);
  EXPECT_EQ(window->height(), 480);
  EXPECT_EQ(window->renderer().driverName(), "opengl");
  EXPECT_TRUE(window->renderer().masksOnGpu());
  EXPECT_EQ(render::screenRenderer(), &window->renderer()) << "screenshots come from the window's renderer";
}

TEST_F(WindowTest, AClickFromTheXServerReachesTheObjectUnderThePointerOnAStretchedWindow) {
  window->resize(1000, 600);
  target("left", 200, 120, 100, 60);
  target("right", 600, 360, 100, 60);
  settle();
  ASSERT_EQ(window->width(), 1000);
  ASSERT_NE(window->x11Window(), 0u);
  // Stage (600, 360) is window (750, 450) once stretched by 1.25.
  std::string cmd = "xdotool mousemove --window " + std::to_string(window->x11Window()) +
                    " 750 450 click 1 >/dev/null 2>&1 &";
  // The trailing & lets the shell return at once, so this thread can go on to run the loop that
  // receives the click. A zero result therefore doesn't show that xdotool worked; the hit count
  // below does.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  runUntilEnded(5);
  ASSERT_EQ(hits.size(), 2u) << "the click never arrived";
  EXPECT_EQ(hits[0].who, "right");
  EXPECT_EQ(hits[0].phase, "began");
  EXPECT_NEAR(hits[0].x, 600, 1);
  EXPECT_NEAR(hits[0].y, 360, 1);
  EXPECT_EQ(hits[1].phase, "ended");
}

TEST_F(WindowTest, PushedMouseEventsAreMappedThroughTheStretch) {
  window->resize(400, 400);  // x halves, y shrinks by 5/6
  target("a", 100, 100, 60, 60);
  target("b", 700, 400, 60, 60);
  settle();
  // Undoing the stretch gives x = 350 * 800 / 400 = 700 and y = 333 * 480 / 400 = 399.6, which
  // falls on "b".
  SDL_Event down = mouse(SDL_MOUSEBUTTONDOWN, window->id(), 350, 333), up = mouse(SDL_MOUSEBUTTONUP, window->id(), 350, 333);
  // SDL copies each event into its queue, so both can wait there, press before release, until the
  // loop starts.
  SDL_PushEvent(&down);
  SDL_PushEvent(&up);
  runUntilEnded(3);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].who, "b");
  EXPECT_NEAR(hits[0].x, 700, 1);
  EXPECT_NEAR(hits[0].y, 399.6, 1);
}

TEST_F(WindowTest, TheGpuRendererDrawsShapesAndMasksLikeTheSoftwareOne) {
  // mkdtemp overwrites the X characters in place, so this must be a writable array.
  char tmpl[] = "/tmp/vendaro-window-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  setResourceDir(dir);
  // A 100 x 100 mask, white on its left half.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) static_cast<uint32_t*>(s->pixels)[y * 100 + x] = x < 50 ? 0xFFFFFFFF : 0xFF000000;
  IMG_SavePNG(s, (dir + "/mask.png").c_str());
  SDL_FreeSurface(s);
  auto g = newGroup(&rt->stage());
  g->setPosition(400, 240);
  newRect(g.get(), 0, 0, 300, 300)->setFillColor({0, 1, 0});
  // The mask is centred on the group at (400, 240), so it covers x from 350 to 450, and its white
  // half ends at 400.
  g->setMask(newMask("mask.png"));
  auto red = newRect(&rt->stage(), 100, 100, 40, 40);
  red->setFillColor({1, 0, 0});
  red->setAlpha(0.5);
  // Draws one frame directly, without running the loop, so the pixels read next show the stage
  // exactly as built above.
  window->renderer().drawFrame(rt->stage());
  std::vector<uint32_t> px = window->renderer().readPixels();
  ASSERT_EQ(px.size(), 800u * 480u);
  // Pixels are stored row by row, 800 to a row. The top byte is dropped so that only the colour is
  // compared.
  auto at = [&](int x, int y) { return px[size_t(y) * 800 + size_t(x)] & 0xFFFFFF; };
  // Half of 255 is 127.5, which is expected to round up to 0x80.
  EXPECT_EQ(at(100, 100) >> 16, 0x80u) << "half-transparent red over black";
  EXPECT_EQ(at(360, 240), 0x00FF00u);
  EXPECT_EQ(at(420, 240), 0u) << "the mask's black half hides";
  // x = 340 lies inside the 300-wide green rectangle but 10 pixels left of the mask's edge.
  EXPECT_EQ(at(340, 240), 0u) << "outside the mask is hidden";
  setResourceDir("");
  std::system(("rm -rf " + dir).c_str());
}
