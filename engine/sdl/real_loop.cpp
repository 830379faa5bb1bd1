/*
 * Drives the runtime frame by frame until a quit, a stop signal, the time limit or the caller's
 * condition ends it. Event pumping and drawing are installed as runtime hooks, so they happen
 * inside runFrameAt; while suspended, the loop pumps events itself and runs no frames.
 */
#include "engine/sdl/real_loop.hpp"

#include <SDL.h>

#include "engine/render/renderer.hpp"
#include "engine/runtime.hpp"
#include "engine/sdl/event_pump.hpp"
#include "engine/sdl/real_clock.hpp"
#include "engine/sdl/window.hpp"
#include "engine/stop_signals.hpp"

namespace engine::sdl {

void runWindowed(Runtime& rt, Window& window, std::optional<double> seconds, const std::function<bool()>& until) {
  EventPump pump(rt, window);
  RealClock clock(rt.frameStep(), rt.now());
  rt.setInputPump([&] { pump.pump(); });
  rt.setDrawHook([&] {
    window.renderer().drawFrame(rt.stage());
    window.renderer().present();
  });
  double frameStart = monotonicMs();
  clock.tick(frameStart);
  while (!rt.quitRequested()) {
    if (endRunOnStopSignal(rt)) break;
    if (pump.suspended()) {
      // Minimised: the clock stands still and only events are looked at, until the app comes back.
      clock.suspend(monotonicMs());
      SDL_WaitEventTimeout(nullptr, 100);
      pump.pump();
      if (!pump.suspended()) clock.resume(monotonicMs());
      frameStart = monotonicMs();
      continue;
    }
    rt.runFrameAt(clock.tick(monotonicMs()));
    if (seconds && rt.now() >= *seconds * 1000) break;
    if (until && until()) break;
    // Wait for the next frame's turn.
    frameStart += rt.frameStep();
    // After a late frame the next ones follow without a wait until the schedule is caught up; more
    // than 250 ms behind, the schedule restarts from now.
    double wait = frameStart - monotonicMs();
    if (wait > 0) SDL_Delay(Uint32(wait));
    else if (wait < -RealClock::kLongestGap) frameStart = monotonicMs();
  }
  // The hooks refer to locals of this function and must not outlive it.
  rt.setInputPump({});
  rt.setDrawHook({});
}

}  // namespace engine::sdl
