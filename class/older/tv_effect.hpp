// The older particle effects: sprays that follow an object or spring from a point, pictures that rise and spin
// from a strip, and streams of pictures along a path. Particles are pictures drawn at random from the
// caller's list. Nothing in the game uses this module; the lesson kit's emitter is class/classEffect.hpp.
//
// Index: Options · Emitter (Activate, Deactivate, Destroy, what it holds) · spray particles (TouchEmitter,
// SprayEmitter) · PopupEmitter · LineEmitter · the four constructors.
//
// Each emitter holds its own repeat timers and its own running flights. Repeats belong to the group the
// particles go into and end when it is removed. A flight that ends removes its particle; Destroy freezes the
// flights where they are.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/geometry.hpp"
#include "engine/runtime.hpp"

namespace tv_effect {

// What the constructors read.
struct Options {
  double particleDuration = 1000;  // ms of one particle's flight
  double initAlpha = 1;            // the opacity a stream particle starts with (the others start opaque)
  double endAlpha = 0;             // the opacity a particle reaches at the end of its flight
  std::vector<std::string> inParticleImages;  // picture paths the particles are drawn from
  double range = 100;   // sprays: the mean flight distance, px
  double width = 100;   // popups: the width of the strip the pictures rise from, px
  double height = 100;  // popups: their mean rise, px
};

// One leg of a particle's flight: the values it ends at, in its time.
struct FlightLeg {
  engine::Props to;
  double time = 0;
  engine::Ease easing = engine::Ease::linear;
};

class Emitter : public std::enable_shared_from_this<Emitter> {
 public:
  explicit Emitter(const Options& options);
  virtual ~Emitter();
  Emitter(const Emitter&) = delete;
  Emitter& operator=(const Emitter&) = delete;

  std::vector<std::string> particleImages;
  double particleDuration;
  double initAlpha, endAlpha;
  bool isactive = true;

  // Lets the emitter make particles again.
  void Activate() { isactive = true; }
  // Stops it making particles; its repeats go on firing emptily.
  void Deactivate() { isactive = false; }
  // Cancels every repeat and every running flight of this emitter (the particles stay where they are), then
  // deactivates it.
  void Destroy();

  // Flights under way and repeats pending, for tests.
  size_t runningFlights();
  size_t pendingRepeats();

 protected:
  // A picture drawn at random from the list, put into group at (x, y); null when there is nothing to draw.
  std::shared_ptr<engine::DisplayObject> newParticle(engine::Group& group, double x, double y);
  // Moves the particle through the legs in turn; at the end it is removed.
  void fly(const std::shared_ptr<engine::DisplayObject>& particle, std::vector<FlightLeg> legs);
  // Runs fn every ms, `times` times (0: until cancelled), as a repeat of this emitter owned by group.
  engine::TimerId repeat(double ms, int times, const std::shared_ptr<engine::Group>& group, std::function<void()> fn);
  // The number of bursts: floor(time / delay) when a time is given, else loops.
  static int burstsOf(int loops, std::optional<double> time, double delay);
  std::vector<engine::TimerId> timers_;

 private:
  void cancelTimers();
  std::vector<std::weak_ptr<engine::DisplayObject>> flights_;
  uint64_t runtime_;
};

// ---- sprays

class SprayBase : public Emitter {
 public:
  using Emitter::Emitter;
  double range = 100;
  // (cos(angle + 90°) x distance, sin(angle + 90°) x distance): angle 0 points down and 90 left; the unit
  // vector without a distance.
  static engine::Point VecFromAngleFixed(double angle, std::optional<double> distance = std::nullopt);
  // One particle at (x, y) turned by a random whole angle, flying 0.7 to 1.3 x range that way in
  // particleDuration ms (outQuad) while it fades to endAlpha. Nothing while inactive or without x.
  void emit(const std::shared_ptr<engine::Group>& group, std::optional<double> x, double y, double range);
};

struct TouchRunOptions {
  std::shared_ptr<engine::DisplayObject> object;  // none: nothing is emitted, yet the repeat runs
  int number = 1;
  std::optional<double> range;  // the emitter's when absent
  double delay = 150;
  std::string id;
};

// A spray that follows an object until stopped.
class TouchEmitter : public SprayBase {
 public:
  using SprayBase::SprayBase;
  // number particles at once from the object's x, y, then again every delay ms from wherever it then is,
  // until stop(id) or Destroy. A second run under a running id replaces that repeat.
  void run(const std::shared_ptr<engine::Group>& group, const TouchRunOptions& o);
  // Cancels the repeat stored under "timerRunEmitter" + id.
  void stop(const std::string& id = "");
  bool running(const std::string& id = "") const;

 private:
  std::map<std::string, engine::TimerId> named_;
};

struct BurstRunOptions {
  double x = 0, y = 0;
  int number = 1;
  std::optional<double> range;  // the emitter's when absent
  int loops = 1;
  double delay = 300;
  std::optional<double> time;  // when given, loops becomes floor(time / delay)
};

// A spray from a fixed point.
class SprayEmitter : public SprayBase {
 public:
  using SprayBase::SprayBase;
  // number particles at once at (x, y); when loops is more than 1, again every delay ms, loops - 1 more times.
  void run(const std::shared_ptr<engine::Group>& group, const BurstRunOptions& o);
};

// ---- popups

struct PopupRunOptions {
  double x = 0, y = 0;
  int number = 1;
  std::optional<double> width, height;  // the emitter's when absent
  int loops = 1;
  double delay = 300;
  std::optional<double> time;
};

class PopupEmitter : public Emitter {
 public:
  using Emitter::Emitter;
  double width = 100, height = 100;
  // One picture from a random place on the strip (x - width / 2 .. x + width / 2, y), turned at random, that
  // rises height +- a third of it, turns on by 270 to 360 degrees and fades to endAlpha in particleDuration ms
  // (outQuad). Nothing while inactive or without x.
  void popup(const std::shared_ptr<engine::Group>& group, std::optional<double> x, double y, double width,
             double height);
  // As SprayEmitter::run, with popups.
  void run(const std::shared_ptr<engine::Group>& group, const PopupRunOptions& o);
};

// ---- streams

struct LineRunOptions {
  std::vector<engine::Point> line;  // the path
  int number = 1;
  double continue_ = 5;  // ms between the particles of one series ("continue")
  int loops = 1;
  std::optional<double> delay;  // particleDuration / 2 when absent
  std::optional<double> time;
};

class LineEmitter : public Emitter {
 public:
  using Emitter::Emitter;
  // One picture along the points from the first, starting at initAlpha; each leg takes its share of
  // particleDuration by length and changes the opacity by its share of endAlpha - initAlpha (within 0..1).
  void line(const std::shared_ptr<engine::Group>& group, const std::vector<engine::Point>& points);
  // One series of number particles continue_ ms apart, the first after continue_ ms; when loops is more than
  // 1, another series every delay ms, loops - 1 more times.
  void run(const std::shared_ptr<engine::Group>& group, const LineRunOptions& o);
};

// The four constructors.
std::shared_ptr<TouchEmitter> createTouchEmitter(const Options& options);
std::shared_ptr<SprayEmitter> createEmitter(const Options& options);
std::shared_ptr<PopupEmitter> createPopup(const Options& options);
std::shared_ptr<LineEmitter> createLine(const Options& options);

}  // namespace tv_effect
