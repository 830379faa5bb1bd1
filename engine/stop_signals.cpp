#include "engine/stop_signals.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "engine/log.hpp"
#include "engine/runtime.hpp"

namespace engine {
namespace {

// Read by the loop and by the network's worker thread, written by the handler: lock-free, so safe in both.
std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);
// The pipe the handler writes a byte to, so that a thread waiting on it wakes (-1 until the handlers are in).
int g_wake[2] = {-1, -1};

// Async-signal-safe: notes which signal came and wakes whoever waits on the pipe.
void noteStopSignal(int sig) {
  int saved = errno;
  g_signal.store(sig);
  if (g_wake[1] >= 0) {
    [[maybe_unused]] ssize_t n = ::write(g_wake[1], "s", 1);
  }
  errno = saved;
}

}  // namespace

void catchStopSignals() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (g_wake[0] < 0 && ::pipe2(g_wake, O_NONBLOCK | O_CLOEXEC) != 0) g_wake[0] = g_wake[1] = -1;
  struct sigaction sa = {};
  sa.sa_handler = noteStopSignal;
  sigemptyset(&sa.sa_mask);
  // Interrupted system calls go on: the loop looks at the note once per frame.
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

int stopSignal() { return g_signal.load(); }

int stopSignalWakeFd() { return g_wake[0]; }

bool endRunOnStopSignal(Runtime& rt) {
  int sig = g_signal.load();
  if (sig == 0 || rt.quitRequested()) return false;
  log(std::string("stopped by ") + (sig == SIGINT ? "SIGINT" : "SIGTERM"));
  rt.systemEvent("applicationExit");
  rt.quit();
  return true;
}

}  // namespace engine
