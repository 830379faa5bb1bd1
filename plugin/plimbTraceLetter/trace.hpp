// The tracing plug-in: a child writes a digit or a small letter by pulling an arrow along its strokes.
//
// Index: TraceOptions · Trace (parts, the demonstration, the finger, colours, removal) · newTrace.
//
// A Trace is a group whose origin is the top-left corner of the figure's outline picture, so the figure's
// point coordinates are its local coordinates. From bottom to top it holds the painting layer gTrace, clipped
// by the figure's mask (the dot layer gPoint, the hit layer gPointMau with one transparent hit circle per
// point, and the guide layer gPointView with a coloured start arrow per stroke and the moving arrow), and
// above it the outline picture, tinted with the outline colour.
//
// The demonstration (viewTrace, autoTrace) glides the arrow along every segment in timeTrace ms while brush
// dots grow along it. Once armed (activeTrace) the arrow is a drag handle: each time the finger reaches the
// next point inside the corridor of the current segment, that segment fills with dots; leaving the corridor
// ends the painting of that drag, and lifting the finger either finishes the stroke, finishes it by itself
// (after an "auto" point) or takes it back to its start. Every timer and transition belongs to the Trace,
// so removing it ends them all and no callback of it runs afterwards.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/picture.hpp"
#include "engine/runtime.hpp"
#include "engine/shapes.hpp"
#include "plugin/plimbTraceLetter/figures.hpp"

namespace plimbTraceLetter {

struct TraceOptions {
  // Tints the outline picture; also the first brush colour. White by default.
  std::optional<engine::Color> outlineColor;
  // ms per segment for the demonstration and the finger (auto-completion takes 0.75 of it). 200 by default.
  std::optional<double> timeTrace;
};

class Trace;
std::shared_ptr<Trace> newTrace(std::string_view key, const TraceOptions& options, engine::Group* parent);

class Trace : public engine::Group {
 public:
  // Use newTrace; the figure must outlive the Trace (the table's figures live for the whole run).
  Trace(std::string key, const Figure& figure, const TraceOptions& options);

  // ---- what the lessons call
  // The demonstration: the arrow traces the whole figure by itself; onDone runs when it reaches the end.
  void viewTrace(std::function<void()> onDone = {});
  // The same after putting the arrow on point 1 at full opacity; at the end it also hides the guide layer.
  // A finger still tracing is let go of, and the finger's pending work and completion are dropped.
  void autoTrace(std::function<void()> onDone = {});
  // Puts the arrow on point 1 at full opacity and makes it the drag handle; onDone runs once the figure
  // has been traced.
  void activeTrace(std::function<void()> onDone = {});
  // Lets go of a finger still tracing and takes the arrow's drag handle away: what was painted stays, and
  // neither that touch nor a pending auto-completion finishes the figure. activeTrace arms it again.
  void stopFinger() { disarm(); }
  // Stores a new outline colour; the outline picture keeps the tint it got when it was made.
  void setOutLineColor(engine::Color c) { outlineColor_ = c; }
  // The brush colour of every dot made from now on; dots already made keep theirs.
  void setOrgColor(engine::Color c) { brushColor_ = c; }
  // Ends every pending timer and transition of the Trace and removes it with all its parts.
  void removeObject();

  // ---- reading the state (lessons' demonstrations and tests)
  const std::string& key() const { return key_; }
  const Figure& figure() const { return figure_; }
  double timeTrace() const { return timeTrace_; }
  engine::Color outlineColor() const { return outlineColor_; }
  engine::Color brushColor() const { return brushColor_; }
  // The layers and pictures.
  const std::shared_ptr<engine::Group>& gTrace() const { return gTrace_; }
  const std::shared_ptr<engine::Group>& gPoint() const { return gPoint_; }
  const std::shared_ptr<engine::Group>& gPointMau() const { return gPointMau_; }
  const std::shared_ptr<engine::Group>& gPointView() const { return gPointView_; }
  const std::vector<std::shared_ptr<engine::Circle>>& arrPoint() const { return arrPoint_; }
  const std::vector<std::shared_ptr<engine::Picture>>& arrPointView() const { return arrPointView_; }
  const std::shared_ptr<engine::Picture>& arrow() const { return arrow_; }
  const std::shared_ptr<engine::Picture>& stroke() const { return stroke_; }
  // The finger's paint record: the group of its dots, made at the first touch (null before).
  const std::shared_ptr<engine::Group>& paint() const { return paint_; }
  // The last point the finger has reached and the first point of the stroke being traced (0-based).
  size_t idx() const { return idx_; }
  size_t start() const { return start_; }
  // The dots laid by the finger, in the order laid, and how many of them belong to finished strokes.
  const std::vector<std::shared_ptr<engine::Picture>>& obj() const { return obj_; }
  size_t finishedDots() const { return finishedDots_; }
  // Whether the arrow is the drag handle, a finger holds it, and the figure has been traced.
  bool armed() const { return armed_; }
  bool dragging() const { return dragTouch_.has_value(); }
  bool complete() const { return complete_; }
  bool isPaint() const { return isPaint_; }
  bool isAuto() const { return isAuto_; }

 private:
  friend std::shared_ptr<Trace> newTrace(std::string_view, const TraceOptions&, engine::Group*);
  void build();
  engine::Owner owner();
  // A brush dot at a local point, tinted with the brush colour of this moment, growing after `wait` ms.
  std::shared_ptr<engine::Picture> layDot(engine::Group& layer, engine::Point at, double wait);
  // Makes the dots of the segment into point i and grows them over t ms.
  std::vector<std::shared_ptr<engine::Picture>> fillSegment(engine::Group& layer, size_t i, double t);
  // Puts the arrow on point i, turned toward the next point.
  void placeArrow(size_t i);
  // The same, shown at full opacity.
  void showArrowOn(size_t i);
  void demonstrate(size_t i, bool hideGuides, std::function<void()> onDone);

  // The finger (trace_finger.cpp).
  bool onArrowTouch(const engine::TouchEvent& e);
  void touchBegan(const engine::TouchEvent& e);
  void touchMoved(const engine::TouchEvent& e);
  void touchEnded();
  void touchCancelled();
  engine::Bounds corridor() const;
  void finishStroke(size_t at);
  void resetStroke();
  void completeFigure();
  void autoComplete(size_t i);
  void disarm();

  std::string key_;
  const Figure& figure_;
  double timeTrace_;
  engine::Color outlineColor_, brushColor_;

  std::shared_ptr<engine::Group> gTrace_, gPoint_, gPointMau_, gPointView_;
  std::vector<std::shared_ptr<engine::Circle>> arrPoint_;
  std::vector<std::shared_ptr<engine::Picture>> arrPointView_;
  std::shared_ptr<engine::Picture> arrow_, stroke_;

  std::shared_ptr<engine::Group> paint_;
  size_t idx_ = 0, start_ = 0, finishedDots_ = 0;
  std::vector<std::shared_ptr<engine::Picture>> obj_;

  std::function<void()> func_;
  bool armed_ = false, complete_ = false;
  bool isPaint_ = false, isAuto_ = false;
  std::optional<int> dragTouch_;
  engine::Point grabOffset_;
  engine::TimerId autoStep_;
};

// A Trace of the figure of key ("1".."9", "a".."z") with the given options, inside parent (on top of the
// stage when null), or null when the key has no figure. Its x, y place the outline's top-left corner.
std::shared_ptr<Trace> newTrace(std::string_view key, const TraceOptions& options = {},
                                engine::Group* parent = nullptr);

}  // namespace plimbTraceLetter
