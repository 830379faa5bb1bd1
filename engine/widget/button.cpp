/*
 * Builds a push button from one or two pictures and a text label, and turns touches into pressed
 * looks and callbacks. onTouch keeps the id of the touch that began on the button and acts on
 * later phases only for that id. showPressed is the one place that switches the pictures and the
 * label colour, for touches and setEnabled alike.
 */
#include "engine/widget/button.hpp"

#include "engine/picture.hpp"
#include "engine/render/fonts.hpp"
#include "engine/runtime.hpp"
#include "engine/text.hpp"

namespace engine {
namespace {

std::shared_ptr<Picture> picture(const ButtonOptions& o, const std::string& file) {
  // A size counts only when both sides are given; a lone width or height is ignored.
  if (o.width && o.height) return std::make_shared<Picture>(file, *o.width, *o.height, o.baseDir);
  return std::make_shared<Picture>(file, o.baseDir);
}

}  // namespace

Button::Button(ButtonOptions options) : options_(std::move(options)) {
  name = options_.id;
  default_ = add(picture(options_, options_.defaultFile));
  over_ = options_.overFile.empty() ? nullptr : add(picture(options_, options_.overFile));
  std::string font = options_.font.empty() ? kSystemFont : options_.font;
  label_ = add(std::make_shared<Text>(options_.label, font, options_.fontSize));
  showPressed(false);
  // The group hears the touches of its pictures and label; `this` lives as long as the listener.
  setTouchListener([this](const TouchEvent& e) { return onTouch(e); });
}

void Button::showPressed(bool pressed) {
  pressed_ = pressed;
  if (over_) {
    default_->visible = !pressed;
    over_->visible = pressed;
  }
  label_->setFillColor(pressed ? options_.labelOverColor : options_.labelColor);
}

void Button::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled && heldTouch_ >= 0) {
    // The rest of a held touch goes nowhere: an "ended" must not reach what lies below as a tap.
    if (Runtime::exists()) Runtime::current().dropTouch(heldTouch_);
    heldTouch_ = -1;
  }
  if (!enabled) showPressed(false);
}

void Button::setLabel(const std::string& text) { label_->setText(text); }
std::string Button::label() const { return label_->text(); }

bool Button::onTouch(const TouchEvent& e) {
  if (!enabled_) return false;
  // Callbacks get the button as target, whichever child was touched, and this reference keeps it
  // alive if one of them removes it. shared_from_this needs a shared_ptr owner, which newButton
  // provides.
  auto self = std::static_pointer_cast<Button>(shared_from_this());
  TouchEvent ev = e;
  ev.target = self;
  switch (e.phase) {
    case Phase::began:
      heldTouch_ = e.id;
      runtime().takeFocus(self, e.id);
      showPressed(true);
      if (options_.onPress) options_.onPress(ev);
      break;
    case Phase::moved:
      // Another finger's moves are consumed without a change of look or a callback, onEvent
      // included.
      if (e.id != heldTouch_) return true;
      showPressed(screenBounds().contains({e.x, e.y}));
      break;
    case Phase::ended:
    case Phase::cancelled: {
      if (e.id != heldTouch_) return true;
      // Cleared before the callbacks, so an onRelease that disables the button finds no held touch
      // to drop.
      heldTouch_ = -1;
      showPressed(false);
      bool inside = e.phase == Phase::ended && screenBounds().contains({e.x, e.y});
      if (inside && options_.onRelease) options_.onRelease(ev);
      break;
    }
  }
  if (options_.onEvent) options_.onEvent(ev);
  return true;
}

std::shared_ptr<Button> newButton(Group* parent, double x, double y, ButtonOptions options) {
  auto b = std::make_shared<Button>(std::move(options));
  b->x = x;
  b->y = y;
  if (parent) parent->add(b);
  return b;
}

}  // namespace engine
