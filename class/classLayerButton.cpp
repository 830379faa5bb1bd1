/*
 * Builds the drop-down menu, slides it in and out, and applies the music and sound-effect
 * switches. An open is a chain: the show button slides down, its completion swaps in the hide
 * button and drops the four controls, and the last to land marks the menu open. A close runs two
 * slides side by side, then whatever the caller wants next. moving_ and isShow decide which
 * presses count, and one shared tag lets a new slide end the old ones.
 */
#include "class/classLayerButton.hpp"

#include "class/classAutoRun.hpp"
#include "class/classFunction/aspect.hpp"
#include "class/classFunction/records.hpp"
#include "class/classFunction/sound.hpp"
#include "class/classFunction/table_files.hpp"
#include "class/classGotoScene.hpp"
#include "class/init.hpp"
#include "engine/audio.hpp"
#include "engine/scene_manager.hpp"
#include "engine/shapes.hpp"

namespace {

// Every menu slide carries this tag, so a new open or close can end the one under way.
const char* const kTag = "layerButton";
constexpr double kControlX = 50;
constexpr double kControlScale = 0.7;

// The file part names two pictures: "bt_home" gives images/bt/bt_home.png and
// images/bt/bt_homeOver.png. The touch event is dropped, so handlers take no arguments.
std::shared_ptr<engine::Button> menuButton(engine::Group* parent, const std::string& id, const std::string& file,
                                           double y, std::function<void()> onRelease) {
  auto b = engine::newButton(parent, kControlX, y,
                             {.defaultFile = "images/bt/" + file + ".png",
                              .overFile = "images/bt/" + file + "Over.png",
                              .font = INIT.fontName,
                              .id = id,
                              .onRelease = [f = std::move(onRelease)](const engine::TouchEvent&) { f(); }});
  b->name = id;
  b->setScale(kControlScale);
  classFunction::changeRatio(b);
  return b;
}

}  // namespace

void LayerButton::cancelMotion() { engine::runtime().cancelTag(kTag); }

void LayerButton::openPressed() {
  // isShow turns true when the last control has landed, so moving_ has to refuse presses during
  // the drop before it.
  if (moving_ || isShow) return;
  moving_ = true;
  cancelMotion();
  std::weak_ptr<LayerButton> self = std::static_pointer_cast<LayerButton>(shared_from_this());
  engine::TweenOptions slide{.time = 200, .tag = kTag};
  slide.onComplete = [self] {
    auto me = self.lock();
    if (!me) return;
    // The hide button appears at y 40, just where the show button stopped, so the swap causes no
    // jump.
    me->btShowView->visible = false;
    me->btHideView->visible = true;
    me->btHideView->y = 40;
    me->groupView->y = 0;
    me->bg->y = 240;
    double sy = INIT.contentScaleY;
    std::shared_ptr<engine::DisplayObject> controls[] = {me->btMenu, me->btNext, me->btMusic, me->btSoundEffect};
    for (int k = 0; k < 4; ++k) {
      // Each open starts the drop from above the screen again, since the last open left the
      // controls at their landing places.
      controls[k]->y = -100;
      // The times are 1000, 1100, 1200 and 1300 ms, so the control with k 3 lands last and can
      // report the whole drop as done.
      engine::TweenOptions o{.time = 1000.0 + 100 * k, .easing = engine::Ease::outBounce, .tag = kTag};
      if (k == 3)
        o.onComplete = [self] {
          if (auto m = self.lock()) {
            m->isShow = true;
            m->moving_ = false;
          }
        };
      // With a vertical scale of 1 the controls land at 120, 200, 280 and 360; with 0.5 at 85,
      // 125, 165 and 205.
      engine::tween(controls[k], {.y = 50 + 70 * sy + 80 * sy * k}, o);
    }
  };
  engine::tween(btShowView, {.y = 40}, slide);
}

// Clears isShow at once, so home and next are refused while the panel slides. Setting moving_ is
// left to the caller; the panel's slide, the longer of the two at 500 ms, clears it before running
// after.
void LayerButton::close(std::function<void()> after) {
  isShow = false;
  cancelMotion();
  std::weak_ptr<LayerButton> self = std::static_pointer_cast<LayerButton>(shared_from_this());
  engine::TweenOptions button{.time = 200, .tag = kTag};
  button.onComplete = [self] {
    if (auto me = self.lock()) {
      me->btHideView->visible = false;
      me->btShowView->visible = true;
      me->btShowView->y = 20;
    }
  };
  engine::tween(btHideView, {.y = 20}, button);
  engine::TweenOptions panel{.time = 500, .tag = kTag};
  panel.onComplete = [self, after] {
    if (auto me = self.lock()) me->moving_ = false;
    if (after) after();
  };
  engine::tween(groupView, {.y = -480}, panel);
}

void LayerButton::closePressed() {
  if (moving_) return;
  moving_ = true;
  close();
}

// Unlike the menu's own buttons this leaves moving_ unset, so an open pressed during the slide is
// accepted and cancels it. A menu still dropping has isShow false and is left alone.
bool LayerButton::closeMenu() {
  if (isShow) close();
  return true;
}

// Home and next lead on once the menu is away: until then the menu is moving and refuses an open, which would
// end the slide and the press with it.
void LayerButton::homePressed() {
  if (!isShow) return;
  if (INIT.layerAutoRun) INIT.layerAutoRun->stopAutoRun();
  moving_ = true;
  close([] { engine::scenes().gotoScene("scene.title", {.effect = engine::SceneEffect::fade}); });
}

void LayerButton::nextPressed() {
  if (!isShow) return;
  moving_ = true;
  close([] { classGotoScene::gotoScene(); });
}

void LayerButton::musicSwitched(bool on) { switchMusic(on); }

void LayerButton::soundSwitched(bool on) { switchSoundEffect(on); }

void switchMusic(bool on) {
  INIT.options["isAudioMusic"] = on;
  if (on) classFunction::playAudioMusic();
  else engine::audio().stop(1);
  // The setting can be changed from other screens while this menu is not there, hence both checks.
  if (INIT.layerButton && INIT.layerButton->btMusic) INIT.layerButton->btMusic->setChecked(on);
  classFunction::saveTableToFile(INIT.options, classFunction::kOptionsFile);
}

void switchSoundEffect(bool on) {
  INIT.options["isAudioEffect"] = on;
  if (INIT.layerButton && INIT.layerButton->btSoundEffect) INIT.layerButton->btSoundEffect->setChecked(on);
  classFunction::saveTableToFile(INIT.options, classFunction::kOptionsFile);
}

std::shared_ptr<LayerButton> newLayerButton() {
  auto menu = std::make_shared<LayerButton>();
  menu->name = "layerButton";
  // The menu owns the buttons and they own their handlers; a shared pointer in a handler would
  // close that ring and the menu would never be freed.
  std::weak_ptr<LayerButton> weak = menu;
  auto call = [weak](void (LayerButton::*fn)()) {
    return [weak, fn] {
      if (auto m = weak.lock()) ((*m).*fn)();
    };
  };
  menu->btShowView = menuButton(menu.get(), "btShowView", "bt_show_menu", 20, call(&LayerButton::openPressed));
  menu->btHideView = menuButton(menu.get(), "btShowView", "bt_hide_menu", 20, call(&LayerButton::closePressed));
  menu->btHideView->name = "btHideView";
  menu->btHideView->visible = false;

  menu->groupView = engine::newGroup(menu.get());
  menu->groupView->name = "groupView";
  auto body = engine::newRect(menu->groupView.get(), 50, 240, 100, 480);
  body->fill = {1, 1, 1, 0};
  body->name = "bg";
  menu->bg = body;
  menu->btMenu = menuButton(menu->groupView.get(), "btMenu", "bt_home", -100, call(&LayerButton::homePressed));
  menu->btNext = menuButton(menu->groupView.get(), "btNext", "bt_next", -100, call(&LayerButton::nextPressed));

  auto checkBox = [&](const std::string& name, const std::string& on, const std::string& off, const char* key,
                      void (LayerButton::*fn)(bool)) {
    auto box = cdisplay::newCheckBox(
        {.checkFile = "images/bt/" + on + ".png",
         .uncheckFile = "images/bt/" + off + ".png",
         .isOn = classFunction::isSwitchOn(INIT.options, key),
         .onRelease = [weak, fn](const engine::TouchEvent& e) {
           // The box that was released reports its own state; if the menu is gone or the target is
           // of another type, nothing changes.
           auto m = weak.lock();
           auto* b = dynamic_cast<cdisplay::CheckButton*>(e.target.get());
           if (m && b) ((*m).*fn)(b->isOn);
         }});
    box->name = name;
    menu->groupView->add(box);
    box->x = kControlX;
    box->y = -100;
    box->setScale(kControlScale);
    classFunction::changeRatio(box);
    return box;
  };
  menu->btMusic = checkBox("btMusic", "bt_music", "bt_music2", "isAudioMusic", &LayerButton::musicSwitched);
  menu->btSoundEffect =
      checkBox("btSoundEffect", "bt_soundeffect", "bt_soundeffect2", "isAudioEffect", &LayerButton::soundSwitched);
  menu->x = 700;
  return menu;
}
