/*
 * Runs a list of steps as a chain: step() starts a clip and a motion, and whichever of them sets
 * the pace calls endStep(), which calls step() again. Each callback carries the run and step it
 * was made for, so a late or repeated one is ignored.
 */
#include "class/lesson/counting_run.hpp"

#include "class/classFunction/sound.hpp"
#include "class/classLearn/voices.hpp"
#include "class/init.hpp"
#include "class/lesson/lesson_log.hpp"
#include "engine/audio.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"

namespace {

const char* kindName(CountKind k) {
  switch (k) {
    case CountKind::appear: return "appear";
    case CountKind::handOver: return "handOver";
    case CountKind::pulse: return "pulse";
    case CountKind::show: return "show";
  }
  return "?";
}

}  // namespace

void CountingRun::start(std::vector<CountStep> steps, CountingOptions options) {
  steps_ = std::move(steps);
  options_ = std::move(options);
  next_ = 0;
  running_ = true;
  // The new number makes step callbacks of an earlier run fail the check in endStep(), even where
  // their step index matches.
  ++run_;
  step();
}

double CountingRun::playClip(const std::string& name, uint64_t run, size_t index) {
  classFunction::SoundCache& cache = options_.cache ? *options_.cache : INIT.audio;
  engine::Sound s = classFunction::cachedSound(cache, options_.folder + "/" + name + INIT.fileNameAudio);
  auto& audio = engine::audio();
  engine::PlayOptions play{.channel = options_.channel};
  // Only in this pacing does the clip's end report drive the chain; otherwise the motion or a
  // timer does, and a second trigger is not set up.
  if (options_.pacing == CountPacing::clipEnd) {
    play.onComplete = [this, run, index](const engine::AudioCompletion&) { endStep(run, index); };
    play.owner = owner();
  }
  audio.play(s, std::move(play));
  return static_cast<double>(audio.duration(s));
}

void CountingRun::step() {
  if (!running_ || phase() == LessonPhase::leaving) return;
  if (next_ >= steps_.size()) {
    running_ = false;
    // The continuation is copied out and running_ cleared first, because it may call start(),
    // which replaces options_.
    auto done = options_.onDone;
    if (options_.tail > 0) later(options_.tail, [done] { if (done) done(); });
    else if (done) done();
    return;
  }
  const CountStep s = steps_[next_++];
  const uint64_t run = run_;
  // Taken after the increment, so it equals next_ while this step is under way: the first step
  // carries 1, and once the second begins next_ is 2 and a late 1 is refused.
  const size_t index = next_;
  lessonLogAdd(sceneName(), "countStep", s.name + " " + kindName(s.kind));

  // The clip, and how long the motion lasts.
  double length = 0;
  if (options_.pacing == CountPacing::voice) {
    length = say(options_.folder, s.name);
  } else {
    classLearn::stopQuestionThenTalk();
    length = playClip(s.name, run, index);
  }
  // A 500 ms clip gives 700 ms here, and a missing one still gives 200 ms.
  const double time = options_.pacing == CountPacing::clipPlus200 ? 200 + length : length;
  const bool endsWithMotion = options_.pacing != CountPacing::clipEnd;
  auto end = [this, run, index, endsWithMotion] {
    if (endsWithMotion) endStep(run, index);
  };

  auto& o = s.object;
  // With nothing to move, a timer stands in for the motion, unless the clip's own end closes the
  // step.
  if (!o) {
    if (endsWithMotion) later(time, end);
    return;
  }
  switch (s.kind) {
    case CountKind::appear: {
      const double sx = o->xScale, sy = o->yScale;
      o->setScale(sx + 0.2, sy + 0.2);
      move(o, {.xScale = sx, .yScale = sy, .alpha = 1}, {.time = time, .onComplete = end});
      break;
    }
    case CountKind::handOver: {
      // A transition still running would go on writing to the object and fight the new one.
      plimbTransition::stop(*o);
      o->setScale(o->xScale + 0.2, o->yScale + 0.2);
      std::weak_ptr<engine::DisplayObject> obj = o, ghost = s.ghost;
      engine::Props to{};
      if (s.ghost) {
        engine::Point p{s.ghost->x, s.ghost->y};
        // The ghost's place goes through the stage into the object's parent, as the two may have
        // different parents. The scale is copied unconverted.
        if (s.ghost->parent()) p = s.ghost->parent()->toStage(p);
        if (o->parent()) p = o->parent()->toLocal(p);
        to = {.x = p.x, .y = p.y, .xScale = s.ghost->xScale, .yScale = s.ghost->yScale};
      }
      move(o, to, {.time = time, .onComplete = [obj, ghost, end] {
             // If the ghost is gone the object stays visible, and the step ends all the same.
             if (auto g = ghost.lock()) {
               if (auto x = obj.lock()) x->visible = false;
               g->setAlpha(1);
             }
             end();
           }});
      break;
    }
    case CountKind::pulse: {
      const double sx = o->xScale, sy = o->yScale;
      o->setScale(sx + options_.grow, sy + options_.grow);
      move(o, {.xScale = sx, .yScale = sy}, {.time = time, .onComplete = end});
      break;
    }
    case CountKind::show:
      o->setAlpha(1);
      if (endsWithMotion) later(time, end);
      break;
  }
}

// Resting the mascot comes before step(), which may start the next talk at once.
void CountingRun::endStep(uint64_t run, size_t index) {
  // Only the step under way ends, once.
  if (run != run_ || index != next_ || !running_ || phase() == LessonPhase::leaving) return;
  classLearn::mascotAction("default");
  step();
}
