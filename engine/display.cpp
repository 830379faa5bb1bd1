/*
 * Keeps the tree of display objects and works out where and how each is drawn. A group owns its
 * children through shared pointers while a child points back with a plain pointer, and insertAt
 * and detach keep the two in step. Drawing carries the transform and the alpha product downwards,
 * so a hidden or fully faded object cuts off its whole subtree; questions about one object walk up
 * the parent pointers instead. Removal detaches the object first and then marks it and everything
 * below it, after which it is neither drawn nor accepted by a group.
 */
#include "engine/display.hpp"

#include <algorithm>
#include <atomic>

#include "engine/canvas.hpp"
#include "engine/mask.hpp"
#include "engine/runtime.hpp"

namespace engine {
namespace {
std::atomic<int64_t> g_live{0};
// Raised before it is read, so the first object gets serial 1 and 0 is never given out at the
// start.
std::atomic<uint64_t> g_serial{0};
}  // namespace

const char* kindName(Kind k) {
  switch (k) {
    case Kind::group: return "group";
    case Kind::picture: return "picture";
    case Kind::sprite: return "sprite";
    case Kind::text: return "text";
    case Kind::rect: return "rect";
    case Kind::circle: return "circle";
    case Kind::polygon: return "polygon";
    case Kind::line: return "line";
  }
  return "?";
}

const char* phaseName(Phase p) {
  switch (p) {
    case Phase::began: return "began";
    case Phase::moved: return "moved";
    case Phase::ended: return "ended";
    case Phase::cancelled: return "cancelled";
  }
  return "?";
}

DisplayObject::DisplayObject() : serial_(++g_serial) { ++g_live; }
DisplayObject::~DisplayObject() { --g_live; }
int64_t DisplayObject::liveCount() { return g_live.load(); }

void DisplayObject::setAlpha(double a) { alpha_ = std::clamp(a, 0.0, 1.0); }
void DisplayObject::setSize(double, double) {}

void DisplayObject::tieItem(uint64_t itemId) {
  if (removed_) return;
  // Keep the list short: forget items that already ended.
  if (tied_.size() >= 32 && Runtime::exists()) {
    // Items still alive are kept, so the list may grow past 32, and the sweep then runs again at
    // each new tie.
    auto& rt = Runtime::current();
    std::erase_if(tied_, [&](uint64_t id) { return !rt.itemAlive(id); });
  }
  tied_.push_back(itemId);
}

void DisplayObject::remove() {
  if (removed_) return;
  // Keep ourselves alive while the parent lets go of us.
  std::shared_ptr<DisplayObject> self = weak_from_this().lock();
  // The parent's shared pointer may be the last one, so without self this object could be
  // destroyed here, before markRemoved runs.
  if (parent_) parent_->detach(this);
  markRemoved();
}

void DisplayObject::markRemoved() {
  if (removed_) return;
  // The flag goes up before any other work, so a call to remove made from within the steps below
  // returns at once and onRemoved runs a single time. The children are marked too, but stay in
  // this group's list.
  removed_ = true;
  if (Runtime::exists()) {
    auto& rt = Runtime::current();
    for (uint64_t id : tied_) rt.endItemSilently(id);
    rt.forgetFocusOf(this);
  }
  tied_.clear();
  touchListener_ = nullptr;
  onRemoved();
  if (isGroup())
    for (auto& c : static_cast<Group*>(this)->children_) c->markRemoved();
}

void DisplayObject::toFront() {
  if (!parent_ || removed_) return;
  auto& v = parent_->children_;
  auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == this; });
  if (it == v.end()) return;
  // Shifts the objects above it down by one and keeps their order: moving a to the front turns a,
  // b, c into b, c, a.
  std::rotate(it, it + 1, v.end());
}

void DisplayObject::toBack() {
  if (!parent_ || removed_) return;
  auto& v = parent_->children_;
  auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == this; });
  if (it == v.end()) return;
  // The mirror of toFront: moving c to the back turns a, b, c into c, a, b.
  std::rotate(v.begin(), it, it + 1);
}

Affine DisplayObject::localTransform() const {
  // The rightmost step applies first: a point is scaled, then turned, then moved. In another order
  // the scale or the rotation would also act on x and y.
  return Affine::translate(x, y) * Affine::rotate(rotation) * Affine::scale(xScale, yScale);
}

Affine DisplayObject::stageTransform() const {
  Affine m = localTransform();
  // Each ancestor goes on the left, since its transform applies after those of the levels below
  // it. The virtual call brings in a group's pivot.
  for (const Group* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
  return m;
}

Bounds DisplayObject::localBox() const { return {0, 0, 0, 0}; }

Bounds DisplayObject::screenBounds() const { return stageTransform().map(localBox()); }

bool DisplayObject::effectivelyVisible() const {
  for (const DisplayObject* o = this; o; o = o->parent_)
    if (!o->visible) return false;
  return onStage();
}

double DisplayObject::effectiveAlpha() const {
  double a = 1;
  for (const DisplayObject* o = this; o; o = o->parent_) a *= o->alpha_;
  return a;
}

bool DisplayObject::onStage() const {
  if (removed_ || !Runtime::exists()) return false;
  const DisplayObject* top = this;
  while (top->parent_) top = top->parent_;
  return top == &Runtime::current().stage();
}

void DisplayObject::draw(Canvas& canvas, const Affine& parentToStage, double parentAlpha) const {
  if (!visible || removed_) return;
  double a = parentAlpha * alpha_;
  if (a <= 0) return;
  Affine world = parentToStage * localTransform();
  drawMasked(canvas, world, localBox().centre(), [&] { drawSelf(canvas, world, a); });
}

void DisplayObject::drawMasked(Canvas& canvas, const Affine& world, Point maskCentre,
                               const std::function<void()>& drawContent) const {
  if (!mask || !mask->loaded()) {
    drawContent();
    return;
  }
  // The mask's pixels, centred on its place and scaled and turned about it, in the object's own units.
  Affine maskToStage = world * Affine::translate(maskCentre.x + maskX, maskCentre.y + maskY) *
                       Affine::rotate(maskRotation) * Affine::scale(maskScaleX, maskScaleY) *
                       Affine::translate(-mask->width() / 2.0, -mask->height() / 2.0);
  canvas.beginMask();
  drawContent();
  canvas.endMask(*mask, maskToStage);
}

Bounds Leaf::localBox() const {
  double w = width(), h = height();
  // The anchor lands on local (0, 0): a width of 100 with anchorX 0.25 spans -25 to 75.
  return {-anchorX * w, -anchorY * h, (1 - anchorX) * w, (1 - anchorY) * h};
}

int Group::indexOf(const DisplayObject* o) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == o) return static_cast<int>(i);
  return -1;
}

void Group::insertAt(size_t index, std::shared_ptr<DisplayObject> child) {
  if (!child || child->removed_ || removed_ || child.get() == this) return;
  // A group may not be put inside its own subtree.
  for (const Group* p = this; p; p = p->parent_)
    if (p == child.get()) return;
  // Detaching comes before the index is clamped, because a child already in this group shortens
  // the list. With three children, adding one of them again at index 3 leaves two, so the index
  // becomes 2 and the child ends on top.
  if (child->parent_) child->parent_->detach(child.get());
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
  child->parent_ = this;
}

void Group::detach(DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& p) { return p.get() == child; });
  if (it == children_.end()) return;
  // Cleared before the erase, which may destroy the child if the list held its last pointer.
  child->parent_ = nullptr;
  children_.erase(it);
}

void Group::centreOnContent() {
  // The box is in the children's units and does not depend on the pivot, so calling this again
  // with the same content gives the same pivot.
  Bounds b = localBox();
  pivotX = (b.xMin + b.xMax) / 2;
  pivotY = (b.yMin + b.yMax) / 2;
}

Affine Group::localTransform() const {
  // Moves the pivot to the origin before scaling and turning: with a pivot of (50, 20), the
  // content point (50, 20) lands exactly on x, y.
  return DisplayObject::localTransform() * Affine::translate(-pivotX, -pivotY);
}

Bounds Group::localBox() const {
  if (children_.empty()) return {0, 0, 0, 0};
  Bounds b = Bounds::empty();
  // Hidden children count as well, as visible is not tested.
  for (auto& c : children_) b = b.united(c->localTransform().map(c->localBox()));
  return b;
}

Bounds Group::screenBounds() const {
  if (children_.empty()) {
    Point p = toStage({0, 0});
    return {p.x, p.y, p.x, p.y};
  }
  // Joins the children's own stage boxes instead of mapping the group's local box, which under a
  // rotation would give a looser box around a box.
  Bounds b = Bounds::empty();
  for (auto& c : children_) b = b.united(c->screenBounds());
  return b;
}

void Group::draw(Canvas& canvas, const Affine& parentToStage, double parentAlpha) const {
  if (!visible || removed()) return;
  double a = parentAlpha * alpha();
  if (a <= 0) return;
  Affine world = parentToStage * localTransform();
  // A group's mask sits on its origin, the (0, 0) of its children's units.
  drawMasked(canvas, world, {0, 0}, [&] { drawChildren(canvas, world, a); });
}

void Group::drawChildren(Canvas& canvas, const Affine& world, double a) const {
  for (auto& c : children_) c->draw(canvas, world, a);
}

std::shared_ptr<Group> newGroup(Group* parent) {
  auto g = std::make_shared<Group>();
  if (parent) parent->add(g);
  return g;
}

}  // namespace engine
