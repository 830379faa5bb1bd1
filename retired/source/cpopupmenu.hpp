// The pause popup ("source.cpopupmenu"): a full-screen popup with a continue button, a menu button (to the
// title) and the sound-effect and music switches, which change and save the settings as every sound switch
// of the game does.
#pragma once

#include <functional>
#include <memory>

#include "class/classDisplay.hpp"
#include "engine/display.hpp"
#include "engine/picture.hpp"
#include "engine/widget/button.hpp"

namespace cpopupmenu {

struct PopupOptions {
  // Called when the continue button is released, after the popup has hidden itself.
  std::function<void()> onContinues;
};

class PausePopup : public engine::Group {
 public:
  // The background takes every touch, so nothing below the popup reacts.
  std::shared_ptr<engine::Picture> background;
  std::shared_ptr<engine::Button> btContinues, btMenu;
  std::shared_ptr<cdisplay::CheckBox> btSoundEffect, btMusic;
};

// Builds the popup, shown, placed by the centre of its content where it was built (filling the screen);
// the caller inserts it. The switches start as the settings stand.
std::shared_ptr<PausePopup> init(PopupOptions options = {});

}  // namespace cpopupmenu
