#include "scene/count/count_kit.hpp"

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
}  // namespace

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
