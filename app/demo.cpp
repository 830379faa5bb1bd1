/*
 * Lays out a fixed landscape once, then leaves everything further to callbacks on three of its
 * shapes. Two of them travel in an endless chain in which each finished transition starts the next
 * with its ends swapped, and a touch listener per shape steps through a shared palette. The
 * callbacks hold their shapes weakly, so they neither keep a shape alive nor act on one that is
 * gone.
 */
#include "app/demo.hpp"

#include <memory>

#include "engine/runtime.hpp"
#include "engine/shapes.hpp"
#include "engine/text.hpp"

namespace demo {
namespace {

const engine::Color kPalette[] = {{0.95, 0.33, 0.31}, {0.98, 0.75, 0.18}, {0.30, 0.69, 0.31}, {0.13, 0.59, 0.95},
                                  {0.61, 0.15, 0.69}};

// Sways the object between two x positions for good, out and back.
void sway(const std::shared_ptr<engine::DisplayObject>& o, double from, double to) {
  // Only the target is given to the transition, so the first leg starts wherever the object
  // stands; from serves as the target of the way back. Adding 180 to the current rotation keeps
  // the turn going one way: 0, 180, 360.
  engine::tween(o, {.x = to, .rotation = o->rotation + 180},
                {.time = 1500, .easing = engine::Ease::inOutQuad, .onComplete = [w = std::weak_ptr(o), from, to] {
                   if (auto p = w.lock()) sway(p, to, from);
                 }});
}

// A tap on the shape gives it the next colour of the palette.
void recolourOnTap(const std::shared_ptr<engine::DisplayObject>& o) {
  // Each shape has its own counter, on the heap so that copies of the listener share it.
  auto next = std::make_shared<int>(0);
  o->setTouchListener([w = std::weak_ptr(o), next](const engine::TouchEvent& e) {
    // The counter rises before use: the first tap picks entry 1, the fifth wraps to entry 0. The 5
    // must match the palette's length.
    if (e.phase == engine::Phase::ended)
      if (auto p = w.lock()) p->setFillColor(kPalette[++*next % 5]);
    return true;
  });
}

}  // namespace

void build(engine::Group& stage) {
  auto sky = engine::newRect(&stage, 400, 240, 800, 480);
  sky->setFillColor({0.55, 0.80, 0.95});
  auto ground = engine::newRect(&stage, 400, 430, 800, 100);
  ground->setFillColor({0.45, 0.75, 0.35});

  auto title = engine::newText(&stage, "Vendaro", 400, 70, "GosmickSansBold", 56);
  title->setFillColor({1, 1, 1});
  auto note = engine::newText(&stage, "engine demonstration: tap a shape", 400, 125, engine::kSystemFont, 20);
  note->setFillColor({0.1, 0.2, 0.4});

  auto sun = engine::newCircle(&stage, 700, 90, 45);
  sun->setFillColor(kPalette[1]);
  sun->stroke = {4, {1, 1, 1, 1}};

  auto cart = engine::newRoundedRect(&stage, 150, 330, 140, 80, 16);
  cart->setFillColor(kPalette[0]);
  cart->stroke = {5, {0.3, 0.1, 0.1, 1}};
  auto star = engine::newPolygon(&stage, 400, 300,
                                 {{0, -50}, {14, -16}, {50, -16}, {22, 6}, {32, 42}, {0, 20}, {-32, 42}, {-22, 6},
                                  {-50, -16}, {-14, -16}});
  star->setFillColor(kPalette[3]);
  auto road = engine::newLine(&stage, {{40, 395}, {260, 380}, {540, 392}, {760, 378}});
  road->stroke = {6, {1, 1, 1, 0.8}};

  for (auto& o : std::initializer_list<std::shared_ptr<engine::DisplayObject>>{sun, cart, star}) recolourOnTap(o);
  // The second argument repeats the x the shape was created at, so it returns to its starting
  // place.
  sway(cart, 150, 650);
  sway(star, 400, 250);
  engine::tween(sun, {.xScale = 1.2, .yScale = 1.2}, {.time = 800, .easing = engine::Ease::outBounce});
}

}  // namespace demo
