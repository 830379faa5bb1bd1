/*
 * Stores three constant colour tables and hands them out as spans, which stay valid for the whole
 * run because the arrays are static. A name has meaning only together with its table: "red" is
 * pure red in one and (244, 67, 58) in the other.
 */
#include "source/palette.hpp"

#include <array>

namespace palette {
namespace {

constexpr engine::Color c255(double r, double g, double b) { return engine::Color::rgb255(r, g, b); }

// Colour 1 sits at index 0, so callers counting from 1 must subtract one.
constexpr std::array<engine::Color, 12> kNumbered = {
    c255(51, 181, 229),  c255(0, 153, 204),  c255(51, 51, 204), c255(153, 51, 204),
    c255(153, 204, 0),   c255(102, 153, 0),  c255(255, 187, 51), c255(255, 136, 0),
    c255(255, 68, 68),   c255(204, 0, 0),    c255(141, 0, 75),  c255(255, 0, 204),
};

constexpr std::array<Named, 8> kEducation = {{
    {"red", {1, 0, 0, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"blue", {0, 0, 254.0 / 255, 1}},
    {"green", c255(141, 198, 63)},
    {"pink", {1, 0, 1, 1}},
    {"purple", c255(126, 11, 128)},
    {"orange", {1, 165.0 / 255, 0, 1}},
    {"white", {1, 1, 1, 1}},
}};

constexpr std::array<Named, 12> kMaterial = {{
    {"red", c255(244, 67, 58)},    {"pink", c255(233, 30, 99)},   {"purple", c255(156, 39, 176)},
    {"indigo", c255(61, 90, 254)}, {"blue", c255(33, 150, 243)},  {"yellow", c255(255, 234, 0)},
    {"cyan", c255(0, 188, 212)},   {"green", c255(76, 175, 80)},  {"teal", c255(0, 150, 136)},
    {"orange", c255(255, 152, 0)}, {"white", c255(255, 255, 255)}, {"black", c255(0, 0, 0)},
}};

}  // namespace

std::span<const engine::Color> numbered() { return kNumbered; }
std::span<const Named> education() { return kEducation; }
std::span<const Named> material() { return kMaterial; }

// Matches the exact spelling, case included. "teal" is found in the material table but gives white
// from the teaching table, just as a misspelt name would.
engine::Color byName(std::span<const Named> table, std::string_view name) {
  for (const Named& n : table)
    if (n.name == name) return n.color;
  return {1, 1, 1, 1};
}

}  // namespace palette
