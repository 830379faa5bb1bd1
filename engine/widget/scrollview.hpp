// A scroll view: a frame that clips its content, drawing and touches alike, and scrolls it with the finger.
// x and y place the frame's centre; the content group's origin is the frame's top-left corner.
//
// A touch that begins inside goes to the children first. Once it moves more than 10 px from where it began
// along an enabled axis, the view takes it over: the child holding it gets "cancelled", and the content
// follows the finger, clamped to the scroll extent, with no momentum. The extent is the content's box
// measured from the content origin (a transparent rectangle can set it).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/display.hpp"
#include "engine/runtime.hpp"

namespace engine {

class Rect;

struct ScrollViewOptions {
  double x = 0, y = 0;  // the frame's centre
  double width = 0, height = 0;
  bool horizontal = true, vertical = true;  // which axes scroll
  bool hideBackground = false;
  Color backgroundColor{1, 1, 1, 1};
  std::string id;
};

class ScrollView : public Group {
 public:
  // A drag must move this far (stage units) along an enabled axis before the view takes it.
  static constexpr double kTakeOverDistance = 10;

  explicit ScrollView(ScrollViewOptions options);
  ~ScrollView() override;

  const std::string& id() const { return options_.id; }
  // The group the children go in.
  Group& content() { return *content_; }
  const std::shared_ptr<Group>& contentGroup() const { return content_; }
  // Puts a child into the content.
  template <class T>
  std::shared_ptr<T> insert(std::shared_ptr<T> child) {
    return content_->add(std::move(child));
  }
  // The content's offset from the frame's corner: 0 at the start, negative once scrolled.
  Point scrollPosition() const { return {content_->x, content_->y}; }
  // Moves the content to this offset, clamped to the extent on the enabled axes.
  void scrollTo(double x, double y);
  // The frame on the stage.
  Bounds frameOnStage() const;

  // Touches reach the content only inside the frame.
  bool admitsTouch(Point p) const override { return frameOnStage().contains(p); }

 private:
  struct Drag {
    Point contentStart;
    bool taken = false;
  };
  void observe(const TouchEvent& e);
  bool onTouch(const TouchEvent& e);
  bool holdsTouchAt(Point p) const;
  void clipToFrame();

  ScrollViewOptions options_;
  std::shared_ptr<Rect> background_;
  std::shared_ptr<Group> content_;
  std::map<int, Drag> drags_;
  ListenerId observer_;
};

// Makes a scroll view, optionally inside a parent.
std::shared_ptr<ScrollView> newScrollView(Group* parent, ScrollViewOptions options);

}  // namespace engine
