// Draws the display tree with an SDL renderer into an 800 x 480 target: the software renderer on a
// surface of its own for headless runs and screenshots, or a window's renderer (GL where available),
// whose target is then stretched over the whole window.
//
// Index: stats · Renderer (making, drawing a frame, reading pixels, the Canvas) · the screen renderer and
// screenshots.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/canvas.hpp"

struct SDL_Color;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class DisplayObject;

namespace render {

inline constexpr int kStageWidth = 800, kStageHeight = 480;

struct RendererStats {
  int64_t texturesMade = 0;  // textures ever made for images
  size_t textures = 0;       // image textures held now
  size_t textureBytes = 0;   // their size
};

class Renderer : public Canvas {
 public:
  // The software renderer drawing into an 800 x 480 surface of its own; no window, no video subsystem.
  static std::unique_ptr<Renderer> offscreen();
  // A renderer for a window: driver "opengl", "opengles2", "software", or empty for SDL's own choice.
  // Null when no renderer with render targets can be made.
  static std::unique_ptr<Renderer> forWindow(SDL_Window* window, const std::string& driver);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws a frame into the 800 x 480 target: the background colour, then root and everything under it.
  void drawFrame(const DisplayObject& root);
  // Stretches the target over the whole window, no bars and no crop, and shows it (window renderers).
  void present();
  // The target's pixels, 800 x 480 ARGB8888 row by row; empty on failure.
  std::vector<uint32_t> readPixels();
  // Writes the target to file as a PNG; false on failure.
  bool savePng(const std::string& file);

  // SDL's name of the render driver ("software", "opengl", ...).
  std::string driverName() const;
  // True when masks are blended on the GPU; false when they are applied on the CPU.
  bool masksOnGpu() const { return gpuMasks_; }
  const RendererStats& stats() const { return stats_; }
  // The colour behind everything (black unless set).
  void setBackground(Color c) { background_ = c; }
  SDL_Renderer* sdl() const { return r_; }

  // ---- Canvas
  void drawImage(const std::shared_ptr<const Image>& img, const Bounds& src, const Quad& dst, Color tint,
                 double alpha) override;
  void fillTriangles(std::span<const Point> points, Color color, double alpha) override;
  void beginMask() override;
  void endMask(const MaskImage& mask, const Affine& maskToStage) override;

 private:
  Renderer(SDL_Renderer* r, SDL_Surface* surface, SDL_Window* window);
  bool init();
  struct HeldTexture;
  HeldTexture* textureFor(const std::shared_ptr<const Image>& img);
  void sampleNearest(HeldTexture& held, bool nearest);
  SDL_Texture* targetAt(int depth) const;
  SDL_Texture* makeTarget();
  void sweepTextures();
  void maskOnGpu(const MaskImage& mask, const Affine& maskToStage, SDL_Texture* layer);
  void maskOnCpu(const MaskImage& mask, const Affine& maskToStage, SDL_Texture* layer);
  bool blendOntoSurface(const HeldTexture& held, const SDL_Rect& src, const SDL_FRect& dst, const SDL_Color& c);

  struct HeldTexture {
    std::weak_ptr<const Image> image;
    SDL_Texture* texture;
    size_t bytes;
    bool opaque;  // every pixel fully opaque: drawn unfaded, it needs no blending
    SDL_Surface* pixels = nullptr;  // offscreen: the picture's pixels, for tinted and faded copies
    bool nearest = false;           // sampled without filtering (else linearly)
  };

  SDL_Renderer* r_;
  SDL_Surface* surface_;  // offscreen: the target itself
  SDL_Window* window_;
  SDL_Texture* stageTarget_ = nullptr;  // window: the 800 x 480 target
  std::unordered_map<uint64_t, HeldTexture> textures_;
  RendererStats stats_;
  Color background_{0, 0, 0, 1};

  std::vector<SDL_Texture*> layers_;  // one per mask nesting depth
  int depth_ = 0;
  SDL_Texture* coverage_ = nullptr;   // GPU masks: the placed mask
  SDL_Texture* streaming_ = nullptr;  // CPU masks: the clipped layer
  bool gpuMasks_ = false;
  int maskMode_ = 0, premultipliedMode_ = 0;  // SDL_BlendMode values
  std::vector<uint32_t> scratch_;
  SDL_Surface* stretched_ = nullptr;  // offscreen: a scaled copy's pixels before they are blended
};

// The renderer screenshots draw with: the window's while one is open, else an offscreen one made on
// first use. Null only when not even the software renderer can start.
Renderer* screenRenderer();
// The window backend registers its renderer here while the window is open (null when it closes).
void setWindowRenderer(Renderer* r);
// Lets go of the offscreen renderer and its textures.
void releaseOffscreenRenderer();

}  // namespace render

// Draws the current stage and writes it to file as an 800 x 480 PNG; false (and logged) on failure.
bool saveScreenshot(const std::string& file);

}  // namespace engine
