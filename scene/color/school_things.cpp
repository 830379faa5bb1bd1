/*
 * Supplies the painting scenes with colours by word, with the fixed layout of each school kind,
 * and with functions that put a kind or a clothed table into a group. A kind is looked up by name
 * and passed to the drawing function, which returns handles to the picture to paint and to the one
 * marking its gap.
 */
#include "scene/color/school_things.hpp"

#include <map>

#include "class/classFunction/names.hpp"

namespace schoolThings {

namespace {

const std::string kFolder = "images/scene/color_school/";

}  // namespace

std::vector<Paint> paints(const std::vector<std::string>& words) {
  using engine::Color;
  static const std::map<std::string, Color, std::less<>> rgb{
      {"red", Color::rgb255(255, 0, 0)},       {"yellow", Color::rgb255(255, 255, 0)},
      {"blue", Color::rgb255(0, 0, 254)},      {"green", Color::rgb255(141, 198, 63)},
      {"pink", Color::rgb255(255, 0, 255)},    {"purple", Color::rgb255(126, 11, 128)},
      {"orange", Color::rgb255(255, 165, 0)},
  };
  std::vector<Paint> out;
  // A word without a colour here is skipped, so the result can be shorter than the input; a
  // repeated word gives a repeated paint.
  for (const auto& w : words)
    if (auto it = rgb.find(w); it != rgb.end()) out.push_back({it->second, w});
  return out;
}

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> k{
      {"book", {"book2.png", "book1.png"}, {170, 205}, 0, 0, "book2.png"},
      {"notebook", {"notebook1.png"}, {170, 205}, 0, 0, "notebook1.png"},
      {"compasses", {"compasses2.png", "compasses1.png"}, {128, 203}, -25, 1, "compasses1.png"},
      {"scissors", {"scissors2.png", "scissors1.png"}, {182, 197}, 0, 1, "scissors1.png"},
      {"pencil", {"pencil1.png", "pencil2.png"}, {180, 220}, 25, 1, "pencil1.png"},
      {"eraser", {"eraser1.png", "eraser2.png"}, {119, 273}, 0, 0, "eraser1.png"},
  };
  return k;
}

// The pointer leads into the static list, so it stays valid and must not be freed.
const Kind* kind(const std::string& name) {
  for (const auto& k : kinds())
    if (k.name == name) return &k;
  return nullptr;
}

Drawn draw(engine::Group& into, const Kind& k, double scale) {
  Drawn d;
  for (size_t i = 0; i < k.pictures.size(); ++i) {
    auto p = engine::newImage(&into, kFolder + k.pictures[i]);
    p->name = k.pictures[i];
    p->setPosition(k.centre.x, k.centre.y);
    p->rotation = k.rotation;
    p->setScale(scale);
    // Tinted is an index and marker a file name, so they may differ: for the pencil, index 1 is
    // pencil2.png while the marker is pencil1.png. The notebook's single picture is both.
    if (i == k.tinted) d.tinted = p;
    if (k.pictures[i] == k.marker) d.marker = p;
    d.pictures.push_back(p);
  }
  return d;
}

void Table::remove() {
  for (auto* p : {&table, &cloth, &clothColour})
    if (*p) (*p)->remove();
}

Table buildTable(engine::Group& into, double x, double tableY, double clothY, double xScale, double yScale) {
  Table t;
  t.table = engine::newImage(&into, "images/scene/other/table.png");
  t.table->setPosition(x, tableY);
  t.cloth = engine::newImage(&into, "images/scene/other/tablecloths/bg.png");
  t.cloth->setPosition(x, clothY);
  t.clothColour = engine::newImage(&into, "images/scene/other/tablecloths/color.png");
  // Same centre and scale as the cloth, so the coloured layer stays aligned with it.
  t.clothColour->setPosition(x, clothY);
  for (auto* p : {&t.table, &t.cloth, &t.clothColour}) (*p)->setScale(xScale, yScale);
  t.clothColour->setFillColor(classFunction::getMaterialColor());
  return t;
}

}  // namespace schoolThings
