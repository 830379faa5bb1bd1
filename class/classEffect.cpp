/*
 * Makes heart particles and moves them with engine tweens. A start makes its first burst directly
 * and leaves the rest to an engine timer, whose callback calls emit; emit places one picture,
 * tweens it to a point around the source and has it removed on completion. The timer id and the
 * flight ids sit in one state shared by all emitters, so stop and destroy also end what another
 * emitter began. Settings such as style and duration stay with each emitter. An emitter must be
 * owned by a shared_ptr, because the repeat finds it through weak_from_this and does nothing when
 * that is empty.
 */
#include "class/classEffect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/picture.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"

namespace classEffect {

namespace {

// The module's one repeat slot and its list of running flights, for the runtime now in use.
struct ModuleState {
  uint64_t runtime = 0;
  engine::TimerId timerRunEmitter;
  std::vector<engine::TweenId> flights;
};

ModuleState& state() {
  static ModuleState s;
  uint64_t current = engine::runtime().serial();
  // Ids left from an earlier runtime are dropped without being cancelled, since the current
  // runtime did not issue them.
  if (s.runtime != current) s = ModuleState{current, {}, {}};
  return s;
}

// Forgets flights that have ended (their particle removed, or their group gone with it).
void pruneFlights(ModuleState& s) {
  auto& rt = engine::runtime();
  std::erase_if(s.flights, [&](engine::TweenId id) { return !rt.running(id); });
}

std::vector<std::string> heartPictures() {
  std::vector<std::string> list{"images/effect/heart1.png"};
  // Number 2 is skipped: heart1 is followed by heart3 to heart11.
  for (int i = 3; i <= 11; ++i) list.push_back("images/effect/heart" + std::to_string(i) + ".png");
  return list;
}

enum class Style { effect1, effect2, effect3 };

Style styleOf(const std::string& name) {
  if (name == "effect2") return Style::effect2;
  if (name == "effect3") return Style::effect3;
  return Style::effect1;
}

// The point a particle springs from and the size of the object it may start anywhere on, in group units.
struct Source {
  engine::Point position;
  double w = 0, h = 0;
};

Source sourceOf(const engine::Group& group, const engine::DisplayObject& object, Origin origin) {
  engine::Bounds onScreen = object.screenBounds();
  if (origin == Origin::objectPosition) return {{object.x, object.y}, onScreen.width(), onScreen.height()};
  // Undoing the group's own transform turns stage units into group units: in a group shown at
  // scale 2, a box 100 wide on the stage becomes 50 wide.
  engine::Bounds inGroup = group.stageTransform().inverse().map(onScreen);
  return {inGroup.centre(), inGroup.width(), inGroup.height()};
}

}  // namespace

Emitter::Emitter(const EmitterOptions& options)
    : name(options.name),
      particleImages(heartPictures()),
      particleDuration(options.particleDuration),
      fillColor(false),
      initAlpha(options.initAlpha),
      endAlpha(options.endAlpha),
      range(options.range) {}

engine::Point Emitter::VecFromAngleFixed(double angle, std::optional<double> distance) {
  double r = (angle + 90) * M_PI / 180.0;
  double d = distance.value_or(1);
  return {std::cos(r) * d, std::sin(r) * d};
}

void Emitter::emit(const std::shared_ptr<engine::Group>& group, const std::shared_ptr<engine::DisplayObject>& object,
                   double flightRange, Origin origin) {
  // Tested for each particle, so a Deactivate between two bursts takes effect even though the
  // timer keeps ticking.
  if (!isActive || !object || object->removed() || !group || group->removed()) return;
  double angle = static_cast<double>(engine::random(0, 359));
  // The distance varies by 30 percent either way: a range of 100 gives a whole number between 70
  // and 130.
  double distance = static_cast<double>(engine::wholeBetween(flightRange - 0.3 * flightRange, flightRange + 0.3 * flightRange));
  Source from = sourceOf(*group, *object, origin);
  engine::Point v = VecFromAngleFixed(angle, distance);
  // Measured from the source point before any scatter below, so in effect2 and effect3 the
  // particles start apart but still end on a ring around that point.
  engine::Point target{from.position.x + v.x, from.position.y + v.y};

  auto particle = engine::newImage(group.get(), engine::rng().pick(particleImages));
  particle->setPosition(from.position.x, from.position.y);
  engine::Props to;
  to.x = target.x;
  to.y = target.y;
  if (endAlpha) to.alpha = *endAlpha;
  engine::TweenOptions flight;
  flight.time = particleDuration;
  Style style = styleOf(name);
  if (style == Style::effect1) {
    particle->rotation = angle;
    flight.easing = engine::Ease::outQuad;
  } else {
    // Scatters the start over the object's box: a width of 80 shifts x by -40 to 40.
    particle->x += static_cast<double>(engine::wholeBetween(-from.w / 2, from.w / 2));
    particle->y += static_cast<double>(engine::wholeBetween(-from.h / 2, from.h / 2));
    if (style == Style::effect3) {
      particle->rotation = angle;
      // One full turn, so the particle ends at the tilt it began with.
      to.rotation = angle + 360;
    }
  }
  // The completion callback holds no ownership, so it cannot keep a picture alive that was removed
  // earlier.
  std::weak_ptr<engine::DisplayObject> weak = particle;
  flight.onComplete = [weak] {
    if (auto p = weak.lock()) p->remove();
  };
  ModuleState& s = state();
  // Pruning before each addition keeps the list from growing through a long repeat.
  pruneFlights(s);
  s.flights.push_back(engine::tween(particle, to, std::move(flight)));
}

void Emitter::start(const StartOptions& options) {
  ModuleState& s = state();
  // Only one series runs at a time: a new start ends the running one, so no stop can miss it.
  engine::cancel(s.timerRunEmitter);
  s.timerRunEmitter = {};

  int loops = options.loops;
  // A time of 1000 with a delay of 200 gives 5 bursts. The test on delay keeps the division away
  // from zero.
  if (options.time != 0 && options.delay > 0) loops = static_cast<int>(std::floor(options.time / options.delay));
  double flightRange = options.range.value_or(range);
  std::shared_ptr<engine::Group> group = options.groupEffect;
  if (!group) group = engine::newGroup(&engine::stage());

  for (int i = 0; i < options.number; ++i) emit(group, options.object, flightRange, options.origin);

  // The callback holds weak pointers, so it does not prolong the life of the emitter, group or
  // object. Number, range and origin are copied and stay fixed for the series, while emit reads
  // the emitter's style, duration and end opacity afresh each time.
  std::weak_ptr<Emitter> self = weak_from_this();
  std::weak_ptr<engine::Group> weakGroup = group;
  std::weak_ptr<engine::DisplayObject> weakObject = options.object;
  int number = options.number;
  Origin origin = options.origin;
  auto burst = [self, weakGroup, weakObject, number, flightRange, origin](int) {
    auto emitter = self.lock();
    auto g = weakGroup.lock();
    if (!emitter || !g) return;
    auto object = weakObject.lock();
    for (int i = 0; i < number; ++i) emitter->emit(g, object, flightRange, origin);
  };
  // The first burst is already made, so 5 loops leave 4 for the timer; 0 makes the timer repeat
  // without end.
  int iterations = loops > 1 ? loops - 1 : 0;
  // The repeat belongs to its group: it never draws into a group that has been removed.
  s.timerRunEmitter = engine::delay(options.delay, burst, iterations, group);
}

void Emitter::stop() {
  ModuleState& s = state();
  engine::cancel(s.timerRunEmitter);
  s.timerRunEmitter = {};
}

// Other emitters lose their repeat and flights too but stay active; this one needs Activate before
// it makes particles again.
void Emitter::destroy() {
  ModuleState& s = state();
  engine::cancel(s.timerRunEmitter);
  s.timerRunEmitter = {};
  for (engine::TweenId id : s.flights) engine::cancel(id);
  s.flights.clear();
  Deactivate();
}

std::shared_ptr<Emitter> createEmitter(const EmitterOptions& options) { return std::make_shared<Emitter>(options); }

size_t runningFlights() {
  ModuleState& s = state();
  pruneFlights(s);
  return s.flights.size();
}

bool repeatRunning() {
  ModuleState& s = state();
  // The slot keeps its id after a limited series has run out, so the runtime is asked whether the
  // timer is still pending.
  return s.timerRunEmitter && engine::runtime().pending(s.timerRunEmitter);
}

}  // namespace classEffect
