// Drawing helpers shared by the picture recipes: shaded fills, soft shadows, emoji placement.
#pragma once

#include <string>

#include "assets/generator/manifest.hpp"
#include "assets/generator/raster.hpp"

namespace gen {

// Fills with a soft top-to-bottom light: lighter at the top edge of the shape's box, darker at the bottom.
void fillLit(Canvas& c, const Path& p, const Rgba& color, float light = 0.18f);
// Fills with an outline of a darker shade of the same colour.
void fillEdged(Canvas& c, const Path& p, const Rgba& color, double edge = 3, float light = 0.15f);
// A blurred dark ellipse on the ground under a thing.
void groundShadow(Canvas& c, double cx, double cy, double rx, double ry, float opacity = 0.25f);
// An emoji scaled into the box, aspect kept; false when the font lacks it.
bool drawEmoji(Canvas& c, const std::string& emoji, double x, double y, double w, double h, double alignX = 0.5,
               double alignY = 0.5);
// The box around all points of a path.
struct PathBox {
  double x0, y0, x1, y1;
};
PathBox boxOf(const Path& p);

// The counting cart's body (its wheels are separate pictures), drawn w x h.
void drawCartBody(Canvas& c, double w, double h);

// Registers every picture recipe; each family of pictures adds its own.
void registerSimple(Registry& r);
void registerItems(Registry& r);
void registerStreet(Registry& r);
void registerCharacters(Registry& r);
void registerKit(Registry& r);
void registerUi(Registry& r);
void registerGlyphs(Registry& r);
void registerScreens(Registry& r);
void registerPeriphery(Registry& r);
void registerTrace(Registry& r);
void registerColour(Registry& r);
void registerLength(Registry& r);
void registerTeaching(Registry& r);
void registerFlatThings(Registry& r);
void registerShapeThings(Registry& r);
void registerOutreach(Registry& r);
void registerRetired(Registry& r);
void registerDrafts(Registry& r);

}  // namespace gen
