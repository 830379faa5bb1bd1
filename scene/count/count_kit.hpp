// What the counting lessons share: the cabinet the things stand in, the count board (a small board hanging
// above the stage with a numeral on it, showing either the answer, hidden until the right card lands on it,
// or the running count of things put away) and the sentence that ends a count: "there is one ...", "there
// are five ...".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "class/classLearn/voices.hpp"
#include "class/lesson/shelf_fill.hpp"
#include "engine/display.hpp"
#include "engine/picture.hpp"

namespace countKit {

// The cabinet of three levels at (320, 248), half size, cut into five slots of 70 x 60 on each level; its top
// stands clear of the question bar.
inline const shelfFill::ShelfSpec kCabinet{.type = 800, .compartments = 2, .sx = 0.5, .x = 320, .y = 248,
                                           .cellWidth = 70, .cellHeight = 60};

// The top share of the board's picture taken by the strings it hangs from.
inline constexpr double kBoardStrings = 0.47;

struct CountBoard {
  std::shared_ptr<engine::Group> group;      // the board and its numeral
  std::shared_ptr<engine::Picture> picture;  // the board, centred at (x, 90)
  std::shared_ptr<engine::Picture> numeral;  // centred at (x, 165); null until one is set
  double x = 0;
};

// The board picture at (x, 90), scale 0.4, in a group of its own inserted into parent.
CountBoard newCountBoard(engine::Group& parent, double x);

// A heap of things in a basket whose floor is basket.yMax, every one keeping more than half of itself in view:
// rows from the floor up, each within the basket's width, its place along it drawn at random; in a row each
// thing lies over the one before it by kHeapOverlap of the narrower one's width, and each row stands behind the rows
// below with at most kHeapHidden of its height behind their tops. sizes are the drawn widths and heights at
// scale 1; all are shrunk alike (by `scale`, 1 when they fit) until the heap's top stays below `ceiling`.
// centres holds each thing's centre; drawOrder lists them from the top row down, the order to draw them in
// (later ones in front).
inline constexpr double kHeapOverlap = 0.2, kHeapHidden = 0.3;
struct Heap {
  std::vector<engine::Point> centres;
  std::vector<size_t> drawOrder;
  double scale = 1;
};
Heap heapInBasket(const std::vector<engine::Point>& sizes, const engine::Bounds& basket, double ceiling);

// The answer n on the board: the numeral picture at scale 0.32, fully transparent until the right card lands.
void setAnswer(CountBoard& board, int n);
// The count so far: the small numeral n at scale 0.6 (0.55 for 10), fully visible, in place of the one shown.
void showCount(CountBoard& board, int n);

// The scale of the answer numeral, at which a right card lands on it.
inline constexpr double kAnswerScale = 0.32;

// "there_is" one / "there_are" n, then the noun: n from "numbers", noun from its own folder.
std::vector<classLearn::Piece> countSentence(int n, classLearn::Piece noun);
// The same with the plain noun "item" for one and "items" for more.
std::vector<classLearn::Piece> countSentenceOfItems(int n);

}  // namespace countKit
