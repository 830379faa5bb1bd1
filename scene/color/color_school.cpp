// The pots wait in their own group above the table, and the brushes above them, so a flying pot passes over
// the thing and a brush over both. A tapped pot flies in 500 ms to 50 px left of and below the thing's centre
// and grows to 0.8; there its brush strokes five times in 1000 ms while the thing colours in; then the brush
// goes and the pot is judged. The right pot flies home 1000 ms into the praise; at the praise's end the solve
// counts, "it's" and the colour are said, then the spelled name shows and is said, and the walk comes 2000 ms
// after the name. A wrong pot is comforted and flies home 1000 ms later in 500 ms.
#include "scene/color/color_school.hpp"

#include <tuple>

#include "class/classFunction/aspect.hpp"
#include "class/classFunction/layout.hpp"
#include "class/lesson/answer_row.hpp"
#include "class/lesson/draw.hpp"
#include "class/lesson/tint_steps.hpp"
#include "engine/random.hpp"

const LessonRow ColorSchoolRow{.scene = "scene.color.color_school",
                               .solveChild = -1,
                               .solveDemo = -1};

namespace {

const std::string kOther = "images/scene/other/";
// The table and its cloth.
constexpr double kTableX = 420, kTableY = 320, kClothY = 300, kTableXScale = 0.75, kTableYScale = 0.6;
// The thing stands on the table top.
constexpr double kRequestX = 400, kTableTop = 310, kRequestScale = 0.5;
// The pots: their longer side 90 px, in a row.
constexpr double kPotSize = 90, kPotY = 420;
const std::vector<double> kPotX{260, 460, 660};
const engine::Point kPotCentre{72, 75}, kBrushCentre{113, 74};
// A pot lands this far left of and below the thing's centre.
constexpr double kPotOffset = 50;
constexpr double kFlight = 500, kPaint = 1000, kHome = 500;
// The right pot flies home this long into the praise; a wrong one this long after the comfort began.
constexpr double kRestBeforeHome = 1000;
// The brush stands off the thing's centre and strokes between two offsets.
constexpr double kBrushDx = 100, kBrushDy = -75, kStrokeRight = 120, kStrokeLeft = 80, kStroke = 200;
constexpr int kStrokes = 5;
// The spelled name stands above the thing; the walk comes this long after it is said.
const engine::Point kWordAt{400, 150};
constexpr double kAfterWord = 2000;
constexpr double kEntrance = 1000;
constexpr int kDemoHearts = 6;

// A group of two pictures on one centre, the upper one tinted: the pot and its paint, the brush and its tip.
std::pair<std::shared_ptr<engine::Group>, std::shared_ptr<engine::Picture>> tintedPair(
    engine::Group* parent, const std::string& bottom, const std::string& tinted, engine::Point centre,
    engine::Color colour) {
  auto g = engine::newGroup(parent);
  engine::newImage(g.get(), kOther + bottom)->setPosition(centre.x, centre.y);
  auto top = engine::newImage(g.get(), kOther + tinted);
  top->setPosition(centre.x, centre.y);
  top->setFillColor(colour);
  g->centreOnContent();
  return {g, top};
}

}  // namespace

ColorSchool::ColorSchool() : LessonFrame(ColorSchoolRow) {}

std::string ColorSchool::questionText(const std::string& colour) { return "Color this item " + colour + "."; }

const std::vector<schoolThings::Paint>& ColorSchool::colourTable() {
  static const std::vector<schoolThings::Paint> t =
      schoolThings::paints({"red", "yellow", "blue", "green", "pink", "purple", "orange"});
  return t;
}

void ColorSchool::build() {
  table = schoolThings::buildTable(*content, kTableX, kTableY, kClothY, kTableXScale, kTableYScale);

  static const std::vector<std::string> kKinds{"book", "notebook", "compasses", "pencil", "scissors", "eraser"};
  request.name = engine::rng().pick(kKinds);
  request.group = engine::newGroup(content.get());
  request.group->name = "request_" + request.name;
  request.tinted = schoolThings::draw(*request.group, *schoolThings::kind(request.name)).tinted;
  request.group->centreOnContent();
  request.group->setScale(kRequestScale);
  request.group->setPosition(kRequestX, kTableTop - request.group->localBox().height() * kRequestScale / 2);
  request.group->setAlpha(0);

  // Three different colours; pot 1's is the one asked for.
  potsGroup = sideGroup(SidePlacement::origin);
  potsGroup->name = "pots";
  std::vector<schoolThings::Paint> colours = colourTable();
  for (int idx = 1; idx <= 3; ++idx) {
    Pot p;
    p.idx = idx;
    p.colorData = lessonDraw::takeRandom(colours);
    std::tie(p.group, p.paint) = tintedPair(nullptr, "container_color1.png", "container_color2.png", kPotCentre, p.colorData.rgb);
    p.group->name = "pot_" + p.colorData.word;
    pots.push_back(p);

    Brush b;
    std::tie(b.group, b.bristles) = tintedPair(stage.get(), "brush.png", "brush2.png", kBrushCentre, p.colorData.rgb);
    b.group->name = "brush_" + p.colorData.word;
    b.group->visible = false;
    brushes.push_back(b);
  }
  std::vector<double> places = kPotX;
  for (size_t i = 0; i < pots.size(); ++i) {
    auto& g = pots[i].group;
    potsGroup->add(g);
    classFunction::resize(*g, kPotSize);
    g->setPosition(lessonDraw::takeRandom(places), kPotY);
    classFunction::changePosition(g);
    onTap(g, [this, i] { tapped(i); });
  }

  const std::string& answer = pots[0].colorData.word;
  question.text = questionText(answer);
  question.file = "voice_color_school";
  question.file2 = classQuestion::VoicePiece("colors", answer);
}

void ColorSchool::entrance(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::did) move(request.group, {.alpha = 1}, {.time = kEntrance});
}

void ColorSchool::fillColor(const schoolThings::Paint& colour, double duration) {
  lessonKit::tintInSteps(request.tinted, colour.rgb, duration, timers);
}

void ColorSchool::actionBrush(size_t i, double x, double y) {
  auto& g = brushes[i].group;
  g->setPosition(x + kBrushDx, y + kBrushDy);
  g->visible = true;
  stroke(i, x, 0);
}

void ColorSchool::stroke(size_t i, double x, int step) {
  if (step == kStrokes) return;
  const double to = x + (step % 2 == 0 ? kStrokeRight : kStrokeLeft);
  move(brushes[i].group, {.x = to}, {.time = kStroke, .onComplete = [this, i, x, step] { stroke(i, x, step + 1); }});
}

void ColorSchool::tapped(size_t i) {
  acknowledge(pots[i].group, {.burstGroup = stage, .burstDelay = 0});
  say("colors", pots[i].colorData.word);
  paintWith(i, Solver::child);
}

void ColorSchool::paintWith(size_t i, Solver who) {
  const Home home = Home::of(*pots[i].group);
  const engine::Point c = screenCentre(*request.group);
  const engine::Point at = aimInto(*potsGroup, {c.x - kPotOffset, c.y + kPotOffset});
  const double s = pots[i].maxScale;
  move(pots[i].group, {.x = at.x, .y = at.y, .xScale = s, .yScale = s},
       {.time = kFlight, .onComplete = [this, i, who, home, c] {
          actionBrush(i, c.x, c.y);
          fillColor(pots[i].colorData, kPaint);
          later(kPaint, [this, i, who, home] {
            brushes[i].group->visible = false;
            stopBurst();
            if (pots[i].idx != 1) {
              flight.sendBack(pots[i].group, home, {.pause = kRestBeforeHome, .time = kHome});
              return;
            }
            if (who == Solver::child) {
              setPhase(LessonPhase::celebrating);
              stopIdle();
            }
            const double d = praise();
            later(kRestBeforeHome, [this, i, home] { move(pots[i].group, home.props(), {.time = kHome}); });
            later(d, [this, who] { closing(who); });
          });
        }});
}

void ColorSchool::closing(Solver who) {
  if (who == Solver::child) countOnce();
  const double t = say({{"learns", "it_s"}, {"colors", pots[0].colorData.word}});
  word = classVocabulary::createVocabulary(request.name, request.cate);
  content->add(word);
  word->setPosition(kWordAt.x, kWordAt.y);
  later(t, [this] {
    word->start();
    leave(kAfterWord + word->time);
  });
}

void ColorSchool::demonstrate() {
  burst(pots[0].group, potsGroup, 0, kDemoHearts);
  paintWith(0, Solver::demo);
}

void ColorSchool::teardown() {
  table.remove();
  if (request.group) request.group->remove();
  for (auto& b : brushes) b.group->remove();
}

std::optional<Move> ColorSchool::nextMove() const { return tapWhileOpen(answerRow::cardGroup(pots, 0)); }

std::optional<Move> ColorSchool::wrongMove() const { return tapWhileOpen(answerRow::cardGroup(pots, 1)); }

LessonFrame::Sight ColorSchool::sight() const {
  Sight s;
  for (const auto& p : pots) s.judged.push_back(p.paint);
  return s;
}

std::unique_ptr<LessonFrame> makeColorSchool() { return std::make_unique<ColorSchool>(); }
