// A backing: an opaque pale silhouette of a thing, drawn just under it, so that nothing behind the thing (the
// street, a passer-by, a board) shows through it while it stands dimmed and its colours stay its own. The
// backing follows its thing wherever and however it is drawn: its place, size and turn, its visibility, and
// its alpha: wholly opaque from kWhollyBacked of the thing's alpha up, fading with the thing below that, so
// that a thing fading in or out takes its backing with it.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/display.hpp"
#include "engine/geometry.hpp"

namespace engine {
class Image;
}

namespace lessonKit {

inline constexpr engine::Color kBackingColour = engine::Color::rgb255(250, 248, 242);
inline constexpr double kWhollyBacked = 0.5;

// A group with no children that draws the silhouette of its thing; it takes no touches.
class Backing : public engine::Group {
 public:
  explicit Backing(const std::shared_ptr<engine::DisplayObject>& thing) : thing_(thing) {}
  std::shared_ptr<engine::DisplayObject> thing() const { return thing_.lock(); }
  void draw(engine::Canvas& canvas, const engine::Affine& parentToStage, double parentAlpha) const override;
  // The thing's box, so that the backing adds nothing to its parent's (the origin, once the thing is gone).
  engine::Bounds localBox() const override;
  engine::Bounds screenBounds() const override;

  // The silhouette of one of the thing's pictures, kept while the backing lives.
  const std::shared_ptr<const engine::Image>& silhouette(const std::shared_ptr<const engine::Image>& picture) const;

 private:
  std::weak_ptr<engine::DisplayObject> thing_;
  mutable std::unordered_map<uint64_t, std::shared_ptr<const engine::Image>> silhouettes_;
};

// Puts a backing under the thing, in the thing's parent just below it (nothing when it has no parent).
std::shared_ptr<Backing> backThing(const std::shared_ptr<engine::DisplayObject>& thing);

}  // namespace lessonKit
