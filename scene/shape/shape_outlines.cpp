// Two pictures of things of one shape at (250, 220) and (550, 220), scale 0.75. A tap says the shape and fades
// its outline (a random material colour, a black 2 px edge) from 0 to 0.8 over 500 ms + the name's length;
// the lock comes off after the first and stays on from the second. The demonstration does those left, left to
// right, with hearts every 200 ms and no click.
#include "scene/shape/shape_outlines.hpp"

#include <vector>

#include "class/classFunction/names.hpp"
#include "class/lesson/draw.hpp"
#include "scene/shape/shape_kit.hpp"

const LessonRow LearnCircleRow{.scene = "scene.shape.learn_circle", .fontSize = 28, .solveChild = 2000,
                               .solveDemo = 3000};
const LessonRow LearnRectangleRow{.scene = "scene.shape.learn_rectangle", .fontSize = 27, .solveChild = 2000,
                                  .solveDemo = 3000};
const LessonRow LearnSquareRow{.scene = "scene.shape.learn_square", .fontSize = 28, .solveChild = 2000,
                               .solveDemo = 3000};
const LessonRow LearnTriangleRow{.scene = "scene.shape.learn_triangle", .fontSize = 28, .solveChild = 2000,
                                 .solveDemo = 3000};

using Outline = OutlineMember::Outline;
const OutlineMember kLearnCircle{LearnCircleRow, "circle", 8, Outline::circle, false,
                                 "There are many items shaped like a circle."};
const OutlineMember kLearnRectangle{LearnRectangleRow, "rectangle", 4, Outline::rectangle, false,
                                    "There are many items shaped like a rectangle."};
const OutlineMember kLearnSquare{LearnSquareRow, "square", 6, Outline::rectangle, false,
                                 "There are many items shaped like a square."};
const OutlineMember kLearnTriangle{LearnTriangleRow, "triangle", 4, Outline::triangle, true,
                                   "There are many items shaped like a triangle."};

namespace {

// The board stands a little lower and a twentieth shorter than its picture, so that its frame clears the question
// bar while the pictures keep their places.
constexpr double kBoardX = 400, kBoardY = 241, kBoardYScale = 0.95;
constexpr double kFirstX = 250, kGapX = 300, kY = 220, kScale = 0.75;
// The outline is this much narrower (and lower) than the picture as shown.
constexpr double kInset = 4;
constexpr double kShown = 0.8, kFade = 500;

}  // namespace

ShapeOutlines::ShapeOutlines(const OutlineMember& m, std::optional<std::array<int, 2>> numbers)
    : LessonFrame(m.row), member(m), numbers_(numbers) {}

void ShapeOutlines::build() {
  if (member.board) {
    board = engine::newImage(content.get(), "images/scene/other/board.png");
    board->name = "board";
    board->setPosition(kBoardX, kBoardY);
    board->yScale = kBoardYScale;
  }
  std::vector<int> unused;
  for (int n = 1; n <= member.pictures; ++n) unused.push_back(n);
  for (size_t i = 0; i < things.size(); ++i) {
    Thing& th = things[i];
    th.number = lessonDraw::takeRandom(unused);
    if (numbers_) th.number = (*numbers_)[i];
    th.picture = engine::newImage(content.get(), shapeKit::thingPicture(member.kind, th.number));
    th.picture->name = member.kind + std::to_string(i + 1);
    th.picture->setPosition(kFirstX + static_cast<double>(i) * kGapX, kY);
    th.picture->setScale(kScale);
    th.outline = outlineOver(th);
    th.outline->name = "outline" + std::to_string(i + 1);
    th.outline->setAlpha(0);
  }

  taps.setOptions({.burstGroup = stage,
                   .step = [this](size_t i, Solver, TapEach::Done done) { return teach(i, done); }});
  for (const auto& th : things) taps.add(th.picture);

  question.text = member.text;
  question.file = "voice_learn_shape_like";
  question.file2 = classLearn::Piece("shapes", member.kind);
}

std::shared_ptr<engine::Shape> ShapeOutlines::outlineOver(const Thing& th) {
  const shapeKit::Paint paint{.fill = classFunction::getMaterialColor()};
  const double x = th.picture->x, y = th.picture->y;
  const double w = th.picture->width() * kScale, h = th.picture->height() * kScale;
  switch (member.outline) {
    case Outline::circle:
      return shapeKit::newCircle(content.get(), x, y, w - kInset, paint);
    case Outline::rectangle:
      return shapeKit::newRect(content.get(), x, y, w - kInset, h - kInset, paint);
    case Outline::triangle: {
      const double lift = shapeKit::triangleLift(th.number) * kScale;
      auto p = shapeKit::newPolygon(content.get(), x, y - lift, shapeKit::triangleCorners(th.number), paint);
      p->setScale(kScale);
      return p;
    }
  }
  return nullptr;
}

double ShapeOutlines::teach(size_t i, TapEach::Done done) {
  const double t = say("shapes", member.kind);
  move(things[i].outline, {.alpha = kShown}, {.time = kFade + t, .onComplete = [done] { done(true); }});
  return t;
}

void ShapeOutlines::demonstrate() { taps.demonstrate(); }

void ShapeOutlines::teardown() {
  if (board) board->remove();
  for (const auto& th : things) {
    if (th.picture) th.picture->remove();
    if (th.outline) th.outline->remove();
  }
}

std::optional<Move> ShapeOutlines::nextMove() const { return taps.nextMove(); }

LessonFrame::Sight ShapeOutlines::sight() const {
  Sight s;
  if (board) s.shown.push_back(board);
  return s;
}

std::unique_ptr<LessonFrame> makeLearnCircle() { return std::make_unique<ShapeOutlines>(kLearnCircle); }
std::unique_ptr<LessonFrame> makeLearnRectangle() { return std::make_unique<ShapeOutlines>(kLearnRectangle); }
std::unique_ptr<LessonFrame> makeLearnSquare() { return std::make_unique<ShapeOutlines>(kLearnSquare); }
std::unique_ptr<LessonFrame> makeLearnTriangle() { return std::make_unique<ShapeOutlines>(kLearnTriangle); }
