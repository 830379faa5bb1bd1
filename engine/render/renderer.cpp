#include "engine/render/renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/display.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/mask.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sdl_libs.hpp"
#include "engine/render/surface_rows.hpp"
#include "engine/runtime.hpp"

namespace engine::render {
namespace {

Uint8 to255(double v) { return Uint8(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

SDL_Vertex vertex(Point p, SDL_Color c, float u = 0, float v = 0) {
  return SDL_Vertex{{float(p.x), float(p.y)}, c, {u, v}};
}

// Bilinear luminance at mask pixel coordinates (u, v); everything outside the picture is 0.
double sampleMask(const std::vector<uint8_t>& lum, int w, int h, double u, double v) {
  double fx = u - 0.5, fy = v - 0.5;
  int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  double tx = fx - x0, ty = fy - y0;
  auto at = [&](int x, int y) -> double {
    return x < 0 || y < 0 || x >= w || y >= h ? 0.0 : lum[size_t(y) * size_t(w) + size_t(x)];
  };
  double top = at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx;
  double bottom = at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx;
  return top * (1 - ty) + bottom * ty;
}

Renderer* g_windowRenderer = nullptr;
std::unique_ptr<Renderer>& offscreenInstance() {
  static std::unique_ptr<Renderer> r;
  return r;
}

}  // namespace

// ---------------------------------------------------------------- making

Renderer::Renderer(SDL_Renderer* r, SDL_Surface* surface, SDL_Window* window)
    : r_(r), surface_(surface), window_(window) {}

std::unique_ptr<Renderer> Renderer::offscreen() {
  ensureImageAndFontLibraries();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kStageWidth, kStageHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    log(std::string("the software renderer could not start: ") + SDL_GetError());
    SDL_FreeSurface(s);
    return nullptr;
  }
  std::unique_ptr<Renderer> out(new Renderer(r, s, nullptr));
  if (!out->init()) return nullptr;
  return out;
}

std::unique_ptr<Renderer> Renderer::forWindow(SDL_Window* window, const std::string& driver) {
  ensureImageAndFontLibraries();
  if (!driver.empty()) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
    // Naming a driver turns batching off unless it is asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  }
  Uint32 flags = driver == "software" ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_TARGETTEXTURE;
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
  if (!r) {
    log(std::string("no renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<Renderer> out(new Renderer(r, nullptr, window));
  out->stageTarget_ = out->makeTarget();
  // The stage is stretched over the window smoothly.
  if (out->stageTarget_) SDL_SetTextureScaleMode(out->stageTarget_, SDL_ScaleModeLinear);
  if (!out->stageTarget_ || !out->init()) {
    log(std::string("the window's renderer has no render targets: ") + SDL_GetError());
    return nullptr;
  }
  return out;
}

bool Renderer::init() {
  SDL_BlendMode mask = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                                  SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                                  SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  SDL_BlendMode premul = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  maskMode_ = int(mask);
  premultipliedMode_ = int(premul);
  // The software renderer refuses custom blending; masks then go through the CPU.
  SDL_Texture* probe = makeTarget();
  if (!probe) return false;
  gpuMasks_ = SDL_SetTextureBlendMode(probe, mask) == 0 && SDL_SetTextureBlendMode(probe, premul) == 0;
  layers_.push_back(probe);
  return true;
}

Renderer::~Renderer() {
  if (g_windowRenderer == this) g_windowRenderer = nullptr;
  for (auto& [id, held] : textures_)
    if (held.pixels) SDL_FreeSurface(held.pixels);
  if (stretched_) SDL_FreeSurface(stretched_);
  // Destroying the renderer frees every texture made with it.
  if (r_) SDL_DestroyRenderer(r_);
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Renderer::makeTarget() {
  SDL_Texture* t =
      SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kStageWidth, kStageHeight);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

std::string Renderer::driverName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(r_, &info) == 0 ? info.name : "";
}

// ---------------------------------------------------------------- textures

namespace {
bool fullyOpaque(const SDL_Surface* s) {
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  for (int y = 0; y < s->h; ++y) {
    const uint32_t* row = pixelRow(s->pixels, s->pitch, y);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 255) return false;
  }
  return true;
}
}  // namespace

Renderer::HeldTexture* Renderer::textureFor(const std::shared_ptr<const Image>& img) {
  if (!img) return nullptr;
  auto it = textures_.find(img->id());
  if (it != textures_.end()) return &it->second;
  SDL_Texture* t = nullptr;
  bool opaque = false;
  SDL_Surface* pixels = nullptr;
  if (SDL_Surface* s = img->makeSurface()) {
    t = SDL_CreateTextureFromSurface(r_, s);
    opaque = fullyOpaque(s);
    // The offscreen renderer blends tinted and faded copies itself, from the picture's own pixels.
    if (t && surface_ && s->format->format == SDL_PIXELFORMAT_ARGB8888) pixels = s;
    else SDL_FreeSurface(s);
  }
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    ++stats_.texturesMade;
  } else {
    log("no texture for " + img->label());
  }
  // A failed image is remembered too, so it is not tried again every frame.
  size_t bytes = t ? size_t(img->width()) * size_t(img->height()) * 4 : 0;
  auto placed = textures_.emplace(img->id(), HeldTexture{img, t, bytes, opaque, pixels}).first;
  stats_.textures = textures_.size();
  stats_.textureBytes += bytes;
  return &placed->second;
}

// Filtering is needed only where texels fall between pixels; with batching the draws already queued
// must go out with the filter they were queued under.
void Renderer::sampleNearest(HeldTexture& held, bool nearest) {
  if (held.nearest == nearest || !held.texture) return;
  SDL_RenderFlush(r_);
  SDL_SetTextureScaleMode(held.texture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  held.nearest = nearest;
}

void Renderer::sweepTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.image.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      if (it->second.pixels) SDL_FreeSurface(it->second.pixels);
      stats_.textureBytes -= it->second.bytes;
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  stats_.textures = textures_.size();
}

// ---------------------------------------------------------------- a frame

SDL_Texture* Renderer::targetAt(int depth) const {
  return depth == 0 ? stageTarget_ : layers_[size_t(depth - 1)];
}

void Renderer::drawFrame(const DisplayObject& root) {
  depth_ = 0;
  SDL_SetRenderTarget(r_, stageTarget_);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, to255(background_.r), to255(background_.g), to255(background_.b), 255);
  SDL_RenderClear(r_);
  root.draw(*this, Affine{}, 1);
  SDL_RenderFlush(r_);
  sweepTextures();
}

void Renderer::present() {
  if (!window_) return;
  SDL_SetRenderTarget(r_, nullptr);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_RenderClear(r_);
  SDL_SetTextureBlendMode(stageTarget_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(r_, stageTarget_, nullptr, nullptr);  // stretched on each axis
  SDL_SetTextureBlendMode(stageTarget_, SDL_BLENDMODE_BLEND);
  SDL_RenderPresent(r_);
}

std::vector<uint32_t> Renderer::readPixels() {
  std::vector<uint32_t> px(size_t(kStageWidth) * kStageHeight);
  SDL_SetRenderTarget(r_, stageTarget_);
  // Always read the 800 x 480 target, never the window: the window's size is not the stage's.
  SDL_Rect all{0, 0, kStageWidth, kStageHeight};
  if (SDL_RenderReadPixels(r_, &all, SDL_PIXELFORMAT_ARGB8888, px.data(), kStageWidth * 4) != 0) {
    log(std::string("reading the stage failed: ") + SDL_GetError());
    return {};
  }
  return px;
}

bool Renderer::savePng(const std::string& file) {
  std::vector<uint32_t> px = readPixels();
  if (px.empty()) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kStageWidth, kStageHeight, 32, kStageWidth * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  // Through a fresh file beside the target, so a link planted under the name is replaced, never followed.
  std::optional<files::PendingFile> out = files::PendingFile::create(file);
  int fd = out ? ::dup(out->fd()) : -1;
  std::FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
  if (!f && fd >= 0) ::close(fd);
  SDL_RWops* rw = f ? SDL_RWFromFP(f, SDL_TRUE) : nullptr;
  if (!rw && f) std::fclose(f);
  bool ok = rw && IMG_SavePNG_RW(s, rw, 1) == 0 && out->commit();
  if (!ok) log("screenshot " + file + " could not be written: " + (rw ? IMG_GetError() : "no file"));
  SDL_FreeSurface(s);
  return ok;
}

// ---------------------------------------------------------------- the canvas

void Renderer::drawImage(const std::shared_ptr<const Image>& img, const Bounds& src, const Quad& q, Color tint,
                         double alpha) {
  SDL_Color c{to255(tint.r), to255(tint.g), to255(tint.b), to255(tint.a * alpha)};
  if (c.a == 0 || src.width() <= 0 || src.height() <= 0) return;
  HeldTexture* held = textureFor(img);
  if (!held || !held->texture) return;
  SDL_Texture* t = held->texture;
  // An opaque picture drawn unfaded covers what lies below: copying is cheaper than blending.
  SDL_SetTextureBlendMode(t, held->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const Point* p = q.p;
  bool axisAligned = p[0].y == p[1].y && p[0].x == p[3].x && p[2].y == p[3].y && p[1].x == p[2].x;
  if (axisAligned) {
    // The copy path is the fast one on the software renderer; flips come from the corner order. Both edges are
    // cut to whole pixels, as the software renderer cuts a place: pictures that meet share that edge, with no
    // pixel between them (cutting the width by itself would leave one wherever the fractions of the place and
    // the width add up to more than one). An edge a rounding error short of a whole pixel is that pixel's.
    const auto cut = [](double v) { return std::floor(v + 1.0 / 1024); };
    const double left = cut(std::min(p[0].x, p[1].x)), right = cut(std::max(p[0].x, p[1].x));
    const double top = cut(std::min(p[0].y, p[3].y)), bottom = cut(std::max(p[0].y, p[3].y));
    SDL_FRect d{float(left), float(top), float(right - left), float(bottom - top)};
    if (d.w <= 0 || d.h <= 0) return;
    SDL_Rect s{int(std::lround(src.xMin)), int(std::lround(src.yMin)), int(std::lround(src.width())),
               int(std::lround(src.height()))};
    int flip = (p[1].x < p[0].x ? SDL_FLIP_HORIZONTAL : 0) | (p[3].y < p[0].y ? SDL_FLIP_VERTICAL : 0);
    // Each texel onto one whole pixel: filtering would give the same pixels, only slower without a GPU.
    sampleNearest(*held, !flip && d.w == float(s.w) && d.h == float(s.h) && d.x == std::floor(d.x) &&
                             d.y == std::floor(d.y));
    if (!flip && blendOntoSurface(*held, s, d, c)) return;
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    if (flip) SDL_RenderCopyExF(r_, t, &s, &d, 0, nullptr, SDL_RendererFlip(flip));
    else SDL_RenderCopyF(r_, t, &s, &d);
    return;
  }
  sampleNearest(*held, false);
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  float iw = float(img->width()), ih = float(img->height());
  float u0 = float(src.xMin) / iw, u1 = float(src.xMax) / iw, v0 = float(src.yMin) / ih, v1 = float(src.yMax) / ih;
  SDL_Vertex v[4] = {vertex(p[0], c, u0, v0), vertex(p[1], c, u1, v0), vertex(p[2], c, u1, v1),
                     vertex(p[3], c, u0, v1)};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r_, t, v, 4, idx, 6);
}

namespace {
// x / 255 rounded down, for x up to 255 * 255.
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

#if defined(__SSE2__)
// The same for two pixels whose channels sit in 16-bit lanes, b g r a b g r a.
inline __m128i div255(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
inline __m128i blendTwo(__m128i src, __m128i dst, __m128i tint, __m128i opaqueAlpha) {
  src = div255(_mm_mullo_epi16(src, tint));
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
  src = div255(_mm_mullo_epi16(src, _mm_or_si128(a, opaqueAlpha)));
  return _mm_add_epi16(src, div255(_mm_mullo_epi16(dst, _mm_sub_epi16(_mm_set1_epi16(255), a))));
}
#endif

// Blends n pixels of src onto dst, tinted by c and faded by c.a, with the software renderer's own
// arithmetic: tint, fade, premultiply, then "over", each step an integer product divided by 255.
void blendRow(const uint32_t* src, uint32_t* dst, int n, SDL_Color c) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i tint = _mm_setr_epi16(c.b, c.g, c.r, c.a, c.b, c.g, c.r, c.a);
  const __m128i opaqueAlpha = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);  // alpha is not premultiplied
  const __m128i zero = _mm_setzero_si128();
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i lo = blendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint, opaqueAlpha);
    __m128i hi = blendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint, opaqueAlpha);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
#endif
  const uint32_t mr = c.r, mg = c.g, mb = c.b, ma = c.a;
  for (; i < n; ++i) {
    uint32_t sp = src[i], dp = dst[i];
    uint32_t a = div255((sp >> 24) * ma);
    uint32_t r = div255(div255(((sp >> 16) & 255) * mr) * a);
    uint32_t g = div255(div255(((sp >> 8) & 255) * mg) * a);
    uint32_t b = div255(div255((sp & 255) * mb) * a);
    uint32_t k = 255 - a;
    dst[i] = ((a + div255((dp >> 24) * k)) << 24) | ((r + div255(((dp >> 16) & 255) * k)) << 16) |
             ((g + div255(((dp >> 8) & 255) * k)) << 8) | (b + div255((dp & 255) * k));
  }
}

uint32_t* pixelAt(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch) + x;
}
}  // namespace

// The software renderer draws a tinted or faded copy through a temporary surface and a generic per-pixel
// loop. Onto the offscreen target the same pixels come out of SDL's own linear stretch into a surface
// kept between copies and a blend loop that works on four pixels at a time. Plain copies, which SDL blends
// on a fast path of its own, anything drawn into a mask's layer and very large copies are left to SDL
// (false).
bool Renderer::blendOntoSurface(const HeldTexture& held, const SDL_Rect& src, const SDL_FRect& dst,
                                const SDL_Color& c) {
  bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
  bool blended = !(held.opaque && c.a == 255);
  if (!surface_ || depth_ != 0 || !held.pixels || plain || !blended) return false;
  if (dst.w > 2 * kStageWidth || dst.h > 2 * kStageHeight || std::abs(dst.x) > 1e6f || std::abs(dst.y) > 1e6f)
    return false;
  // Where the software renderer puts the copy: each of x, y, w and h cut to a whole pixel.
  SDL_Rect d{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
  SDL_Rect s = src;
  SDL_Rect whole{0, 0, held.pixels->w, held.pixels->h};
  if (!SDL_IntersectRect(&s, &whole, &s) || d.w <= 0 || d.h <= 0) return true;
  SDL_Surface* from = held.pixels;
  if (s.w != d.w || s.h != d.h) {
    if (!stretched_ || stretched_->w < d.w || stretched_->h < d.h) {
      int w = std::max(d.w, stretched_ ? stretched_->w : 0), h = std::max(d.h, stretched_ ? stretched_->h : 0);
      if (stretched_) SDL_FreeSurface(stretched_);
      stretched_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (!stretched_) return false;
    }
    SDL_Rect to{0, 0, d.w, d.h};
    if (SDL_SoftStretchLinear(held.pixels, &s, stretched_, &to) != 0) return false;
    from = stretched_;
    s = to;
  }
  // Whatever SDL still holds queued goes onto the target first.
  SDL_RenderFlush(r_);
  int x0 = std::max(0, d.x), y0 = std::max(0, d.y);
  int x1 = std::min(surface_->w, d.x + d.w), y1 = std::min(surface_->h, d.y + d.h);
  for (int y = y0; y < y1; ++y)
    blendRow(pixelAt(from, s.x + x0 - d.x, s.y + y - d.y), pixelAt(surface_, x0, y), x1 - x0, c);
  return true;
}

void Renderer::fillTriangles(std::span<const Point> pts, Color color, double alpha) {
  SDL_Color c{to255(color.r), to255(color.g), to255(color.b), to255(color.a * alpha)};
  if (c.a == 0 || pts.size() < 3) return;
  // Untextured geometry blends by the renderer's draw mode, which clearing leaves at "none".
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  std::vector<SDL_Vertex> v;
  v.reserve(pts.size());
  for (Point p : pts) v.push_back(vertex(p, c));
  SDL_RenderGeometry(r_, nullptr, v.data(), int(v.size() / 3 * 3), nullptr, 0);
}

void Renderer::beginMask() {
  ++depth_;
  while (layers_.size() < size_t(depth_)) {
    SDL_Texture* t = makeTarget();
    if (!t) {
      // No layer to draw on: the content is drawn unclipped rather than lost.
      --depth_;
      log("no layer for a mask");
      return;
    }
    layers_.push_back(t);
  }
  SDL_SetRenderTarget(r_, targetAt(depth_));
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
  SDL_RenderClear(r_);
}

void Renderer::endMask(const MaskImage& mask, const Affine& maskToStage) {
  if (depth_ == 0) return;
  SDL_Texture* layer = targetAt(depth_);
  --depth_;
  // The layer holds the content premultiplied by its alpha, as blending onto a clear target leaves it.
  if (gpuMasks_) maskOnGpu(mask, maskToStage, layer);
  else maskOnCpu(mask, maskToStage, layer);
}

void Renderer::maskOnGpu(const MaskImage& mask, const Affine& m, SDL_Texture* layer) {
  HeldTexture* held = textureFor(mask.coverage());
  SDL_Texture* cov = held ? held->texture : nullptr;
  if (held) sampleNearest(*held, false);
  if (!coverage_) coverage_ = makeTarget();
  if (cov && coverage_) {
    // Place the mask on a clear target, so that everything outside it covers nothing...
    SDL_SetRenderTarget(r_, coverage_);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    SDL_RenderClear(r_);
    SDL_SetTextureBlendMode(cov, SDL_BLENDMODE_NONE);
    SDL_Color white{255, 255, 255, 255};
    Quad q = quadOf(m, {0, 0, double(mask.width()), double(mask.height())});
    SDL_Vertex v[4] = {vertex(q.p[0], white, 0, 0), vertex(q.p[1], white, 1, 0), vertex(q.p[2], white, 1, 1),
                       vertex(q.p[3], white, 0, 1)};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r_, cov, v, 4, idx, 6);
    // ...then multiply the layer, colour and alpha, by the coverage.
    SDL_SetRenderTarget(r_, layer);
    SDL_SetTextureBlendMode(coverage_, SDL_BlendMode(maskMode_));
    SDL_RenderCopy(r_, coverage_, nullptr, nullptr);
  }
  SDL_SetRenderTarget(r_, targetAt(depth_));
  SDL_SetTextureBlendMode(layer, SDL_BlendMode(premultipliedMode_));
  SDL_RenderCopy(r_, layer, nullptr, nullptr);
  SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_BLEND);
}

void Renderer::maskOnCpu(const MaskImage& mask, const Affine& m, SDL_Texture* layer) {
  // Only the stage pixels under the mask picture can show.
  Bounds b = m.map({0, 0, double(mask.width()), double(mask.height())});
  int x0 = std::max(0, int(std::floor(b.xMin))), y0 = std::max(0, int(std::floor(b.yMin)));
  int x1 = std::min(kStageWidth, int(std::ceil(b.xMax))), y1 = std::min(kStageHeight, int(std::ceil(b.yMax)));
  const std::vector<uint8_t>& lum = mask.luminance();
  if (x1 <= x0 || y1 <= y0 || lum.empty()) {
    SDL_SetRenderTarget(r_, targetAt(depth_));
    return;
  }
  SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  scratch_.resize(size_t(r.w) * size_t(r.h));
  SDL_SetRenderTarget(r_, layer);
  if (SDL_RenderReadPixels(r_, &r, SDL_PIXELFORMAT_ARGB8888, scratch_.data(), r.w * 4) != 0) {
    SDL_SetRenderTarget(r_, targetAt(depth_));
    return;
  }
  Affine inv = m.inverse();
  int mw = mask.width(), mh = mask.height();
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) {
      uint32_t& p = scratch_[size_t(y) * size_t(r.w) + size_t(x)];
      uint32_t a = p >> 24;
      if (a == 0) {
        p = 0;
        continue;
      }
      Point u = inv.apply({x0 + x + 0.5, y0 + y + 0.5});
      uint32_t l = uint32_t(std::lround(sampleMask(lum, mw, mh, u.x, u.y)));
      if (l == 0) {
        p = 0;
        continue;
      }
      // Back to straight alpha for plain blending, then fade by the mask.
      uint32_t cr = std::min(255u, (((p >> 16) & 255) * 255 + a / 2) / a);
      uint32_t cg = std::min(255u, (((p >> 8) & 255) * 255 + a / 2) / a);
      uint32_t cb = std::min(255u, ((p & 255) * 255 + a / 2) / a);
      p = (((a * l + 127) / 255) << 24) | (cr << 16) | (cg << 8) | cb;
    }
  if (!streaming_) {
    streaming_ =
        SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kStageWidth, kStageHeight);
    if (streaming_) SDL_SetTextureBlendMode(streaming_, SDL_BLENDMODE_BLEND);
  }
  SDL_SetRenderTarget(r_, targetAt(depth_));
  if (!streaming_) return;
  SDL_UpdateTexture(streaming_, &r, scratch_.data(), r.w * 4);
  SDL_RenderCopy(r_, streaming_, &r, &r);
}

// ---------------------------------------------------------------- the screen renderer

Renderer* screenRenderer() {
  if (g_windowRenderer) return g_windowRenderer;
  auto& o = offscreenInstance();
  if (!o) o = Renderer::offscreen();
  return o.get();
}

void setWindowRenderer(Renderer* r) { g_windowRenderer = r; }

void releaseOffscreenRenderer() { offscreenInstance().reset(); }

}  // namespace engine::render

namespace engine {

bool saveScreenshot(const std::string& file) {
  render::Renderer* r = render::screenRenderer();
  if (!r || !Runtime::exists()) {
    log("screenshot " + file + ": nothing to draw with");
    return false;
  }
  r->drawFrame(Runtime::current().stage());
  return r->savePng(file);
}

}  // namespace engine
