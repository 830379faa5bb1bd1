#include "engine/text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <map>

#include "engine/canvas.hpp"
#include "engine/render/image.hpp"

namespace engine {
namespace {

struct RenderedText {
  std::shared_ptr<const Image> image;  // null for empty text
  int width = 0, height = 0;
};

// The pixels of one text, shared by every Text that shows the same content in the same font and layout.
RenderedText renderedText(const std::string& file, int pt, int wrap, TextAlign align, const std::string& text) {
  static std::map<std::string, std::weak_ptr<const Image>> cache;
  TTF_Font* font = render::openFont(file, pt);
  int lineHeight = font ? TTF_FontHeight(font) : 0;
  if (!font || text.empty()) return {nullptr, wrap, lineHeight};
  std::string key = file + '\n' + std::to_string(pt) + '\n' + std::to_string(wrap) + '\n' +
                    std::to_string(int(align)) + '\n' + text;
  if (auto it = cache.find(key); it != cache.end())
    if (auto img = it->second.lock()) return {img, wrap > 0 ? wrap : img->width(), img->height()};
  std::shared_ptr<const Image> img;
  if (wrap > 0) {
    // Only the rendered lines tell a wrapped text's height, so render it now and keep the pixels.
    SDL_Surface* s = render::renderText(font, text, wrap, align);
    if (!s) return {nullptr, wrap, lineHeight};
    img = std::make_shared<const Image>(s, "text '" + text + "'");
  } else {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0 || w <= 0) return {nullptr, 0, lineHeight};
    img = std::make_shared<const Image>(w, std::max(h, lineHeight),
                                        [font, text] { return render::renderText(font, text, 0, TextAlign::left); },
                                        "text '" + text + "'");
  }
  cache[key] = img;
  if (cache.size() > 1024) std::erase_if(cache, [](auto& e) { return e.second.expired(); });
  return {img, wrap > 0 ? wrap : img->width(), img->height()};
}

}  // namespace

Text::Text(std::string text, std::string font, double size, TextOptions options)
    : text_(std::move(text)), font_(std::move(font)), size_(size), options_(options) {
  layout();
}

void Text::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  layout();
}

void Text::layout() {
  int wrap = options_.width > 0 ? std::max(1, int(std::lround(options_.width))) : 0;
  RenderedText r = renderedText(fontFileFor(font_), int(std::lround(size_)), wrap, options_.align, text_);
  image_ = removed() ? nullptr : r.image;
  w_ = r.width;
  h_ = r.height;
}

void Text::drawSelf(Canvas& canvas, const Affine& world, double alpha) const {
  if (!image_) return;
  Bounds box = localBox();
  double iw = image_->width(), ih = image_->height();
  // A wrapped text's lines sit inside its box as aligned; the rendered lines may be narrower than the box.
  double left = box.xMin;
  if (options_.width > 0) {
    double spare = box.width() - iw;
    if (options_.align == TextAlign::center) left += spare / 2;
    else if (options_.align == TextAlign::right) left += spare;
  }
  Bounds dst{left, box.yMin, left + iw, box.yMin + ih};
  canvas.drawImage(image_, {0, 0, iw, ih}, quadOf(world, dst), fill, alpha);
}

std::shared_ptr<Text> newText(Group* parent, std::string text, double x, double y, std::string font, double size,
                              TextOptions options) {
  auto t = std::make_shared<Text>(std::move(text), std::move(font), size, options);
  t->x = x;
  t->y = y;
  if (parent) parent->add(t);
  return t;
}

}  // namespace engine
