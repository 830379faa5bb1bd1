// Plain pictures: fully transparent fillers, flat colour fields, a visible debug filler.
#include "assets/generator/art.hpp"
#include "assets/generator/text.hpp"

namespace gen {
namespace {

// Every pixel transparent: the touch lock and the filler the game stretches where it needs an invisible area.
Canvas clear(const Entry& e) { return Canvas(e.width, e.height); }

// One colour over the whole picture ("color", white by default: a picture the game tints).
Canvas solid(const Entry& e) {
  Canvas c(e.width, e.height);
  c.clear(e.color("color", {1, 1, 1, 1}));
  return c;
}

// A visible stand-in for the filler: a striped, outlined box.
Canvas debugFill(const Entry& e) {
  Canvas c(e.width, e.height);
  c.clear(Rgba::hex(0xff00ff, 0.35f));
  Path border;
  border.stroke({{0.5, 0.5}, {e.width - 0.5, 0.5}, {e.width - 0.5, e.height - 0.5}, {0.5, e.height - 0.5}}, 1, true);
  c.fill(border, Rgba::hex(0xff00ff));
  return c;
}

}  // namespace

void registerSimple(Registry& r) {
  r.add("clear", clear, __FILE__);
  r.add("solid", solid, __FILE__);
  r.add("debug-fill", debugFill, __FILE__);
}

}  // namespace gen
