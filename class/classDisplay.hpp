// Small display controls made of pictures and invisible buttons: the two-picture on/off switch that serves
// as the music and sound-effect switch of the title and the lesson menu, and remove, which disposes of any
// display object. The other controls (a picture that steps through its pictures, a reward badge, radio
// buttons, outlined text, a sliding bar) are used by no screen.
//
// Index: CheckButton, CheckBox, newCheckBox · Removable, remove · ClickImage · newAchievement ·
// RadioButton · newTextStroke · BarView.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/geometry.hpp"
#include "engine/picture.hpp"
#include "engine/runtime.hpp"
#include "engine/widget/button.hpp"

namespace cdisplay {

// A control with parts of its own to take away before it goes (see remove).
class Removable {
 public:
  virtual ~Removable() = default;
  // Removes the control's parts.
  virtual void removet() = 0;
};

// Calls the object's removet when it has one, then removes the object from the screen and from its group.
void remove(const std::shared_ptr<engine::DisplayObject>& object);

// ---- the on/off switch

// The switch's invisible button; isOn is the switch's state.
class CheckButton : public engine::Button {
 public:
  using Button::Button;
  bool isOn = false;
};

struct CheckBoxOptions {
  std::string checkFile;    // shown while on
  std::string uncheckFile;  // shown while off
  std::optional<bool> isOn;  // the first state; only true counts as on
  engine::ButtonCallback onRelease;  // after each toggle; event.target is the button
  std::string id;  // accepted and not used: the button is always "button"
};

// Both pictures centred on the group's origin, one of them visible, under an invisible button of the check
// picture's natural size.
class CheckBox : public engine::Group, public Removable {
 public:
  // images[0] the check picture, images[1] the uncheck picture.
  std::vector<std::shared_ptr<engine::Picture>> images;
  std::shared_ptr<CheckButton> button;

  // Shows the check picture and sets isOn when on is true, else the uncheck picture; onRelease is not called.
  void setChecked(bool on);
  bool isOn() const { return button && button->isOn; }
  // Removes the button and both pictures.
  void removet() override;
};

// Loads both pictures, builds the button and sets the first state. A release on the button toggles the
// switch, then calls onRelease.
std::shared_ptr<CheckBox> newCheckBox(CheckBoxOptions options);

// ---- a picture that steps through its pictures

struct ClickImageBounds {
  std::optional<double> x, y, width, height;  // the tap area's centre and size; missing values come from the
                                              // first picture (its half width and height, its size)
};
struct ClickImageOptions {
  std::vector<std::string> images;  // names under "images/object/"
  ClickImageBounds bounds;
  std::function<void()> onRelease;
};

class ClickImage : public engine::Group, public Removable {
 public:
  std::vector<std::shared_ptr<engine::Picture>> pictures;
  std::shared_ptr<engine::Button> button;
  int imageCurrent = 1;
  int imageMax = 0;
  std::function<void()> onRelease;
  // Hides the current picture and shows the next (the first after the last), then calls onRelease.
  void action();
  // Removes the button.
  void removet() override;
};

// Pictures with their top-left corners on the group's origin, the first shown, under an invisible button over
// the tap area; the group is then centred on its content.
std::shared_ptr<ClickImage> newClickImage(ClickImageOptions options);

// ---- a reward badge

class AchievementButton : public engine::Button {
 public:
  using Button::Button;
  int achi = 0;
  bool isClick = false;  // true after its first release
};

// A button of the picture "images/achi/achi" + n + ".png", inserted into parent at (x, y) when given. Its
// first release sets the entry "achi" + n of achievementTable() to 1 and grows it to scale 1.2 and full
// opacity while it moves to y 240 in 1000 ms; then it is hidden.
std::shared_ptr<AchievementButton> newAchievement(int n, engine::Group* parent = nullptr,
                                                  std::optional<double> x = std::nullopt,
                                                  std::optional<double> y = std::nullopt);
// The reward badges' table ("achi1".. = 1 once released), for the current run.
const std::map<std::string, int>& achievementTable();

// ---- radio buttons

struct RadioEntry {
  std::string defaultFile;  // shown while not selected
  std::string overFile;     // shown while selected
  std::string id;
};

class RadioButton : public engine::Group, public Removable {
 public:
  // One entry: its own group (the caller places it) with both pictures and a button named "btRadio" + k.
  struct Item {
    std::shared_ptr<engine::Group> group;
    std::shared_ptr<engine::Picture> images1, images2;
    std::shared_ptr<engine::Button> button;
    int idx = 0;
    std::string index;
  };
  std::vector<Item> radio;
  int isOn = 0;  // the selected entry, from 1; 0 while there is none
  engine::ButtonCallback onRelease;

  // Appends an entry and returns its group; the first entry added is selected at once.
  std::shared_ptr<engine::Group> add(const RadioEntry& entry);
  // Selects entry k (every entry shows images1, entry k images2).
  void select(int k);
  // Removes every entry's button, pictures and group.
  void removet() override;
};

std::shared_ptr<RadioButton> newRadioButton(engine::ButtonCallback onRelease = nullptr);

// ---- outlined text

// A group centred on its content: copies of the text in the stroke colour at every whole offset of -r..r on
// both axes except (0, 0), then the text in the fill colour on top. Nothing when there is no text.
std::shared_ptr<engine::Group> newTextStroke(std::optional<std::string> text, const std::string& font, double size,
                                             engine::Color fill, int r, engine::Color stroke);

// ---- a sliding bar

class BarView : public engine::Group {
 public:
  std::shared_ptr<engine::Picture> view1, view2;
  engine::TweenId transMask;
  // Slides view1's mask from offset 0 to minus view1's on-screen width, linearly in time ms (a running
  // slide is cancelled first).
  void start(double time);
  // Cancels the slide where it is.
  void stop();
  void pause();
  void resume();
};

// view1 ("images/object/barview.png", masked by "images/object/barview3.png") and view2
// ("images/object/barview2.png") above it, both at (354, 14); the group is centred on its content.
std::shared_ptr<BarView> newBarView();

}  // namespace cdisplay
