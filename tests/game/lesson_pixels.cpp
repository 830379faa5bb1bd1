#include "tests/game/lesson_pixels.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <span>
#include <unordered_map>

#include "class/classQuestion.hpp"
#include "engine/canvas.hpp"
#include "engine/mask.hpp"
#include "engine/picture.hpp"
#include "engine/render/image.hpp"
#include "engine/render/renderer.hpp"
#include "engine/text.hpp"
#include "tests/game/lesson_sight.hpp"

namespace lessonPixels {
namespace {

constexpr PixelBox kScreen{0, 0, kWidth, kHeight};

PixelBox clipped(PixelBox b, const PixelBox& to) {
  return {std::max(b.x0, to.x0), std::max(b.y0, to.y0), std::min(b.x1, to.x1), std::min(b.y1, to.y1)};
}

bool meets(const engine::Bounds& a, const PixelBox& b) {
  return a.xMax > b.x0 && a.xMin < b.x1 && a.yMax > b.y0 && a.yMin < b.y1;
}

// ---------------------------------------------------------------- the pixels of pictures

// A picture's alpha, row by row; none when its pixels could not be made (it is then taken as opaque).
struct Alpha {
  int width = 0, height = 0;
  std::vector<uint8_t> a;
};

const Alpha& alphaOf(const std::shared_ptr<const engine::Image>& img) {
  struct Held {
    std::weak_ptr<const engine::Image> image;
    Alpha alpha;
  };
  static std::unordered_map<uint64_t, Held> held;
  if (auto it = held.find(img->id()); it != held.end()) return it->second.alpha;
  if (held.size() > 2000) std::erase_if(held, [](const auto& e) { return e.second.image.expired(); });
  Held h{img, {}};
  if (SDL_Surface* s = img->makeSurface()) {
    h.alpha = {s->w, s->h, std::vector<uint8_t>(static_cast<size_t>(s->w) * static_cast<size_t>(s->h))};
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x) h.alpha.a[static_cast<size_t>(y * s->w + x)] = static_cast<uint8_t>(row[x] >> 24);
    }
    SDL_FreeSurface(s);
  }
  return held.emplace(img->id(), std::move(h)).first->second.alpha;
}

// Bilinear at texel coordinates (tx, ty), the texels clamped to the rectangle [x0, x1) x [y0, y1).
double sample(const uint8_t* v, int stride, int x0, int y0, int x1, int y1, double tx, double ty) {
  const double fx = tx - 0.5, fy = ty - 0.5;
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  const double wx = fx - ix, wy = fy - iy;
  auto at = [&](int x, int y) {
    x = std::clamp(x, x0, x1 - 1);
    y = std::clamp(y, y0, y1 - 1);
    return static_cast<double>(v[static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x)]);
  };
  return (at(ix, iy) * (1 - wx) + at(ix + 1, iy) * wx) * (1 - wy) +
         (at(ix, iy + 1) * (1 - wx) + at(ix + 1, iy + 1) * wx) * wy;
}

}  // namespace

// ---------------------------------------------------------------- coverage

// Adds up how much each pixel of the box is covered by what is drawn, "over" upon "over", layer by mask layer.
class CoverageCanvas final : public engine::Canvas {
 public:
  CoverageCanvas(PixelBox box, bool faded)
      : box_(box), faded_(faded), layers_(1, std::vector<float>(static_cast<size_t>(box.width() * box.height()))) {}
  std::vector<float> take() { return std::move(layers_.front()); }

  void drawImage(const std::shared_ptr<const engine::Image>& img, const engine::Bounds& src, const engine::Quad& q,
                 engine::Color tint, double alpha) override {
    const double opacity = faded_ ? tint.a * alpha : tint.a;
    if (!img || opacity <= 0 || src.width() <= 0 || src.height() <= 0) return;
    const Alpha& a = alphaOf(img);
    const engine::Point* p = q.p;
    engine::Point origin = p[0], ex{p[1].x - p[0].x, p[1].y - p[0].y}, ey{p[3].x - p[0].x, p[3].y - p[0].y};
    // A copy standing straight and unflipped lands on whole pixels, its corner and its size each cut to a whole
    // pixel, as the renderer places it.
    if (ex.y == 0 && ey.x == 0 && ex.x > 0 && ey.y > 0) {
      origin = {std::trunc(origin.x), std::trunc(origin.y)};
      ex.x = std::trunc(ex.x);
      ey.y = std::trunc(ey.y);
    }
    const double det = ex.x * ey.y - ey.x * ex.y;
    if (std::abs(det) < 1e-9) return;
    engine::Bounds b = engine::Bounds::empty();
    for (engine::Point c :
         {origin, engine::Point{origin.x + ex.x, origin.y + ex.y}, engine::Point{origin.x + ey.x, origin.y + ey.y},
          engine::Point{origin.x + ex.x + ey.x, origin.y + ex.y + ey.y}})
      b = b.including(c);
    const PixelBox area = clipped(pixelsOf(b), box_);
    const int sx0 = std::max(0, static_cast<int>(std::lround(src.xMin))),
              sy0 = std::max(0, static_cast<int>(std::lround(src.yMin)));
    const int sx1 = std::min(a.width, static_cast<int>(std::lround(src.xMax))),
              sy1 = std::min(a.height, static_cast<int>(std::lround(src.yMax)));
    const bool solid = a.a.empty() || sx1 <= sx0 || sy1 <= sy0;
    for (int y = area.y0; y < area.y1; ++y)
      for (int x = area.x0; x < area.x1; ++x) {
        const double cx = x + 0.5 - origin.x, cy = y + 0.5 - origin.y;
        const double u = (cx * ey.y - ey.x * cy) / det, v = (ex.x * cy - ex.y * cx) / det;
        if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
        const double texel = solid ? 255
                                   : sample(a.a.data(), a.width, sx0, sy0, sx1, sy1, src.xMin + u * src.width(),
                                            src.yMin + v * src.height());
        put(x, y, texel / 255 * opacity);
      }
  }

  void fillTriangles(std::span<const engine::Point> pts, engine::Color color, double alpha) override {
    const double opacity = faded_ ? color.a * alpha : color.a;
    if (opacity <= 0) return;
    for (size_t i = 0; i + 2 < pts.size(); i += 3) {
      const engine::Point a = pts[i], b = pts[i + 1], c = pts[i + 2];
      const PixelBox area = clipped(pixelsOf(engine::Bounds::empty().including(a).including(b).including(c)), box_);
      auto edge = [](engine::Point p, engine::Point q, double x, double y) {
        return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
      };
      for (int y = area.y0; y < area.y1; ++y)
        for (int x = area.x0; x < area.x1; ++x) {
          const double e1 = edge(a, b, x + 0.5, y + 0.5), e2 = edge(b, c, x + 0.5, y + 0.5),
                       e3 = edge(c, a, x + 0.5, y + 0.5);
          if ((e1 >= 0 && e2 >= 0 && e3 >= 0) || (e1 <= 0 && e2 <= 0 && e3 <= 0)) put(x, y, opacity);
        }
    }
  }

  void beginMask() override { layers_.emplace_back(layers_.front().size()); }

  void endMask(const engine::MaskImage& mask, const engine::Affine& maskToStage) override {
    if (layers_.size() < 2) return;
    std::vector<float> layer = std::move(layers_.back());
    layers_.pop_back();
    clipByMask(layer, mask, maskToStage);
    std::vector<float>& under = layers_.back();
    for (size_t i = 0; i < layer.size(); ++i) under[i] = layer[i] + under[i] * (1 - layer[i]);
  }

  // Scales every pixel of a layer by the mask's luminance there; nothing outside the mask shows.
  void clipByMask(std::vector<float>& layer, const engine::MaskImage& mask, const engine::Affine& maskToStage) const {
    const std::vector<uint8_t>& lum = mask.luminance();
    const engine::Affine toMask = maskToStage.inverse();
    for (int y = box_.y0; y < box_.y1; ++y)
      for (int x = box_.x0; x < box_.x1; ++x) {
        float& v = layer[index(x, y)];
        if (v <= 0) continue;
        const engine::Point m = toMask.apply({x + 0.5, y + 0.5});
        const bool out = lum.empty() || m.x < 0 || m.y < 0 || m.x >= mask.width() || m.y >= mask.height();
        v *= out ? 0.f
                 : static_cast<float>(sample(lum.data(), mask.width(), 0, 0, mask.width(), mask.height(), m.x, m.y) /
                                      255);
      }
  }

 private:
  size_t index(int x, int y) const {
    return static_cast<size_t>(y - box_.y0) * static_cast<size_t>(box_.width()) + static_cast<size_t>(x - box_.x0);
  }
  void put(int x, int y, double c) {
    float& v = layers_.back()[index(x, y)];
    v = static_cast<float>(c + v * (1 - c));
  }

  PixelBox box_;
  bool faded_;
  std::vector<std::vector<float>> layers_;
};

PixelBox pixelsOf(const engine::Bounds& b, int margin) {
  if (b.isEmpty()) return {};
  auto whole = [](double v) { return static_cast<int>(std::clamp(v, -1e6, 1e6)); };
  return {whole(std::floor(b.xMin)) - margin, whole(std::floor(b.yMin)) - margin, whole(std::ceil(b.xMax)) + margin,
          whole(std::ceil(b.yMax)) + margin};
}

Coverage::Coverage(const engine::DisplayObject& o, PixelBox box, bool faded)
    : box_(clipped(box, {-kWidth, -kHeight, 2 * kWidth, 2 * kHeight})) {
  // What lies further off the screen than a screen's width or height is not looked at.
  if (box_.empty()) {
    box_ = {};
    return;
  }
  CoverageCanvas canvas(box_, faded);
  const engine::Group* parent = o.parent();
  o.draw(canvas, parent ? parent->stageTransform() : engine::Affine{}, faded && parent ? parent->effectiveAlpha() : 1);
  v_ = canvas.take();
  // The masks of the groups it stands in cut it as drawing would.
  for (const engine::DisplayObject* m = parent; m; m = m->parent())
    if (m->mask && m->mask->loaded()) canvas.clipByMask(v_, *m->mask, lessonSight::maskToStage(*m));
}

float Coverage::at(int x, int y) const {
  if (x < box_.x0 || y < box_.y0 || x >= box_.x1 || y >= box_.y1) return 0;
  return v_[static_cast<size_t>(y - box_.y0) * static_cast<size_t>(box_.width()) + static_cast<size_t>(x - box_.x0)];
}

engine::Bounds Coverage::inked(float atLeast) const {
  engine::Bounds b = engine::Bounds::empty();
  for (int y = box_.y0; y < box_.y1; ++y)
    for (int x = box_.x0; x < box_.x1; ++x)
      if (at(x, y) >= atLeast) b = b.united({double(x), double(y), double(x + 1), double(y + 1)});
  return b;
}

// ---------------------------------------------------------------- colours

namespace {

double channel(uint32_t v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// How far apart two colours are, in 0..255 steps.
double distance(uint32_t a, uint32_t b) {
  double d = 0;
  for (int shift : {16, 8, 0}) {
    const double c = double((a >> shift) & 255) - double((b >> shift) & 255);
    d += c * c;
  }
  return std::sqrt(d);
}

}  // namespace

double luminance(uint32_t rgb) {
  return 0.2126 * channel((rgb >> 16) & 255) + 0.7152 * channel((rgb >> 8) & 255) + 0.0722 * channel(rgb & 255);
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

Shot drawStage(const engine::Runtime& rt) {
  engine::render::Renderer* r = engine::render::screenRenderer();
  if (!r) return {};
  r->drawFrame(rt.stage());
  return {r->readPixels()};
}

// ---------------------------------------------------------------- what the stage draws, in order

namespace {

using Object = std::shared_ptr<engine::DisplayObject>;

// The leaves the stage draws, back to front.
std::vector<Object> drawnLeaves(engine::Runtime& rt) {
  std::vector<Object> out;
  auto walk = [&](auto& self, const Object& o) -> void {
    if (!o->visible || o->removed() || o->alpha() <= 0) return;
    if (o->isGroup()) {
      for (const auto& c : static_cast<const engine::Group&>(*o).children()) self(self, c);
    } else {
      out.push_back(o);
    }
  };
  for (const auto& c : rt.stage().children()) walk(walk, c);
  return out;
}

bool within(const engine::DisplayObject* o, const engine::DisplayObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Draws the stage with some objects hidden meanwhile and the screen behind everything in another colour.
Shot drawWithout(engine::Runtime& rt, const std::vector<Object>& hidden, engine::Color behind = {0, 0, 0, 1}) {
  std::vector<std::pair<Object, bool>> was;
  for (const auto& o : hidden) {
    was.emplace_back(o, o->visible);
    o->visible = false;
  }
  engine::render::Renderer* r = engine::render::screenRenderer();
  if (r) r->setBackground(behind);
  Shot s = drawStage(rt);
  if (r) r->setBackground({0, 0, 0, 1});
  for (auto& [o, v] : was) o->visible = v;
  return s;
}

std::string quoted(const engine::Text& t) { return "text '" + t.text() + "'"; }

std::string ratio(double r) {
  char s[32];
  std::snprintf(s, sizeof s, "%.1f:1", r);
  return s;
}

// The question bar a text is written in, if it is.
const classQuestion::QuestionBar* barOf(const engine::DisplayObject& t) {
  for (const engine::DisplayObject* o = t.parent(); o; o = o->parent())
    if (auto* bar = dynamic_cast<const classQuestion::QuestionBar*>(o)) return bar;
  return nullptr;
}

// The plate a text is written on: the last thing drawn before it under the middle of its letters, in its own
// group (or the group around a group of texts alone, an outlined text); none when that is a backdrop over
// nearly all the screen. Its box is the part of it that is drawn (its picture's see-through margins left out).
struct Frame {
  engine::Bounds box;
  std::string name;
};
constexpr double kBackdrop = 0.9;

bool onlyTexts(const engine::DisplayObject& o) {
  if (!o.isGroup()) return o.kind() == engine::Kind::text;
  for (const auto& c : static_cast<const engine::Group&>(o).children())
    if (!onlyTexts(*c)) return false;
  return true;
}

std::optional<Frame> frameOf(const engine::Text& text, const std::vector<Object>& leaves, size_t firstOfText,
                             const engine::Bounds& ink) {
  if (const auto* bar = barOf(text)) return Frame{bar->innerFrame(), "the question bar's inner panel"};
  const engine::DisplayObject* group = text.parent();
  while (group && group->parent() && onlyTexts(*group)) group = group->parent();
  if (!group || !group->parent()) return std::nullopt;
  const int cx = static_cast<int>(std::floor(ink.centre().x)), cy = static_cast<int>(std::floor(ink.centre().y));
  for (size_t i = firstOfText; i-- > 0;) {
    const auto& o = leaves[i];
    if (o->kind() == engine::Kind::text || !within(o.get(), group) || !o->effectivelyVisible()) continue;
    if (Coverage(*o, {cx, cy, cx + 1, cy + 1}, false).at(cx, cy) < 0.5) continue;
    const engine::Bounds drawn = Coverage(*o, pixelsOf(o->screenBounds(), 1), false).inked(0.5);
    if (drawn.isEmpty() || drawn.width() * drawn.height() >= kBackdrop * kWidth * kHeight) return std::nullopt;
    return Frame{drawn, lessonSight::describe(o.get())};
  }
  return std::nullopt;
}

bool inside(const engine::Bounds& b, const engine::Bounds& outer, double slack) {
  return b.xMin >= outer.xMin - slack && b.yMin >= outer.yMin - slack && b.xMax <= outer.xMax + slack &&
         b.yMax <= outer.yMax + slack;
}

// The height of a text's letters on the screen, in screen pixels.
double screenPixels(const engine::Runtime& rt, const engine::Text& t) {
  const engine::Affine m = t.stageTransform();
  return t.fontSize() * std::hypot(m.c, m.d) * rt.pixelHeight() / kHeight;
}

bool bold(const engine::Text& t) { return engine::fontFileFor(t.font()).find("Bold") != std::string::npos; }

// A text and the copies of it drawn just before it in the same place (an outline): the last one is the
// text the child reads, the others are its outline.
struct TextUnit {
  Object top;
  size_t first = 0, last = 0;  // places in the drawing order
};

std::vector<TextUnit> textsOf(const std::vector<Object>& leaves) {
  std::vector<TextUnit> units;
  for (size_t i = 0; i < leaves.size(); ++i) {
    if (leaves[i]->kind() != engine::Kind::text) continue;
    const auto& t = static_cast<const engine::Text&>(*leaves[i]);
    if (t.text().empty()) continue;
    if (!units.empty()) {
      const auto& prev = static_cast<const engine::Text&>(*units.back().top);
      const engine::Point a = prev.screenBounds().centre(), b = t.screenBounds().centre();
      if (prev.text() == t.text() && prev.font() == t.font() && prev.fontSize() == t.fontSize() &&
          std::abs(a.x - b.x) <= 4 && std::abs(a.y - b.y) <= 4) {
        units.back().top = leaves[i];
        units.back().last = i;
        continue;
      }
    }
    units.push_back({leaves[i], i, i});
  }
  return units;
}

// The hearts of a burst fly past and fade: they hide nothing for long.
bool passing(const engine::DisplayObject& o) {
  return o.kind() == engine::Kind::picture &&
         static_cast<const engine::Picture&>(o).path().starts_with("images/effect/");
}

// The share of a text's letters a later drawing may hide, and how much of a pixel it must cover to hide it.
constexpr double kHiddenLetters = 0.01, kHides = 0.5;
// A dimming layer over most of the screen (an open dialog's) sends what is under it out of view.
constexpr double kDims = 0.3, kDimmingLayer = 0.5;
// Pixels of a text's letters (as much covered as its most covered ones, nearly) give its colour; pixels the
// letters leave unchanged within this many pixels of them give what lies around it. Its contrast is that
// against the most alike tenth of them.
constexpr double kLetterCore = 0.75;
constexpr int kRing = 1;
constexpr double kRingShare = 0.1;
// A pixel the text changes by less than this (its letters' faintest fringe) is left as it was.
constexpr double kUnchanged = 16;

}  // namespace

std::vector<std::string> checkTexts(engine::Runtime& rt, const Shot& shot) {
  std::vector<std::string> problems;
  if (shot.px.empty()) return {"the stage could not be drawn"};
  const std::vector<Object> leaves = drawnLeaves(rt);
  for (const TextUnit& unit : textsOf(leaves)) {
    const auto& text = static_cast<const engine::Text&>(*unit.top);
    if (!text.effectivelyVisible() || text.effectiveAlpha() <= 0) continue;
    const Coverage letters(text, pixelsOf(text.screenBounds(), kRing + 2), false);
    const engine::Bounds ink = letters.inked(0.3f);
    // Wholly off the screen, it is not being shown (the lesson menu's panel stands above the screen).
    if (ink.isEmpty() || !meets(ink, kScreen)) continue;
    const std::string who = quoted(text) + " at " + lessonSight::box(ink);

    // The letters' pixels on the screen, and what later drawings hide of them.
    const PixelBox box = clipped(letters.box(), kScreen);
    std::vector<std::pair<int, int>> letterPixels;
    for (int y = box.y0; y < box.y1; ++y)
      for (int x = box.x0; x < box.x1; ++x)
        if (letters.at(x, y) >= 0.5f) letterPixels.emplace_back(x, y);
    if (letterPixels.empty()) continue;
    std::vector<bool> hidden(letterPixels.size());
    const engine::DisplayObject* worst = nullptr;
    size_t worstCount = 0;
    bool dimmed = false;
    for (size_t j = unit.last + 1; j < leaves.size() && !dimmed; ++j) {
      const auto& o = leaves[j];
      if (!meets(o->screenBounds(), box) || passing(*o)) continue;
      const Coverage over(*o, box, true);
      size_t hides = 0, dims = 0;
      for (size_t k = 0; k < letterPixels.size(); ++k) {
        const float c = over.at(letterPixels[k].first, letterPixels[k].second);
        dims += c >= kDims;
        if (c >= kHides) {
          hides += 1;
          hidden[k] = true;
        }
      }
      const engine::Bounds b = o->screenBounds();
      dimmed = dims >= 0.9 * letterPixels.size() && b.width() * b.height() >= kDimmingLayer * kWidth * kHeight;
      if (hides > worstCount) {
        worstCount = hides;
        worst = o.get();
      }
    }
    if (dimmed) continue;

    if (!inside(ink, {0, 0, kWidth, kHeight}, 0)) problems.push_back(who + " is cut by the screen's edge");
    if (auto frame = frameOf(text, leaves, unit.first, ink); frame && !inside(ink, frame->box, 1))
      problems.push_back(who + " runs out of its frame, " + frame->name + " at " + lessonSight::box(frame->box));
    const size_t hiddenCount = static_cast<size_t>(std::count(hidden.begin(), hidden.end(), true));
    if (worst && hiddenCount > std::max<size_t>(1, static_cast<size_t>(kHiddenLetters * letterPixels.size())))
      problems.push_back(who + " lies under " + lessonSight::describe(worst) + " (" + std::to_string(hiddenCount) +
                         " of its " + std::to_string(letterPixels.size()) + " letter pixels)");

    // Its colour, from the middle of its letters as the screen shows them.
    float most = 0;
    for (const auto& [x, y] : letterPixels) most = std::max(most, letters.at(x, y));
    std::vector<double> own;
    for (size_t k = 0; k < letterPixels.size(); ++k)
      if (!hidden[k] && letters.at(letterPixels[k].first, letterPixels[k].second) >= kLetterCore * most)
        own.push_back(luminance(shot.at(letterPixels[k].first, letterPixels[k].second)));
    if (own.size() < 4) continue;
    std::nth_element(own.begin(), own.begin() + static_cast<long>(own.size() / 2), own.end());
    const double textLuminance = own[own.size() / 2];

    // What lies around the letters: the pixels next to those the text changes, which it leaves as they were.
    const Shot without = drawWithout(rt, {unit.top});
    if (without.px.empty()) continue;
    const PixelBox near = clipped({box.x0 - kRing, box.y0 - kRing, box.x1 + kRing, box.y1 + kRing}, kScreen);
    auto changed = [&](int x, int y) { return distance(shot.at(x, y), without.at(x, y)) >= kUnchanged; };
    std::vector<uint8_t> byText(static_cast<size_t>(near.width() * near.height()));
    bool anyChanged = false;
    for (int y = near.y0; y < near.y1; ++y)
      for (int x = near.x0; x < near.x1; ++x)
        anyChanged |= (byText[static_cast<size_t>((y - near.y0) * near.width() + (x - near.x0))] = changed(x, y));
    const double need = screenPixels(rt, text) >= kLargeText || (bold(text) && screenPixels(rt, text) >= kLargeBoldText)
                            ? kLargeTextContrast
                            : kTextContrast;
    char size[48];
    std::snprintf(size, sizeof size, " at %.0f screen pixels", screenPixels(rt, text));
    if (!anyChanged) {
      problems.push_back(who + " cannot be seen: its letters change no pixel (needs " + ratio(need) + size + ")");
      continue;
    }
    std::vector<double> around;
    for (int y = near.y0; y < near.y1; ++y)
      for (int x = near.x0; x < near.x1; ++x) {
        if (byText[static_cast<size_t>((y - near.y0) * near.width() + (x - near.x0))]) continue;
        bool beside = false;
        for (int dy = -kRing; dy <= kRing && !beside; ++dy)
          for (int dx = -kRing; dx <= kRing && !beside; ++dx) {
            const int nx = x + dx, ny = y + dy;
            beside = nx >= near.x0 && ny >= near.y0 && nx < near.x1 && ny < near.y1 &&
                     byText[static_cast<size_t>((ny - near.y0) * near.width() + (nx - near.x0))];
          }
        if (beside) around.push_back(contrast(textLuminance, luminance(shot.at(x, y))));
      }
    if (around.empty()) continue;
    const auto k = static_cast<long>(kRingShare * static_cast<double>(around.size()));
    std::nth_element(around.begin(), around.begin() + k, around.end());
    const double seen = around[static_cast<size_t>(k)];
    if (seen < need)
      problems.push_back(who + " stands out from what lies around it by " + ratio(seen) + " (needs " + ratio(need) +
                         size + ")");
  }
  return problems;
}

namespace {
// A pixel inside a judged thing differs from itself over another backdrop by more than this when something
// behind shows through it; no more than this share of its pixels may.
constexpr double kShowsThrough = 24, kSeenThrough = 0.02;
// The backdrop the thing is drawn over instead.
constexpr engine::Color kElsewhere{1, 0, 1, 1};
}  // namespace

std::vector<std::string> checkJudged(engine::Runtime& rt, const Shot& shot,
                                     const std::vector<std::shared_ptr<engine::DisplayObject>>& things) {
  std::vector<std::string> problems;
  if (things.empty()) return problems;
  if (shot.px.empty()) return {"the stage could not be drawn"};
  const std::vector<Object> leaves = drawnLeaves(rt);
  for (const auto& thing : things) {
    if (!thing || !thing->effectivelyVisible() || thing->effectiveAlpha() <= 0) continue;
    size_t first = leaves.size();
    for (size_t i = 0; i < leaves.size() && first == leaves.size(); ++i)
      if (within(leaves[i].get(), thing.get())) first = i;
    if (first == leaves.size()) continue;
    // Inside its outline: pixels it covers wholly, as do their four neighbours.
    const Coverage shape(*thing, clipped(pixelsOf(thing->screenBounds(), 1), kScreen), false);
    std::vector<std::pair<int, int>> inner;
    const PixelBox& b = shape.box();
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x)
        if (shape.at(x, y) >= 0.99f && shape.at(x - 1, y) >= 0.99f && shape.at(x + 1, y) >= 0.99f &&
            shape.at(x, y - 1) >= 0.99f && shape.at(x, y + 1) >= 0.99f)
          inner.emplace_back(x, y);
    if (inner.size() < 16) continue;
    // Everything drawn before it taken away. A backing that draws the thing's silhouette from a group of its
    // own, not from a leaf, stays: it is part of the thing.
    const Shot alone = drawWithout(rt, {leaves.begin(), leaves.begin() + static_cast<long>(first)}, kElsewhere);
    if (alone.px.empty()) continue;
    size_t through = 0;
    for (const auto& [x, y] : inner) through += distance(shot.at(x, y), alone.at(x, y)) > kShowsThrough;
    const double share = static_cast<double>(through) / static_cast<double>(inner.size());
    if (share > kSeenThrough) {
      char s[64];
      std::snprintf(s, sizeof s, " through %.0f%% of its inside", share * 100);
      problems.push_back("judged " + lessonSight::describe(thing.get()) + " at " +
                         lessonSight::box(thing->screenBounds()) + " shows what lies behind it" + s);
    }
  }
  return problems;
}

std::vector<std::string> checkPixels(engine::Runtime& rt, const LessonFrame& lesson) {
  const Shot shot = drawStage(rt);
  std::vector<std::string> problems = checkTexts(rt, shot);
  auto judged = checkJudged(rt, shot, lesson.sight().judged);
  problems.insert(problems.end(), judged.begin(), judged.end());
  return problems;
}

std::vector<std::string> checkScreenTexts(engine::Runtime& rt) { return checkTexts(rt, drawStage(rt)); }

}  // namespace lessonPixels
