#include "engine/stop_signals.hpp"

#include <SDL.h>
#include <signal.h>

#include "engine/log.hpp"
#include "engine/runtime.hpp"

namespace engine {
namespace {

volatile sig_atomic_t g_signal = 0;

// Async-signal-safe: only notes which signal came.
void noteStopSignal(int sig) { g_signal = sig; }

}  // namespace

void catchStopSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction sa = {};
  sa.sa_handler = noteStopSignal;
  sigemptyset(&sa.sa_mask);
  // Interrupted system calls go on: the loop looks at the note once per frame.
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

int stopSignal() { return g_signal; }

bool endRunOnStopSignal(Runtime& rt) {
  int sig = g_signal;
  if (sig == 0 || rt.quitRequested()) return false;
  log(std::string("stopped by ") + (sig == SIGINT ? "SIGINT" : "SIGTERM"));
  rt.systemEvent("applicationExit");
  rt.quit();
  return true;
}

}  // namespace engine
