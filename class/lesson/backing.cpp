#include "class/lesson/backing.hpp"

#include <algorithm>

#include "engine/canvas.hpp"

namespace lessonKit {
namespace {

// The backing's alpha for a thing drawn at alpha a.
double backedAlpha(double a) { return std::min(1.0, a / kWhollyBacked); }

engine::Color shaded(engine::Color c) { return {c.r * kBackingShade, c.g * kBackingShade, c.b * kBackingShade, 1}; }

// Passes the thing's drawing on shaded, opaque where the thing stands at kWhollyBacked or more.
class ShadedCanvas final : public engine::Canvas {
 public:
  ShadedCanvas(engine::Canvas& to, double alpha) : to_(to), alpha_(alpha) {}
  void drawImage(const std::shared_ptr<const engine::Image>& img, const engine::Bounds& src, const engine::Quad& dst,
                 engine::Color tint, double alpha) override {
    to_.drawImage(img, src, dst, shaded(tint), alpha_ * backedAlpha(tint.a * alpha));
  }
  void fillTriangles(std::span<const engine::Point> points, engine::Color color, double alpha) override {
    to_.fillTriangles(points, shaded(color), alpha_ * backedAlpha(color.a * alpha));
  }
  void beginMask() override { to_.beginMask(); }
  void endMask(const engine::MaskImage& mask, const engine::Affine& maskToStage) override {
    to_.endMask(mask, maskToStage);
  }

 private:
  engine::Canvas& to_;
  double alpha_;
};

}  // namespace

void Backing::draw(engine::Canvas& canvas, const engine::Affine& parentToStage, double parentAlpha) const {
  auto thing = thing_.lock();
  if (!visible || removed() || !thing || thing->removed() || !thing->parent()) return;
  const double a = parentAlpha * alpha();
  if (a <= 0) return;
  // The thing stands beside the backing in one parent, unless it has been moved to another since.
  const engine::Affine toStage = thing->parent() == parent() ? parentToStage : thing->parent()->stageTransform();
  ShadedCanvas copy(canvas, a);
  thing->draw(copy, toStage, 1);
}

engine::Bounds Backing::localBox() const {
  auto thing = thing_.lock();
  if (!thing || thing->removed()) return {0, 0, 0, 0};
  // In the backing's units, which are its parent's: the backing stands at the origin, unscaled.
  if (thing->parent() == parent()) return thing->localTransform().map(thing->localBox());
  return stageTransform().inverse().map(thing->screenBounds());
}

engine::Bounds Backing::screenBounds() const {
  auto thing = thing_.lock();
  return thing && !thing->removed() ? thing->screenBounds() : engine::Group::screenBounds();
}

std::shared_ptr<Backing> backThing(const std::shared_ptr<engine::DisplayObject>& thing) {
  if (!thing || !thing->parent()) return nullptr;
  engine::Group& parent = *thing->parent();
  auto backing = std::make_shared<Backing>(thing);
  backing->name = "backing";
  parent.insert(static_cast<size_t>(std::max(0, parent.indexOf(thing.get()))), backing);
  return backing;
}

}  // namespace lessonKit
