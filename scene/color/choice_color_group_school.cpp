// The sets stand at 0.4 with their frames' origins at x 200 i - half a set's width, y 150; the pieces lie at
// y 400 on six places dealt at random, in their own group, which fades in with the question bar. A child's
// piece flies for as long as its colour is said; the demonstration's in 500 ms, its colour said on landing and
// the next set T + 100 ms later. A wrong piece rests on the gap through the comfort and flies back 1000 ms
// later in 500 ms. After the third set the loose pieces fade out with their group.
#include "scene/color/choice_color_group_school.hpp"

#include "class/classFunction/aspect.hpp"
#include "class/classFunction/layout.hpp"
#include "class/lesson/draw.hpp"
#include "engine/random.hpp"

// Builds and runs a lesson where each loose piece must go to a set of its own colour. The build
// draws the kinds, colours and gap, and both a child's tap and the demonstration then end in the
// same fill, which closes a gap, retires the piece and counts it. The count reaching three ends
// the lesson, so a set must be filled only once. Sets and pieces are held by index from 0, while
// colours, groups and kinds count from 1.
const LessonRow ChoiceColorGroupSchoolRow{.scene = "scene.color.choice_color_group_school",
                                          .stopIdleOnSolve = false,
                                          .removeAllOnHide = true};

namespace {

constexpr double kTableX = 420, kTableY = 340, kClothY = 320, kTableXScale = 1, kTableYScale = 0.6;
constexpr double kSetScale = 0.4, kSetGap = 200, kSetY = 150;
constexpr double kPieceScale = 0.4, kPieceY = 400;
// One place for each of the six pieces; more pieces would need more places here.
const std::vector<double> kPiecePlaces{200, 300, 400, 500, 600, 700};
// The erasers are drawn smaller than in the frame.
constexpr double kEraserScale = 0.7;
constexpr double kFade = 500, kDemoFlight = 500, kDemoGap = 100, kBeforePraise = 1000;
const SendBack kRefused{.pause = 1000, .time = 500};
// Extra pieces never take the last colour.
constexpr int kExtraColours = 6;

// The kinds are read as pairs, two to a group, so their order matters: group 3, which 2 gives (3 -
// 1) * 2 + 1 = index 5.
const schoolThings::Kind& kindOf(int group, int which) {
  return schoolThings::kinds()[static_cast<size_t>((group - 1) * 2 + (which - 1))];
}

schoolThings::Drawn drawKind(engine::Group& into, const schoolThings::Kind& k) {
  return schoolThings::draw(into, k, k.name == "eraser" ? kEraserScale : 1);
}

}  // namespace

ChoiceColorGroupSchool::ChoiceColorGroupSchool() : LessonFrame(ChoiceColorGroupSchoolRow) {}

const std::vector<schoolThings::Paint>& ChoiceColorGroupSchool::colourTable() {
  static const std::vector<schoolThings::Paint> t =
      schoolThings::paints({"red", "yellow", "blue", "green", "purple", "pink", "orange"});
  return t;
}

void ChoiceColorGroupSchool::Set::setColor(engine::Color c) {
  for (auto& k : kinds)
    if (k.tinted) k.tinted->setFillColor(c);
}

// Shows or hides one kind in the set and records its marker in both cases, because a flight needs
// the gap as its target while the pictures are still hidden.
void ChoiceColorGroupSchool::Set::setVisible(int kindGroup, bool shown) {
  auto& k = kinds[static_cast<size_t>(kindGroup - 1)];
  for (auto& p : k.pictures) p->visible = shown;
  objectVisible = k.marker;
}

void ChoiceColorGroupSchool::build() {
  table = schoolThings::buildTable(*content, kTableX, kTableY, kClothY, kTableXScale, kTableYScale);

  kind1 = static_cast<int>(engine::random(1, 2));
  kind2 = static_cast<int>(engine::random(1, 2));
  kind3 = static_cast<int>(engine::random(1, 2));
  // Group 1 is never the missing one, so its thing shows in every set from the start.
  missing = static_cast<int>(engine::random(2, 3));
  const int which[] = {kind1, kind2, kind3};

  for (int i = 1; i <= 3; ++i) {
    Set s;
    // Each set draws its colour on its own, so two sets may share one.
    s.color = static_cast<int>(engine::random(1, 7));
    s.group = engine::newGroup(content.get());
    s.group->name = "set" + std::to_string(i);
    for (int g = 1; g <= 3; ++g) s.kinds.push_back(drawKind(*s.group, kindOf(g, which[g - 1])));
    s.setColor(colourTable()[static_cast<size_t>(s.color - 1)].rgb);
    s.group->setScale(kSetScale);
    // Centres the set on 200 * i: with a box 300 wide, set 1 starts at 200 - 300 * 0.4 / 2 = 140.
    s.group->setPosition(kSetGap * i - s.group->localBox().width() * kSetScale / 2, kSetY);
    sets.push_back(std::move(s));
  }
  // Hidden only after all sets are placed, so the widths above are measured with every kind
  // showing.
  for (auto& s : sets) s.setVisible(missing, false);

  answers = sideGroup(SidePlacement::origin);
  answers->name = "pieces";
  const auto& missingKind = kindOf(missing, which[missing - 1]);
  std::vector<double> places = kPiecePlaces;
  for (int idx = 1; idx <= 6; ++idx) {
    Piece p;
    p.idx = idx;
    // Pieces 1 to 3 copy the colours of the sets, so each gap has its piece. The other three are
    // drawn freely and may match a set too.
    p.color = idx <= 3 ? sets[static_cast<size_t>(idx - 1)].color : static_cast<int>(engine::random(1, kExtraColours));
    p.group = engine::newGroup(answers.get());
    p.group->name = "piece" + std::to_string(idx);
    p.tinted = drawKind(*p.group, missingKind).tinted;
    p.tinted->setFillColor(colourTable()[static_cast<size_t>(p.color - 1)].rgb);
    p.group->centreOnContent();
    p.group->setScale(kPieceScale);
    p.group->setPosition(lessonDraw::takeRandom(places), kPieceY);
    classFunction::changePosition(p.group);
    pieces.push_back(p);
    const size_t i = pieces.size() - 1;
    // The handler keeps the index, not a reference, because the vector may move its elements as it
    // grows.
    onTap(p.group, [this, i] { tapped(i); });
  }
  answers->setAlpha(0);

  question.text = "Which items are the same colors as these items?";
  question.file = "voice_choice_color_group_school";
}

void ChoiceColorGroupSchool::onEntranceStep() { move(answers, {.alpha = 1}, {.time = kFade}); }

// With sets red (filled), blue, red, a red piece gets index 2 and a green one falls back to index
// 1. The final 0 is reached only when every set is filled.
size_t ChoiceColorGroupSchool::targetSet(int c) const {
  for (size_t s = 0; s < sets.size(); ++s)
    if (sets[s].color == c && !sets[s].isCorrect) return s;
  for (size_t s = 0; s < sets.size(); ++s)
    if (!sets[s].isCorrect) return s;
  return 0;
}

void ChoiceColorGroupSchool::tapped(size_t i) {
  Piece& p = pieces[i];
  // Taken before the flight changes the piece's position and scale, so that it can be put back
  // exactly.
  const Home home = Home::of(*p.group);
  const size_t s = targetSet(p.color);
  acknowledge(p.group, {.burstGroup = answers, .burstDelay = 0});
  const double t = say({{"learns", "it_s"}, {"colors", colourTable()[static_cast<size_t>(p.color - 1)].word}});
  flight.fly(p.group, {.target = sets[s].objectVisible, .time = t, .scale = p.maxScale}, [this, s, i, home] {
    // The target may be the fallback set, so the colours are compared on landing. A piece whose
    // own colour is already used up is refused as well.
    if (pieces[i].color != sets[s].color) {
      flight.sendBack(pieces[i].group, home, kRefused);
      return;
    }
    fill(s, i, home);
    if (completed < 3) {
      reopen();
      return;
    }
    setPhase(LessonPhase::celebrating);
    fadePieces();
    later(kBeforePraise, [this] { solve(Solver::child); });
  });
}

// Shared by the child's move and the demonstration. The piece is hidden before it is restored to
// its home, so its jump back is not seen.
void ChoiceColorGroupSchool::fill(size_t s, size_t i, const Home& home) {
  Set& set = sets[s];
  set.setVisible(missing, true);
  set.isCorrect = true;
  Piece& p = pieces[i];
  p.isChoice = false;
  p.group->visible = false;
  home.restore(*p.group);
  ++completed;
}

void ChoiceColorGroupSchool::fadePieces() { move(answers, {.alpha = 0}, {.time = kFade}); }

// Filling takes one piece and one set of the same colour, so an unfinished set still has a loose
// piece to find here.
std::optional<size_t> ChoiceColorGroupSchool::pieceOf(int c) const {
  for (size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i].isChoice && pieces[i].color == c) return i;
  return std::nullopt;
}

// Walks the sets from left to right, calling itself for the next one, and passes over those the
// child has already filled. It ends early once all three are whole.
void ChoiceColorGroupSchool::demoFrom(size_t s) {
  if (completed == 3 || s >= sets.size()) {
    fadePieces();
    solve(Solver::demo);
    return;
  }
  const auto i = sets[s].isCorrect ? std::nullopt : pieceOf(sets[s].color);
  if (!i) {
    demoFrom(s + 1);
    return;
  }
  // Earlier sets of this colour are filled by now, so this comes out as s itself.
  const size_t target = targetSet(pieces[*i].color);
  const Home home = Home::of(*pieces[*i].group);
  flight.fly(pieces[*i].group,
             {.target = sets[target].objectVisible, .time = kDemoFlight, .scale = pieces[*i].maxScale,
              .burstGroup = answers},
             [this, s, target, i = *i, home] {
               fill(target, i, home);
               const double t =
                   say({{"learns", "it_s"}, {"colors", colourTable()[static_cast<size_t>(pieces[i].color - 1)].word}});
               // Waiting for the voice here also keeps the final solve from cutting into the last
               // colour's name.
               later(t + kDemoGap, [this, s] { demoFrom(s + 1); });
             });
}

void ChoiceColorGroupSchool::teardown() {
  table.remove();
  for (auto& s : sets) s.group->remove();
}

std::optional<Move> ChoiceColorGroupSchool::nextMove() const {
  if (phase() != LessonPhase::open) return std::nullopt;
  for (const auto& s : sets)
    if (!s.isCorrect)
      if (auto i = pieceOf(s.color)) return Move{pieces[*i].group, {}};
  return std::nullopt;
}

// Gives a loose piece that no unfinished set wants. A spare red one becomes wrong once the last
// red set is filled; if every spare matches an open set, there is none to give.
std::optional<Move> ChoiceColorGroupSchool::wrongMove() const {
  if (phase() != LessonPhase::open) return std::nullopt;
  for (const auto& p : pieces) {
    if (!p.isChoice) continue;
    bool matches = false;
    for (const auto& s : sets) matches = matches || (!s.isCorrect && s.color == p.color);
    if (!matches) return Move{p.group, {}};
  }
  return std::nullopt;
}

LessonFrame::Sight ChoiceColorGroupSchool::sight() const {
  Sight s;
  for (const auto& set : sets) {
    s.shown.push_back(set.group);
    s.judged.push_back(set.group);
  }
  for (const auto& p : pieces) s.judged.push_back(p.group);
  return s;
}

std::unique_ptr<LessonFrame> makeChoiceColorGroupSchool() { return std::make_unique<ChoiceColorGroupSchool>(); }
