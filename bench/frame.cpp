// A busy lesson frame of the real game, drawn two ways in one run: through the engine (the display tree
// walked, transformed and drawn by the renderer) and as plain SDL_RenderCopyEx calls replaying the same
// draw list in the same order. Also the runtime's update cost per frame and the headless speed-up over
// real time, both from the headless run that led to the frame.
//
// The run: the game from launch on the virtual clock with its autoplay, on a fixed seed. For the first
// minutes the length of every lesson frame's draw list is noted; the frame drawn is then the next lesson
// frame whose list is at least nine tenths of the longest seen. When none comes in as long again (the longest
// was a lesson that does not come back soon), the minutes since are the new survey.
//
//   bench_frame [ROUNDS]   (default 200 frames each way)
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/autoplay.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "class/startup.hpp"
#include "engine/audio.hpp"
#include "engine/canvas.hpp"
#include "engine/display.hpp"
#include "engine/files.hpp"
#include "engine/launch.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_manager.hpp"
#include "scene/registry.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// What the display tree asks of a canvas, call by call.
struct DrawList : engine::Canvas {
  struct Call {
    std::shared_ptr<const engine::Image> image;  // none: triangles
    engine::Bounds src;
    engine::Quad dst;
    engine::Color tint;
    double alpha = 1;
    std::vector<engine::Point> triangles;
  };
  std::vector<Call> calls;
  int images = 0, triangleCalls = 0, masks = 0;

  void drawImage(const std::shared_ptr<const engine::Image>& img, const engine::Bounds& src,
                 const engine::Quad& dst, engine::Color tint, double alpha) override {
    calls.push_back({img, src, dst, tint, alpha, {}});
    ++images;
  }
  void fillTriangles(std::span<const engine::Point> points, engine::Color color, double alpha) override {
    calls.push_back({nullptr, {}, {}, color, alpha, {points.begin(), points.end()}});
    ++triangleCalls;
  }
  // The plain replay draws what a mask clips unclipped; masks are only counted.
  void beginMask() override { ++masks; }
  void endMask(const engine::MaskImage&, const engine::Affine&) override {}
};

DrawList capture(const engine::DisplayObject& root) {
  DrawList list;
  root.draw(list, engine::Affine{}, 1);
  return list;
}

bool inLesson() { return dynamic_cast<LessonFrame*>(engine::scenes().currentScene()) != nullptr; }

Uint8 to255(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

// The draw list as plain SDL calls: every picture one SDL_RenderCopyExF (its rectangle, turn and flip taken
// from the quad's corners), every set of triangles one SDL_RenderGeometry.
class PlainReplay {
 public:
  PlainReplay(SDL_Renderer* r, const DrawList& list) : r_(r), list_(list) {
    for (const auto& c : list.calls) {
      if (!c.image || textures_.count(c.image->id())) continue;
      SDL_Surface* s = c.image->makeSurface();
      SDL_Texture* t = s ? SDL_CreateTextureFromSurface(r, s) : nullptr;
      if (s) SDL_FreeSurface(s);
      if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      textures_[c.image->id()] = t;
    }
  }
  ~PlainReplay() {
    for (auto& [id, t] : textures_)
      if (t) SDL_DestroyTexture(t);
  }

  void draw() {
    SDL_SetRenderTarget(r_, nullptr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    for (const auto& c : list_.calls) {
      if (!c.image) {
        drawTriangles(c);
        continue;
      }
      SDL_Texture* t = textures_[c.image->id()];
      if (!t) continue;
      const engine::Point* p = c.dst.p;
      double w = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y), h = std::hypot(p[3].x - p[0].x, p[3].y - p[0].y);
      double cx = (p[0].x + p[2].x) / 2, cy = (p[0].y + p[2].y) / 2;
      double angle = std::atan2(p[1].y - p[0].y, p[1].x - p[0].x) * 180 / M_PI;
      // A mirrored quad (its corners turning the other way) is a horizontal flip, turned half round.
      double cross = (p[1].x - p[0].x) * (p[3].y - p[0].y) - (p[1].y - p[0].y) * (p[3].x - p[0].x);
      SDL_FRect d{float(cx - w / 2), float(cy - h / 2), float(w), float(h)};
      SDL_Rect s{int(std::lround(c.src.xMin)), int(std::lround(c.src.yMin)), int(std::lround(c.src.width())),
                 int(std::lround(c.src.height()))};
      SDL_SetTextureColorMod(t, to255(c.tint.r), to255(c.tint.g), to255(c.tint.b));
      SDL_SetTextureAlphaMod(t, to255(c.tint.a * c.alpha));
      SDL_RenderCopyExF(r_, t, &s, &d, cross < 0 ? angle + 180 : angle, nullptr,
                        cross < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    SDL_RenderFlush(r_);
  }

 private:
  void drawTriangles(const DrawList::Call& c) {
    SDL_Color col{to255(c.tint.r), to255(c.tint.g), to255(c.tint.b), to255(c.tint.a * c.alpha)};
    vertices_.clear();
    for (auto p : c.triangles) vertices_.push_back({{float(p.x), float(p.y)}, col, {0, 0}});
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r_, nullptr, vertices_.data(), int(vertices_.size() / 3 * 3), nullptr, 0);
  }

  SDL_Renderer* r_;
  const DrawList& list_;
  std::unordered_map<uint64_t, SDL_Texture*> textures_;
  std::vector<SDL_Vertex> vertices_;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto documents = std::filesystem::temp_directory_path() / ("vendaro-bench-frame-" + std::to_string(getpid()));
  std::filesystem::remove_all(documents);
  std::filesystem::create_directories(documents);

  engine::setResourceDir(VENDARO_BENCH_ASSETS);
  engine::RuntimeOptions ro;
  ro.seed = 3;
  engine::Runtime rt(ro);
  engine::files::setFolder(engine::files::Base::documents, documents);
  engine::audio();
  app::startAutoplay();
  registerScenes();
  engine::LaunchOptions launch;
  launch.seed = 3;
  app::startUp(launch);
  rt.systemEvent("applicationStart");

  // The run: frames timed one by one; every tenth lesson frame's draw list measured (not timed).
  constexpr double kSurvey = 240000, kGiveUp = 900000;
  double updateMs = 0;
  int64_t frames = 0;
  size_t longest = 0, surveyed = 0;  // the longest of the last survey (0: none yet), of the one under way
  double surveyEnd = kSurvey;
  auto wall0 = Clock::now();
  double drawListMs = 0;
  bool found = false;
  while (rt.now() < kGiveUp) {
    auto t0 = Clock::now();
    rt.runFrame();
    updateMs += msSince(t0);
    ++frames;
    if (frames % 10 || !inLesson()) continue;
    auto t1 = Clock::now();
    size_t n = capture(rt.stage()).calls.size();
    drawListMs += msSince(t1);
    if (longest > 0 && n * 10 >= longest * 9) {
      found = true;
      break;
    }
    surveyed = std::max(surveyed, n);
    if (rt.now() >= surveyEnd) {
      longest = surveyed;
      surveyed = 0;
      surveyEnd += kSurvey;
    }
  }
  double wallMs = msSince(wall0) - drawListMs;
  if (!found) {
    std::fprintf(stderr, "bench_frame: no lesson frame with a long draw list came up\n");
    return 1;
  }

  DrawList list = capture(rt.stage());
  auto renderer = engine::render::Renderer::offscreen();
  if (!renderer) {
    std::fprintf(stderr, "bench_frame: no renderer\n");
    return 1;
  }
  PlainReplay plain(renderer->sdl(), list);
  // Textures made, caches warm, for both; and how far the two pictures agree.
  renderer->drawFrame(rt.stage());
  std::vector<uint32_t> byEngine = renderer->readPixels();
  plain.draw();
  std::vector<uint32_t> byPlain = renderer->readPixels();
  size_t differ = 0;
  for (size_t i = 0; i < std::min(byEngine.size(), byPlain.size()); ++i)
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(int((byEngine[i] >> shift) & 255) - int((byPlain[i] >> shift) & 255)) > 16) {
        ++differ;
        break;
      }

  // Alternating rounds, so that a busy machine weighs on both alike.
  std::vector<double> engineMs, plainMs;
  for (int i = 0; i < rounds; ++i) {
    auto t0 = Clock::now();
    renderer->drawFrame(rt.stage());
    engineMs.push_back(msSince(t0));
    auto t1 = Clock::now();
    plain.draw();
    plainMs.push_back(msSince(t1));
  }

  double e = median(engineMs), p = median(plainMs);
  std::printf("frame: %s at %.1f s, %zu draw calls (%d pictures, %d triangle sets, %d masks), %s renderer\n",
              engine::scenes().currentSceneName().c_str(), rt.now() / 1000, list.calls.size(), list.images,
              list.triangleCalls, list.masks, renderer->driverName().c_str());
  std::printf("same picture: %.2f %% of the pixels differ by more than 16 in a channel\n",
              byEngine.empty() ? 100.0 : 100.0 * double(differ) / double(byEngine.size()));
  std::printf("draw: engine %.3f ms, plain SDL_RenderCopyEx %.3f ms, engine / plain %.2f (median of %d)\n", e, p,
              p > 0 ? e / p : 0, rounds);
  std::printf("update: %.2f us per frame over %lld frames (%.1f s of game time)\n", updateMs * 1000 / double(frames),
              static_cast<long long>(frames), rt.now() / 1000);
  std::printf("headless: %.1f s of game time in %.0f ms of real time, %.0f x real time\n", rt.now() / 1000, wallMs,
              wallMs > 0 ? rt.now() / wallMs : 0);
  renderer.reset();
  std::filesystem::remove_all(documents);
  return 0;
}
