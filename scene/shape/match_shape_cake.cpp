/*
 * Plays a matching round in which three pans are to be filled from a row of six cakes. A cake
 * chosen by a tap or by the demonstration goes through the same path, send, which picks the pan at
 * take-off and compares shape names only on landing. A mismatch flies home; a match drops in,
 * raises filled and then runs the continuation it was given. That continuation steers the round:
 * after a tap it reopens the lesson or ends it, in the demonstration it goes on to the next pan.
 */
#include "scene/shape/match_shape_cake.hpp"

#include "class/classFunction/aspect.hpp"
#include "class/lesson/draw.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"

const LessonRow MatchShapeCakeRow{.scene = "scene.shape.match_shape_cake",
                                  .fontSize = 28,
                                  .removeAllOnHide = true};

namespace {

const std::string kFolder = "images/scene/match_shape_cake/";
// The table under the pans.
constexpr double kTableX = 400, kTableY = 300, kTableXScale = 0.5, kTableYScale = 0.4;
// The pans stand on the table with their bottom edge on this line; the pictures of a pan in its own units.
const double kPanX[] = {200, 400, 600};
constexpr double kPanBottom = 250, kPanScale = 0.3;
constexpr double kPanPartX = 500, kPanPartY = 230, kCakeInPanY = 170, kRoundCakeInPanY = 85;
// The row of cakes: x 170, 280... 720, bottom edges on y 420.
constexpr double kCakeFirstX = 170, kCakeGap = 110, kCakeBottom = 420, kCakeScale = 0.25;
// Pans and the three left-hand cakes pop in; then the row fades in.
constexpr double kPopIn = 1000, kRowFade = 1000;
// A cake flies for its name's length and this much more; a matched one drops into its pan.
constexpr double kFlightMargin = 500, kDrop = 500;
// A refused cake flies home 1000 ms after the comfort starts, however long that is, in 500 ms.
const SendBack kRefused{.rest = 0, .pause = 1000, .time = 500};
// The circle's number in shapeNames. Its cake starts at y 85 in the pan instead of 170, so it
// drops 145 units to y 230 where the others drop 60.
constexpr int kRoundShape = 2;

}  // namespace

MatchShapeCake::MatchShapeCake(std::optional<std::array<int, 3>> panShapes)
    : LessonFrame(MatchShapeCakeRow), fixedPans_(panShapes) {}

// The order is tied to the picture files: cake_2.png and cake_mold2.png belong to the second name,
// circle. Reordering the names would give pictures the wrong word.
const std::array<std::string, 6>& MatchShapeCake::shapeNames() {
  static const std::array<std::string, 6> names{"heart", "circle", "square", "hexagon", "pentagon", "triangle"};
  return names;
}

std::string MatchShapeCake::cakePicture(int n) { return kFolder + "cake_" + std::to_string(n) + ".png"; }

// The shape must be 1 to 6, because it indexes the names unchecked. The order of creation is the
// stacking order: the cake lies over the body but behind mold1, so it seems to sink into the pan
// as it drops.
MatchShapeCake::Pan MatchShapeCake::buildPan(int shape) {
  Pan p;
  p.shape = shape;
  p.name = shapeNames()[static_cast<size_t>(shape - 1)];
  p.group = engine::newGroup();
  p.group->name = "pan_" + p.name;
  const std::string mold = kFolder + "cake_mold" + std::to_string(shape);
  p.body = engine::newImage(p.group.get(), mold + ".png");
  p.body->setPosition(kPanPartX, kPanPartY);
  p.cake = engine::newImage(p.group.get(), cakePicture(shape));
  p.cake->setPosition(kPanPartX, shape == kRoundShape ? kRoundCakeInPanY : kCakeInPanY);
  p.cake->visible = false;
  p.mold1 = engine::newImage(p.group.get(), mold + "a.png");
  p.mold1->setPosition(kPanPartX, kPanPartY);
  p.mold2 = engine::newImage(p.group.get(), mold + "b.png");
  p.mold2->setPosition(kPanPartX, kPanPartY);
  p.mold2->visible = false;
  p.group->centreOnContent();
  return p;
}

void MatchShapeCake::build() {
  table = engine::newImage(content.get(), "images/scene/other/table2.png");
  table->setPosition(kTableX, kTableY);
  table->setScale(kTableXScale, kTableYScale);
  filled = 0;

  // Three pans of three different shapes.
  std::vector<int> shapes{1, 2, 3, 4, 5, 6};
  for (size_t i = 0; i < 3; ++i) {
    // A drawn number leaves the list, so drawn pans differ; given shapes are taken as they are.
    const int shape = fixedPans_ ? (*fixedPans_)[i] : lessonDraw::takeRandom(shapes);
    Pan p = buildPan(shape);
    content->add(p.group);
    p.group->setScale(kPanScale);
    // The position is the pan's centre, so half its shown height is taken off the bottom line: a
    // box 400 units high gives 250 - 400 * 0.3 / 2 = 190.
    p.group->setPosition(kPanX[i], kPanBottom - p.group->localBox().height() * kPanScale / 2);
    pans.push_back(std::move(p));
  }

  // Six cakes, one of each shape, in a random order.
  answers = sideGroup(SidePlacement::origin);
  answers->name = "cakes";
  // Six draws empty this list of six, so each shape comes up once and whichever shapes the pans
  // have, a cake exists for them.
  std::vector<int> rows{1, 2, 3, 4, 5, 6};
  for (int place = 1; place <= 6; ++place) {
    Cake c;
    c.shape = lessonDraw::takeRandom(rows);
    c.name = shapeNames()[static_cast<size_t>(c.shape - 1)];
    c.idx = place;
    c.picture = engine::newImage(answers.get(), cakePicture(c.shape));
    c.picture->name = "cake_" + c.name;
    c.picture->setScale(kCakeScale);
    c.picture->setPosition(kCakeFirstX + kCakeGap * (place - 1), kCakeBottom - c.picture->height() * kCakeScale / 2);
    classFunction::changePosition(c.picture);
    cakes.push_back(c);
    const size_t i = cakes.size() - 1;
    // The handler keeps the index, not a reference to the cake, since later push_back calls may
    // move the vector's elements.
    onTap(c.picture, [this, i] { tapped(i); });
  }
  answers->setAlpha(0);

  question.text = "Please tap the cakes to put them into the cake pans.";
  question.file = "voice_match_shape_cake";
}

void MatchShapeCake::entrance(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::will) {
    for (size_t i = 0; i < 3; ++i) {
      keep(plimbTransition::showAlpha(cakes[i].picture, {.time = kPopIn, .transition = engine::Ease::outBounce}));
      keep(plimbTransition::showAlpha(pans[i].group, {.time = kPopIn, .transition = engine::Ease::outBounce}));
    }
    return;
  }
  move(answers, {.alpha = 1}, {.time = kRowFade});
}

// With pans heart, circle and square and the heart filled, a square cake gets index 2, while a
// hexagon gets index 1 and will be refused there. The final 0 keeps the result a valid index when
// no pan is empty.
size_t MatchShapeCake::targetPan(const std::string& name) const {
  for (size_t p = 0; p < pans.size(); ++p)
    if (pans[p].name == name && !pans[p].isCorrect) return p;
  for (size_t p = 0; p < pans.size(); ++p)
    if (!pans[p].isCorrect) return p;
  return 0;
}

void MatchShapeCake::send(size_t i, Solver who, std::function<void()> filledThen) {
  Cake& c = cakes[i];
  // Home must be read before the flight changes the picture's place and scale, because both the
  // way back and the swap on landing use it.
  const Home home = Home::of(*c.picture);
  const size_t p = targetPan(c.name);
  c.picture->toFront();
  const double t = say("shapes", c.name);
  // In flight the cake grows from 0.25 to 0.3 times the zoom. That 0.3 equals the pan's own scale,
  // so the flown cake matches the size of the cake that takes over in the pan.
  flight.fly(c.picture,
             {.target = pans[p].cake, .time = t + kFlightMargin, .scale = c.maxScale * zoom->xScale,
              .burstGroup = who == Solver::demo ? answers : nullptr},
             [this, i, p, home, filledThen = std::move(filledThen)] {
               Cake& cake = cakes[i];
               Pan& pan = pans[p];
               // A refusal ends here: filledThen is not called and filled stays as it was.
               if (cake.name != pan.name) {
                 flight.sendBack(cake.picture, home, kRefused);
                 return;
               }
               pan.isCorrect = true;
               cake.isChoice = false;
               Flight::swapIn(*cake.picture, home, *pan.cake);
               // The pan's own cake makes the drop, 60 units or 18 px at the pan's scale for most
               // shapes. The count goes up only when it ends, so filledThen already sees this pan
               // included.
               move(pan.cake, {.y = kPanPartY}, {.time = kDrop, .onComplete = [this, p, filledThen] {
                      pans[p].cake->visible = false;
                      pans[p].mold2->visible = true;
                      ++filled;
                      filledThen();
                    }});
             });
}

// The continuation runs only after a match. At 1 or 2 filled pans the lesson opens for another
// tap; at 3 it is solved.
void MatchShapeCake::tapped(size_t i) {
  acknowledge(cakes[i].picture, {.burstGroup = answers, .burstDelay = 0});
  send(i, Solver::child, [this] {
    if (filled < 3) {
      reopen();
      return;
    }
    hideCakes();
    solve(Solver::child);
  });
}

// Handles one pan, then calls itself for the next through send's continuation, so a cake sets off
// only after the previous one has dropped in.
void MatchShapeCake::demoFrom(size_t pan) {
  if (filled == 3 || pan >= pans.size()) {
    // The mascot praises twice: once as the last pan fills, and again as the cakes left over vanish.
    later(praise(), [this] {
      hideCakes();
      solve(Solver::demo);
    });
    return;
  }
  // Pans the child has already filled are passed over, as is a pan with no cake left in play.
  const auto i = pans[pan].isCorrect ? std::nullopt : cakeFor(pan);
  if (!i) {
    demoFrom(pan + 1);
    return;
  }
  click();
  send(*i, Solver::demo, [this, pan] { demoFrom(pan + 1); });
}

// Matched cakes have isChoice off and are skipped, so a cake already used is not sent again.
std::optional<size_t> MatchShapeCake::cakeFor(size_t p) const {
  for (size_t i = 0; i < cakes.size(); ++i)
    if (cakes[i].isChoice && cakes[i].name == pans[p].name) return i;
  return std::nullopt;
}

// Only the alpha changes; the pictures stay in their group and the indexes held by the tap
// handlers remain valid.
void MatchShapeCake::hideCakes() {
  for (auto& c : cakes) c.picture->setAlpha(0);
}

void MatchShapeCake::teardown() {
  if (table) table->remove();
  for (auto& p : pans) p.group->remove();
}

// Offers the same cake the demonstration would take next: the one for the leftmost empty pan that
// still has a cake in play.
std::optional<Move> MatchShapeCake::nextMove() const {
  if (phase() != LessonPhase::open) return std::nullopt;
  for (size_t p = 0; p < pans.size(); ++p)
    if (!pans[p].isCorrect)
      if (auto i = cakeFor(p)) return Move{cakes[*i].picture, {}, false, pans[p].cake};
  return std::nullopt;
}

// Filled pans count too, so only a shape that no pan has is offered. With pans heart, circle and
// square, that is the leftmost of hexagon, pentagon and triangle.
std::optional<Move> MatchShapeCake::wrongMove() const {
  if (phase() != LessonPhase::open) return std::nullopt;
  for (const auto& c : cakes) {
    bool hasPan = false;
    for (const auto& p : pans) hasPan = hasPan || p.name == c.name;
    if (!hasPan) return Move{c.picture, {}};
  }
  return std::nullopt;
}

std::unique_ptr<LessonFrame> makeMatchShapeCake() { return std::make_unique<MatchShapeCake>(); }
