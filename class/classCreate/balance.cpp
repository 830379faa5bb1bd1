/*
 * Draws two weighing scales and places their moving parts by weight. For the two-pan balance, pose
 * turns a pair of weights into a beam angle and two pan points; building, setWeight and
 * actionWeight all take positions from it, so a jump and an animated move end in the same place.
 * The one-pan scale swaps a label picture and shifts its pointer.
 */
#include "class/classCreate/balance.hpp"

#include <array>
#include <cmath>
#include <string>

#include "class/classCreate/place.hpp"
#include "engine/runtime.hpp"

namespace classCreate {
namespace {

constexpr engine::Point kPivot{392, 92};
constexpr engine::Point kHookA{126, 135}, kHookB{656, 135};
// From a hook to its pan's point.
constexpr engine::Point kHangA{5, 131}, kHangB{3, 131};
// The beam turns 1.5 degrees per unit of weight difference, anticlockwise towards the heavier pan A.
constexpr double kDegreesPerUnit = -15.0 / 10.0;

// Turns p about c by d degrees, clockwise on the y-down screen.
engine::Point turned(engine::Point p, engine::Point c, double d) {
  const double r = d * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
  const double dx = p.x - c.x, dy = p.y - c.y;
  return {c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs};
}

}  // namespace

// The hooks turn with the beam, but the hang offsets are added unturned, so the pans stay straight
// below. For weights 10 and 0 the angle is -15, and pan A sinks from y 266 to about 333 while pan
// B rises to about 196. The angle is not clamped.
Balance::Pose Balance::pose(double a, double b) {
  Pose p;
  p.angle = kDegreesPerUnit * (a - b);
  const engine::Point hookA = turned(kHookA, kPivot, p.angle), hookB = turned(kHookB, kPivot, p.angle);
  p.panA = {hookA.x + kHangA.x, hookA.y + kHangA.y};
  p.panB = {hookB.x + kHangB.x, hookB.y + kHangB.y};
  return p;
}

Balance::Balance() {
  const std::string dir = "images/scene/balance2/";
  image = pictureAt(this, dir + "balance1.png", {395, 250});
  balance = pictureAt(this, dir + "balance2.png", kPivot);
  const Pose level = pose(0, 0);
  weightA = pictureAt(this, dir + "balance3a.png", level.panA);
  // Created between the pan's back and front pictures, so that items added later are drawn between
  // them.
  contentA = engine::newGroup(this);
  contentA->setPosition(level.panA.x, level.panA.y);
  weightA2 = pictureAt(this, dir + "balance3b.png", level.panA);
  weightB = pictureAt(this, dir + "balance3a.png", level.panB);
  contentB = engine::newGroup(this);
  contentB->setPosition(level.panB.x, level.panB.y);
  weightB2 = pictureAt(this, dir + "balance3b.png", level.panB);
  centreOnContent();
}

std::array<std::shared_ptr<engine::DisplayObject>, 3> Balance::panA() const { return {weightA, contentA, weightA2}; }
std::array<std::shared_ptr<engine::DisplayObject>, 3> Balance::panB() const { return {weightB, contentB, weightB2}; }

void Balance::setWeight(double a, double b) {
  const Pose p = pose(a, b);
  balance->rotation = p.angle;
  // A pan's three parts share one point and must move together, or the items would leave their
  // pan.
  for (const auto& part : panA()) part->setPosition(p.panA.x, p.panA.y);
  for (const auto& part : panB()) part->setPosition(p.panB.x, p.panB.y);
}

void Balance::actionWeight(double a, double b) {
  const Pose p = pose(a, b);
  engine::tween(balance, {.rotation = p.angle});
  for (const auto& part : panA()) engine::tween(part, {.x = p.panA.x, .y = p.panA.y});
  for (const auto& part : panB()) engine::tween(part, {.x = p.panB.x, .y = p.panB.y});
}

void Balance::setItemAB(const std::shared_ptr<engine::DisplayObject>& objA,
                        const std::shared_ptr<engine::DisplayObject>& objB) {
  auto hang = [](engine::Group& pan, const std::shared_ptr<engine::DisplayObject>& obj) {
    if (!obj) return;
    pan.add(obj);
    // Half the scaled height is taken off to rest a centred object's lower edge at 100: height 80
    // at scale 0.5 gives y 80. The absolute value keeps this right for a vertically flipped
    // object. A null object leaves its pan as it was.
    obj->setPosition(0, 100 - obj->height() * std::abs(obj->yScale) / 2);
  };
  hang(*contentA, objA);
  hang(*contentB, objB);
}

void Balance::removeObject() {
  image->remove();
  balance->remove();
  for (const auto& part : panA()) part->remove();
  for (const auto& part : panB()) part->remove();
  remove();
}

std::shared_ptr<Balance> createBalanceTwo() { return std::make_shared<Balance>(); }

namespace {
const std::string kOnePanDir = "images/scene/balance/";
constexpr double kPointerX = 250, kPointerY = 29, kPointerDropPer10 = 13;
constexpr double kLabelRight = 370, kLabelY = 130;
}  // namespace

OnePanScale::OnePanScale(std::optional<int> weight) {
  image = pictureAt(this, kOnePanDir + "balance1.png", {250, 100});
  balance = pictureAt(this, kOnePanDir + "balance2.png", {kPointerX, kPointerY});
  setWeight(weight);
  centreOnContent();
}

void OnePanScale::setWeight(std::optional<int> w) {
  // The constructor's first call finds no label yet.
  if (text) text->remove();
  text = engine::newImage(this, kOnePanDir + std::to_string(w.value_or(0)) + ".png");
  // Anchored at its right edge, so labels of different widths all end at the same x.
  text->anchorX = 1;
  text->setPosition(kLabelRight, kLabelY);
  // Computed from the rest position, not the current one, so calls do not add up: weight 20 gives
  // 29 + 26 = 55. The arithmetic is in doubles, so 25 gives 61.5. Without a weight the pointer
  // stays where it is.
  if (w) balance->y = kPointerY + kPointerDropPer10 * *w / 10;
}

void OnePanScale::removeObject() {
  for (auto* part : {image.get(), balance.get(), text.get()}) part->remove();
  remove();
}

std::shared_ptr<OnePanScale> createBalance(std::optional<int> weight) {
  return std::make_shared<OnePanScale>(weight);
}

}  // namespace classCreate
