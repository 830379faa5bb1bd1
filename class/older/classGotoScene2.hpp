// classGotoScene2: the older copy of the scene changer, kept beside classGotoScene. Nothing in the game
// loads it. Its gotoScene, clear and inCate do what the live ones do, but its walk is plainer:
// - three street pictures, "bg_map1.jpg" to "bg_map3.jpg", taken in turn (its own count, which starts from
//   the street on view and leaves the live street's number alone);
// - one shop-front picture linkImage + "bg_view" + k + ".png", unscaled, at x 800 + its x: (4, 393, 52)
//   when the street picture is 1, otherwise one of five presets drawn at random; no passers-by;
// - the question bar slides to y -50; the mascot walks ("di") instead of pushing, and the cart stays;
// - the lock is never lowered (the next lesson's entrance lowers it);
// - clear sets the mother to "default".
// A lesson record's decorations would be drawn at x 1200; no record of the lesson map has any.
#pragma once

#include <string>

namespace classGotoScene2 {

// Ends the current scene and opens the next, with the older walk between two scenes of the street.
void gotoScene();
// Removes what a walk left behind and cancels it; the mascot and its mother go back to "default".
void clear();
// As classGotoScene::inCate.
std::string inCate(const std::string& sceneName);
// True while a change started here is still under way.
bool changing();

}  // namespace classGotoScene2
