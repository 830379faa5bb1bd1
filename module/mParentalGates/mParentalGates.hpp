// The parental gate: a full-screen overlay between a child and anything meant for adults (another app's
// store page, the maker's web site). It asks the adult to tap three numbers, given in words, in the order
// named; only then does the caller's pass action run. A wrong attempt only draws a new code; the back
// button leaves, calling the caller's back action. The gate is shown only on "iPhone OS"; on every other
// platform the pass action runs at once.
//
// The gate lies on the stage above the current scene, laid out in a 1600 x 960 space shown at scale 0.5, so
// it covers the 800 x 480 screen; its background takes every touch, so nothing below reacts while it is up.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/picture.hpp"
#include "engine/text.hpp"
#include "engine/widget/button.hpp"

namespace mParentalGates {

// Three distinct numbers from 1 to 6, in the order asked.
using Code = std::array<int, 3>;

// Draws a code: three times a position in the pool 1..6 chosen uniformly, its number taken out. Every one of
// the 120 ordered triples is equally likely.
Code drawCode();
// The words of the code joined by ", " ("Four, One, Six").
std::string codeText(const Code& code);

class ParentalGate : public engine::Group {
 public:
  ParentalGate(std::function<void()> pass, std::function<void()> back);

  std::shared_ptr<engine::Picture> bg, text;
  std::vector<std::shared_ptr<engine::Button>> btNumber;  // button n shows n and holds the value n
  std::shared_ptr<engine::Text> viewCode;
  std::shared_ptr<engine::Button> btBack;
  Code code{};
  std::vector<int> value;  // the numbers tapped in this attempt

 private:
  void newCode();
  void numberReleased(int n);
  void leave(bool passed);

  std::function<void()> pass_, back_;
};

// On "iPhone OS" puts up a gate with a first code and returns it (it removes itself); on any other platform
// calls pass before returning and returns nothing.
std::shared_ptr<ParentalGate> createParentalGates(std::function<void()> pass, std::function<void()> back = {});

}  // namespace mParentalGates
