// The wide cabinet (one divider) at 0.5 on (430, 240), cut into 90 x 110 slots; silhouettes on slots 2, 4 and 6
// standing on the top level's floor, each with its thing's picture over it at 0.36, unseen. The answers stand at
// x 260, 460, 660, y 390 at 0.5 in the controls group, which fades in with the question bar's slide. A tap flies
// the answer onto its silhouette in 500 ms while it shrinks to 0.36; there the picture shows, the answer goes,
// and the shape is named; the next tap is taken 200 ms after the name. The demonstration places those left, in
// pair order.
#include "scene/shape/match_shape.hpp"

#include "class/classFunction/names.hpp"
#include "class/lesson/answer_row.hpp"
#include "class/lesson/shelf_fill.hpp"
#include "engine/random.hpp"
#include "scene/shape/shape_kit.hpp"

const LessonRow MatchShapeRow{.scene = "scene.shape.match_shape", .solveChild = 3000,
                              .solveDemo = 2000};

namespace {

// Its top stands clear of the question bar.
const shelfFill::ShelfSpec kCabinet{
    .type = 1400, .compartments = 1, .sx = 0.5, .x = 430, .y = 248, .cellWidth = 90, .cellHeight = 110};
constexpr double kPictureScale = 0.36, kTriangleScale = 0.3, kAnswerScale = 0.5, kAnswerY = 390;
const std::vector<double> kAnswerPlaces{260, 460, 660};
constexpr double kFlight = 500, kAfterName = 200, kControlsFade = 500;
// The base shapes at scale 1, fitted to their thing by scaling.
constexpr double kWide = 596, kSide = 296;
const engine::Color kGrey{0.5, 0.5, 0.5, 1};

}  // namespace

const std::vector<MatchShape::ThingRow>& MatchShape::things() {
  static const std::vector<ThingRow> rows{
      {"images/schools/book.png", "rectangle"},
      {"images/schools/calculator.png", "square"},
      {"images/toys/ball.png", "circle"},
      {"images/schools/ruler.png", "rectangle"},
      {"images/toys/puzzle.png", "square"},
      {"images/scene/learn_triangle/1.png", "triangle", std::nullopt, 1},
      {"images/scene/learn_triangle/4.png", "triangle", std::nullopt, 4},
      {"images/scene/learn_square/5.png", "square"},
      {"images/scene/learn_rectangle/1.png", "rectangle"},
      {"images/scene/learn_rectangle/8.png", "rectangle"},
      {"images/scene/learn_circle/2.png", "circle"},
      {"images/scene/learn_circle/3.png", "circle"},
      {"images/scene/learn_circle/7.png", "circle"},
  };
  return rows;
}

MatchShape::MatchShape(std::optional<std::array<int, 3>> rows) : LessonFrame(MatchShapeRow), rows_(rows) {}

void MatchShape::build() {
  shelf = shelfFill::build(*content, kCabinet);
  matched = 0;
  const auto& table = things();
  for (size_t i = 0; i < pairs.size(); ++i) {
    Pair& p = pairs[i];
    // With repeats: two or three pairs may show the same thing.
    p.row = static_cast<int>(engine::random(1, static_cast<int64_t>(table.size())));
    if (rows_) p.row = (*rows_)[i];
    const ThingRow& row = table[static_cast<size_t>(p.row - 1)];
    p.kind = row.kind;
    p.picture = engine::newImage(nullptr, row.picture);
    p.picture->name = "picture" + std::to_string(i + 1);
    p.picture->setScale(kPictureScale);
    p.silhouette = silhouetteOf(row, *p.picture);
    p.silhouette->name = "silhouette" + std::to_string(i + 1);
    // Standing on the top level's floor.
    shelf->setObject(p.silhouette, 2 * static_cast<int>(i) + 2, "bottom");
    content->add(p.picture);
    p.picture->setPosition(p.silhouette->x, p.silhouette->y);
    p.picture->setAlpha(0);
  }

  controls = sideGroup(SidePlacement::origin);
  controls->name = "controls";
  std::vector<std::shared_ptr<engine::DisplayObject>> answers;
  for (size_t i = 0; i < pairs.size(); ++i) {
    pairs[i].answer = engine::newImage(nullptr, table[static_cast<size_t>(pairs[i].row - 1)].picture);
    pairs[i].answer->name = "answer" + std::to_string(i + 1);
    answers.push_back(pairs[i].answer);
  }
  answerRow::lay(*controls, answers, answerRow::deal(kAnswerPlaces, answers.size()),
                 {.cardY = kAnswerY, .cardScale = kAnswerScale});
  controls->setAlpha(0);

  taps.setOptions({.step = [this](size_t i, Solver, TapEach::Done done) { return place(i, done); }});
  for (const auto& p : pairs) taps.add(p.answer);

  question.text = "Match these items to their shape.";
  question.file = "voice_match_shape";
}

std::shared_ptr<engine::Shape> MatchShape::silhouetteOf(const ThingRow& row, const engine::Picture& picture) {
  const engine::Color fill = classFunction::getMaterialColor(classFunction::getRandomMaterialColorName());
  if (row.kind == "triangle") {
    auto t = shapeKit::newPolygon(nullptr, 0, 0, shapeKit::triangleCorners(row.triangle), {.fill = fill});
    t->setScale(kTriangleScale);
    return t;
  }
  const shapeKit::Paint paint{.fill = fill, .edge = kGrey};
  std::shared_ptr<engine::Shape> s;
  if (row.kind == "circle") s = shapeKit::newCircle(nullptr, 0, 0, kSide, paint);
  else s = shapeKit::newRect(nullptr, 0, 0, row.kind == "rectangle" ? kWide : kSide, kSide, paint);
  const double w = row.size ? row.size->first : picture.width();
  const double h = row.size ? row.size->second : picture.height();
  s->setScale(w * kPictureScale / s->width(), h * kPictureScale / s->height());
  return s;
}

void MatchShape::onEntranceStep() { move(controls, {.alpha = 1}, {.time = kControlsFade}); }

double MatchShape::place(size_t i, TapEach::Done done) {
  Pair& p = pairs[i];
  flight_.fly(p.answer, {.target = p.silhouette, .time = kFlight, .scale = kPictureScale * root->xScale,
                         .burstGroup = stage, .burstDelay = 500},
              [this, i, done] {
                Pair& q = pairs[i];
                q.picture->setAlpha(1);
                q.answer->visible = false;
                ++matched;
                const double t = say("shapes", q.kind);
                later(t + kAfterName, [done] { done(true); });
              });
  return 0;  // its name is said only once it has landed
}

void MatchShape::demonstrate() { taps.demonstrate(); }

void MatchShape::teardown() {
  for (const auto& p : pairs) {
    if (p.silhouette) p.silhouette->remove();
    if (p.picture) p.picture->remove();
  }
  if (shelf) shelf->removeObject();
}

std::optional<Move> MatchShape::nextMove() const { return taps.nextMove(); }

LessonFrame::Sight MatchShape::sight() const {
  Sight s;
  if (shelf) s.shown.push_back(shelf->image);
  for (const auto& p : pairs) s.shown.push_back(p.answer);
  return s;
}

std::unique_ptr<LessonFrame> makeMatchShape() { return std::make_unique<MatchShape>(); }
