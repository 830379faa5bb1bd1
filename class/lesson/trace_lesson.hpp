// A lesson where the child writes a figure (a digit, a small letter) by tracing it with a finger. The figure
// stands centred in the upper half, fades in as the lesson shows, shows its strokes once by itself, takes a
// random brush colour and is then traced with the finger while the lock is down. The lesson gives what
// follows the tracing, for the child and for the demonstration.
//
// There is no tap gate, no acknowledgement and no burst. The demonstration first lets go of a finger that is
// still on the figure (that touch then finishes nothing), and a completion that comes while the lesson is not
// open is ignored, so a figure is finished once per visit.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "class/lesson/lesson_frame.hpp"
#include "plugin/plimbTraceLetter/trace.hpp"

class TraceLesson : public LessonFrame {
 public:
  using LessonFrame::LessonFrame;

  // The figure's box is centred here, in design coordinates.
  static constexpr double kCentreX = 400, kCentreY = 220;
  static constexpr double kFadeIn = 1000;

  std::shared_ptr<plimbTraceLetter::Trace> trace;

  // The rest of the stroke under way, as one drag along its points on the screen (from the arrow), once the
  // finger may trace.
  std::optional<Move> nextMove() const override;

 protected:
  // Makes the figure of key in `content`, its top-left corner placed so its box is centred on the lesson's
  // centre, at alpha 0.
  void makeTrace(std::string_view key);
  // At did-show the figure fades in; then it shows its strokes; then the brush and the finger.
  void entrance(engine::ScenePhase when) override;
  void demonstrate() final;
  void teardown() override;

  // The child has traced the figure: the lock is shown and the idle timer stopped.
  virtual void traced() = 0;
  // The demonstration, after a held finger has been let go of.
  virtual void demonstrateTrace() = 0;

  // The trace placed by the centre of what it holds from now on, staying where it is on the screen.
  void centreTrace();

 private:
  void onTraced();
};
