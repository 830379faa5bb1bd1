// A push button: a default and a pressed picture with an optional centred label. x and y place its centre.
//
// "began" on the button takes the touch's focus and shows the pressed picture; while held, the pressed
// picture shows only while the finger is inside the button. "ended" inside calls onRelease; "ended" outside
// and "cancelled" call nothing. The button consumes every phase it receives. A disabled button takes no
// touches (they pass to what lies below) and shows its default picture.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/display.hpp"
#include "engine/geometry.hpp"
#include "engine/input.hpp"

namespace engine {

class Picture;
class Text;

// Handed to a button's callbacks; event.target is the button.
using ButtonCallback = std::function<void(const TouchEvent&)>;

struct ButtonOptions {
  std::string defaultFile;
  std::string overFile;  // the default picture serves when empty
  std::optional<double> width, height;  // both pictures are stretched to them when given
  std::string label;
  Color labelColor{0, 0, 0, 1};
  Color labelOverColor{0, 0, 0, 0.5};
  std::string font;  // a game font name; the system font when empty
  double fontSize = 14;
  std::string id;
  std::string baseDir;  // where the pictures are (the resource folder when empty)
  ButtonCallback onPress;    // "began" on the button
  ButtonCallback onRelease;  // "ended" inside, for a touch that began on it
  ButtonCallback onEvent;    // every phase the button acts on
};

class Button : public Group {
 public:
  explicit Button(ButtonOptions options);

  const std::string& id() const { return options_.id; }
  // True while the pressed picture (and label colour) shows: a touch that began on it is held inside it.
  bool pressedShown() const { return pressed_; }
  // Disabled: no touches taken, the default picture shown.
  void setEnabled(bool enabled);
  bool enabled() const { return enabled_; }
  void setLabel(const std::string& text);
  std::string label() const;
  // The two pictures and the label, for tests and for tinting.
  const std::shared_ptr<Picture>& defaultPicture() const { return default_; }
  const std::shared_ptr<Picture>& overPicture() const { return over_; }
  const std::shared_ptr<Text>& labelText() const { return label_; }

 private:
  bool onTouch(const TouchEvent& e);
  void showPressed(bool pressed);

  ButtonOptions options_;
  std::shared_ptr<Picture> default_, over_;
  std::shared_ptr<Text> label_;
  bool enabled_ = true;
  bool pressed_ = false;
  int heldTouch_ = -1;  // the touch that began on the button, -1 when none
};

// Makes a button, optionally inside a parent, centred on (x, y).
std::shared_ptr<Button> newButton(Group* parent, double x, double y, ButtonOptions options);

}  // namespace engine
