// The older set of the effect library: the same effects as the motion plug-in's (plugin/plimbTransition/
// effects.hpp), held in a registry of its own, plus move. Nothing loads it.
//
// Its effects are the library's functions given this module's registry: plimbTransition::jump(obj, options,
// classTransition::registry()). Its remove, removeAll and stop follow the plug-in's rules on that registry.
#pragma once

#include <memory>
#include <optional>

#include "plugin/plimbTransition/effects.hpp"

namespace classTransition {

// The older set's own registry for the current run.
plimbTransition::Registry& registry();

// Ends obj's effect and timer in this registry, drops it and removes it from the screen (only an object this
// registry gave a number).
void remove(const std::shared_ptr<engine::DisplayObject>& obj);
// Ends every effect and timer of this registry and empties it.
void removeAll();
// Ends obj's effect and timer in this registry and leaves it where it stands.
void stop(const engine::DisplayObject& obj);

struct MoveOptions {
  double time = 2000;
  std::optional<double> x, y;  // offsets; with neither there is no motion
};
// From the start point (x0, y0) to (x0 + x, y0 + y) in time / 2 and back in time / 2, without end. The object
// gets a new number at every call, as for zoom.
bool move(const std::shared_ptr<engine::DisplayObject>& obj, MoveOptions o = {},
          plimbTransition::Registry& reg = registry());

}  // namespace classTransition
