#include "scene/shape/choice_shape_object.hpp"

#include "class/lesson/cart_flight.hpp"
#include "class/lesson/draw.hpp"
#include "class/lesson/shelf_fill.hpp"
#include "engine/random.hpp"
#include "scene/compare/wide_shelf.hpp"

const LessonRow ChoiceShapeObjectRow{.scene = "scene.shape.choice_shape_object",
                                     .removeAllOnHide = true};

namespace {

// The wide shelf at half size on (420, 240), cut into cells of 81 x 75: three levels of eight slots. The
// things take slots 1 to 20, so the bottom level's four right-hand slots stay empty.
// Its top stands clear of the question bar.
const wideShelf::Layout kShelf{.sx = 0.5, .sy = 0.5, .x = 420, .y = 248, .cellWidth = 81, .cellHeight = 75};
constexpr int kThings = 20;
constexpr double kThingScale = 0.25;
// A right thing flies for 500 ms + its shape's name (the demonstration's for 200 ms + the name); a wrong one
// bobs for its name + 200 ms before the comfort. The child's hearts come every 500 ms, the demonstration's
// every 200 ms.
constexpr double kFlight = 500, kDemoFlight = 200, kBobMargin = 200;
constexpr double kHearts = 500, kDemoHearts = 0;

}  // namespace

std::string ChoiceShapeObject::questionText(const std::string& kind) {
  return "Tap all of the items shaped like a " + kind + ". ";
}

const std::array<std::string, 4>& ChoiceShapeObject::kinds() {
  static const std::array<std::string, 4> k{"rectangle", "square", "triangle", "circle"};
  return k;
}

const std::vector<ChoiceShapeObject::Row>& ChoiceShapeObject::rows(const std::string& kind) {
  static const std::vector<Row> rectangle{{"images/schools/book.png"},
                                          {"images/schools/ruler.png"},
                                          {"images/scene/learn_rectangle/1.png"},
                                          {"images/scene/learn_rectangle/8.png"}};
  static const std::vector<Row> square{{"images/foods/sandwich.png"},
                                       {"images/toys/puzzle.png"},
                                       {"images/scene/learn_square/5.png"}};
  static const std::vector<Row> triangle{{"images/scene/learn_triangle/1.png"},
                                         {"images/scene/learn_triangle/4.png"}};
  static const std::vector<Row> circle{{"images/foods/candy.png"},
                                       {"images/toys/ball.png"},
                                       {"images/fruits/orange.png"},
                                       {"images/scene/learn_circle/2.png"},
                                       {"images/scene/learn_circle/3.png"},
                                       {"images/scene/learn_circle/7.png"}};
  static const std::vector<Row> none;
  if (kind == "rectangle") return rectangle;
  if (kind == "square") return square;
  if (kind == "triangle") return triangle;
  if (kind == "circle") return circle;
  return none;
}

ChoiceShapeObject::ChoiceShapeObject(std::optional<Fixed> fixed)
    : LessonFrame(ChoiceShapeObjectRow), fixed_(std::move(fixed)) {}

void ChoiceShapeObject::build() {
  shelf = wideShelf::build(*content, kShelf);

  // Twenty things, each on a free slot drawn at random, of a shape drawn at random and one of its pictures.
  std::vector<int> free;
  for (int k = 1; k <= kThings; ++k) free.push_back(k);
  for (int i = 0; i < kThings; ++i) {
    Thing t;
    t.slot = lessonDraw::takeRandom(free);
    const auto& k = kinds();
    t.shape = fixed_ ? fixed_->shapes[static_cast<size_t>(i)]
                     : k[static_cast<size_t>(engine::random(1, static_cast<int64_t>(k.size())) - 1)];
    const auto& list = rows(t.shape);
    const Row& row = list[static_cast<size_t>(engine::random(1, static_cast<int64_t>(list.size())) - 1)];
    t.dataItem.image = row.image;
    t.picture = engine::newImage(nullptr, row.image);
    t.picture->name = t.shape + std::to_string(i + 1);
    t.picture->setScale(kThingScale);
    if (row.height > 0) shelfFill::standOnSlot(*shelf, t.picture, t.slot, row.height * kThingScale / 2);
    else wideShelf::stand(*shelf, t.picture, t.slot);
    things.push_back(std::move(t));
  }

  // The shape asked for is that of a thing drawn at random, so there is always at least one.
  const size_t target = fixed_ ? fixed_->target : static_cast<size_t>(engine::random(1, kThings) - 1);
  targetKind = things[target].shape;
  for (const auto& t : things) targetCount += t.shape == targetKind ? 1 : 0;

  finder_.emplace(*this, things.size(),
                  FindEvery::Rules{.n = targetCount,
                                   .isRight = [this](size_t i) { return things[i].shape == targetKind; },
                                   .take = [this](size_t i, Solver who, std::function<void()> taken) {
                                     take(i, who, std::move(taken));
                                   },
                                   .wrong = [this](size_t i) { wrong(i); }});
  for (size_t i = 0; i < things.size(); ++i)
    onTap(things[i].picture, [this, i] { finder_->tap(i); }, [this, i] { return isClick(i); });

  question.text = questionText(targetKind);
  question.file = "voice_choice_shape_object";
  question.file2 = classLearn::Piece("shapes", targetKind);
}

// Thing i goes into the cart. The child's flies in front of the other things; the demonstration's keeps its
// place among them.
void ChoiceShapeObject::take(size_t i, Solver who, std::function<void()> taken) {
  const Thing& t = things[i];
  const engine::Point landing = cartFlight::landingPoint();
  if (who == Solver::child) acknowledge(t.picture, {.click = true, .burstGroup = stage, .burstDelay = kHearts});
  else burst(t.picture, stage, kDemoHearts);
  const double time = say("shapes", t.shape) + (who == Solver::child ? kFlight : kDemoFlight);
  if (who == Solver::child) t.picture->toFront();
  keep(cartFlight::flyIntoCart(t.picture, landing, {}, time, [this, taken = std::move(taken)] {
    stopBurst();
    taken();
  }, t.dataItem));
}

// A thing of another shape says its shape and bobs in whole cycles for as long and 200 ms more; then the
// hearts stop, the mascot comforts, and once it has, the thing goes back in 500 ms.
void ChoiceShapeObject::wrong(size_t i) {
  const Thing& t = things[i];
  acknowledge(t.picture, {.click = true, .burstGroup = stage, .burstDelay = kHearts});
  const double time = say("shapes", t.shape);
  bob.run(t.picture, {.hop = time + kBobMargin, .comfortAt = -1, .homeOverComfort = false,
                      .stopBurstAtComfort = true});
}

void ChoiceShapeObject::teardown() {
  if (shelf) shelf->removeObject();
  for (const auto& t : things) t.picture->remove();
}

std::optional<Move> ChoiceShapeObject::nextMove() const {
  return finder_ ? finder_->nextMove([this](size_t i) { return things[i].picture; }, true) : std::nullopt;
}

std::optional<Move> ChoiceShapeObject::wrongMove() const {
  return finder_ ? finder_->wrongMove([this](size_t i) { return things[i].picture; }) : std::nullopt;
}

LessonFrame::Sight ChoiceShapeObject::sight() const {
  Sight s;
  if (shelf) s.shown.push_back(shelf->image);
  return s;
}

std::unique_ptr<LessonFrame> makeChoiceShapeObject() { return std::make_unique<ChoiceShapeObject>(); }
