// The cost of drawing one frame: a full-screen background and 300 textured quads, each scaled, faded and
// tinted, into the 800 x 480 target. Software (the headless renderer) and GL (the window's renderer on
// SDL's offscreen video driver, waited for with glFinish).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "engine/picture.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources.hpp"
#include "engine/runtime.hpp"
#include "engine/sdl/window.hpp"

namespace {

// Pixels go straight into the surface by y * w + x, which counts on four-byte pixels and rows
// without padding.
void writePicture(const std::string& file, int w, int h, bool ball) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double dx = x - w / 2.0, dy = y - h / 2.0;
      // A ball is opaque within w / 2 of the centre and clear outside: at w = 64 the corner gives
      // 32² + 32² = 2048, not below 1024, so its alpha is 0.
      uint32_t a = ball ? (dx * dx + dy * dy < w * w / 4.0 ? 255u : 0u) : 255u;
      px[y * w + x] = (a << 24) | uint32_t((x * 255 / w) << 16) | uint32_t((y * 255 / h) << 8) | 0x60;
    }
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
}

// A stage of one background and 300 scaled, faded, tinted pictures.
struct BusyStage {
  std::unique_ptr<engine::Runtime> rt;
  std::string dir;

  // The order matters: the pictures are written and the resource folder set before newImage asks
  // for them by bare name.
  BusyStage() {
    dir = (std::filesystem::temp_directory_path() / "vendaro-bench-render").string();
    std::filesystem::create_directories(dir);
    writePicture(dir + "/ball.png", 64, 64, true);
    writePicture(dir + "/bg.png", 800, 480, false);
    engine::setResourceDir(dir);
    rt = std::make_unique<engine::Runtime>();
    auto bg = engine::newImage(&rt->stage(), "bg.png");
    bg->setPosition(400, 240);
    // The fixed seed gives the software and the GL benchmark the same stage within one build.
    std::mt19937 gen(7);
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(gen); };
    for (int i = 0; i < 300; ++i) {
      auto p = engine::newImage(&rt->stage(), "ball.png");
      p->setPosition(uni(0, 800), uni(0, 480));
      // The ball is 64 px wide, so its drawn side is 40 to 120 px, a scale of 0.625 to 1.875.
      p->setScale(uni(40, 120) / 64);
      p->setAlpha(uni(100, 255) / 255);
      p->setFillColor({uni(0.3, 1), uni(0.3, 1), uni(0.3, 1)});
    }
  }
};

void BM_FrameSoftware(benchmark::State& state) {
  BusyStage scene;
  auto r = engine::render::Renderer::offscreen();
  r->drawFrame(scene.rt->stage());  // textures made once
  for (auto _ : state) r->drawFrame(scene.rt->stage());
  state.SetLabel(r->driverName());
}
BENCHMARK(BM_FrameSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FrameGL(benchmark::State& state) {
  // Set before the window opens, and overwriting any earlier value, since SDL reads the driver's
  // name when its video starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string why;
  auto window = engine::sdl::Window::open({.driver = "opengl", .hidden = true}, &why);
  if (!window) {
    state.SkipWithError(why.c_str());
    return;
  }
  // Looked up only once the window is open; if it is not found, the loop times the drawFrame calls
  // without the wait.
  auto glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  BusyStage scene;
  window->renderer().drawFrame(scene.rt->stage());
  // Waiting here keeps the first frame's leftover work out of the timed loop.
  if (glFinish) glFinish();
  for (auto _ : state) {
    window->renderer().drawFrame(scene.rt->stage());
    // GL may queue commands and return early, so the wait belongs inside the timing.
    if (glFinish) glFinish();
  }
  state.SetLabel(window->renderer().driverName());
  scene.rt.reset();
}
BENCHMARK(BM_FrameGL)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
