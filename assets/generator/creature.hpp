// The game's creatures: the round furry tolvo, its taller mother and the passers-by of the street, all drawn
// by one function from a look (colours, build, accessories) and a pose (one frame of a movement).
#pragma once

#include "assets/generator/raster.hpp"

namespace gen {

struct CreatureLook {
  Rgba fur = Rgba::hex(0xffa94d);
  Rgba belly = Rgba::hex(0xfff1d6);
  Rgba cheek = Rgba::hex(0xff8a80, 0.55f);
  double rx = 78, ry = 82;       // the body, an egg of these radii
  double eyeSize = 1;            // relative to the body
  bool lashes = false;           // the mother's eyelashes
  bool flower = false;           // a flower on the head
  Rgba accent = Rgba::hex(0xff4f8b);
  enum class Hat { none, cap, top, beret } hat = Hat::none;
  bool scarf = false, glasses = false, bag = false;
  double tufts = 1;              // ear tufts on top (0: none)
};

struct Pose {
  double dx = 0, dy = 0;         // body offset from its place (dy < 0 is up)
  double squash = 1;             // < 1 wider and lower, > 1 taller
  double tilt = 0;               // lean in degrees, clockwise
  double face = 0;               // -1 looks left .. 1 looks right (features shift)
  double armL = 15, armR = 15;   // degrees from hanging down, outward positive, 180 is straight up
  double reachL = 1, reachR = 1; // arm lengths
  // Whether an arm is drawn over the body: -1 decides by its angle (raised or crossing arms are in front).
  int frontL = -1, frontR = -1;
  double footL = 0, footR = 0;   // feet forward (+) or back (-) along the ground
  double liftL = 0, liftR = 0;   // feet raised
  enum class Eyes { open, happy, blink, up, side } eyes = Eyes::open;
  double lookX = 0, lookY = 0;   // pupils, -1..1
  enum class Mouth { smile, open, wide, oh, worried, grin, hmm } mouth = Mouth::smile;
  double mouthOpen = 0.5;        // for the open shapes, 0..1
  bool back = false;             // seen from behind
  double blush = 1;
};

// Draws the creature standing on groundY, centred on cx, at a scale of its look's own size.
void drawCreature(Canvas& c, double cx, double groundY, double scale, const CreatureLook& look, const Pose& pose);

// The mascot's pose in frame n of its sheet (1..56; cells no movement uses show it standing).
Pose mascotPose(int n);

// The looks of the game's cast.
CreatureLook tolvoLook();
CreatureLook motherLook();

}  // namespace gen
