/*
 * Lays out a heap of things in a basket, keeps the numeral on a count board and builds the
 * sentence that states a count. heapInBasket has layHeap lay the things at full scale, then at
 * smaller scales while the top stands above the ceiling. newCountBoard must come before setAnswer
 * or showCount, which put their numeral into its group through replaceNumeral, so a board holds
 * one numeral at a time. y grows downward, so a higher top is a smaller y.
 */
#include "scene/count/count_kit.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/random.hpp"
#include "source/dataImage.hpp"

namespace countKit {

namespace {
constexpr double kBoardY = 90, kBoardScale = 0.4;
constexpr double kNumeralY = 165;
constexpr double kCountScale = 0.6, kCountScaleOfTen = 0.55;

void replaceNumeral(CountBoard& board, const std::string& path, double scale) {
  if (board.numeral) board.numeral->remove();
  board.numeral = engine::newImage(board.group.get(), path);
  board.numeral->name = "boardNumeral";
  board.numeral->setScale(scale);
  board.numeral->setPosition(board.x, kNumeralY);
}

// A whole number between the two bounds, each drawn as likely; their middle when none lies between.
double drawBetween(double lower, double upper) {
  // Rounding inward keeps the draw inside the bounds: 10.2 to 12.7 gives 11 or 12, while 10.2 to
  // 10.8 gives a = 11 over b = 10 and so the middle, 10.5.
  const auto a = static_cast<int64_t>(std::ceil(lower)), b = static_cast<int64_t>(std::floor(upper));
  if (a > b) return (lower + upper) / 2;
  return static_cast<double>(engine::random(a, b));
}
}  // namespace

namespace {

// The heap at one scale, and the y of its top.
std::pair<Heap, double> layHeap(const std::vector<engine::Point>& sizes, const engine::Bounds& basket, double scale) {
  auto w = [&](size_t i) { return sizes[i].x * scale; };
  auto h = [&](size_t i) { return sizes[i].y * scale; };
  // How far a thing reaches over the one before it in its row.
  auto over = [&](size_t before, size_t i) { return kHeapOverlap * std::min(w(before), w(i)); };
  // The rows, bottom first, each as many things in turn as the basket's width holds (one at least).
  std::vector<std::vector<size_t>> rows;
  double used = 0;
  for (size_t i = 0; i < sizes.size(); ++i) {
    // Only the part not lying over the neighbour uses up width. In a basket 100 wide, things of
    // 60, 40 and 40 take 60, then 40 - 8 for 92; the third would reach 124 and opens a new row.
    const double step = rows.empty() || rows.back().empty() ? w(i) : w(i) - over(rows.back().back(), i);
    if (rows.empty() || used + step > basket.width()) {
      rows.emplace_back();
      used = 0;
    }
    used += rows.back().empty() ? w(i) : step;
    rows.back().push_back(i);
  }
  Heap heap;
  heap.scale = scale;
  heap.centres.resize(sizes.size());
  double top = basket.yMax;  // the highest top of the rows laid so far
  for (size_t r = 0; r < rows.size(); ++r) {
    double width = 0, lowest = h(rows[r].front());
    for (size_t n = 0; n < rows[r].size(); ++n) {
      width += n == 0 ? w(rows[r][n]) : w(rows[r][n]) - over(rows[r][n - 1], rows[r][n]);
      lowest = std::min(lowest, h(rows[r][n]));
    }
    // The overlap is measured on the row's shortest thing, so taller ones lose a smaller share.
    // With the top at 300 and a shortest height of 50 the floor is 315, hiding 15.
    const double floor = r == 0 ? basket.yMax : std::min(basket.yMax, top + kHeapHidden * lowest);
    // A row wider than the basket leaves no room to draw from and is centred on it instead.
    double left = drawBetween(basket.xMin, basket.xMax - width);
    // Starting from the old top keeps a short row behind a tall one from lowering the heap's top.
    double rowTop = top;
    for (size_t n = 0; n < rows[r].size(); ++n) {
      const size_t i = rows[r][n];
      if (n > 0) left -= over(rows[r][n - 1], i);
      heap.centres[i] = {left + w(i) / 2, floor - h(i) / 2};
      left += w(i);
      rowTop = std::min(rowTop, floor - h(i));
    }
    top = rowTop;
  }
  for (size_t r = rows.size(); r-- > 0;) heap.drawOrder.insert(heap.drawOrder.end(), rows[r].begin(), rows[r].end());
  return {heap, top};
}

}  // namespace

Heap heapInBasket(const std::vector<engine::Point>& sizes, const engine::Bounds& basket, double ceiling) {
  constexpr double kShrink = 0.9, kSmallest = 0.2;
  auto [heap, top] = layHeap(sizes, basket, 1);
  // Each pass lays the rows afresh, as smaller things may fit more to a row. The last scale tried
  // is about 0.206; that heap is returned even if it still passes the ceiling.
  for (double scale = kShrink; top < ceiling && scale >= kSmallest; scale *= kShrink)
    std::tie(heap, top) = layHeap(sizes, basket, scale);
  return heap;
}

CountBoard newCountBoard(engine::Group& parent, double x) {
  CountBoard b;
  b.x = x;
  b.group = engine::newGroup(&parent);
  b.group->name = "board";
  b.picture = engine::newImage(b.group.get(), "images/scene/other/board400.png");
  b.picture->setScale(kBoardScale);
  b.picture->setPosition(x, kBoardY);
  return b;
}

void setAnswer(CountBoard& board, int n) {
  replaceNumeral(board, dataImage::getSetNumber() + std::to_string(n) + ".png", kAnswerScale);
  // Must follow the replacement, which makes a new picture.
  board.numeral->setAlpha(0);
}

void showCount(CountBoard& board, int n) {
  replaceNumeral(board, dataImage::getSetNumber() + "small/" + std::to_string(n) + ".png", n == 10 ? kCountScaleOfTen : kCountScale);
}

std::vector<classLearn::Piece> countSentence(int n, classLearn::Piece noun) {
  return {{"learns", n == 1 ? "there_is" : "there_are"}, {"numbers", n}, std::move(noun)};
}

std::vector<classLearn::Piece> countSentenceOfItems(int n) {
  return countSentence(n, {"learns", n == 1 ? "item" : "items"});
}

}  // namespace countKit
