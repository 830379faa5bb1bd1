/*
 * Builds the pause popup: a landscape behind a continue button, a menu button and two sound
 * switches. init makes each part a child of the popup and returns it without a parent. Continue
 * only hides it, so the same popup can be shown again, while menu leaves for the title scene.
 */
#include "retired/source/cpopupmenu.hpp"

#include "class/classFunction/records.hpp"
#include "class/classLayerButton.hpp"
#include "class/init.hpp"
#include "engine/scene_manager.hpp"

namespace cpopupmenu {
namespace {

constexpr double kSwitchScale = 0.7;

// file is a bare picture name: "bt_txtmenu" stands for bt_txtmenu.png and bt_txtmenuOver.png in
// images/bt/.
std::shared_ptr<engine::Button> textButton(engine::Group* parent, const std::string& id, const std::string& file,
                                           double y, std::function<void()> act) {
  auto b = engine::newButton(parent, 400, y,
                             {.defaultFile = "images/bt/" + file + ".png",
                              .overFile = "images/bt/" + file + "Over.png",
                              .font = INIT.fontName,
                              .id = id,
                              .onRelease = [act = std::move(act)](const engine::TouchEvent&) { act(); }});
  b->name = id;
  return b;
}

std::shared_ptr<cdisplay::CheckBox> soundSwitch(engine::Group* parent, const std::string& name,
                                                const std::string& file, const char* key, double x,
                                                void (*change)(bool)) {
  // The switch starts from the option stored under key; for "bt_music" the off picture is
  // bt_music2.png.
  auto box = cdisplay::newCheckBox({.checkFile = "images/bt/" + file + ".png",
                                    .uncheckFile = "images/bt/" + file + "2.png",
                                    .isOn = classFunction::isSwitchOn(INIT.options, key),
                                    .onRelease = [change](const engine::TouchEvent& e) {
                                      // change gets the state the box holds at release; a target
                                      // of another type is ignored.
                                      if (auto* b = dynamic_cast<cdisplay::CheckButton*>(e.target.get()))
                                        change(b->isOn);
                                    }});
  box->name = name;
  parent->add(box);
  box->setPosition(x, 320);
  // The game's switch pictures are drawn large; at this size the two stand apart.
  box->setScale(kSwitchScale);
  return box;
}

}  // namespace

std::shared_ptr<PausePopup> init(PopupOptions options) {
  auto popup = std::make_shared<PausePopup>();
  popup->name = "pausePopup";
  popup->background = engine::newImage(popup.get(), "images/bg/bg_landscape1.jpg");
  popup->background->name = "background";
  popup->background->setPosition(400, 240);
  // Returning true marks the touch as handled, which keeps it from what lies behind the popup.
  popup->background->setTouchListener([](const engine::TouchEvent&) { return true; });
  std::weak_ptr<PausePopup> weak = popup;
  // The button belongs to the popup, so a strong pointer here would keep the popup alive. The
  // popup is hidden before onContinues runs, and an empty onContinues is skipped.
  popup->btContinues = textButton(popup.get(), "btContinues", "bt_txtcontinues", 160,
                                  [weak, onContinues = std::move(options.onContinues)] {
                                    if (auto p = weak.lock()) p->visible = false;
                                    if (onContinues) onContinues();
                                  });
  popup->btMenu = textButton(popup.get(), "btMenu", "bt_txtmenu", 240, [] {
    engine::scenes().gotoScene("scene.title", {.effect = engine::SceneEffect::fade});
  });
  popup->btSoundEffect =
      soundSwitch(popup.get(), "btSoundEffect", "bt_soundeffect", "isAudioEffect", 350, &switchSoundEffect);
  popup->btMusic = soundSwitch(popup.get(), "btMusic", "bt_music", "isAudioMusic", 450, &switchMusic);
  // Centring sets the pivot, and a position equal to it leaves the parts at the coordinates given
  // above.
  popup->centreOnContent();
  popup->setPosition(popup->pivotX, popup->pivotY);
  return popup;
}

}  // namespace cpopupmenu
