// Three shapes on a board: a tapped shape's name is said while its tap picture fades out and its finished
// picture in, both over 500 ms + the name. The demonstration names those not yet tapped, in the order they
// were drawn, with hearts every 200 ms; the lock stays up between them.
#include "scene/shape/learn_shape.hpp"

#include <string>
#include <vector>

#include "class/lesson/draw.hpp"

const LessonRow LearnShapeRow{.scene = "scene.shape.learn_shape",
                              .solveChild = 3000,
                              .solveDemo = 3000,
                              .removeAllOnHide = true};

namespace {

// The kinds drawn from, in this order.
const std::vector<std::string> kKinds{"circle", "rectangle", "square", "triangle",
                                      "hexagon", "pentagon", "star", "heart"};
// The board is flattened a little; the three places are left, middle and right of it.
constexpr double kBoardXScale = 0.45, kBoardYScale = 0.4;
const std::vector<engine::Point> kPlaces{{200, 220}, {400, 220}, {600, 220}};
constexpr double kShapeScale = 0.5;
// A shape turns in this + its name.
constexpr double kTurn = 500;

}  // namespace

LearnShape::LearnShape() : LessonFrame(LearnShapeRow) {}

void LearnShape::build() {
  board = shapes::board(*content, kBoardXScale, kBoardYScale);
  std::vector<std::string> kinds = kKinds;
  std::vector<engine::Point> places = kPlaces;
  for (int i = 0; i < 3; ++i) {
    const std::string kind = lessonDraw::takeRandom(kinds);
    const engine::Point at = lessonDraw::takeRandom(places);
    taps.add(shapes.add(*content, kind, at, kShapeScale).tap);
  }
  taps.setOptions({.burstGroup = stage,
                   .step = [this](size_t i, Solver, TapEach::Done done) { return learn(i, std::move(done)); }});

  question.text = "Tap these shapes to learn their names.";
  question.file = "voice_learn_shape";
}

double LearnShape::learn(size_t i, TapEach::Done done) {
  shapes[i].isClick = false;
  const double t = say("shapes", shapes[i].shape);
  shapes.turn(i, kTurn + t, [this, i, done = std::move(done)] {
    shapes[i].tap->visible = false;
    done(true);
  });
  return t;
}

void LearnShape::teardown() {
  if (board) board->remove();
  shapes.remove();
}

std::optional<Move> LearnShape::nextMove() const { return taps.nextMove(); }

LessonFrame::Sight LearnShape::sight() const {
  Sight s;
  if (board) s.shown.push_back(board);
  return s;
}

std::unique_ptr<LessonFrame> makeLearnShape() { return std::make_unique<LearnShape>(); }
