// Twenty shapes on a board: a tapped shape's name is said. One of the kind asked for fades from its tap
// picture into its finished picture over 500 ms + its name; one of another kind brings the mascot's comfort
// 500 ms + its name after the tap, and may be tapped again once the comfort has passed. After the last one:
// the sentence about the kind, the praise, and the walk 2000 ms later.
#include "scene/shape/choice_shape.hpp"

#include <string>
#include <vector>

#include "class/lesson/draw.hpp"
#include "engine/random.hpp"

const LessonRow ChoiceShapeRow{.scene = "scene.shape.choice_shape",
                               .removeAllOnHide = true,
                               .demoCounts = true};

namespace {

// The kinds drawn from, in this order; kinds repeat freely.
const std::vector<std::string> kKinds{"rectangle", "triangle", "square", "circle",
                                      "pentagon",  "hexagon",  "star",   "heart"};
constexpr int kCells = 20;
constexpr double kBoardScale = 0.5, kShapeScale = 0.3;
// A found shape turns, and a wrong one waits before the comfort, this + its name.
constexpr double kTurn = 500;

}  // namespace

const std::vector<std::string>& ChoiceShape::kinds() { return kKinds; }

std::string ChoiceShape::questionText(const std::string& kind) { return "Please tap all of the " + kind + "s?"; }

ChoiceShape::ChoiceShape() : LessonFrame(ChoiceShapeRow) {}

void ChoiceShape::build() {
  board = shapes::board(*content, kBoardScale, kBoardScale);
  std::vector<int> freeCells;
  for (int c = 1; c <= kCells; ++c) freeCells.push_back(c);
  for (int i = 0; i < kCells; ++i) {
    const int cell = lessonDraw::takeRandom(freeCells);
    const std::string& kind = kKinds[static_cast<size_t>(engine::random(1, 8) - 1)];
    shapes.add(*content, kind, shapes::boardCell(cell), kShapeScale);
  }
  // The kind of one shape picked at random, so a kind drawn often is asked more often.
  target_ = shapes[static_cast<size_t>(engine::random(1, kCells) - 1)].shape;
  int n = 0;
  for (const auto& e : shapes.all()) n += e.shape == target_ ? 1 : 0;

  finder_.emplace(*this, shapes.size(),
                  FindEvery::Rules{.n = n,
                                   .isRight = [this](size_t i) { return shapes[i].shape == target_; },
                                   .take = [this](size_t i, Solver who, std::function<void()> taken) {
                                     take(i, who, std::move(taken));
                                   },
                                   .wrong = [this](size_t i) { wrong(i); },
                                   .beforePraise = [this](Solver who, std::function<void()> praise) {
                                     beforePraise(who, std::move(praise));
                                   }});
  for (size_t i = 0; i < shapes.size(); ++i)
    onTap(shapes[i].tap, [this, i] { finder_->tap(i); }, [this, i] { return shapes[i].isClick; });

  question.text = questionText(target_);
  question.file = "voice_choice_shape";
  question.file2 = classLearn::Piece("shapes", target_ + "s");
}

// A shape of the kind: named while it turns; the demonstration's hearts rise from its finished picture.
void ChoiceShape::take(size_t i, Solver who, std::function<void()> taken) {
  ShapeEntry& e = shapes[i];
  e.isClick = false;
  if (who == Solver::child) acknowledge(e.tap, {.click = true, .burstGroup = stage});
  else burst(e.finished, stage, 0);
  const double t = say("shapes", e.shape);
  shapes.turn(i, kTurn + t, [this, taken = std::move(taken)] {
    stopBurst();
    taken();
  });
}

// A shape of another kind: named, then the comfort; it answers again when the comfort has passed.
void ChoiceShape::wrong(size_t i) {
  ShapeEntry& e = shapes[i];
  e.isClick = false;
  acknowledge(e.tap, {.click = true, .burstGroup = stage});
  const double t = say("shapes", e.shape);
  later(kTurn + t, [this, i] {
    stopBurst();
    later(comfort(), [this, i] {
      shapes[i].isClick = true;
      reopen();
    });
  });
}

// The sentence about the kind, and the praise when it has been said (at once without it).
void ChoiceShape::beforePraise(Solver who, std::function<void()> praise) {
  if (who == Solver::child) {
    stopIdle();
    setPhase(LessonPhase::celebrating);
  }
  const double t2 = say("learns", "learn_" + target_);
  if (t2 > 0) later(t2, std::move(praise));
  else praise();
}

void ChoiceShape::teardown() {
  if (board) board->remove();
  shapes.remove();
}

std::optional<Move> ChoiceShape::nextMove() const {
  return finder_ ? finder_->nextMove([this](size_t i) { return shapes[i].tap; }) : std::nullopt;
}

std::optional<Move> ChoiceShape::wrongMove() const {
  return finder_ ? finder_->wrongMove([this](size_t i) { return shapes[i].tap; }) : std::nullopt;
}

LessonFrame::Sight ChoiceShape::sight() const {
  Sight s;
  if (board) s.shown.push_back(board);
  return s;
}

std::unique_ptr<LessonFrame> makeChoiceShape() { return std::make_unique<ChoiceShape>(); }
