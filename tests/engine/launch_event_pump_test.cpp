// The window's events as the game sees them, fed to the pump as SDL would deliver them.
#include "engine/sdl/event_pump.hpp"
#include "engine/sdl/real_clock.hpp"
#include "tests/support/engine_fixture.hpp"

using namespace engine;
using engine::sdl::EventPump;

namespace {

// The pump is built with this id, and the mouse and window helpers stamp it on their events by
// default. The finger and key helpers leave the window id at zero, and their events are still
// expected to be handled.
constexpr unsigned kWindow = 7;

// Coordinates are window pixels. A which of 0 stands for a real mouse, while passing
// SDL_TOUCH_MOUSEID makes the copy SDL derives from a finger.
SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = kWindow;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = kWindow;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// Unlike the mouse helpers, x and y are fractions of the window from 0 to 1, as SDL reports
// fingers, so (0.5, 0.5) is the stage point (400, 240) without passing through pixels. The default
// device 1 differs from SDL_MOUSE_TOUCHID, which marks a touch made from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID f, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = f;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event keyEvent(bool down, SDL_Keycode sym, SDL_Scancode sc, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = sc;
  e.key.repeat = repeat;
  return e;
}
SDL_Event windowEvent(Uint8 what, unsigned id = kWindow) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = id;
  e.window.event = what;
  return e;
}

// One touch event as the listener got it. Equality compares the doubles exactly, so the tests use
// positions whose stage values come out whole, such as x 510 * 800 / 1000 = 408.
struct Seen {
  std::string what;
  int id;
  double x, y;
  bool operator==(const Seen&) const = default;
};
// Lets gtest print readable entries when two lists of touches differ.
std::ostream& operator<<(std::ostream& o, const Seen& s) {
  return o << s.what << " " << s.id << " (" << s.x << ", " << s.y << ")";
}

}  // namespace

class EventPumpTest : public EngineTest {
 protected:
  // The base SetUp has to run first, because the pump and all the listeners below are attached to
  // rt.
  void SetUp() override {
    EngineTest::SetUp();
    // A 1000 x 600 window: the stage is stretched by 1.25 on both axes.
    pump = std::make_unique<EventPump>(*rt, [](double x, double y) { return Point{x * 800 / 1000, y * 480 / 600}; },
                                       kWindow);
    // The box covers the full 800 x 480 stage, so every touch in these tests lands on it, even one
    // at the corner (800, 480).
    auto whole = box(400, 240, 800, 480);
    whole->setTouchListener([this](const TouchEvent& e) {
      seen.push_back({phaseName(e.phase), e.id, e.x, e.y});
      return true;
    });
    rt->addKeyListener([this](const KeyEvent& k) {
      keys.push_back(k.name + " " + k.phase);
      return false;
    });
    rt->addSystemListener([this](const SystemEvent& s) { system.push_back(s.type); });
  }
  std::unique_ptr<EventPump> pump;
  std::vector<Seen> seen;
  std::vector<std::string> keys, system;
};

TEST_F(EventPumpTest, TheLeftMouseButtonIsTouchZeroInStageUnits) {
  pump->handle(mouseMotion(10, 10));  // no button held: no touch
  pump->handle(mouseButton(true, 500, 300));
  pump->handle(mouseMotion(510, 300));
  pump->handle(mouseMotion(520, 310));
  // A right press in the middle of a left drag must neither start a touch nor disturb the held
  // one. Had it counted, a "began" at (0.8, 0.8) would stand before the "ended" entry.
  pump->handle(mouseButton(true, 1, 1, 0, SDL_BUTTON_RIGHT));
  pump->handle(mouseButton(false, 1000, 600));
  pump->handle(mouseButton(false, 1000, 600));  // a second release has no press
  EXPECT_EQ(seen, (std::vector<Seen>{{"began", 0, 400, 240},
                                     {"moved", 0, 408, 240},
                                     {"moved", 0, 416, 248},
                                     {"ended", 0, 800, 480}}));
}

// SDL's finger ids are arbitrary, so the pump gives out small numbers: 55 becomes touch 1 and 99
// becomes touch 2. Touch 0 stays with the mouse. Finger 99 is never lifted, which is why 77 can
// only take over number 1.
TEST_F(EventPumpTest, FingersAreTouchesFromOneAndSyntheticEventsAreDropped) {
  pump->handle(finger(SDL_FINGERDOWN, 55, 0.5f, 0.5f));
  pump->handle(finger(SDL_FINGERDOWN, 99, 0.25f, 0.75f));
  pump->handle(mouseButton(true, 500, 300, SDL_TOUCH_MOUSEID));  // SDL's mouse copy of a finger
  pump->handle(mouseMotion(10, 10, SDL_TOUCH_MOUSEID));
  pump->handle(finger(SDL_FINGERDOWN, 3, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));  // SDL's touch copy of the mouse
  pump->handle(finger(SDL_FINGERMOTION, 55, 0.5f, 0.25f));
  pump->handle(finger(SDL_FINGERUP, 55, 0.5f, 0.25f));
  pump->handle(finger(SDL_FINGERDOWN, 77, 1.0f, 1.0f));  // takes the freed number 1
  pump->handle(finger(SDL_FINGERUP, 12345, 0, 0));        // never went down
  EXPECT_EQ(seen, (std::vector<Seen>{{"began", 1, 400, 240},
                                     {"began", 2, 200, 360},
                                     {"moved", 1, 400, 120},
                                     {"ended", 1, 400, 120},
                                     {"began", 1, 800, 480}}));
}

// Names are expected in lower case, with the Android back key as "back". The repeated escape
// differs from the first only in its repeat flag, so a single "escape down" shows that the flag is
// honoured.
TEST_F(EventPumpTest, KeysGetTheGamesNamesAndRepeatsAreIgnored) {
  pump->handle(keyEvent(true, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK));
  pump->handle(keyEvent(false, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK));
  pump->handle(keyEvent(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
  pump->handle(keyEvent(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true));
  pump->handle(keyEvent(true, SDLK_a, SDL_SCANCODE_A));
  pump->handle(keyEvent(true, SDLK_RETURN, SDL_SCANCODE_RETURN));
  EXPECT_EQ(keys, (std::vector<std::string>{"back down", "back up", "escape down", "a down", "return down"}));
}

// SDL usually follows the closing of the last window with SDL_QUIT, so one closing can arrive as
// two events. The game must still hear a single applicationExit.
TEST_F(EventPumpTest, ClosingRaisesApplicationExitOnceAndEndsTheLoop) {
  pump->handle(windowEvent(SDL_WINDOWEVENT_CLOSE, kWindow + 1));  // another window
  EXPECT_FALSE(rt->quitRequested());
  pump->handle(windowEvent(SDL_WINDOWEVENT_CLOSE));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  pump->handle(quit);
  EXPECT_TRUE(rt->quitRequested());
  EXPECT_EQ(system, (std::vector<std::string>{"applicationExit"}));
}

// The second minimise must not raise applicationSuspend again. The cancel carries the touch's last
// position, (400, 240), and since it already ended the touch, the later release finds no press to
// end.
TEST_F(EventPumpTest, MinimisingSuspendsAndCancelsHeldTouchesAndRestoringResumes) {
  pump->handle(mouseButton(true, 500, 300));
  pump->handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  pump->handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(pump->suspended());
  pump->handle(mouseButton(false, 500, 300));  // the press was cancelled: this release is no touch
  pump->handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
  EXPECT_FALSE(pump->suspended());
  EXPECT_EQ(system, (std::vector<std::string>{"applicationSuspend", "applicationResume"}));
  EXPECT_EQ(seen, (std::vector<Seen>{{"began", 0, 400, 240}, {"cancelled", 0, 400, 240}}));
}

// Holds a mouse touch and a finger at once, giving two "began" entries and then two "cancelled"
// ones. The order in which the two are cancelled is left open, so only the phases are compared.
TEST_F(EventPumpTest, LosingFocusCancelsEveryHeldTouch) {
  pump->handle(mouseButton(true, 100, 100));
  pump->handle(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  pump->handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(rt->heldTouches().empty());
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[2].what, "cancelled");
  EXPECT_EQ(seen[3].what, "cancelled");
  EXPECT_FALSE(pump->suspended()) << "losing focus is no suspension";
  EXPECT_TRUE(system.empty());
}

// The clock is given the length of one frame, about 16.67 ms, and tick turns an absolute
// millisecond reading into game time. The first reading only sets the origin, so 5000 gives 0 and
// 5016 gives 16.
TEST(RealClock, RunsOnRealTimeFreezesWhileSuspendedAndSkipsLongGaps) {
  sdl::RealClock c(1000.0 / 60);
  EXPECT_EQ(c.tick(5000), 0);
  EXPECT_EQ(c.tick(5016), 16);
  EXPECT_EQ(c.tick(5266), 266) << "250 ms is still real time";
  // The gap is 9266 - 5266 = 4000 ms, but only one frame is added: 266 + 16.67 = 282.67.
  EXPECT_NEAR(c.tick(9266), 266 + 1000.0 / 60, 1e-9) << "a 4 s stall is one frame";
  double t = c.time();
  // Suspending first counts the 4 ms since the last tick at 9266, then freezes the time, so the
  // tick at 20000 still gives t + 4.
  c.suspend(9270);
  EXPECT_NEAR(c.time(), t + 4, 1e-9);
  EXPECT_NEAR(c.tick(20000), t + 4, 1e-9);
  // Counting starts again from 60000, so the tick at 60010 adds 10 ms to the frozen t + 4. A
  // reading earlier than the last one leaves the time where it is.
  c.resume(60000);
  EXPECT_NEAR(c.tick(60010), t + 14, 1e-9) << "the time away does not count";
  EXPECT_NEAR(c.tick(60000), t + 14, 1e-9) << "never backwards";
}
