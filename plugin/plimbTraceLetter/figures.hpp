// The figures a child traces (the digits 1 to 9 and the small letters a to z) and the geometry read from them.
//
// Index: points and marks · the point table pointTrace · picture names · strokes and segments · directions ·
// the dot path.
//
// A figure is an ordered list of points in whole pixels of its outline picture (origin at the picture's
// top-left corner, y down). A "start" point begins a stroke; strokes follow each other in list order, and a
// segment joins each point to the one before it, except at a "start" point. An "auto" point inside a stroke
// lets a lifted finger have the rest of that stroke finished by itself. The asset generator draws the outline
// and mask pictures from these same lists, so the pictures and the points cannot drift apart.
//
// This file needs nothing beyond the standard library and engine/geometry.hpp: the generator compiles it too.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.hpp"

namespace plimbTraceLetter {

enum class Mark : unsigned char { none, start, autoFinish };

struct TracePoint {
  int x = 0, y = 0;
  Mark mark = Mark::none;
  engine::Point point() const { return {double(x), double(y)}; }
};

using Figure = std::vector<TracePoint>;

// Every outline and mask picture has this size; the points lie inside it.
inline constexpr int kFigureWidth = 288;
inline constexpr int kFigureHeight = 336;

namespace defaults {
// The figure of a key ("1".."9", "a".."z"), or nothing for a key without a list.
const Figure* pointTrace(std::string_view key);
// The 35 keys in table order: the digits, then the letters.
std::span<const std::string_view> traceKeys();
}  // namespace defaults

// The folder of every picture of the tracing plug-in.
inline constexpr std::string_view kPictureFolder = "plugin/plimbTraceLetter/";
// "plugin/plimbTraceLetter/stroke<key>.png": the outline picture, tinted at run time.
std::string strokePicture(std::string_view key);
// "plugin/plimbTraceLetter/mask<key>.png": the luminance mask of the figure's pen area.
std::string maskPicture(std::string_view key);
// The moving arrow, the start arrow (white, tinted at run time) and the brush dot (white, tinted).
std::string arrowPicture();
std::string startArrowPicture();
std::string brushPicture();

// One stroke: points first..last (0-based, both included) and its "auto" point, if it has one.
struct StrokeRange {
  size_t first = 0, last = 0;
  std::optional<size_t> autoPoint;
};
// The strokes of a figure in order.
std::vector<StrokeRange> strokes(const Figure& figure);
// The number of segments: one ending at each point that does not start a stroke.
size_t segmentCount(const Figure& figure);
// The index of the stroke that holds point i.
size_t strokeOf(const Figure& figure, size_t i);

// The angle of b - a in degrees, from +x toward +y (clockwise on the y-down screen), in 0..360.
double direction(engine::Point a, engine::Point b);
// The rotation of an arrow on point i turned toward the next point; on the last point, the way the last
// segment runs.
double directionAt(const Figure& figure, size_t i);

// The step of the dot path in pixels, and its cap of points (a, at most nine steps, b).
inline constexpr double kDotStep = 5;
inline constexpr size_t kDotPathCap = 11;
// The dots of a segment from a to b: a, then 5 px steps toward b while more than 5 px remain and the path
// holds fewer than 10 points, then b. A segment longer than 50 px so ends with a wider last gap.
std::vector<engine::Point> dotPath(engine::Point a, engine::Point b);

}  // namespace plimbTraceLetter
