#include "class/classCreate/cart.hpp"

#include <cmath>

#include "class/classCreate/place.hpp"
#include "class/init.hpp"

namespace classCreate {
namespace {

// The counting cart's body centre and the basket area inside the body picture.
constexpr engine::Point kBodyCentre{200, 190};
constexpr engine::Bounds kCartBasket{132, 108, 361, 250};
// The mascot's cart picture centre and its opening.
constexpr engine::Point kMascotCentre{85, 63};
constexpr engine::Bounds kMascotOpening{71, 29, 141, 83};
// Items dropped into the mascot's cart are drawn at this scale in the cart (0.11 at the cart's own 0.55).
constexpr double kCopyScale = 0.2;

engine::Bounds offsets(const engine::Bounds& area, engine::Point centre, double sx, double sy) {
  // Bounds holds {xMin, yMin, xMax, yMax}; callers read the fields by name.
  return {(area.xMin - centre.x) * sx, (area.yMin - centre.y) * sy, (area.xMax - centre.x) * sx,
          (area.yMax - centre.y) * sy};
}

}  // namespace

void rollPair(const std::shared_ptr<engine::DisplayObject>& first, const std::shared_ptr<engine::DisplayObject>& second,
              double diameter, double degreesPerTurn, const RollOptions& options) {
  const double dx = options.dx.value_or(100), time = options.time.value_or(100);
  const double rotation = degreesPerTurn * dx / (diameter * M_PI);
  engine::TweenId a = engine::tween(first, {.rotation = rotation}, {.time = time});
  engine::TweenOptions last{.time = time};
  if (options.func) last.onComplete = options.func;
  engine::TweenId b = engine::tween(second, {.rotation = rotation}, std::move(last));
  if (options.GTransition) {
    options.GTransition->push_back(a);
    options.GTransition->push_back(b);
  }
}

Cart::Cart() {
  const std::string dir = "images/scene/other/";
  img.push_back(pictureAt(this, dir + "cart_wheel.png", {121, 345.5}));
  img.push_back(pictureAt(this, dir + "cart_wheel.png", {344.5, 345.5}));
  img.push_back(pictureAt(this, dir + "cart.png", kBodyCentre));
  // Centred on the body, whose centre the basket area is measured from.
  pivotX = kBodyCentre.x;
  pivotY = kBodyCentre.y;
}

engine::Bounds Cart::getRealBounds() const { return offsets(kCartBasket, kBodyCentre, xScale, yScale); }

void Cart::action(const RollOptions& options) {
  rollPair(img[0], img[1], img[0]->height() * std::abs(img[0]->yScale), 360, options);
}

std::shared_ptr<Cart> createCart() { return std::make_shared<Cart>(); }

std::shared_ptr<MascotCart> createCartTolvo() { return std::make_shared<MascotCart>(); }

}  // namespace classCreate

using namespace classCreate;

MascotCart::MascotCart() {
  groupContent = engine::newGroup(this);
  img.push_back(pictureAt(this, "class/character/cart.png", kMascotCentre));
  pivotX = kMascotCentre.x;
  pivotY = kMascotCentre.y;
}

engine::Bounds MascotCart::getRealBounds() const { return offsets(kMascotOpening, kMascotCentre, xScale, yScale); }

std::shared_ptr<engine::Picture> MascotCart::addItem(const engine::DisplayObject& obj, std::string_view name,
                                                     const std::optional<dataImage::CatalogueItem>& dataItem) {
  std::optional<dataImage::CatalogueItem> item = dataImage::getItemFromName(name);
  if (!item) item = dataItem;
  if (!item) {
    print("classCreate: the cart was given no item to copy for \"" + std::string(name) + "\"");
    return nullptr;
  }
  auto copy = engine::newImage(groupContent.get(), item->image);
  copy->setScale(kCopyScale);
  // The object's offset from the cart, used unchanged in the cart's own units from its picture's centre.
  copy->setPosition(obj.x - x + kMascotCentre.x, obj.y - y + kMascotCentre.y);
  itemList.push_back(copy);
  return copy;
}
