// The drop-down lesson menu at the top right of the screen, above every lesson: home (to the title), next
// (skip to the next lesson without counting it), and the music and sound-effect switches, saved at once.
#pragma once

#include <memory>

#include "class/classDisplay.hpp"
#include "engine/display.hpp"
#include "engine/widget/button.hpp"

class LayerButton : public engine::Group {
 public:
  std::shared_ptr<engine::Button> btShowView, btHideView;
  // The drop-down panel and what it holds.
  std::shared_ptr<engine::Group> groupView;
  std::shared_ptr<engine::DisplayObject> bg;
  std::shared_ptr<engine::Button> btMenu, btNext;
  std::shared_ptr<cdisplay::CheckBox> btMusic, btSoundEffect;

  // True while the menu is fully open.
  bool isShow = false;
  // True while an open or a close started by the menu's own buttons is under way.
  bool moving() const { return moving_; }

  // Closes the menu when it is open, and returns true.
  bool closeMenu();

  // The menu's buttons, as their releases call them.
  void openPressed();
  void closePressed();
  void homePressed();
  void nextPressed();
  void musicSwitched(bool on);
  void soundSwitched(bool on);

 private:
  // Slides the panel up; then runs after (if any).
  void close(std::function<void()> after = {});
  void cancelMotion();

  bool moving_ = false;
};

// Builds the menu from the loaded settings (the switches' first states).
std::shared_ptr<LayerButton> newLayerButton();

// The game's music and sound-effect switches, wherever they stand (the title, this menu, a pause popup),
// change the settings this one way: the setting takes the switch's new state, the music starts (when on) or
// channel 1 stops (when off), this menu's own switch is put in step, and "options.txt" is saved at once.
void switchMusic(bool on);
void switchSoundEffect(bool on);
