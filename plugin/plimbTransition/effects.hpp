// The effect library: canned motions that keep their running steps in the motion registry, so the plug-in's
// stop, remove and removeAll reach them. Hops, shakes, pulses, spins, flashes, paths, circle motions,
// vanishing effects and a pulse for hints. Each takes the registry to use as its last argument: the
// plug-in's by default, or the older set's (class/older/classTransition.hpp).
//
// Index: repeating passes (jump, shake, vibrate, flyBubble) · zoom · spin · flash · lineMove · circle motions
// (transCircleTo, rotateAbout) · vanishing effects (the puzzle family) · the fields the library keeps per
// object (isTrans, pathRot, stopTransCircle).
//
// Offsets (y - 10, x + 10) are measured from where the object is when the step starts; scales, angles and
// alphas are the values a step ends at. Unless said otherwise each function returns true.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/runtime.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"

namespace plimbTransition {

// ---- repeating passes

// The options of jump, shake, vibrate and flyBubble. With a delay other than 0, the first pass starts delay
// ms after the call and a new one every delay ms until the object's timer is cancelled (stop, remove,
// removeAll, or the next of these four on the object); with 0 one pass starts at once.
struct PassOptions {
  std::optional<double> time;  // ms of one pass
  double delay = 0;
  std::function<void()> onComplete;  // after each pass
};
// Four steps of time [400] / 4: y - 10, y - 10, y + 10, y + 10.
bool jump(const std::shared_ptr<engine::DisplayObject>& obj, PassOptions o = {}, Registry& reg = registry());
// As jump, with the rotation going to 5, 0, -5, 0 degrees.
bool shake(const std::shared_ptr<engine::DisplayObject>& obj, PassOptions o = {}, Registry& reg = registry());
// Four steps of time / 4: (y - 1, rotation 1), (y + 1, 0), (y - 1, -1), (y + 1, 0). time is 400 without a
// record, 100 when the record lacks it.
bool vibrate(const std::shared_ptr<engine::DisplayObject>& obj, std::optional<PassOptions> o = std::nullopt,
             Registry& reg = registry());
// Four steps of time / 4, each y - 12, alpha going to 0.75, 0.5, 0.25 and 0. time is 400 without a record,
// 2000 when the record lacks it. A later pass starts from where the last ended.
bool flyBubble(const std::shared_ptr<engine::DisplayObject>& obj, std::optional<PassOptions> o = std::nullopt,
               Registry& reg = registry());

// ---- pulse and spin, without end

struct ZoomOptions {
  double time = 4000;
  double xScale = 1.1, yScale = 0.9;
  std::optional<double> alpha;  // the object's alpha when absent
};
// To the given scales and alpha in time / 2 and back to those of the call in time / 2, until cancelled. The
// object gets a new number at every call: an effect running under the old one goes on, and stop then
// reaches only the newest.
bool zoom(const std::shared_ptr<engine::DisplayObject>& obj, ZoomOptions o = {}, Registry& reg = registry());

struct SpinOptions {
  double time = 3600;   // ms of one whole turn from 0
  double rotation = 1;  // turns
};
// Each pass turns to rotation x 360 degrees, in time ms from 0 and otherwise in |n x 360 - r| x time / 360 ms
// from the rotation r at the pass's start; then the rotation is set to 0. Until cancelled.
bool spin(const std::shared_ptr<engine::DisplayObject>& obj, SpinOptions o = {}, Registry& reg = registry());

// ---- flash

struct FlashOptions {
  double time = 500;
  double loop = 1;  // passes; 0 = endless
  double alpha = 1;
  std::function<void()> onComplete;
};
// isTrans true; each pass takes the alpha to the off value (0 when alpha is 1, else 1) in time and back to
// alpha in time; after loop passes isTrans false, then onComplete.
bool flash(const std::shared_ptr<engine::DisplayObject>& obj, FlashOptions o = {}, Registry& reg = registry());

// ---- paths

struct LineMoveOptions {
  double speed = 10;  // ms per px
  std::vector<engine::Point> line;
  std::function<void()> onComplete;
};
// One step to each point of line in turn, lasting the distance to it times speed; then onComplete. An empty
// line starts nothing and calls nothing.
bool lineMove(const std::shared_ptr<engine::DisplayObject>& obj, LineMoveOptions o = {}, Registry& reg = registry());

struct CircleOptions {
  double time = 2000;
  std::optional<double> x, y;  // the target point
  std::optional<double> r;     // half the distance to the target when absent
  bool isRotationRight = true;
  bool isRotationObj = false;
  std::function<void()> onComplete;
};
// An arc from the object to the target, frame by frame: a half circle about the midpoint when r is not more
// than half the distance, else the arc of radius r on the side the direction asks for. It ends when the
// running angle passes the sweep (isTrans false, then onComplete), without snapping to the target. Not held
// in the registry's slot: only stopTransCircle ends it early.
bool transCircleTo(const std::shared_ptr<engine::DisplayObject>& obj, CircleOptions o = {},
                   Registry& reg = registry());

struct RotateAboutOptions {
  double pathRadius = 50;
  double startA = 0;
  std::optional<double> endA;  // startA + 360 when absent
  double time = 1000;
  engine::Ease myEasing = engine::Ease::linear;
};
// Runs the object along a circle about (cx, cy): angle a puts it at (cx + R sin a, cy - R cos a), 0 straight
// above and growing clockwise. The angle (pathRot) goes from startA to endA in time ms with myEasing. Not
// registered. Returns the angle's transition.
engine::TweenId rotateAbout(const std::shared_ptr<engine::DisplayObject>& obj, double cx = 400, double cy = 240,
                            RotateAboutOptions o = {});

// ---- vanishing effects (the puzzle family); they use the object's slot without giving it a number

struct PuzzleOptions {
  double time = 500;
  std::function<void()> onComplete;
};
// isTrans true; both scales to 1.3 in 2/5 of time, to 0.1 in 3/5; then hidden, isTrans false, onComplete.
bool invisiblePuzzle(const std::shared_ptr<engine::DisplayObject>& obj, PuzzleOptions o = {},
                     Registry& reg = registry());
// isTrans true; rotation to 360 and alpha to 0.1 in time; then as invisiblePuzzle.
bool invisibleLinePuzzle(const std::shared_ptr<engine::DisplayObject>& obj, PuzzleOptions o = {},
                         Registry& reg = registry());
// The same as invisiblePuzzle.
bool invisibleAllPuzzle(const std::shared_ptr<engine::DisplayObject>& obj, PuzzleOptions o = {},
                        Registry& reg = registry());
// A random whole angle a of 15..30; to the front of its group; isTrans true; four steps of time / 4:
// (x + 10, y - 20, scale 0.9, a/4), (x + 10, y - 20, 0.8, a/2), (x + 10, y - 20, 0.7, a), (x + 10, y + 20,
// 0.6, a); then as invisiblePuzzle.
bool destroyPuzzle(const std::shared_ptr<engine::DisplayObject>& obj, PuzzleOptions o = {},
                   Registry& reg = registry());
// The same as destroyPuzzle.
bool lockPuzzle(const std::shared_ptr<engine::DisplayObject>& obj, PuzzleOptions o = {}, Registry& reg = registry());
// Alpha to 0.7 in 500 ms; then hidden and removed from the screen.
bool hideScorePuzzle(const std::shared_ptr<engine::DisplayObject>& obj, Registry& reg = registry());
// Both scales to 1.3 in 300 ms, 0.8 in 500, 1.3 in 500 and 1 in 300.
bool showHelpMove(const std::shared_ptr<engine::DisplayObject>& obj, Registry& reg = registry());

// ---- what the library keeps per object

// True while flash, transCircleTo or a vanishing effect runs on the object.
bool isTrans(const engine::DisplayObject& obj);
// The angle of the object on its rotateAbout circle, once one started.
std::optional<double> pathRot(const engine::DisplayObject& obj);
// Ends the object's transCircleTo arc where it is: isTrans stays true and onComplete does not run.
void stopTransCircle(const engine::DisplayObject& obj);

}  // namespace plimbTransition
