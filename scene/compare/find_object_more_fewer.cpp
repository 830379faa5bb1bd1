/*
 * Runs a lesson in which two kinds of things share a shelf and the child taps the kind that has
 * more, or less, as asked. Building draws the things, sorts their indices by kind and marks which
 * answer the question; the taps, the demonstration and the hints all read those marks and lists. A
 * tap is explained first and judged later, and a right answer joins the demonstration's path: hide
 * the other kind, say the comparison, then solve.
 */
#include "scene/compare/find_object_more_fewer.hpp"

#include <algorithm>

#include "class/lesson/hop_comfort.hpp"
#include "engine/random.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"
#include "scene/compare/wide_shelf.hpp"

const LessonRow FindObjectMoreFewerRow{.scene = "scene.compare.find_object_more_fewer", .solveDemo = 3000};

namespace {

// The wide shelf: ten slots on each level; the things use slots 1 to N, the top level first.
const wideShelf::Layout kShelf{.sx = 0.5, .sy = 0.45, .x = 400, .y = 240, .cellWidth = 65, .cellHeight = 55};
constexpr double kThingScale = 0.2;
constexpr double kFadeIn = 1000;
// From a tapped kind's word to the judgement; from the right kind's word to hiding the other in the
// demonstration.
constexpr double kJudgeAfter = 500, kDemoAfter = 200;
// The hint buttons on the bottom level, which stays empty (the things take 17 slots at most): school things
// left, toys right.
constexpr int kSchoolHelp = 23, kToyHelp = 28;

}  // namespace

FindObjectMoreFewer::FindObjectMoreFewer() : LessonFrame(FindObjectMoreFewerRow) {}

// A draw of 3 gives 5 + 2 * 3 = 11 things. The total is always odd, so the two kinds can never
// tie, and the choice of the larger kind in build relies on that.
int FindObjectMoreFewer::drawCount() { return 5 + 2 * static_cast<int>(engine::random(0, 6)); }

// Draws the whole row again until both kinds occur. n must be at least 2: with 0 or 1 the loop
// would never end.
std::vector<int> FindObjectMoreFewer::drawKinds(int n) {
  std::vector<int> kinds(static_cast<size_t>(n));
  do {
    for (auto& k : kinds) k = static_cast<int>(engine::random(1, 2));
  } while (std::all_of(kinds.begin(), kinds.end(), [&](int k) { return k == kinds.front(); }));
  return kinds;
}

void FindObjectMoreFewer::build() {
  shelf = wideShelf::build(*content, kShelf);
  const int n = drawCount();
  schoolItem = dataImage::getSchool();
  toyItem = dataImage::getToy();
  const std::vector<int> kinds = drawKinds(n);

  for (int slot = 1; slot <= n; ++slot) {
    const int kind = kinds[static_cast<size_t>(slot - 1)];
    const auto& item = kind == school ? schoolItem : toyItem;
    Thing t;
    t.picture = engine::newImage(nullptr, item ? item->image : std::string());
    t.picture->name = "thing" + std::to_string(slot);
    t.picture->setScale(kThingScale);
    t.picture->setAlpha(0);
    t.name = item ? item->name : std::string();
    t.cate = kind == school ? "schools" : "toys";
    t.typeObject = kind;
    t.slot = slot;
    wideShelf::stand(*shelf, t.picture, slot);
    (kind == school ? schools : toys).push_back(things.size());
    // The index stored in the kind's list was the size before this push, so it is this thing's own
    // position.
    things.push_back(std::move(t));
  }
  for (size_t i = 0; i < things.size(); ++i) onTap(things[i].picture, [this, i] { judge(i); });

  asked = static_cast<int>(engine::random(1, 2));
  const int moreKind = schools.size() > toys.size() ? school : toy;
  for (auto& t : things) {
    t.learn = t.typeObject == moreKind ? "more" : "less";
    // True when both comparisons agree. If less is asked, the larger kind gives true == false, so
    // it is wrong, and the smaller gives false == false, so it is right.
    t.isChoice = (t.typeObject == moreKind) == (asked == more);
  }
  // Taking the front is valid because drawKinds leaves neither list empty.
  moreNamed = ofKind(moreKind).front();
  lessNamed = ofKind(moreKind == school ? toy : school).front();

  question.text = asked == more ? "Which type has more?" : "Which type has less?";
  question.file = asked == more ? "voice_find_object_more_fewer1" : "voice_find_object_more_fewer2";
}

void FindObjectMoreFewer::buildExtras() {
  // The hint points: each thing's centre on screen, in slot order.
  auto pointsOf = [this](const std::vector<size_t>& list) {
    auto points = std::make_shared<classHelp::CountList>();
    for (size_t i : list) points->emplace_back(screenCentre(*things[i].picture));
    return points;
  };
  auto onSlot = [this, &pointsOf](const std::vector<size_t>& list, int slot) {
    auto help = classHelp::addHelpCount(pointsOf(list));
    stage->add(help);
    // If the shelf has no such slot, the button is not moved from where it was created.
    if (const auto* s = shelf->getSlotXY(slot)) placeAt(*help->btHelp, {s->x, s->y});
    return help;
  };
  schoolHelp = onSlot(schools, kSchoolHelp);
  toyHelp = onSlot(toys, kToyHelp);
}

void FindObjectMoreFewer::entrance(engine::ScenePhase phase) {
  // Until this phase the things stay at alpha 0, as build left them.
  if (phase != engine::ScenePhase::did) return;
  for (const auto& t : things) move(t.picture, {.alpha = 1}, {.time = kFadeIn});
}

// With 6 school things and 5 toys, asking for less puts the toy first: there are less, the toy,
// than, the school thing.
std::vector<classLearn::Piece> FindObjectMoreFewer::sentence() const {
  const Thing& first = things[asked == more ? moreNamed : lessNamed];
  const Thing& second = things[asked == more ? lessNamed : moreNamed];
  return {{"learns", asked == more ? "there_are_more" : "there_are_less"},
          {first.cate, first.name},
          {"learns", "than"},
          {second.cate, second.name}};
}

double FindObjectMoreFewer::explain(const Thing& thing) {
  // Spoken before the blinking starts, because the length of the speech sets how long each thing
  // blinks.
  const double t = say("learns", "this_type_has_" + thing.learn);
  // A word that did not load still gives one blink, so the blinking always ends.
  for (size_t i : ofKind(thing.typeObject))
    plimbTransition::actionChopChop(things[i].picture, {.time = HopComfort::hopTime(t)});
  return t;
}

// Right and wrong taps get the same explanation; they part only at the judgement. If the words
// last 1200 ms, that comes after 500 + 1200 = 1700 ms.
void FindObjectMoreFewer::judge(size_t i) {
  acknowledge(things[i].picture, {.click = true});
  const double t = explain(things[i]);
  later(kJudgeAfter + t, [this, i] {
    if (things[i].isChoice) {
      right(Solver::child);
      return;
    }
    // Tapping reopens only after the comfort has run its length.
    later(comfort(), [this] { reopen(); });
  });
}

void FindObjectMoreFewer::right(Solver who) {
  // The child's phase changes here, before the sentence, so nextMove and wrongMove offer nothing
  // while it is spoken.
  if (who == Solver::child) {
    setPhase(LessonPhase::celebrating);
    stopIdle();
  }
  for (const auto& t : things)
    if (!t.isChoice) t.picture->visible = false;
  const double t2 = say(sentence());
  // Solving waits for the end of the sentence, so the praise does not talk over it.
  later(t2, [this, who] { solve(who); });
}

void FindObjectMoreFewer::demonstrate() {
  // Both kinds are always present, so a matching thing is always found and the iterator can be
  // dereferenced.
  const auto it = std::find_if(things.begin(), things.end(), [](const Thing& t) { return t.isChoice; });
  const double t = explain(*it);
  later(kDemoAfter + t, [this] { right(Solver::demo); });
}

void FindObjectMoreFewer::teardown() {
  if (shelf) shelf->removeObject();
  for (auto& t : things) t.picture->remove();
  // The hint buttons are null until buildExtras has run.
  if (schoolHelp) schoolHelp->removeObject();
  if (toyHelp) toyHelp->removeObject();
}

std::optional<Move> FindObjectMoreFewer::nextMove() const {
  if (phase() != LessonPhase::open) return std::nullopt;
  // Any thing of the asked kind would be right; the first in slot order is given.
  for (const auto& t : things)
    if (t.isChoice) return Move{t.picture, {}};
  return std::nullopt;
}

std::optional<Move> FindObjectMoreFewer::wrongMove() const {
  if (phase() != LessonPhase::open) return std::nullopt;
  for (const auto& t : things)
    if (!t.isChoice) return Move{t.picture, {}};
  return std::nullopt;
}

// Call only after buildExtras, since both buttons are dereferenced here; sight leaves out a button
// that does not exist yet.
std::vector<std::shared_ptr<engine::DisplayObject>> FindObjectMoreFewer::sideTaps() const {
  return {schoolHelp->btHelp, toyHelp->btHelp};
}

LessonFrame::Sight FindObjectMoreFewer::sight() const {
  Sight s;
  s.shown.push_back(shelf->image);
  for (const auto& t : things) s.counted.push_back(t.picture);
  for (const auto& help : {schoolHelp, toyHelp})
    if (help) s.hints.push_back({.button = help->btHelp, .shelf = shelf->image});
  return s;
}

std::unique_ptr<LessonFrame> makeFindObjectMoreFewer() { return std::make_unique<FindObjectMoreFewer>(); }
