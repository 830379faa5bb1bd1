// The base of the shared lesson helpers (a card's flight, the counting run, tap-each...): a helper belongs to
// one lesson and acts on it only through the lesson frame's own calls, so its timers and transitions go into
// the lesson's tables and end when the lesson begins to hide.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "class/lesson/lesson_frame.hpp"

class LessonHelper {
 public:
  explicit LessonHelper(LessonFrame& frame) : frame_(frame) {}
  LessonHelper(const LessonHelper&) = delete;
  LessonHelper& operator=(const LessonHelper&) = delete;

  LessonFrame& frame() const { return frame_; }

 protected:
  // ---- the frame's calls, for the helpers
  engine::TimerId later(double ms, std::function<void()> fn, const std::string& name = {}) {
    return frame_.later(ms, std::move(fn), name);
  }
  engine::TweenId move(const std::shared_ptr<engine::DisplayObject>& o, const engine::Props& to,
                       engine::TweenOptions options = {}, const std::string& name = {}) {
    return frame_.move(o, to, std::move(options), name);
  }
  void keep(engine::TweenId id) { frame_.keep(id); }
  void lockTouch() { frame_.lockTouch(); }
  void unlockTouch() { frame_.unlockTouch(); }
  bool locked() const { return frame_.locked(); }
  void setBusy(bool b) { frame_.setBusy(b); }
  void setPhase(LessonPhase p) { frame_.setPhase(p); }
  LessonPhase phase() const { return frame_.phase(); }
  const LessonRow& row() const { return frame_.row(); }
  void acknowledge(const std::shared_ptr<engine::DisplayObject>& o, const LessonFrame::Ack& ack) {
    frame_.acknowledge(o, ack);
  }
  void onTap(const std::shared_ptr<engine::DisplayObject>& o, std::function<void()> act,
             std::function<bool()> allowed = {}) {
    frame_.onTap(o, std::move(act), std::move(allowed));
  }
  void burst(const std::shared_ptr<engine::DisplayObject>& o, const std::shared_ptr<engine::Group>& group,
             double delay = 500) {
    frame_.burst(o, group, delay);
  }
  void stopBurst() { frame_.stopBurst(); }
  void click() { frame_.click(); }
  double say(const std::string& folder, const std::string& name) { return frame_.say(folder, name); }
  double comfort() { return frame_.comfort(); }
  double solve(Solver who, std::function<void()> atPraiseEnd = {}) { return frame_.solve(who, std::move(atPraiseEnd)); }
  void celebrate() { frame_.celebrate(); }
  // The scene's sound table: sounds loaded into it are disposed of when the scene begins to hide.
  classFunction::AudioTable& sounds() { return frame_.sounds; }
  void reopen() { frame_.reopen(); }
  const std::string& sceneName() const { return frame_.sceneName(); }
  static engine::Point aimInto(const engine::DisplayObject& group, engine::Point stagePoint) {
    return LessonFrame::aimInto(group, stagePoint);
  }
  static engine::Point screenCentre(const engine::DisplayObject& o) { return LessonFrame::screenCentre(o); }
  // The lesson's view: callbacks that outlive the tables (a clip's end) belong to it.
  engine::Owner owner() const { return frame_.view; }

 private:
  LessonFrame& frame_;
};
