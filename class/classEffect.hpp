// The particle burst that celebrates a touched object: small hearts spring from it, drift away in every
// direction and fade, burst after burst, until the caller stops them.
//
// Index: EmitterOptions · Origin and StartOptions · Emitter (settings, VecFromAngleFixed, Activate/Deactivate,
// emit, start, stop, destroy) · createEmitter.
//
// The module keeps one repeat for all emitters: any emitter's start puts its repeat in that one slot, and any
// emitter's stop ends whatever repeat the slot holds. A start first ends the repeat already running, so no
// repeat is ever left firing out of every stop's reach. A repeat belongs to the group it draws into and ends
// when that group is removed. Flights belong to the module too; each particle is removed when its flight ends.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/display.hpp"

namespace classEffect {

// What createEmitter reads. inParticleImages and fillColor are accepted and ignored: the particles are always
// the ten untinted hearts.
struct EmitterOptions {
  std::string name;                        // "effect1", "effect2" or "effect3"; anything else flies as "effect1"
  double particleDuration = 1500;          // ms of one particle's flight and fade
  std::optional<double> initAlpha;         // kept; particles start fully opaque
  std::optional<double> endAlpha;          // the opacity a particle fades to; none keeps it opaque
  double range = 100;                      // the mean flight distance in pixels
  std::vector<std::string> inParticleImages;
  bool fillColor = false;
};

// Where a burst springs from.
enum class Origin {
  // The object's x and y as they stand in its own parent, used as they are in the burst's group (the caller
  // passes a group placed like the object's parent); w and h are the object's on-screen size.
  objectPosition,
  // The object's on-screen box mapped into the burst's group: the burst is centred on the object on every
  // screen shape, whatever group it is drawn into.
  screenCentre,
};

struct StartOptions {
  std::shared_ptr<engine::Group> groupEffect;      // none: a new group on top of the whole display
  std::shared_ptr<engine::DisplayObject> object;   // none: no particle is made
  std::optional<double> range;                     // the emitter's range when absent
  int loops = 0;      // bursts in all; 0 or 1 bursts without end
  int number = 1;     // particles per burst
  double delay = 200; // ms between bursts
  double time = 0;    // ms of bursting; when not 0, loops becomes floor(time / delay)
  Origin origin = Origin::objectPosition;
};

class Emitter : public std::enable_shared_from_this<Emitter> {
 public:
  explicit Emitter(const EmitterOptions& options);

  std::string name;
  std::vector<std::string> particleImages;
  double particleDuration = 1500;
  bool fillColor = false;
  std::optional<double> initAlpha;
  std::optional<double> endAlpha;
  double range = 100;
  bool isActive = true;

  // The vector (cos(angle + 90°) x distance, sin(angle + 90°) x distance): angle 0 points down, 90 left,
  // 180 up, 270 right on the y-down screen; the unit vector without a distance.
  static engine::Point VecFromAngleFixed(double angle, std::optional<double> distance = std::nullopt);
  // Lets the emitter make particles again.
  void Activate() { isActive = true; }
  // Stops the emitter making particles; a running repeat fires emptily until stopped.
  void Deactivate() { isActive = false; }
  // Makes one particle in group springing from object (nothing while inactive or without an object or group).
  void emit(const std::shared_ptr<engine::Group>& group, const std::shared_ptr<engine::DisplayObject>& object,
            double range, Origin origin = Origin::objectPosition);
  // Bursts number particles at once, then again every delay ms (loops bursts in all, or until stop).
  void start(const StartOptions& options);
  // Ends the module's running repeat, whichever emitter started it; flying particles finish.
  void stop();
  // Ends the repeat and every running flight of the module where it stands, then deactivates this emitter.
  void destroy();
};

// Builds an emitter; particles are always the ten untinted heart pictures.
std::shared_ptr<Emitter> createEmitter(const EmitterOptions& options = {});

// For tests: the flights now running and whether a repeat is in the slot.
size_t runningFlights();
bool repeatRunning();

}  // namespace classEffect
