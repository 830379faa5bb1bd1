// The carts: the counting cart on two wheels that the counting lessons stand items in, and the cart the
// mascot pushes down the street, which keeps a small copy of every item a lesson drops into it.
//
// Index: RollOptions and rollPair (wheels that roll) · Cart and createCart · createCartTolvo and MascotCart
// (outside the namespace, as the state table INIT holds it).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/display.hpp"
#include "engine/picture.hpp"
#include "engine/runtime.hpp"
#include "source/dataImage.hpp"

class MascotCart;

namespace classCreate {

// How far wheels roll: dx px (100 when absent) in `time` ms (100 when absent). Both transitions are
// appended to GTransition when given; func runs when the second one ends.
struct RollOptions {
  std::optional<double> dx, time;
  std::vector<engine::TweenId>* GTransition = nullptr;
  std::function<void()> func;
};

// Turns two wheels to the rotation of a wheel of diameter `diameter` that has rolled dx, scaled by
// degreesPerTurn / 360 (360 for a whole turn per circumference). The rotation is absolute.
void rollPair(const std::shared_ptr<engine::DisplayObject>& first, const std::shared_ptr<engine::DisplayObject>& second,
              double diameter, double degreesPerTurn, const RollOptions& options);

// The counting cart, centred on its body. img[0] and img[1] are the wheels, img[2] the body.
class Cart : public engine::Group {
 public:
  Cart();

  std::vector<std::shared_ptr<engine::Picture>> img;

  // The basket area as offsets from the cart's position, in its parent's units: {-68, 161, -82, 60} times
  // the cart's scales.
  engine::Bounds getRealBounds() const;
  // Rolls the wheels (see RollOptions).
  void action(const RollOptions& options = {});
};

// A counting cart. Its options are not read.
std::shared_ptr<Cart> createCart();

// The mascot's cart (MascotCart, below the namespace), kept in INIT.cart for the whole run.
std::shared_ptr<MascotCart> createCartTolvo();

}  // namespace classCreate

// The mascot's cart, centred on its picture. Items dropped in stay for the whole run.
class MascotCart : public engine::Group {
 public:
  MascotCart();

  // The copies of the items dropped in, behind the cart picture.
  std::shared_ptr<engine::Group> groupContent;
  // img[0]: the cart picture.
  std::vector<std::shared_ptr<engine::Picture>> img;
  // The item pictures added, in order.
  std::vector<std::shared_ptr<engine::Picture>> itemList;

  // The cart's opening as offsets from its centre: {-14, 56, -34, 20} times the cart's scales.
  engine::Bounds getRealBounds() const;
  // Drops a small copy of the item named `name` (or, when the catalogue has no such name, of dataItem)
  // into the cart, at obj's offset from the cart in the cart's own units. obj is not changed. Returns
  // the copy, or null (and a debug line) when there is no item to copy.
  std::shared_ptr<engine::Picture> addItem(const engine::DisplayObject& obj, std::string_view name,
                                           const std::optional<dataImage::CatalogueItem>& dataItem = std::nullopt);
};

