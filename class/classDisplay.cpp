/*
 * Small touch controls and display pieces, built by factory functions. The switch, the stepping
 * picture and the radio entries share one pattern: pictures show the state, and an invisible
 * button laid over them takes the touch, changes the state and then calls the caller's handler.
 * Handlers hold their owner weakly, because the owner holds the button that holds the handler, and
 * a strong pointer would close a cycle. Pieces that need their own clean-up do it in removet,
 * which remove calls before taking the object itself out.
 */
#include "class/classDisplay.hpp"

#include "class/init.hpp"
#include "engine/mask.hpp"
#include "engine/system_lifetime.hpp"
#include "engine/text.hpp"

namespace cdisplay {

namespace {

// The options of an invisible button of w x h: the filler picture in both states, no label.
engine::ButtonOptions invisibleButton(double w, double h, std::string id, engine::ButtonCallback onRelease) {
  engine::ButtonOptions o;
  o.defaultFile = INIT.imgEmpty;
  o.overFile = INIT.imgEmpty;
  o.width = w;
  o.height = h;
  o.font = INIT.fontName;
  o.id = std::move(id);
  o.onRelease = std::move(onRelease);
  return o;
}

// Null entries are skipped, so a caller can pass parts that may not exist. The list holds its own
// shared pointers, which keeps each part alive until the loop is done.
void removeAll(std::initializer_list<std::shared_ptr<engine::DisplayObject>> parts) {
  for (const auto& p : parts)
    if (p) p->remove();
}

engine::PerRuntime<std::map<std::string, int>> g_achievement;

std::map<std::string, int>& achievements() {
  return g_achievement.get([] { return std::make_unique<std::map<std::string, int>>(); });
}

}  // namespace

// Does nothing for null. The cast picks out objects with a removet of their own; others are simply
// removed.
void remove(const std::shared_ptr<engine::DisplayObject>& object) {
  if (!object) return;
  if (auto* r = dynamic_cast<Removable*>(object.get())) r->removet();
  object->remove();
}

// ---------------------------------------------------------------- the on/off switch

void CheckBox::setChecked(bool on) {
  // images[0] is the checked picture and images[1] the unchecked one. This sets pictures and
  // button together and does not call the user's handler, so code can change the state silently.
  if (images.size() == 2) {
    images[0]->visible = on;
    images[1]->visible = !on;
  }
  if (button) button->isOn = on;
}

void CheckBox::removet() {
  removeAll({button, images.size() > 0 ? images[0] : nullptr, images.size() > 1 ? images[1] : nullptr});
}

std::shared_ptr<CheckBox> newCheckBox(CheckBoxOptions options) {
  auto box = std::make_shared<CheckBox>();
  auto check = box->add(std::make_shared<engine::Picture>(options.checkFile));
  auto uncheck = box->add(std::make_shared<engine::Picture>(options.uncheckFile));
  box->images = {check, uncheck};
  std::weak_ptr<CheckBox> weak = box;
  engine::ButtonCallback userRelease = std::move(options.onRelease);
  auto onRelease = [weak, userRelease](const engine::TouchEvent& e) {
    auto b = weak.lock();
    if (!b) return;
    // The state flips first, so the user's handler already finds the new value in isOn.
    b->setChecked(!b->button->isOn);
    if (userRelease) userRelease(e);
  };
  box->button = box->add(std::make_shared<CheckButton>(
      invisibleButton(check->width(), check->height(), "button", std::move(onRelease))));
  // Comes after the button is made, because setChecked stores the state in it.
  box->setChecked(options.isOn.value_or(false) == true);
  return box;
}

// ---------------------------------------------------------------- a picture that steps through its pictures

void ClickImage::action() {
  // With no pictures the handler is not called either, and the modulo by imageMax below is not
  // reached with zero.
  if (pictures.empty()) return;
  pictures[size_t(imageCurrent - 1)]->visible = false;
  // imageCurrent counts from 1, hence the - 1 at each index. With three pictures it goes 1, 2, 3,
  // 1; with one it stays at 1 and the picture is shown again at once.
  imageCurrent = imageCurrent % imageMax + 1;
  pictures[size_t(imageCurrent - 1)]->visible = true;
  if (onRelease) onRelease();
}

void ClickImage::removet() { removeAll({button}); }

std::shared_ptr<ClickImage> newClickImage(ClickImageOptions options) {
  auto g = std::make_shared<ClickImage>();
  for (const std::string& name : options.images) {
    auto p = g->add(std::make_shared<engine::Picture>("images/object/" + name));
    p->anchorX = p->anchorY = 0;
    // True only for the first picture, as the list is still empty then.
    p->visible = g->pictures.empty();
    g->pictures.push_back(p);
  }
  g->imageMax = int(g->pictures.size());
  g->onRelease = std::move(options.onRelease);
  double w0 = g->pictures.empty() ? 0 : g->pictures[0]->width();
  double h0 = g->pictures.empty() ? 0 : g->pictures[0]->height();
  const ClickImageBounds& b = options.bounds;
  std::weak_ptr<ClickImage> weak = g;
  g->button = g->add(std::make_shared<engine::Button>(
      invisibleButton(b.width.value_or(w0), b.height.value_or(h0), "", [weak](const engine::TouchEvent&) {
        if (auto c = weak.lock()) c->action();
      })));
  // The pictures hang from their top-left corner at (0, 0), so the default is the middle of the
  // first one: (40, 30) for 80 by 60.
  g->button->setPosition(b.x.value_or(w0 / 2), b.y.value_or(h0 / 2));
  g->centreOnContent();
  return g;
}

// ---------------------------------------------------------------- a reward badge

std::shared_ptr<AchievementButton> newAchievement(int n, engine::Group* parent, std::optional<double> x,
                                                  std::optional<double> y) {
  std::string file = "images/achi/achi" + std::to_string(n) + ".png";
  // The release handler reaches the button through this holder, filled once the button exists.
  auto self = std::make_shared<std::weak_ptr<AchievementButton>>();
  engine::ButtonOptions o;
  o.defaultFile = file;
  o.overFile = file;
  o.font = INIT.fontName;
  o.onRelease = [self](const engine::TouchEvent&) {
    auto me = self->lock();
    // isClick is set on the first release and makes later ones do nothing, so the badge is
    // recorded and animated once.
    if (!me || me->isClick) return;
    me->isClick = true;
    // Keyed by number, such as "achi3" for badge 3. achi is read at release time, so it may be set
    // after the button is built.
    achievements()["achi" + std::to_string(me->achi)] = 1;
    engine::TweenOptions grow;
    grow.time = 1000;
    std::weak_ptr<AchievementButton> weak = me;
    grow.onComplete = [weak] {
      if (auto m = weak.lock()) m->visible = false;
    };
    // The badge moves to y 240 in its parent's coordinates while growing, and is then hidden, not
    // removed.
    engine::tween(me, {.y = 240, .xScale = 1.2, .yScale = 1.2, .alpha = 1}, std::move(grow));
  };
  auto b = std::make_shared<AchievementButton>(std::move(o));
  *self = b;
  b->achi = n;
  // Without a parent, x and y are ignored.
  if (parent) {
    parent->add(b);
    if (x) b->x = *x;
    if (y) b->y = *y;
  }
  return b;
}

const std::map<std::string, int>& achievementTable() { return achievements(); }

// ---------------------------------------------------------------- radio buttons

std::shared_ptr<engine::Group> RadioButton::add(const RadioEntry& entry) {
  // Entries are numbered from 1 in the order added. The entry's group gets no parent here: it is
  // returned for the caller to place.
  int k = int(radio.size()) + 1;
  Item item;
  item.group = engine::newGroup();
  item.images1 = item.group->add(std::make_shared<engine::Picture>(entry.defaultFile));
  item.images2 = item.group->add(std::make_shared<engine::Picture>(entry.overFile));
  std::weak_ptr<engine::Group> weak = std::static_pointer_cast<engine::Group>(shared_from_this());
  item.button = item.group->add(std::make_shared<engine::Button>(invisibleButton(
      item.images1->width(), item.images1->height(), "btRadio" + std::to_string(k),
      [weak, k](const engine::TouchEvent& e) {
        auto me = std::static_pointer_cast<RadioButton>(weak.lock());
        // Releasing the entry already selected does nothing and does not reach the handler.
        if (!me || me->isOn == k) return;
        me->select(k);
        if (me->onRelease) me->onRelease(e);
      })));
  item.button->name = "btRadio" + std::to_string(k);
  item.idx = k;
  item.index = entry.id;
  radio.push_back(item);
  // The first entry becomes the selection. Later ones repeat the present selection, which gives
  // the new entry's pictures their right state: with 2 selected, a third entry starts unselected.
  if (k == 1) select(1);
  else select(isOn);
  return item.group;
}

// Does not call onRelease. A number that matches no entry leaves them all shown as unselected.
void RadioButton::select(int k) {
  for (Item& it : radio) {
    it.images1->visible = it.idx != k;
    it.images2->visible = it.idx == k;
  }
  isOn = k;
}

// The entry groups are not put into this object by add, so each must be taken out here, its parts
// first.
void RadioButton::removet() {
  for (Item& it : radio) removeAll({it.button, it.images1, it.images2, it.group});
}

std::shared_ptr<RadioButton> newRadioButton(engine::ButtonCallback onRelease) {
  auto r = std::make_shared<RadioButton>();
  r->onRelease = std::move(onRelease);
  return r;
}

// ---------------------------------------------------------------- outlined text

std::shared_ptr<engine::Group> newTextStroke(std::optional<std::string> text, const std::string& font, double size,
                                             engine::Color fill, int r, engine::Color stroke) {
  // Absent text gives null instead of a group, so callers must check the result.
  if (!text) return nullptr;
  auto g = engine::newGroup();
  for (int dx = -r; dx <= r; ++dx)
    for (int dy = -r; dy <= r; ++dy) {
      // The centre is left to the fill text, added last to lie on top. A radius of 2 makes 24
      // stroke copies; 0 makes none.
      if (dx == 0 && dy == 0) continue;
      auto copy = g->add(std::make_shared<engine::Text>(*text, font, size));
      copy->setFillColor(stroke);
      copy->setPosition(dx, dy);
    }
  auto top = g->add(std::make_shared<engine::Text>(*text, font, size));
  top->setFillColor(fill);
  g->centreOnContent();
  return g;
}

// ---------------------------------------------------------------- a sliding bar

void BarView::start(double time) {
  // Ends an earlier slide first, so that two tweens never pull at the mask together, and the bar
  // starts again from full.
  engine::cancel(transMask);
  view1->maskX = 0;
  engine::TweenOptions o;
  o.time = time;
  // The mask slides left by the bar's width on screen, measured at this call.
  transMask = engine::tween(view1, {.maskX = -view1->screenBounds().width()}, std::move(o));
}

void BarView::stop() { engine::cancel(transMask); }
// Pausing keeps the tween for resume to carry on.
void BarView::pause() { engine::runtime().pause(transMask); }
void BarView::resume() { engine::runtime().resume(transMask); }

std::shared_ptr<BarView> newBarView() {
  auto g = std::make_shared<BarView>();
  g->view1 = g->add(std::make_shared<engine::Picture>("images/object/barview.png"));
  g->view1->setMask(engine::newMask("images/object/barview3.png"));
  g->view2 = g->add(std::make_shared<engine::Picture>("images/object/barview2.png"));
  // Both pictures share one centre, so the unmasked view2 stays in place over the bar while the
  // mask moves.
  g->view1->setPosition(354, 14);
  g->view2->setPosition(354, 14);
  g->centreOnContent();
  return g;
}

}  // namespace cdisplay
