// The Trace's parts, its brush dots, the demonstration and removal. The finger is in trace_finger.cpp.
#include "plugin/plimbTraceLetter/trace.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "engine/mask.hpp"
#include "source/palette.hpp"

namespace plimbTraceLetter {
namespace {

constexpr double kHitRadius = 20;
constexpr double kArrowScale = 0.5;
constexpr double kDotStartScale = 0.001;
constexpr double kDotScale = 1.1;
constexpr double kDotGrowth = 100;  // ms

// The start arrows take one of these material colours each, never twice in one Trace.
constexpr std::array<std::string_view, 10> kStartColours = {"red",  "pink",   "purple", "indigo", "blue",
                                                            "yellow", "cyan", "green",  "teal",   "orange"};

}  // namespace

Trace::Trace(std::string key, const Figure& figure, const TraceOptions& options)
    : key_(std::move(key)),
      figure_(figure),
      timeTrace_(options.timeTrace.value_or(200)),
      outlineColor_(options.outlineColor.value_or(engine::Color{1, 1, 1, 1})),
      brushColor_(outlineColor_) {
  name = "trace" + key_;
}

engine::Owner Trace::owner() { return weak_from_this(); }

void Trace::build() {
  stroke_ = std::make_shared<engine::Picture>(strokePicture(key_));
  stroke_->name = "stroke";
  stroke_->anchorX = stroke_->anchorY = 0;
  stroke_->setFillColor(outlineColor_);

  gTrace_ = engine::newGroup(this);
  gTrace_->name = "gTrace";
  gTrace_->setMask(engine::newMask(maskPicture(key_)));
  // The mask lies on the outline picture's centre.
  gTrace_->maskX = stroke_->width() / 2;
  gTrace_->maskY = stroke_->height() / 2;

  gPoint_ = engine::newGroup(gTrace_.get());
  gPoint_->name = "gPoint";
  gPointMau_ = engine::newGroup(gTrace_.get());
  gPointMau_->name = "gPointMau";
  gPointView_ = engine::newGroup(gTrace_.get());
  gPointView_->name = "gPointView";

  for (const TracePoint& p : figure_) {
    auto hit = engine::newCircle(gPointMau_.get(), p.x, p.y, kHitRadius);
    hit->name = "hit";
    hit->setAlpha(0);
    arrPoint_.push_back(hit);
  }

  std::vector<std::string_view> colours(kStartColours.begin(), kStartColours.end());
  engine::rng().shuffle(colours);
  auto list = strokes(figure_);
  for (size_t s = 0; s < list.size(); ++s) {
    size_t first = list[s].first;
    auto a = engine::newImage(gPointView_.get(), startArrowPicture());
    a->name = "startArrow";
    a->setPosition(figure_[first].x, figure_[first].y);
    a->setScale(kArrowScale);
    a->rotation = directionAt(figure_, first);
    a->setFillColor(palette::byName(palette::material(), colours[s % colours.size()]));
    arrPointView_.push_back(a);
  }

  arrow_ = engine::newImage(gPointView_.get(), arrowPicture());
  arrow_->name = "arrow";
  arrow_->setScale(kArrowScale);
  placeArrow(0);

  add(stroke_);
}

std::shared_ptr<engine::Picture> Trace::layDot(engine::Group& layer, engine::Point at, double wait) {
  auto dot = engine::newImage(&layer, brushPicture());
  dot->name = "dot";
  dot->setPosition(at.x, at.y);
  dot->setScale(kDotStartScale);
  dot->setFillColor(brushColor_);
  engine::TweenOptions grow;
  grow.time = kDotGrowth;
  grow.delay = wait;
  grow.easing = engine::Ease::outExpo;
  grow.owner = owner();
  engine::tween(dot, {.xScale = kDotScale, .yScale = kDotScale}, grow);
  return dot;
}

std::vector<std::shared_ptr<engine::Picture>> Trace::fillSegment(engine::Group& layer, size_t i, double t) {
  auto path = dotPath(figure_[i - 1].point(), figure_[i].point());
  std::vector<std::shared_ptr<engine::Picture>> dots;
  double n = double(path.size());
  // Dot k (from 1) starts growing after k x t / n, so the one on the end point starts after t.
  for (size_t k = 0; k < path.size(); ++k) dots.push_back(layDot(layer, path[k], double(k + 1) * t / n));
  return dots;
}

void Trace::placeArrow(size_t i) {
  arrow_->setPosition(figure_[i].x, figure_[i].y);
  arrow_->rotation = directionAt(figure_, i);
}

void Trace::showArrowOn(size_t i) {
  placeArrow(i);
  arrow_->visible = true;
  arrow_->setAlpha(1);
}

void Trace::viewTrace(std::function<void()> onDone) {
  if (removed()) return;
  demonstrate(0, false, std::move(onDone));
}

void Trace::autoTrace(std::function<void()> onDone) {
  if (removed()) return;
  // The demonstration takes over from a finger: that touch is dropped and a late completion never comes.
  disarm();
  showArrowOn(0);
  demonstrate(0, true, std::move(onDone));
}

void Trace::demonstrate(size_t i, bool hideGuides, std::function<void()> onDone) {
  // Stroke starts follow each other at once; every other point is one glide of timeTrace ms.
  while (i < figure_.size() && (i == 0 || figure_[i].mark == Mark::start)) {
    placeArrow(i);
    layDot(*gPoint_, figure_[i].point(), 0);
    ++i;
  }
  if (i >= figure_.size()) return;  // a figure always ends on a plain point
  arrow_->setPosition(figure_[i - 1].x, figure_[i - 1].y);
  arrow_->rotation = direction(figure_[i - 1].point(), figure_[i].point());
  fillSegment(*gPoint_, i, timeTrace_);
  std::weak_ptr<Trace> self = std::static_pointer_cast<Trace>(shared_from_this());
  engine::TweenOptions glide;
  glide.time = timeTrace_;
  glide.owner = owner();
  glide.onComplete = [self, i, hideGuides, onDone = std::move(onDone)]() mutable {
    auto t = self.lock();
    if (!t || t->removed()) return;
    if (i + 1 < t->figure_.size()) {
      t->demonstrate(i + 1, hideGuides, std::move(onDone));
      return;
    }
    t->arrow_->setAlpha(0);
    if (hideGuides) t->gPointView_->visible = false;
    if (onDone) onDone();
  };
  engine::tween(arrow_, {.x = double(figure_[i].x), .y = double(figure_[i].y)}, std::move(glide));
}

void Trace::removeObject() {
  if (removed()) return;
  disarm();
  func_ = nullptr;
  // Removing the group ends every timer and transition the Trace owns, and its children's with it.
  remove();
}

std::shared_ptr<Trace> newTrace(std::string_view key, const TraceOptions& options, engine::Group* parent) {
  const Figure* figure = defaults::pointTrace(key);
  if (!figure) return nullptr;
  auto trace = std::make_shared<Trace>(std::string(key), *figure, options);
  trace->build();
  (parent ? *parent : engine::stage()).add(trace);
  return trace;
}

}  // namespace plimbTraceLetter
