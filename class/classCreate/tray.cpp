#include "class/classCreate/tray.hpp"

#include <algorithm>
#include <cmath>

#include "class/init.hpp"
#include "engine/random.hpp"

namespace classCreate {
namespace {

constexpr double kHeight = 520;
constexpr double kNarrow = 900, kWide = 1310, kWidest = 1350;
// The basket pictures: 200 (narrow) or 290 (wide) by 115, centred a little left of and above the area's
// middle.
constexpr double kNarrowPicture = 200, kWidePicture = 290, kPictureHeight = 115;
constexpr double kBasketDx = -6.5, kBasketDy = -32;
// Fill mode draws at most three rows.
constexpr int kFillRows = 3;
// A counted copy may stand at most this many row pitches high, so that the row in front of it hides no more
// than a third of it and every copy can be counted.
constexpr double kCountedRise = 1.5;

struct Layout {
  double width = kNarrow;
  double scale = 1;
  bool wide = false;
  double basketXScale = 0, basketYScale = 0;
  // Centre of every copy, in order.
  std::vector<engine::Point> copies;
};

// Columns of copies cw wide centred across the area: how many, and the first one's centre.
std::pair<int, double> columns(double width, double cw) {
  const int c = std::max(1, int(std::floor(width / cw)));
  return {c, (width - c * cw + cw) / 2};
}

Layout fillLayout(const dataImage::CatalogueItem& item) {
  Layout l;
  l.scale = 0.5 + 0.5 * item.size;
  const double cw = l.scale * item.width, ch = l.scale * item.height;
  const auto [c, x0] = columns(l.width, cw);
  const int r = std::clamp(int(std::floor(kHeight / (ch / 3))), 1, kFillRows);
  const double pitch = kHeight / r;
  for (int n = 0; n < c * r; ++n) {
    const int column = n % c, row = n / c;
    const double bottom = kHeight - pitch * (r - 1 - row);
    l.copies.push_back({x0 + column * cw, bottom - ch / 2});
  }
  // The fill-mode basket keeps its proportions: 4.5 both ways.
  l.basketXScale = l.basketYScale = l.width / kNarrowPicture;
  return l;
}

Layout countLayout(const dataImage::CatalogueItem& item, int n) {
  Layout l;
  l.scale = 0.4 + 0.5 * item.size;
  const double cw = l.scale * item.width;
  if (item.size == 3) {
    if (n == 10 || (std::floor(kWide / cw) == 2 && n > 6)) {
      l.width = kWidest;
    } else if (n > 4) {
      l.width = kWide;
    }
  } else if (item.size == 2 && (n == 10 || (std::floor(kNarrow / cw) == 2 && n > 6))) {
    l.width = kWide;
  }
  l.wide = l.width != kNarrow;
  auto [c, x0] = columns(l.width, cw);
  if (n > 0) {
    // Copies too tall for their rows would heap up past counting: then the copies shrink, in as many more
    // columns as lets them stay largest, until each stands at most kCountedRise pitches high.
    auto fitted = [&](int cols) {
      const int rows = (n + cols - 1) / cols;
      return std::min({l.scale, l.width / (cols * item.width), kCountedRise * kHeight / (rows * item.height)});
    };
    if (fitted(c) < l.scale) {
      int best = c;
      for (int more = c + 1; more <= n; ++more)
        if (fitted(more) > fitted(best)) best = more;
      l.scale = fitted(best);
      c = best;
      x0 = (l.width - (c - 1) * l.scale * item.width) / 2;
    }
    const double w = l.scale * item.width, h = l.scale * item.height;
    const int r = (n + c - 1) / c;
    const double pitch = kHeight / r;
    for (int i = 0; i < n; ++i) {
      const int column = i % c, row = i / c;
      l.copies.push_back({x0 + column * w, pitch * (row + 0.5) - h / 2});
    }
  }
  l.basketXScale = l.width / (l.wide ? kWidePicture : kNarrowPicture);
  l.basketYScale = kHeight / kPictureHeight;
  return l;
}

}  // namespace

std::shared_ptr<Tray> createTrayObject(std::optional<dataImage::CatalogueItem> item, std::optional<int> number) {
  const int b = int(engine::random(1, 3));
  if (!item) item = dataImage::getItemFromCate();
  const int count = number ? std::max(0, *number) : 0;
  const Layout l = number ? countLayout(*item, count) : fillLayout(*item);

  auto tray = std::make_shared<Tray>();
  tray->name = item->name;
  if (number) tray->number = count;
  tray->areaWidth = l.width;
  tray->areaHeight = kHeight;
  tray->copyScale = l.scale;
  tray->style = l.wide ? b + 3 : b;

  const std::string basket = "images/scene/other/basket" + std::to_string(tray->style);
  const engine::Point basketAt{l.width / 2 + kBasketDx, kHeight / 2 + kBasketDy};
  tray->basket1 = engine::newImage(tray.get(), basket + "a.png");
  tray->bg = engine::newImageRect(tray.get(), INIT.imgEmpty, l.width, kHeight);
  tray->bg->anchorX = tray->bg->anchorY = 0;
  for (engine::Point p : l.copies) {
    auto copy = engine::newImage(tray.get(), item->image);
    copy->setScale(l.scale);
    copy->setPosition(p.x, p.y);
    tray->object.push_back(copy);
  }
  tray->basket2 = engine::newImage(tray.get(), basket + "b.png");
  for (auto* pic : {tray->basket1.get(), tray->basket2.get()}) {
    pic->setScale(l.basketXScale, l.basketYScale);
    pic->setPosition(basketAt.x, basketAt.y);
  }
  tray->centreOnContent();
  return tray;
}

std::shared_ptr<Tray> createTray2Object(std::optional<dataImage::CatalogueItem> item, std::optional<int> number) {
  return createTrayObject(std::move(item), number);
}

}  // namespace classCreate
