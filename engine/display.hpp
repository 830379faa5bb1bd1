// The display tree: every object on screen is a DisplayObject held by its parent Group.
//
// Index: DisplayObject (placement, bounds, touch, removal) · Group (children, centring) · Leaf (boxes by anchor)
//
// Objects are always made with std::make_shared and held by shared pointers. Timers, transitions and
// callbacks that name an object hold it weakly, so they end quietly once it is removed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/input.hpp"

namespace engine {

class Group;
class Canvas;
class MaskImage;

enum class Kind { group, picture, sprite, text, rect, circle, polygon, line };
const char* kindName(Kind k);

// Returns true to consume the touch; false lets it go on to what lies below.
using TouchListener = std::function<bool(const TouchEvent&)>;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;
  virtual ~DisplayObject();

  // Placement in the parent's units. Rotation is in degrees, clockwise on screen.
  double x = 0, y = 0;
  double xScale = 1, yScale = 1;
  double rotation = 0;
  // The reference point inside the object's own box, 0..1 (not used by groups).
  double anchorX = 0.5, anchorY = 0.5;
  bool visible = true;
  // For tests and logs.
  std::string name;

  double alpha() const { return alpha_; }
  // Clamped to 0..1.
  void setAlpha(double a);
  void setPosition(double px, double py) { x = px; y = py; }
  void setScale(double s) { xScale = yScale = s; }
  void setScale(double sx, double sy) { xScale = sx; yScale = sy; }

  virtual Kind kind() const = 0;
  bool isGroup() const { return kind() == Kind::group; }
  // The natural, unscaled size of the object's box.
  virtual double width() const = 0;
  virtual double height() const = 0;
  // Stretches a sizable object (a picture, a rectangle) to a new natural size; others ignore it.
  virtual void setSize(double w, double h);

  // Tint of pictures and sprites (white is untinted); fill of shapes and text.
  Color fill;
  virtual void setFillColor(Color c) { fill = c; }

  // A luminance mask clipping the object: white shows, black hides, outside the picture hidden.
  // Its centre is the object's centre (leaves) or origin (groups), moved by maskX and maskY.
  std::shared_ptr<MaskImage> mask;
  double maskX = 0, maskY = 0, maskScaleX = 1, maskScaleY = 1, maskRotation = 0;
  void setMask(std::shared_ptr<MaskImage> m) { mask = std::move(m); }

  Group* parent() const { return parent_; }
  // True once remove() ran on it or on an ancestor. Later calls are harmless no-ops.
  bool removed() const { return removed_; }
  // Takes the object out of its parent and ends everything tied to it (timers, transitions, listeners, focus).
  void remove();
  // Moves the object to the top, or the bottom, of its own parent.
  void toFront();
  void toBack();

  // Parent-from-local transform.
  virtual Affine localTransform() const;
  // Stage-from-local transform, through every ancestor.
  Affine stageTransform() const;
  // The object's own box in its local units.
  virtual Bounds localBox() const;
  // The axis-aligned box of the object on the stage, every transform included (hidden objects too).
  virtual Bounds screenBounds() const;
  Point toStage(Point local) const { return stageTransform().apply(local); }
  Point toLocal(Point stagePoint) const { return stageTransform().inverse().apply(stagePoint); }

  // Shown only when it and every ancestor are visible and it is on the stage.
  bool effectivelyVisible() const;
  // The product of the alphas down the tree.
  double effectiveAlpha() const;
  // True when the object lies under the runtime's stage.
  bool onStage() const;

  void setTouchListener(TouchListener l) { touchListener_ = std::move(l); }
  const TouchListener& touchListener() const { return touchListener_; }

  // Draws the object and its subtree; parentToStage maps the parent's units to the stage.
  virtual void draw(Canvas& canvas, const Affine& parentToStage, double parentAlpha) const;

  // A number unique for the run, in creation order.
  uint64_t serial() const { return serial_; }
  // Display objects alive right now.
  static int64_t liveCount();

  // Runtime items (timers, transitions, listeners) that end when this object is removed.
  void tieItem(uint64_t itemId);

 protected:
  // Called once when the object is removed; leaves let go of their textures here.
  virtual void onRemoved() {}
  // Leaves draw their own pixels here; world maps the local box to the stage.
  virtual void drawSelf(Canvas&, const Affine& /*world*/, double /*alpha*/) const {}
  // Runs drawContent clipped by the mask, if one is set, centred on maskCentre (local units) + maskX, maskY.
  void drawMasked(Canvas& canvas, const Affine& world, Point maskCentre, const std::function<void()>& drawContent) const;

 private:
  friend class Group;
  void markRemoved();

  Group* parent_ = nullptr;
  bool removed_ = false;
  double alpha_ = 1;
  uint64_t serial_;
  std::vector<uint64_t> tied_;
  TouchListener touchListener_;
};

// A leaf: a box of width x height placed by its anchor point.
class Leaf : public DisplayObject {
 public:
  Bounds localBox() const override;
};

class Group : public DisplayObject {
 public:
  Kind kind() const override { return Kind::group; }

  // Puts the child on top. A child with a parent is first taken out of it; a removed child is refused.
  template <class T>
  std::shared_ptr<T> add(std::shared_ptr<T> child) {
    insertAt(children_.size(), child);
    return child;
  }
  // Puts the child at index (0 is the back).
  template <class T>
  std::shared_ptr<T> insert(size_t index, std::shared_ptr<T> child) {
    insertAt(index, child);
    return child;
  }
  size_t numChildren() const { return children_.size(); }
  std::shared_ptr<DisplayObject> child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
  int indexOf(const DisplayObject* o) const;

  // From now on x, y place the centre of the current content box, and the group scales and turns
  // about it. The pivot stays put when the content changes later; call again to re-centre.
  void centreOnContent();
  double pivotX = 0, pivotY = 0;

  double width() const override { return localBox().width(); }
  double height() const override { return localBox().height(); }
  Affine localTransform() const override;
  // The union of the children's boxes, in the group's own units; an empty group is its origin.
  Bounds localBox() const override;
  Bounds screenBounds() const override;

  // Whether a touch at this stage point may reach the children (a scroll view clips to its frame).
  virtual bool admitsTouch(Point) const { return true; }
  void draw(Canvas& canvas, const Affine& parentToStage, double parentAlpha) const override;

 protected:
  void drawChildren(Canvas& canvas, const Affine& world, double alpha) const;

 private:
  friend class DisplayObject;
  void insertAt(size_t index, std::shared_ptr<DisplayObject> child);
  void detach(DisplayObject* child);

  std::vector<std::shared_ptr<DisplayObject>> children_;
};

// Makes a group, optionally inside a parent.
std::shared_ptr<Group> newGroup(Group* parent = nullptr);

}  // namespace engine
