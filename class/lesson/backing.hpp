// A backing: an opaque, darker copy of a thing, drawn just under it, so that nothing behind the thing (the
// street, a passer-by, a board) shows through it while it stands dimmed, and it looks dimmed in its own colours:
// a red shirt waiting to be tapped reads a deeper red, not a salmon pink. The backing follows its thing wherever
// and however it is drawn: its place, size and turn, its visibility, and its alpha: wholly opaque from
// kWhollyBacked of the thing's alpha up, fading with the thing below that, so that a thing fading in or out
// takes its backing with it.
#pragma once

#include <memory>

#include "engine/display.hpp"
#include "engine/geometry.hpp"

namespace lessonKit {

// The backing's colours are the thing's own times this.
inline constexpr double kBackingShade = 0.55;
inline constexpr double kWhollyBacked = 0.5;

// A group with no children that draws its thing again, shaded; it takes no touches.
class Backing : public engine::Group {
 public:
  explicit Backing(const std::shared_ptr<engine::DisplayObject>& thing) : thing_(thing) {}
  std::shared_ptr<engine::DisplayObject> thing() const { return thing_.lock(); }
  void draw(engine::Canvas& canvas, const engine::Affine& parentToStage, double parentAlpha) const override;
  // The thing's box, so that the backing adds nothing to its parent's (the origin, once the thing is gone).
  engine::Bounds localBox() const override;
  engine::Bounds screenBounds() const override;

 private:
  std::weak_ptr<engine::DisplayObject> thing_;
};

// Puts a backing under the thing, in the thing's parent just below it (nothing when it has no parent).
std::shared_ptr<Backing> backThing(const std::shared_ptr<engine::DisplayObject>& thing);

}  // namespace lessonKit
