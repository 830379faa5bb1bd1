// The things stand at alpha 0.6 from the start. A tapped thing says "it's" and its colour while it lights up
// to alpha 1 over 300 ms + what is said; the lock stays up meanwhile and comes down after each, the last one
// too, while the mascot praises. The demonstration lights those not yet tapped, in the order drawn, each over
// 500 ms + what is said, with the lock up throughout.
#include "scene/color/learn_color.hpp"

#include "class/lesson/backing.hpp"
#include "class/lesson/draw.hpp"
#include "class/lesson/shelf_fill.hpp"
#include "engine/random.hpp"
#include "scene/color/colour_things.hpp"

namespace {

// The twins differ only in their scene names here.
constexpr LessonRow twinRow(std::string_view scene) {
  return {.scene = scene, .solveChild = 1500, .solveDemo = 3000,
          .lowerLockAfterSolve = true};
}

}  // namespace

const LessonRow LearnColorRow = twinRow("scene.color.learn_color");
const LessonRow LearnColorClotherRow = twinRow("scene.color.learn_color_clother");

namespace {

// The cabinet: one board, so two levels of two slots. Its top stands clear of the question bar.
const shelfFill::ShelfSpec kCabinet{
    .type = 800, .compartments = 1, .sx = 0.5, .x = 430, .y = 248, .cellWidth = 175, .cellHeight = 110};
constexpr double kThingScale = 0.36;
// The garments stand in a row.
const double kGarmentX[] = {200, 400, 600};
constexpr double kGarmentY = 300, kGarmentScale = 0.45;
const std::string kGarments = "images/scene/learn_color_clother/";
// Dimmed until tapped.
constexpr double kDimmed = 0.6;
// A thing lights up over what is said and this much more: the child's tap, the demonstration.
constexpr double kChildLight = 300, kDemoLight = 500;

}  // namespace

LearnColor::LearnColor(Kind k) : LessonFrame(k == Kind::things ? LearnColorRow : LearnColorClotherRow), kind(k) {}

const std::vector<std::string>& LearnColor::colours(Kind k) {
  static const std::vector<std::string> clothes{"red", "yellow", "blue", "green", "orange", "purple", "pink"};
  return k == Kind::things ? colourThings::colourOrder() : clothes;
}

void LearnColor::build() {
  const size_t n = kind == Kind::things ? 4 : 3;
  if (kind == Kind::things) cabinet = shelfFill::build(*content, kCabinet);
  std::vector<std::string> left = colours(kind);
  for (size_t i = 0; i < n; ++i) {
    Thing t;
    t.color = lessonDraw::takeRandom(left);
    if (kind == Kind::things) {
      const auto& row = engine::rng().pick(colourThings::thingsOf(t.color));
      t.picture = engine::newImage(content.get(), row.image);
      t.picture->setScale(kThingScale);
      // It stands on the board: its centre half its height at this scale above the slot's floor.
      if (cabinet) shelfFill::standOnSlot(*cabinet, t.picture, static_cast<int>(i) + 1, row.height * kThingScale / 2);
    } else {
      t.picture = engine::newImage(content.get(), kGarments + t.color + ".png");
      t.picture->setScale(kGarmentScale);
      t.picture->setPosition(kGarmentX[i], kGarmentY);
    }
    t.picture->name = "thing_" + t.color;
    t.picture->setAlpha(kDimmed);
    lessonKit::backThing(t.picture);
    things.push_back(t);
    taps.add(t.picture);
  }
  taps.setOptions({.burstGroup = stage,
                   .demoBurstDelay = 500,
                   .step = [this](size_t i, Solver who, TapEach::Done done) { return learn(i, who, std::move(done)); }});

  if (kind == Kind::things) {
    question.text = "Let's learn these colors.";
    question.file = "voice_learn_color";
  } else {
    question.text = "Let's learn the color of these clothes.";
    question.file = "voice_learn_color_clother";
  }
}

double LearnColor::learn(size_t i, Solver who, TapEach::Done done) {
  Thing& t = things[i];
  t.isClick = false;
  const double said = say({{"learns", "it_s"}, {"colors", t.color}});
  const double light = (who == Solver::child ? kChildLight : kDemoLight) + said;
  move(t.picture, {.alpha = 1}, {.time = light, .onComplete = [done = std::move(done)] { done(true); }});
  return said;
}

void LearnColor::teardown() {
  for (auto& t : things) t.picture->remove();
  if (cabinet) cabinet->removeObject();
}

std::optional<Move> LearnColor::nextMove() const { return taps.nextMove(); }

LessonFrame::Sight LearnColor::sight() const {
  Sight s;
  if (cabinet) s.shown.push_back(cabinet->image);
  for (const auto& t : things) s.judged.push_back(t.picture);
  return s;
}

std::unique_ptr<LessonFrame> makeLearnColor() { return std::make_unique<LearnColor>(LearnColor::Kind::things); }
std::unique_ptr<LessonFrame> makeLearnColorClother() {
  return std::make_unique<LearnColor>(LearnColor::Kind::clothes);
}
