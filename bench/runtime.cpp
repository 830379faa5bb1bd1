// The runtime's cost per frame for a busy scene: 1,000 objects, 200 running transitions, 100 timers.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/runtime.hpp"
#include "engine/shapes.hpp"

namespace {

// The tween callbacks hold a bare this, so a scene must stay where it was built while its runtime
// runs.
struct BusyScene {
  engine::Runtime rt;
  std::vector<std::shared_ptr<engine::Rect>> boxes;

  BusyScene() {
    auto root = engine::newGroup(&rt.stage());
    for (int i = 0; i < 1000; ++i) {
      // Every tenth rectangle gets a group of its own, 100 in all; the other 900 sit directly in
      // root.
      auto g = i % 10 == 0 ? engine::newGroup(root.get()) : root;
      boxes.push_back(engine::newRect(g.get(), i % 800, i % 480, 20, 20));
    }
    // 200 transitions that restart when they end, so 200 always run.
    for (int i = 0; i < 200; ++i) restart(i);
    // 100 endless timers with spread periods.
    for (int i = 0; i < 100; ++i) rt.delay(50 + i * 7, [](int) {}, 0);
  }
  // Targets build on the current x and rotation, so boxes drift on with each restart; times of 300
  // to 499 ms spread the ends.
  void restart(int i) {
    auto& b = boxes[static_cast<size_t>(i)];
    rt.tween(b, {.x = b->x + 10, .rotation = b->rotation + 5, .alpha = i % 2 ? 0.5 : 1.0},
             {.time = 300.0 + i, .easing = engine::Ease::outQuad, .onComplete = [this, i] { restart(i); }});
  }
};

void BM_RuntimeFrame(benchmark::State& state) {
  BusyScene scene;
  for (auto _ : state) scene.rt.runFrame();
  state.counters["tweens"] = static_cast<double>(scene.rt.counts().tweens);
}
BENCHMARK(BM_RuntimeFrame)->Unit(benchmark::kMicrosecond);

void BM_SixtyVirtualSeconds(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration starts from a fresh scene, built and destroyed with the clock paused, so only
    // the 60,000 virtual ms are timed.
    auto scene = std::make_unique<BusyScene>();
    state.ResumeTiming();
    scene->rt.advance(60000);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SixtyVirtualSeconds)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
