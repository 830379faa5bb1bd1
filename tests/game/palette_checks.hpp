// Checks on the game's colour palettes shared by the lesson tests.
#pragma once

#include "class/classFunction/names.hpp"
#include "engine/geometry.hpp"

// True when c is one of the ten material colours a random draw gives (never white or black).
inline bool isMaterialColour(const engine::Color& c) {
  for (const auto& name : classFunction::materialColorNames())
    if (name != "white" && name != "black" && classFunction::getMaterialColor(name) == c) return true;
  return false;
}
