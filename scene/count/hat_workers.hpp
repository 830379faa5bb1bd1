// The tolvo workers and their hats, for the hat counting scene: a worker figure (the tolvo in its work
// clothes, a hat ready on its head but hidden until one is put on), a hat lying on the carpet, and the seven
// colours of clothes and hats.
//
// A figure is laid out from its top left corner: the tolvo (frame 1 of a sheet of four 186 x 224 frames)
// centred at (93, 112), its clothes at (107, 151) and the four layers of its hat at (108, 35), the first
// layer (the back of the brim) behind the tolvo. A hat on the carpet is the same four layers, placed by the
// centre of its contents.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/display.hpp"
#include "engine/picture.hpp"
#include "engine/sprite.hpp"

namespace hatWorkers {

struct HatColour {
  std::string_view name;  // the colour's voice in "colors"
  engine::Color rgb;
};
// Red, yellow, blue, green, purple, pink, orange: row c is kColours[c - 1].
extern const std::array<HatColour, 7> kColours;
inline constexpr int kOrange = 7;

class Worker : public engine::Group {
 public:
  std::shared_ptr<engine::Sprite> worker;
  std::shared_ptr<engine::Picture> clother;
  std::array<std::shared_ptr<engine::Picture>, 4> hat;  // hat1 to hat4

  // Tints the clothes and the hat.
  void setColor(const engine::Color& c);
  // Shows or hides the hat.
  void isVisibleHat(bool shown);
};
std::shared_ptr<Worker> newWorker();

class Hat : public engine::Group {
 public:
  std::array<std::shared_ptr<engine::Picture>, 4> hat;
  int idx = 0;                // the worker it flies to, from 1
  bool isHat = false;         // of the workers' colour and not yet on a head
  double maxScale = 0.7;      // its scale in flight
  std::optional<int> color;   // a hat of another colour: its row of kColours

  void setColor(const engine::Color& c);
};
std::shared_ptr<Hat> newHat();

}  // namespace hatWorkers
