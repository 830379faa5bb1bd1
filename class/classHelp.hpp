// Hint buttons: a think-bubble button that a lesson lays on its stage; pressing it gives a hint. Three kinds
// are used: a count aloud of a list of things (addHelpCount), a blink of a list of objects (addHelpObject)
// and a short drawn demonstration over the whole screen (addHelpDraw); two more kinds and a reset are kept
// from older lessons.
//
// Index: CountThing, CountList · HelpButton · the builders · the busy flag and removeAll.
//
// One busy flag, shared by every hint button of every scene for the whole run, lets one hint play at a
// time: a press while any hint runs does nothing. The flag is freed when the hint ends, whichever way it
// ends: played out, cut short (a blink ended by the motion plug-in's clean-up, a count whose clip failed),
// the button removed, or its scene hidden.
//
// Coordinates: the counting and blinking kinds leave their group unscaled at its parent's origin and
// aspect-correct the button alone, so numbers are drawn at the counted things' own x and y; insert the
// group into the group those are in. The drawing kind aspect-corrects and shifts its whole group, so its
// demonstration is laid out on the 800 x 480 screen.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio.hpp"
#include "engine/display.hpp"
#include "engine/picture.hpp"
#include "engine/runtime.hpp"
#include "engine/shapes.hpp"
#include "engine/widget/button.hpp"

namespace classHelp {

// A thing to count: a display object (read where it stands when the count reaches it) or a fixed point.
struct CountThing {
  std::shared_ptr<engine::DisplayObject> object;
  engine::Point point;

  // Implicit, so that a list can be written as objects or as points.
  template <class T>
  CountThing(std::shared_ptr<T> o) : object(std::move(o)) {}
  CountThing(engine::Point p) : point(p) {}
  double x() const { return object ? object->x : point.x; }
  double y() const { return object ? object->y : point.y; }
};
// The caller's list, shared with the button: it is sorted in place at build and read again at each press.
using CountList = std::vector<CountThing>;

class HelpButton : public engine::Group {
 public:
  // The think button; the caller moves it into place by its x and y.
  std::shared_ptr<engine::Button> btHelp;
  // Counting kind: the group of numbers while a count runs (null otherwise). Drawing kind: the
  // demonstration, hidden while idle.
  std::shared_ptr<engine::Group> view;
  // Counting kind: the numbers of the running count, number n at [n - 1].
  std::vector<std::shared_ptr<engine::Picture>> txtNumber;
  // Drawing kind: the demonstration's parts in view, bottom to top (null for the other kinds): the dimmed
  // screen, the white panel, the tinted frame and arrow, and the numeral that moves into the frame.
  std::shared_ptr<engine::Rect> black, bg;
  std::shared_ptr<engine::Picture> frame, arrow, number;

  // Removes the button and the group; a hint of this button still running ends and frees the flag.
  void removeObject();
  // True while this button's hint runs (it holds the busy flag).
  bool running() const;

 protected:
  HelpButton();
  // Makes a button of kind T and lets its think button reach it.
  template <class T, class... Args>
  static std::shared_ptr<T> make(Args&&... args) {
    auto b = std::make_shared<T>(std::forward<Args>(args)...);
    *b->self_ = b;
    return b;
  }
  // Builds the think button (scale 0.5) and, unless the whole group is corrected, aspect-corrects it alone.
  void makeButton(bool correctButtonAlone);
  // Starts the hint; the flag is already set.
  virtual void run() = 0;
  // Ends a hint cut short: nothing more of it may happen. The flag is freed afterwards.
  virtual void cut() {}
  // Whether the hint still has something running; checked every frame while it runs. When it is false the
  // hint counts as ended.
  virtual bool stillRunning() const { return true; }
  // The hint's normal end: frees the flag.
  void finish();
  void onRemoved() override;

 private:
  friend void removeAll();
  void press();
  void endCut();

  engine::ListenerId watch_;
  // The button's own handle, filled by make(), for the think button's release.
  std::shared_ptr<std::weak_ptr<HelpButton>> self_ = std::make_shared<std::weak_ptr<HelpButton>>();
};

// Counts the things aloud when released: for n = 1 to the list's length a tinted number n on the n-th thing
// and the voice "numbers/n" on channel 4 (whatever the voice setting is), each number after the last one's
// clip has ended; then the numbers vanish together. Unless sort is false the list is first sorted in place,
// top to bottom, then left to right.
std::shared_ptr<HelpButton> addHelpCount(std::shared_ptr<CountList> objects, std::optional<bool> sort = std::nullopt);
// Makes every object of the list blink three times together when released; the hint ends when the first
// blink ends, 1200 ms after the press.
std::shared_ptr<HelpButton> addHelpObject(std::vector<std::shared_ptr<engine::DisplayObject>> objects);
// The drawn demonstration: the screen dimmed and locked while a numeral moves twice into a frame, 2500 ms.
std::shared_ptr<HelpButton> addHelpDraw();

// Older kinds that no lesson uses.
// A rectangle between the corners (x1, y1) and (x2, y2) of every area, tinted, while "other/help_view" is said.
struct Area {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
std::shared_ptr<HelpButton> addHelpView(std::vector<Area> areas);
// The hint arrow shown beside the target (moved by 20, -50 from its centre on screen, turned -20 degrees)
// while "other/help_arrow" is said.
std::shared_ptr<HelpButton> addHelpArrow(const std::shared_ptr<engine::DisplayObject>& target);
// A group with a think button of id "btPlay" that does nothing when released.
std::shared_ptr<engine::Group> createHelp();

// Whether a hint runs now, anywhere.
bool busy();
// Cancels the module's transitions and timers, ends a running hint, stops channel 4 and frees the flag.
void removeAll();

}  // namespace classHelp
