// Wall-clock cost of playing a 2 s voice to its end on the virtual audio backend: the whole 2 s of virtual
// time (120 frames) with the play, its end and its completion report.
#include <benchmark/benchmark.h>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"

namespace {

void VirtualTwoSecondVoice(benchmark::State& state) {
  engine::Runtime rt;
  engine::Audio& audio = engine::audio();
  audio.setDuration("voice", 2000);
  engine::Sound voice = audio.load("voice.ogg");
  int64_t completed = 0;
  double virtualMs = 0;
  for (auto _ : state) {
    double start = rt.now();
    bool done = false;
    audio.play(voice, {.channel = 2, .onComplete = [&](const engine::AudioCompletion& c) {
                         completed += c.completed;
                         done = true;
                       }});
    while (!done) rt.runFrame();
    virtualMs += rt.now() - start;
    audio.clearLog();
  }
  if (completed != static_cast<int64_t>(state.iterations())) state.SkipWithError("a voice did not complete");
  // Virtual seconds played per wall-clock second.
  state.counters["speedup"] = benchmark::Counter(virtualMs / 1000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(VirtualTwoSecondVoice)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
