// The group comparison: the table at (400, 300) under two halves of one tablecloth drawn from seven, the left
// one mirrored; the groups on them at x 235 and 565, y 265, fading in over a second once the scene is on
// screen; a think button above each (y 150). A tap locks, clicks and sends hearts every 500 ms; 500 ms after
// the group's word has been said the hearts stop and the tap is judged. The demonstration says the smaller
// group's word (hearts every 200 ms, no click), fades the other out while praising, and leaves 3000 ms after
// the praise; the child's solve leaves 2000 ms after it.
#include "scene/compare/find_group_less.hpp"

#include "class/classLearn/voices.hpp"
#include "class/init.hpp"
#include "class/lesson/draw.hpp"
#include "engine/random.hpp"
#include "source/dataImage.hpp"

const LessonRow FindGroupLessRow{.scene = "scene.compare.z_find_group_less", .solveDemo = 3000};

namespace {

constexpr int kPerRow = 5, kMost = 15, kCloths = 7;
constexpr double kTableX = 400, kTableY = 300, kGroupY = 265;
constexpr double kSideX[2]{235, 565};
constexpr double kHelpY = 150;
constexpr double kFadeIn = 1000, kPause = 500;

}  // namespace

FindGroupLess::FindGroupLess(std::optional<std::pair<int, int>> counts)
    : LessonFrame(FindGroupLessRow), counts_(counts) {}

engine::Point FindGroupLess::cellOf(int i, int n) {
  const int rows = (n - 1) / kPerRow + 1;
  const double x0 = n < kPerRow ? (kAreaW - (n - 1) * kCell) / 2 : kCell / 2;
  const double y0 = rows < 3 ? (kAreaH - (rows - 1) * kCell) / 2 : kCell / 2;
  return {x0 + ((i - 1) % kPerRow) * kCell, y0 + ((i - 1) / kPerRow) * kCell};
}

void FindGroupLess::build() {
  table = engine::newImage(content.get(), "images/scene/other/table.png");
  table->name = "table";
  table->setPosition(kTableX, kTableY);
  cloth = int(engine::random(1, kCloths));
  for (size_t s = 0; s < cloths.size(); ++s) {
    cloths[s] = engine::newImage(content.get(), "images/scene/other/tablecloths/" + std::to_string(cloth) + ".png");
    cloths[s]->setPosition(kSideX[s], kGroupY);
  }
  cloths[kLeft]->xScale = -1;

  std::pair<int, int> n;
  if (counts_) {
    n = *counts_;
  } else {
    std::vector<int> left;
    for (int i = 1; i <= kMost; ++i) left.push_back(i);
    n.first = lessonDraw::takeRandom(left);
    n.second = lessonDraw::takeRandom(left);
  }
  groups[kLeft].number = n.first;
  groups[kRight].number = n.second;
  for (size_t s = 0; s < groups.size(); ++s) layGroup(groups[s], kSideX[s]);
  for (size_t s = 0; s < groups.size(); ++s)
    groups[s].learn = groups[s].number > groups[1 - s].number ? "group_more" : "group_less";
  for (size_t s = 0; s < groups.size(); ++s)
    onTap(groups[s].group, [this, s] { tapped(s); }, [this, s] { return groups[s].isClick; });

  question.text = "Which group has less?";
  question.file = "voice_find_group_less";
}

void FindGroupLess::layGroup(Group& g, double x) {
  g.group = engine::newGroup(content.get());
  g.group->name = "group";
  auto area = engine::newImageRect(g.group.get(), INIT.imgEmpty, kAreaW, kAreaH);
  area->anchorX = area->anchorY = 0;
  for (int i = 1; i <= g.number; ++i) {
    auto p = engine::newImage(g.group.get(), dataImage::getImageObject().image);
    const engine::Point at = cellOf(i, g.number);
    p->setPosition(at.x, at.y);
    g.object.push_back(p);
  }
  g.group->centreOnContent();
  g.group->setScale(kGroupScale);
  g.group->setPosition(x, kGroupY);
  g.group->setAlpha(0);
}

// The think buttons count at the objects as they lie on the stage.
void FindGroupLess::buildExtras() {
  for (size_t s = 0; s < groups.size(); ++s) {
    Group& g = groups[s];
    g.hintPoints = std::make_shared<classHelp::CountList>();
    for (const auto& o : g.object) g.hintPoints->emplace_back(screenCentre(*o));
    g.help = classHelp::addHelpCount(g.hintPoints);
    g.help->name = s == kLeft ? "helpLeft" : "helpRight";
    stage->add(g.help);
    placeAt(*g.help->btHelp, {kSideX[s], kHelpY});
  }
}

void FindGroupLess::entrance(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::did) return;
  for (const auto& g : groups) move(g.group, {.alpha = 1}, {.time = kFadeIn});
}

void FindGroupLess::onEntranceStep() { speaker_ = classSpeaker::addSpeaker(table, "table"); }

void FindGroupLess::tapped(size_t s) {
  acknowledge(groups[s].group, {.burstGroup = stage});
  const double v = classLearn::learnCompare(groups[s].learn).time;
  later(kPause + v, [this, s] {
    if (s != smaller()) {
      judge(false);
      return;
    }
    stopBurst();
    fadeLarger(solve(Solver::child));
  }, "delayCheck");
}

void FindGroupLess::fadeLarger(double d) { move(groups[1 - smaller()].group, {.alpha = 0}, {.time = d}); }

void FindGroupLess::demonstrate() {
  const size_t s = smaller();
  burst(groups[s].group, stage, 0);
  const double v = classLearn::learnCompare(groups[s].learn).time;
  later(kPause + v, [this] {
    stopBurst();
    fadeLarger(solve(Solver::demo));
  }, "delayEffect");
}

void FindGroupLess::teardown() {
  for (auto& g : groups) {
    if (g.help) g.help->removeObject();
    if (g.group) g.group->remove();
  }
  table.reset();
}

std::optional<Move> FindGroupLess::nextMove() const {
  if (phase() != LessonPhase::open) return std::nullopt;
  return Move{groups[smaller()].group, {}};
}

std::optional<Move> FindGroupLess::wrongMove() const {
  if (phase() != LessonPhase::open) return std::nullopt;
  return Move{groups[1 - smaller()].group, {}};
}

std::vector<std::shared_ptr<engine::DisplayObject>> FindGroupLess::sideTaps() const {
  std::vector<std::shared_ptr<engine::DisplayObject>> out{table};
  for (const auto& g : groups)
    if (g.help) out.push_back(g.help->btHelp);
  return out;
}

LessonFrame::Sight FindGroupLess::sight() const {
  Sight s;
  for (const auto& g : groups) {
    s.counted.insert(s.counted.end(), g.object.begin(), g.object.end());
    if (g.help) s.hints.push_back({.button = g.help->btHelp, .shelf = table});
  }
  return s;
}

std::unique_ptr<LessonFrame> makeFindGroupLess() { return std::make_unique<FindGroupLess>(); }
