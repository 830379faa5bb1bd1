/*
 * Makes short-lived pictures, moves each through a chain of tweens and removes it at the end. A
 * run method starts its first burst or series at once and hands later ones to repeat; these lead
 * to emit, popup or line, which take a picture from newParticle and pass its legs to fly. The
 * burst callbacks hold emitter and group weakly and do nothing once either is gone. Because run
 * uses weak_from_this, an emitter must be owned by a shared_ptr, as the create functions arrange.
 */
#include "class/older/tv_effect.hpp"

#include <algorithm>
#include <cmath>

#include "class/classEffect.hpp"
#include "engine/picture.hpp"
#include "engine/random.hpp"

namespace tv_effect {

namespace {

double whole(double lo, double hi) { return static_cast<double>(engine::wholeBetween(lo, hi)); }

// A particle's flight under way: each leg's end starts the next; after the last the particle goes.
struct Flight {
  std::weak_ptr<engine::DisplayObject> particle;
  std::vector<FlightLeg> legs;
  size_t index = 0;
};

// Runs one leg per call and is called again by that leg's completion. The flight is shared by the
// callbacks, but it holds the particle weakly, so a particle destroyed elsewhere simply ends the
// chain.
void flyOn(const std::shared_ptr<Flight>& f) {
  auto p = f->particle.lock();
  if (!p) return;
  if (f->index == f->legs.size()) {
    p->remove();
    return;
  }
  // The index moves on before the tween starts, so the completion finds the next leg, or the end
  // of the list, where the particle is removed.
  const FlightLeg& leg = f->legs[f->index++];
  engine::TweenOptions opt;
  opt.time = leg.time;
  opt.easing = leg.easing;
  opt.onComplete = [f] { flyOn(f); };
  engine::tween(p, leg.to, std::move(opt));
}

}  // namespace

// ---------------------------------------------------------------- Emitter

Emitter::Emitter(const Options& options)
    : particleImages(options.inParticleImages),
      particleDuration(options.particleDuration),
      initAlpha(options.initAlpha),
      endAlpha(options.endAlpha),
      runtime_(engine::runtime().serial()) {}

// Only the repeats end with the emitter. Flights under way live in their tween callbacks and
// finish without it.
Emitter::~Emitter() { cancelTimers(); }

void Emitter::cancelTimers() {
  // Handles of an earlier runtime mean nothing to the current one.
  if (engine::Runtime::exists() && engine::runtime().serial() == runtime_)
    for (engine::TimerId t : timers_) engine::cancel(t);
  timers_.clear();
}

void Emitter::Destroy() {
  cancelTimers();
  // The next leg starts only from the current tween's completion, so cancelling that tween halts
  // the whole flight and leaves the picture on screen.
  for (auto& w : flights_)
    if (auto p = w.lock()) engine::runtime().cancelTweensOf(*p);
  flights_.clear();
  Deactivate();
}

// Drops expired and removed particles before counting. fly calls it for that pruning alone, which
// keeps the list from growing with every particle made.
size_t Emitter::runningFlights() {
  std::erase_if(flights_, [](const auto& w) {
    auto p = w.lock();
    return !p || p->removed();
  });
  return flights_.size();
}

// Forgets finished or cancelled timers before counting; repeat calls it so that old ids do not
// pile up.
size_t Emitter::pendingRepeats() {
  auto& rt = engine::runtime();
  std::erase_if(timers_, [&](engine::TimerId t) { return !rt.pending(t); });
  return timers_.size();
}

std::shared_ptr<engine::DisplayObject> Emitter::newParticle(engine::Group& group, double x, double y) {
  // The random pick needs a non-empty list. Callers must check for null before they set anything
  // on the particle.
  if (particleImages.empty() || group.removed()) return nullptr;
  auto p = engine::newImage(&group, engine::rng().pick(particleImages));
  p->setPosition(x, y);
  return p;
}

void Emitter::fly(const std::shared_ptr<engine::DisplayObject>& particle, std::vector<FlightLeg> legs) {
  if (!particle) return;
  runningFlights();  // forget the flights that ended
  flights_.push_back(particle);
  flyOn(std::make_shared<Flight>(Flight{particle, std::move(legs)}));
}

engine::TimerId Emitter::repeat(double ms, int times, const std::shared_ptr<engine::Group>& group,
                                std::function<void()> fn) {
  pendingRepeats();
  engine::TimerId id = engine::delay(ms, [fn = std::move(fn)](int) { fn(); }, times, group);
  timers_.push_back(id);
  return id;
}

// With time 1000 and delay 300 this gives 3 bursts. The delay test also prevents a division by
// zero, in which case loops counts. The result includes the burst made at once, so callers
// schedule one fewer, and a result of 0 or 1 schedules nothing.
int Emitter::burstsOf(int loops, std::optional<double> time, double delay) {
  if (time && delay > 0) return static_cast<int>(std::floor(*time / delay));
  return loops;
}

// ---------------------------------------------------------------- sprays

engine::Point SprayBase::VecFromAngleFixed(double angle, std::optional<double> distance) {
  return classEffect::Emitter::VecFromAngleFixed(angle, distance);
}

void SprayBase::emit(const std::shared_ptr<engine::Group>& group, std::optional<double> x, double y, double r) {
  if (!isactive || !x || !group) return;
  double angle = static_cast<double>(engine::random(0, 359));
  // With r 100 the distance lies between about 70 and 130. The same angle sets both the picture's
  // rotation and its direction of flight.
  double dist = whole(0.7 * r, 1.3 * r);
  auto p = newParticle(*group, *x, y);
  if (!p) return;
  p->rotation = angle;
  engine::Point v = VecFromAngleFixed(angle, dist);
  fly(p, {{{.x = *x + v.x, .y = y + v.y, .alpha = endAlpha}, particleDuration, engine::Ease::outQuad}});
}

void TouchEmitter::run(const std::shared_ptr<engine::Group>& group, const TouchRunOptions& o) {
  if (!group) return;
  double r = o.range.value_or(range);
  std::weak_ptr<Emitter> self = weak_from_this();
  // A weak hold on the followed object: once it is destroyed, the bursts make nothing, though the
  // repeat stays until it is cancelled.
  std::weak_ptr<engine::DisplayObject> object = o.object;
  std::weak_ptr<engine::Group> weakGroup = group;
  int number = o.number;
  auto burst = [self, object, weakGroup, number, r] {
    auto me = std::static_pointer_cast<TouchEmitter>(self.lock());
    auto g = weakGroup.lock();
    auto obj = object.lock();
    if (!me || !g || !obj) return;
    for (int i = 0; i < number; ++i) me->emit(g, obj->x, obj->y, r);
  };
  burst();
  // The old repeat under this id must be cancelled before its entry is overwritten, or stop(id)
  // could no longer reach it.
  stop(o.id);
  named_[o.id] = repeat(o.delay, 0, group, burst);
}

void TouchEmitter::stop(const std::string& id) {
  auto it = named_.find(id);
  if (it == named_.end()) return;
  engine::cancel(it->second);
  named_.erase(it);
}

// An entry can outlive its timer, for example after Destroy, which leaves this map as it is; so
// the timer itself is asked as well.
bool TouchEmitter::running(const std::string& id) const {
  auto it = named_.find(id);
  return it != named_.end() && engine::runtime().pending(it->second);
}

void SprayEmitter::run(const std::shared_ptr<engine::Group>& group, const BurstRunOptions& o) {
  if (!group) return;
  double r = o.range.value_or(range);
  std::weak_ptr<Emitter> self = weak_from_this();
  std::weak_ptr<engine::Group> weakGroup = group;
  auto burst = [self, weakGroup, o, r] {
    auto me = std::static_pointer_cast<SprayEmitter>(self.lock());
    auto g = weakGroup.lock();
    if (!me || !g) return;
    for (int i = 0; i < o.number; ++i) me->emit(g, o.x, o.y, r);
  };
  burst();
  int bursts = burstsOf(o.loops, o.time, o.delay);
  // The first burst has already been made, so 3 bursts need 2 repeats. The test also matters
  // because a repeat count of 0 would run until cancelled.
  if (bursts > 1) repeat(o.delay, bursts - 1, group, burst);
}

// ---------------------------------------------------------------- popups

void PopupEmitter::popup(const std::shared_ptr<engine::Group>& group, std::optional<double> x, double y, double w,
                         double h) {
  if (!isactive || !x || !group) return;
  double startTurn = static_cast<double>(engine::random(0, 359));
  double offset = whole(0, w);
  // With h 100 a third is 33, so the rise is 67 to 133. With w 100 the offset of 0 to 100 puts the
  // start between x - 50 and x + 50.
  double third = std::floor(h / 3);
  double rise = whole(h - third, h + third);
  double endTurn = startTurn + static_cast<double>(engine::random(270, 360));
  auto p = newParticle(*group, *x - w / 2 + offset, y);
  if (!p) return;
  p->rotation = startTurn;
  fly(p, {{{.y = y - rise, .rotation = endTurn, .alpha = endAlpha}, particleDuration, engine::Ease::outQuad}});
}

void PopupEmitter::run(const std::shared_ptr<engine::Group>& group, const PopupRunOptions& o) {
  if (!group) return;
  double w = o.width.value_or(width), h = o.height.value_or(height);
  std::weak_ptr<Emitter> self = weak_from_this();
  std::weak_ptr<engine::Group> weakGroup = group;
  auto burst = [self, weakGroup, o, w, h] {
    auto me = std::static_pointer_cast<PopupEmitter>(self.lock());
    auto g = weakGroup.lock();
    if (!me || !g) return;
    for (int i = 0; i < o.number; ++i) me->popup(g, o.x, o.y, w, h);
  };
  burst();
  int bursts = burstsOf(o.loops, o.time, o.delay);
  if (bursts > 1) repeat(o.delay, bursts - 1, group, burst);
}

// ---------------------------------------------------------------- streams

void LineEmitter::line(const std::shared_ptr<engine::Group>& group, const std::vector<engine::Point>& points) {
  if (!isactive || !group || points.empty()) return;
  auto p = newParticle(*group, points[0].x, points[0].y);
  if (!p) return;
  p->setAlpha(initAlpha);
  // The full length is needed first, since each leg's time and opacity change are fractions of it.
  double total = 0;
  for (size_t i = 1; i < points.size(); ++i)
    total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
  std::vector<FlightLeg> legs;
  if (total == 0) {
    // A path without length: the particle stays on its point for the whole flight.
    legs.push_back({{.alpha = std::clamp(endAlpha, 0.0, 1.0)}, particleDuration});
  } else {
    double alpha = initAlpha;
    for (size_t i = 1; i < points.size(); ++i) {
      // With legs of 30 and 10 px, 1000 ms and opacity 1 to 0, the shares are 0.75 and 0.25: the
      // first leg takes 750 ms and ends at 0.25, the second takes 250 ms and ends at 0. Time in
      // proportion to length keeps the speed even along the path.
      double share = std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y) / total;
      alpha = std::clamp(alpha + (endAlpha - initAlpha) * share, 0.0, 1.0);
      legs.push_back({{.x = points[i].x, .y = points[i].y, .alpha = alpha}, particleDuration * share});
    }
  }
  fly(p, std::move(legs));
}

void LineEmitter::run(const std::shared_ptr<engine::Group>& group, const LineRunOptions& o) {
  if (!group || o.line.empty()) return;
  double delay = o.delay.value_or(particleDuration / 2);
  std::weak_ptr<Emitter> self = weak_from_this();
  std::weak_ptr<engine::Group> weakGroup = group;
  // A series makes no picture itself; it starts a second, inner repeat that sends them out one by
  // one. With delay 500, continue_ 5 and number 3, pictures leave at about 5, 10 and 15 ms, then
  // at 505, 510 and 515 ms.
  auto series = [self, weakGroup, o] {
    auto me = std::static_pointer_cast<LineEmitter>(self.lock());
    auto g = weakGroup.lock();
    if (!me || !g) return;
    std::weak_ptr<Emitter> again = me;
    // The particles of a series go out continue_ ms apart.
    me->repeat(o.continue_, o.number, g, [again, weakGroup, o] {
      auto e = std::static_pointer_cast<LineEmitter>(again.lock());
      if (auto gg = weakGroup.lock(); e && gg) e->line(gg, o.line);
    });
  };
  series();
  int bursts = burstsOf(o.loops, o.time, delay);
  if (bursts > 1) repeat(delay, bursts - 1, group, series);
}

// ---------------------------------------------------------------- constructors

std::shared_ptr<TouchEmitter> createTouchEmitter(const Options& options) {
  auto e = std::make_shared<TouchEmitter>(options);
  // The base constructor does not read range, so it is copied here; without this the emitter would
  // keep its default of 100.
  e->range = options.range;
  return e;
}

std::shared_ptr<SprayEmitter> createEmitter(const Options& options) {
  auto e = std::make_shared<SprayEmitter>(options);
  e->range = options.range;
  return e;
}

std::shared_ptr<PopupEmitter> createPopup(const Options& options) {
  auto e = std::make_shared<PopupEmitter>(options);
  e->width = options.width;
  e->height = options.height;
  return e;
}

std::shared_ptr<LineEmitter> createLine(const Options& options) { return std::make_shared<LineEmitter>(options); }

}  // namespace tv_effect
