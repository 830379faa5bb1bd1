#include "class/lesson/trace_lesson.hpp"

#include "class/classFunction/names.hpp"
#include "class/lesson/lesson_log.hpp"

void TraceLesson::makeTrace(std::string_view key) {
  trace = plimbTraceLetter::newTrace(key, {}, content.get());
  if (!trace) return;
  // The box is the outline picture's.
  const auto& outline = *trace->stroke();
  trace->setPosition(kCentreX - outline.width() / 2, kCentreY - outline.height() / 2);
  trace->setAlpha(0);
}

void TraceLesson::entrance(engine::ScenePhase when) {
  if (when != engine::ScenePhase::did || !trace) return;
  move(trace, {.alpha = 1}, {.time = kFadeIn, .onComplete = [this] {
         trace->viewTrace([this] {
           if (phase() == LessonPhase::leaving) return;
           trace->setOrgColor(classFunction::getMaterialColor());
           trace->activeTrace([this] { onTraced(); });
         });
       }},
       "show");
}

void TraceLesson::onTraced() {
  // A finger that finishes the figure once the lesson stopped listening (the lock raised, a demonstration,
  // leaving) finishes nothing, as a tap released then would.
  if (phase() != LessonPhase::open || locked()) return;
  lessonLogAdd(sceneName(), "traced");
  lockTouch();
  stopIdle();
  setPhase(LessonPhase::celebrating);
  traced();
}

void TraceLesson::demonstrate() {
  if (trace) trace->stopFinger();
  demonstrateTrace();
}

void TraceLesson::teardown() {
  if (trace) trace->removeObject();
  trace.reset();
}

void TraceLesson::centreTrace() {
  const engine::Bounds box = trace->localBox();
  const engine::Point centre = trace->localTransform().apply({(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2});
  trace->centreOnContent();
  trace->setPosition(centre.x, centre.y);
}

std::optional<Move> TraceLesson::nextMove() const {
  if (!trace || !trace->armed() || trace->complete() || phase() != LessonPhase::open) return std::nullopt;
  const auto& figure = trace->figure();
  const size_t s = plimbTraceLetter::strokeOf(figure, trace->idx());
  const auto list = plimbTraceLetter::strokes(figure);
  Move m{trace->arrow(), {}};
  for (size_t i = trace->idx(); i <= list[s].last; ++i) m.path.push_back(trace->toStage(figure[i].point()));
  // One more step on the stroke's last point hands over to the next stroke.
  if (s + 1 < list.size()) m.path.push_back(m.path.back());
  return m;
}
