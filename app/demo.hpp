// A small engine demonstration shown until the game's own scenes start from here: a few shapes, a text,
// pictures drawn as placeholders, and transitions. Tap a shape to change its colour.
#pragma once

namespace engine {
class Group;
}

namespace demo {

// Builds the demonstration on the stage and starts its transitions.
void build(engine::Group& stage);

}  // namespace demo
