// The tile lessons "scene.number.choice_quantity_color", "scene.number.choice_quantity_shape" and
// "scene.number.choice_quantity_color_shape": twenty shape tiles lie on a board in five columns and four
// rows, and the question asks for a number of tiles of a named colour, a named shape, or both. The child taps
// them one by one: a right tile is counted aloud and flies off to the mascot; a wrong tile hops, the mascot
// comforts, and the child may try again. N right tiles solve the lesson.
#include "scene/number/choice_quantity_tiles.hpp"

#include <array>
#include <string_view>

#include "class/classCharacter.hpp"
#include "class/classFunction/names.hpp"
#include "class/init.hpp"
#include "class/lesson/draw.hpp"
#include "engine/random.hpp"
#include "scene/shape/shape_entry.hpp"

extern const LessonRow ChoiceQuantityColorRow{.scene = "scene.number.choice_quantity_color",
                                              .removeAllOnHide = true};
extern const LessonRow ChoiceQuantityShapeRow{.scene = "scene.number.choice_quantity_shape",
                                              .removeAllOnHide = true};
extern const LessonRow ChoiceQuantityColorShapeRow{.scene = "scene.number.choice_quantity_color_shape",
                                                   .removeAllOnHide = true};

namespace {

// ---- layout, in design coordinates
// The shapes' board at half size, first in the content; twenty tiles on its cells. A tile is its base picture
// with its face above, both at scale 0.3 on the cell's centre.
constexpr double kBoardScale = 0.5;
constexpr int kTiles = 20;
constexpr double kTileScale = 0.3;

// The shapes tiles are drawn from, by position 1 to 8.
constexpr std::array<std::string_view, 8> kShapes = {"rectangle", "triangle", "square",  "circle",
                                                     "pentagon",  "hexagon",  "star",    "heart"};

// ---- pacing
// A right tile flies to the mascot in 500 ms + the number's length; a wrong one hops once for 500 ms.
constexpr double kFlight = 500;
constexpr double kHop = 500;

std::string drawShape() { return std::string(kShapes[static_cast<size_t>(engine::random(1, 8) - 1)]); }

}  // namespace

std::optional<Move> QuantityTiles::nextMove() const {
  return finder_ ? finder_->nextMove([this](size_t i) { return tiles_[i].face; }) : std::nullopt;
}

std::optional<Move> QuantityTiles::wrongMove() const {
  return finder_ ? finder_->wrongMove([this](size_t i) { return tiles_[i].face; }) : std::nullopt;
}

void QuantityTiles::teardown() {
  if (board_) board_->remove();
  for (auto& t : tiles_) {
    t.base->remove();
    t.face->remove();
  }
}

const std::array<std::string_view, 8>& QuantityTiles::shapes() { return kShapes; }

std::string QuantityTiles::questionText(Named named, int n, const std::string& colour, const std::string& shape) {
  const std::string count = std::to_string(n);
  const bool one = n == 1;
  switch (named) {
    case Named::colour: return "Please tap " + count + " " + colour + (one ? " shape." : " shapes.");
    case Named::shape: return "Can you please tap " + count + " " + shape + (one ? "?" : "s?");
    case Named::colourAndShape: return "Can you please tap " + count + " " + colour + " " + shape + (one ? "?" : "s?");
  }
  return {};
}

void QuantityTiles::build() {
  board_ = shapes::board(*content, kBoardScale, kBoardScale);

  // N: 1 to 10 or 1 to 5, each road one time in two.
  n_ = static_cast<int>(engine::random(1, 2) == 1 ? engine::random(1, 10) : engine::random(1, 5));
  if (usesColour()) colour_ = classFunction::getRandomColorName();
  if (usesShape()) shape_ = drawShape();

  std::vector<int> freeCells;
  for (int c = 1; c <= kTiles; ++c) freeCells.push_back(c);
  for (int i = 1; i <= kTiles; ++i) makeTile(i, freeCells);

  finder_.emplace(*this, tiles_.size(),
                  FindEvery::Rules{.n = n_,
                                   .isRight = [this](size_t i) { return right(tiles_[i]); },
                                   .take = [this](size_t i, Solver who, std::function<void()> taken) {
                                     take(i, who, std::move(taken));
                                   },
                                   .wrong = [this](size_t i) { wrong(i); }});
  for (size_t i = 0; i < tiles_.size(); ++i)
    onTap(tiles_[i].face, [this, i] { finder_->tap(i); }, [this, i] { return !finder_->taken(i); });

  question.text = questionText(named_, n_, colour_, shape_);
  switch (named_) {
    case QuantityTiles::Named::colour:
      question.file = "voice_choice_quantity_color";
      question.file2 = classLearn::Piece("numbers", n_);
      question.file3 = classLearn::Piece("colors", colour_);
      question.file4 = classLearn::Piece("learns", "shapes");
      break;
    case QuantityTiles::Named::shape:
      question.file = "voice_choice_quantity_shape";
      question.file2 = classLearn::Piece("numbers", n_);
      question.file3 = classLearn::Piece("shapes", shape_);
      break;
    case QuantityTiles::Named::colourAndShape:
      question.file = "voice_choice_quantity_color_shape";
      question.file2 = classLearn::Piece("numbers", n_);
      question.file3 = classLearn::Piece("colors", colour_);
      question.file4 = classLearn::Piece("shapes", shape_);
      break;
  }
}

// Tile i (1 to 20): its shape, its cell among those still free, its colour; tiles 1 to N are of the named
// kind, the others drawn freely (and may be of it too).
void QuantityTiles::makeTile(int i, std::vector<int>& freeCells) {
  const bool named = i <= n_;
  QuantityTiles::Tile t;
  t.shape = usesShape() && named ? shape_ : drawShape();
  const int cell = lessonDraw::takeRandom(freeCells);
  if (usesColour()) t.colour = named ? colour_ : classFunction::getRandomColorName();

  const engine::Point p = shapes::boardCell(cell);
  t.base = engine::newImage(content.get(), "images/scene/shape/" + t.shape + "1.png");
  t.face = engine::newImage(content.get(),
                            "images/scene/shape/" + t.shape + (t.colour ? "2_color.png" : "2.png"));
  for (auto& pic : {t.base, t.face}) {
    pic->setPosition(p.x, p.y);
    pic->setScale(kTileScale);
  }
  if (t.colour) t.face->setFillColor(classFunction::getEducationColor(*t.colour));
  t.base->name = "tileBase" + std::to_string(i);
  t.face->name = "tile" + std::to_string(i);
  tiles_.push_back(std::move(t));
}

// A right tile: the count's next number is said while the tile flies to the mascot on screen.
void QuantityTiles::take(size_t i, Solver who, std::function<void()> taken) {
  auto face = tiles_[i].face;
  if (who == Solver::child) acknowledge(face, {.click = true, .burstGroup = content});
  else burst(face, content, 0);
  double t = say("numbers", std::to_string(finder_->count() + 1));
  face->toFront();
  engine::Point to = INIT.tolvo ? aimInto(*content, screenCentre(*INIT.tolvo)) : engine::Point{face->x, face->y};
  move(face, {.x = to.x, .y = to.y}, {.time = kFlight + t, .onComplete = [this, face, taken = std::move(taken)] {
         stopBurst();
         face->visible = false;
         taken();
       }});
}

// A wrong tile: the click, a hop, the comfort, and back to its cell over the comfort's length.
void QuantityTiles::wrong(size_t i) {
  auto face = tiles_[i].face;
  acknowledge(face, {.click = true});
  hop_.run(face, {.hop = kHop, .comfortAt = 0, .homeOverComfort = true, .homeKey = "transAnswer"});
}

LessonFrame::Sight QuantityTiles::sight() const {
  Sight s;
  if (board_) s.shown.push_back(board_);
  for (const auto& t : tiles_) s.counted.push_back(t.face);
  if (usesColour()) s.judged = s.counted;
  return s;
}

std::unique_ptr<LessonFrame> makeChoiceQuantityColor() {
  return std::make_unique<QuantityTiles>(ChoiceQuantityColorRow, QuantityTiles::Named::colour);
}
std::unique_ptr<LessonFrame> makeChoiceQuantityShape() {
  return std::make_unique<QuantityTiles>(ChoiceQuantityShapeRow, QuantityTiles::Named::shape);
}
std::unique_ptr<LessonFrame> makeChoiceQuantityColorShape() {
  return std::make_unique<QuantityTiles>(ChoiceQuantityColorShapeRow, QuantityTiles::Named::colourAndShape);
}
