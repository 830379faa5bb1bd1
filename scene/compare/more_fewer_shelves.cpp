// Two cabinets of foods to compare. A quiz tap locks, clicks and starts hearts on the cabinet every 500 ms; its
// foods blink for a second while it says its own true sentence ("this shelf has more items"), and when the
// sentence ends the answer is judged: the right cabinet is praised (the hearts go on until the praise has
// been said), a wrong one comforted, after which either cabinet may be tapped again. The quizzes'
// demonstration does the same on the right cabinet with hearts every 200 ms and no click.
//
// Teaching: a tapped cabinet says whether its group has more or less and answers no more taps; 500 ms after
// its sentence the hearts stop, and the lesson opens again for the other one or, after the second, is
// praised. The demonstration hears what is left, left cabinet first, the right one 500 ms after the left
// one's sentence, with the lock shown throughout.
#include "scene/compare/more_fewer_shelves.hpp"

#include "class/lesson/draw.hpp"
#include "class/lesson/shelf_fill.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"
#include "source/dataImage.hpp"

const LessonRow FindMoreRow{.scene = "scene.compare.find_more"};
const LessonRow FindFewerRow{.scene = "scene.compare.find_fewer"};
const LessonRow LearnMoreFewerRow{.scene = "scene.compare.learn_more_fewer",
                                  .solveChild = 1500,
                                  .solveDemo = 1500};

namespace {

// What the three lessons say and show differently.
struct Setup {
  const LessonRow* row;
  const char* text;       // the question
  const char* file;       // its voice
  double foodScale;
  const char* fewer;      // the word of the cabinet with fewer foods
  const char* sentence;   // a cabinet's sentence: this, its word, then ending
  const char* ending;
  double demoBurstDelay;  // ms between the demonstration's hearts
};

const Setup& setupOf(MoreFewerShelves::Kind kind) {
  static const Setup findMore{&FindMoreRow, "Which shelf has more items?", "voice_find_more", 0.2, "fewer",
                              "this_shelf_has_", "_items", 200};
  static const Setup findFewer{&FindFewerRow, "Which shelf has fewer items?", "voice_find_fewer", 0.2, "fewer",
                               "this_shelf_has_", "_items", 200};
  static const Setup learn{&LearnMoreFewerRow, "Let's compare these 2 groups.", "voice_learn_more_fewer", 0.17,
                           "less", "this_group_has_", "", 500};
  switch (kind) {
    case MoreFewerShelves::Kind::findMore: return findMore;
    case MoreFewerShelves::Kind::findFewer: return findFewer;
    case MoreFewerShelves::Kind::learn: break;
  }
  return learn;
}

// ---- layout, in design coordinates
// Two cabinets with two dividers at 0.45, cut into cells of 62 x 55: five slots in each compartment, slots 1
// to 5 in the top one, 6 to 10 in the middle one; the bottom one stays empty.
const shelfFill::ShelfSpec kCabinets[2]{
    {.type = 800, .compartments = 2, .sx = 0.45, .x = 190, .y = 240, .cellWidth = 62, .cellHeight = 55},
    {.type = 800, .compartments = 2, .sx = 0.45, .x = 610, .y = 240, .cellWidth = 62, .cellHeight = 55}};
// Each think button stands in the middle of its cabinet's bottom compartment, which stays empty.
constexpr int kHelpSlot = 13;

// ---- pacing
constexpr double kBlink = 1000;  // two blinks of the foods
constexpr double kPause = 500;   // teaching: from a sentence's end to the next step

}  // namespace

MoreFewerShelves::MoreFewerShelves(Kind kind, std::optional<std::pair<int, int>> counts)
    : LessonFrame(*setupOf(kind).row), kind_(kind), counts_(counts) {}

std::pair<int, int> MoreFewerShelves::drawCounts() {
  std::vector<int> left{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const int l = lessonDraw::takeRandom(left);
  return {l, lessonDraw::takeRandom(left)};
}

void MoreFewerShelves::build() {
  const Setup& set = setupOf(kind_);
  const auto [l, r] = counts_ ? *counts_ : drawCounts();
  sides[kLeft].number = l;
  sides[kRight].number = r;

  // Each food is drawn afresh, so foods may repeat on one cabinet and across both.
  for (size_t s = 0; s < sides.size(); ++s) {
    Side& side = sides[s];
    side.shelf = shelfFill::build(*content, kCabinets[s]);
    side.shelf->name = s == kLeft ? "shelfLeft" : "shelfRight";
    for (int k = 1; k <= side.number; ++k) {
      auto food = dataImage::getFood();
      if (!food) continue;
      auto picture = engine::newImage(nullptr, food->image);
      picture->name = food->name;
      picture->setScale(set.foodScale);
      shelfFill::standOnSlot(*side.shelf, picture, k, food->height * set.foodScale / 2);
      side.object.push_back(picture);
    }
  }
  for (size_t s = 0; s < sides.size(); ++s)
    sides[s].learn = sides[s].number > sides[1 - s].number ? "more" : set.fewer;

  if (kind_ == Kind::learn) {
    taps.setOptions({.burstGroup = stage,
                     .demoBurstDelay = set.demoBurstDelay,
                     .pace = TapEach::Pace::timed,
                     .timedGap = kPause,
                     .step = [this](size_t s, Solver who, TapEach::Done done) { return hear(s, who, done); }});
    for (const auto& side : sides) taps.add(side.shelf);
  } else {
    for (size_t s = 0; s < sides.size(); ++s)
      onTap(sides[s].shelf, [this, s] { answer(s); }, [this, s] { return sides[s].isClick; });
  }

  question.text = set.text;
  question.file = set.file;
}

// The think buttons count at the foods' slots as they lie on the stage, in slot order.
void MoreFewerShelves::buildExtras() {
  for (size_t s = 0; s < sides.size(); ++s) {
    Side& side = sides[s];
    side.hintPoints = std::make_shared<classHelp::CountList>();
    for (int k = 1; k <= side.number; ++k)
      if (const auto* slot = side.shelf->getSlotXY(k)) side.hintPoints->emplace_back(screenPoint({slot->x, slot->y}));
    side.help = classHelp::addHelpCount(side.hintPoints, false);
    side.help->name = s == kLeft ? "helpLeft" : "helpRight";
    stage->add(side.help);
    if (const auto* slot = side.shelf->getSlotXY(kHelpSlot)) placeAt(*side.help->btHelp, {slot->x, slot->y});
  }
}

size_t MoreFewerShelves::rightSide() const {
  const bool leftHasMore = sides[kLeft].number > sides[kRight].number;
  switch (kind_) {
    case Kind::findMore: return leftHasMore ? kLeft : kRight;
    case Kind::findFewer: return leftHasMore ? kRight : kLeft;
    case Kind::learn: break;
  }
  return taps.next().value_or(kLeft);
}

double MoreFewerShelves::explain(size_t s) {
  const Setup& set = setupOf(kind_);
  for (const auto& food : sides[s].object) {
    // A blink started over one still running would fade back only to where that one had got.
    plimbTransition::stop(*food);
    food->setAlpha(1);
    plimbTransition::actionChopChop(food, {.time = kBlink});
  }
  return say("learns", set.sentence + sides[s].learn + set.ending);
}

void MoreFewerShelves::answer(size_t s) {
  acknowledge(sides[s].shelf->image, {.burstGroup = stage});
  const double t = explain(s);
  later(t, [this, s] {
    if (s == rightSide()) {
      later(solve(Solver::child), [this] { stopBurst(); });
      return;
    }
    later(comfort(), [this] {
      stopBurst();
      reopen();
    });
  });
}

double MoreFewerShelves::hear(size_t s, Solver who, TapEach::Done done) {
  sides[s].isClick = false;
  const bool last = ++heard == static_cast<int>(sides.size());
  const double t = explain(s);
  double end = kPause + t;
  if (who == Solver::demo && s == kLeft) {
    // The demonstration's left cabinet stops its hearts as its sentence ends; what follows comes 500 ms later.
    if (last) later(t, [this] { stopBurst(); });
    else end = t;
  }
  later(end, [done] { done(true); });
  return t;
}

void MoreFewerShelves::demonstrate() {
  if (kind_ == Kind::learn) {
    taps.demonstrate();
    return;
  }
  const size_t s = rightSide();
  burst(sides[s].shelf->image, stage, setupOf(kind_).demoBurstDelay);
  const double t = explain(s);
  later(t, [this] { later(solve(Solver::demo), [this] { stopBurst(); }); });
}

void MoreFewerShelves::teardown() {
  for (auto& side : sides) {
    for (const auto& food : side.object) food->remove();
    if (side.shelf) side.shelf->removeObject();
  }
  for (auto& side : sides)
    if (side.help) side.help->removeObject();
}

std::optional<Move> MoreFewerShelves::nextMove() const {
  if (phase() != LessonPhase::open) return std::nullopt;
  if (kind_ == Kind::learn) return taps.nextMove();
  return Move{sides[rightSide()].shelf, {}};
}

std::optional<Move> MoreFewerShelves::wrongMove() const {
  if (kind_ == Kind::learn || phase() != LessonPhase::open) return std::nullopt;
  return Move{sides[1 - rightSide()].shelf, {}};
}

std::vector<std::shared_ptr<engine::DisplayObject>> MoreFewerShelves::sideTaps() const {
  std::vector<std::shared_ptr<engine::DisplayObject>> out;
  for (const auto& side : sides)
    if (side.help) out.push_back(side.help->btHelp);
  return out;
}

LessonFrame::Sight MoreFewerShelves::sight() const {
  Sight s;
  for (const auto& side : sides) {
    s.shown.push_back(side.shelf->image);
    s.counted.insert(s.counted.end(), side.object.begin(), side.object.end());
    if (side.help) s.hints.push_back({.button = side.help->btHelp, .shelf = side.shelf->image});
  }
  return s;
}

std::unique_ptr<LessonFrame> makeFindMore() { return std::make_unique<MoreFewerShelves>(MoreFewerShelves::Kind::findMore); }
std::unique_ptr<LessonFrame> makeFindFewer() {
  return std::make_unique<MoreFewerShelves>(MoreFewerShelves::Kind::findFewer);
}
std::unique_ptr<LessonFrame> makeLearnMoreFewer() {
  return std::make_unique<MoreFewerShelves>(MoreFewerShelves::Kind::learn);
}
