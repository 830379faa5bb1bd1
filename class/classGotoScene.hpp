// The scene changer: ends the scene on screen and opens the next one, the reward scene after every ten
// solved lessons or else the next lesson of the play queue. Between two scenes of the street the mascot
// pushes the cart to the next shop: the next street is drawn beside the current one and the whole current
// view slides 800 px to the left in 5 s.
#pragma once

#include <string>

namespace classGotoScene {

// Ends the current scene and opens the next (see above). A call while a change it started is still under
// way (a walk, or the fade from the title) is ignored, so a walk is never played twice.
void gotoScene();
// Removes what a walk left behind and cancels it, so a walk cut short does nothing more (the title calls it
// each time it begins to show).
void clear();
// "house" for eight scene names of another street, "lake" for one more, "normal" for every other.
std::string inCate(const std::string& sceneName);

// True while a change started here is still under way.
bool changing();

}  // namespace classGotoScene
