/*
 * Builds a puzzle from one object record as two groups, the object with its gaps and a bar of
 * candidates, and wires each candidate to a tap or a drag. Piece numbers start at 1 and link miss,
 * idx and the pictures, so vector lookups subtract 1. Listeners and flight callbacks hold the two
 * groups weakly through Shared and give up if one they need is gone. The flag isTrans locks the
 * candidates during a flight. Solving the puzzle starts a timer in the bar that changes the scene.
 */
#include "retired/source/library.hpp"

#include <optional>

#include "class/classFunction/layout.hpp"
#include "class/classSpeakerTap.hpp"
#include "class/init.hpp"
#include "engine/device.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_manager.hpp"

namespace library {
namespace {

constexpr const char* kBar = "images/bg/bg_gameControl.png";
constexpr double kBarX = 400, kBarY = 50;
constexpr double kSlots[] = {200, 400, 600};
constexpr double kCandidateSide = 70;
constexpr double kFlight = 500;
constexpr double kToNextPage = 1000;
constexpr size_t kMostMissing = 3;

// The generator is seeded with the calendar time once, when the game is first used in a run.
void seedOnce() {
  // Keeping the runtime's serial instead of a plain flag makes a new runtime seed again, while
  // later games in the same run continue the same random sequence.
  static uint64_t seeded = 0;
  if (seeded == engine::runtime().serial()) return;
  seeded = engine::runtime().serial();
  engine::rng().reseed(static_cast<uint32_t>(engine::device::calendarSeconds()));
}

struct Place {
  double x = 0, y = 0, scale = 1;
  static Place of(const engine::DisplayObject& o) { return {o.x, o.y, o.xScale}; }
};

// Every candidate of a game shares it: the two groups, weakly.
struct Shared {
  std::weak_ptr<RepairView> view;
  std::weak_ptr<RepairControl> control;
};

void toNextPage(RepairControl& c) {
  c.timers.add(engine::after(
      kToNextPage, [] { engine::scenes().gotoScene("scene.game", {.effect = engine::SceneEffect::fade}); },
      std::weak_ptr<engine::DisplayObject>(c.shared_from_this())));
}

// The flight is recorded in the bar's transitions and owned by the bar. Its target is in the bar's
// units, because candidates are children of the bar.
void fly(RepairControl& c, const std::shared_ptr<RepairPicture>& o, Place to, std::function<void()> done) {
  c.transitions.add(engine::tween(o, {.x = to.x, .y = to.y, .xScale = to.scale, .yScale = to.scale},
                                  {.time = kFlight, .onComplete = std::move(done),
                                   .owner = std::weak_ptr<engine::DisplayObject>(c.shared_from_this())}));
}

// "fix": a tap sends the candidate to the gap; the right piece stays, a decoy comes back.
void listenFix(const Shared& g, const std::shared_ptr<RepairPicture>& candidate) {
  std::weak_ptr<RepairPicture> weak = candidate;
  classSpeaker::listenForTaps(
      candidate,
      [g] {
        auto c = g.control.lock();
        return c && !c->isTrans;
      },
      [g, weak] {
        auto c = g.control.lock();
        auto v = g.view.lock();
        auto me = weak.lock();
        if (!c || !v || !me || v->miss.empty()) return;
        // Locks the other candidates until the flight is over. A decoy holds the lock for 500 ms
        // out and 500 ms back. The right piece never releases it, so nothing can be tapped while
        // the next page is awaited.
        c->isTrans = true;
        const Place home = Place::of(*me);
        const engine::Point t = targetOf({v, c}, v->miss.front());
        fly(*c, me, {t.x, t.y, 1}, [g, weak, home] {
          auto c2 = g.control.lock();
          auto me2 = weak.lock();
          if (!c2 || !me2) return;
          // In a "fix" puzzle the right picture is put in the list first and idx is its index plus
          // 1, so 1 is the right piece wherever it stands in the bar.
          if (me2->idx == 1) {
            toNextPage(*c2);
            return;
          }
          fly(*c2, me2, home, [g] {
            if (auto c3 = g.control.lock()) c3->isTrans = false;
          });
        });
      });
}

// "match": the candidate follows the finger; let go on its own gap, it stays there, anywhere else it comes back.
void listenMatch(const Shared& g, const std::shared_ptr<RepairPicture>& candidate) {
  struct Hold {
    int touch = 0;
    engine::Point offset;
    Place home;
  };
  // The hold outlives a single event, so it sits on the heap and the listener shares it. Empty
  // means that no finger holds this candidate.
  auto held = std::make_shared<std::optional<Hold>>();
  std::weak_ptr<RepairPicture> weak = candidate;
  candidate->setTouchListener([g, weak, held](const engine::TouchEvent& e) {
    auto c = g.control.lock();
    auto v = g.view.lock();
    auto me = weak.lock();
    if (!c || !v || !me) return true;
    // Only the finger that began the drag moves or drops the piece. A second finger's events have
    // another id and are ignored.
    const bool mine = held->has_value() && (*held)->touch == e.id;
    auto follow = [&] {
      engine::Point p = c->toLocal({e.x, e.y});
      me->setPosition(p.x + (*held)->offset.x, p.y + (*held)->offset.y);
    };
    switch (e.phase) {
      case engine::Phase::began: {
        if (c->isTrans || held->has_value()) return true;
        engine::runtime().takeFocus(me, e.id);
        // The distance from finger to centre is kept so that the piece does not jump: a piece at
        // (400, 50) pressed at (410, 60) keeps the offset (-10, -10). The home place must be read
        // before the scale is set to 1, or a piece flying home would stay at full size.
        engine::Point p = c->toLocal({e.x, e.y});
        *held = Hold{e.id, {me->x - p.x, me->y - p.y}, Place::of(*me)};
        me->setScale(1);
        return true;
      }
      case engine::Phase::moved:
        if (mine && !c->isTrans) follow();
        return true;
      case engine::Phase::cancelled:
        if (!mine) return true;
        held->reset();
        engine::runtime().releaseFocus(e.id);
        return true;
      case engine::Phase::ended: {
        if (!mine) return true;
        // Copied out because the reset below empties the shared hold, while the flight home still
        // needs its place.
        const Hold hold = **held;
        if (!c->isTrans) follow();
        held->reset();
        engine::runtime().releaseFocus(e.id);
        if (c->isTrans) return true;
        const int k = me->idx;
        // The finger's point decides, not the candidate's outline: it must lie within the screen
        // bounds of the hidden piece with the same number.
        const bool onGap = k >= 1 && size_t(k) <= v->parts.size() &&
                           v->parts[size_t(k) - 1]->screenBounds().contains({e.x, e.y});
        if (!onGap) {
          c->isTrans = true;
          fly(*c, me, hold.home, [g] {
            if (auto c2 = g.control.lock()) c2->isTrans = false;
          });
          return true;
        }
        const engine::Point t = targetOf({v, c}, k);
        me->setPosition(t.x, t.y);
        me->toBack();
        // A placed piece takes no further touches, so isMatch counts it once and reaches the size
        // of miss exactly when the last gap is filled.
        me->setTouchListener(nullptr);
        c->isMatch += 1;
        if (size_t(c->isMatch) == v->miss.size()) toNextPage(*c);
        return true;
      }
    }
    return true;
  });
}

// Without a piece or a puzzle the random draws below would have nothing to choose from.
bool usable(const objectdata::RepairObject& o) { return !o.partsData.empty() && !o.answersData.empty(); }

}  // namespace

// Converts through the stage, as the two groups can be moved apart by the caller. A missing group
// or a number outside 1 to the piece count gives a default point.
engine::Point targetOf(const RepairGame& game, int k) {
  if (!game.view || !game.control || k < 1 || size_t(k) > game.view->partsData.size()) return {};
  const objectdata::RepairPart& part = game.view->partsData[size_t(k) - 1];
  return game.control->toLocal(game.view->toStage({part.x, part.y}));
}

std::optional<RepairGame> newRepairGame(std::optional<std::string> name) {
  seedOnce();
  if (!INIT.objectData) return std::nullopt;
  std::optional<objectdata::RepairObject> object =
      name ? INIT.objectData->getObject(*name) : INIT.objectData->getRandomObject();
  if (!object || !usable(*object)) return std::nullopt;

  RepairGame game{std::make_shared<RepairView>(), std::make_shared<RepairControl>()};
  RepairView& view = *game.view;
  view.name = "repairView";
  view.partsData = object->partsData;
  view.main = engine::newImage(&view, objectdata::wholePicture(object->name));
  // Anchored at its top-left corner, so that part coordinates measured from that corner can be
  // used directly as positions.
  view.main->anchorX = view.main->anchorY = 0;
  view.main->name = "main";
  for (size_t k = 1; k <= object->partsData.size(); ++k) {
    const objectdata::RepairPart& part = object->partsData[k - 1];
    auto piece = std::make_shared<RepairPicture>(objectdata::piecePicture(object->name, int(k)));
    piece->name = part.name;
    piece->idx = part.i;
    piece->setPosition(part.x, part.y);
    view.add(piece);
    view.parts.push_back(piece);
  }

  RepairControl& control = *game.control;
  control.name = "repairControl";
  control.answersData = engine::rng().pick(object->answersData);
  control.bg = engine::newImage(&control, kBar);
  control.bg->setPosition(kBarX, kBarY);
  control.bg->name = "bg";

  std::vector<std::string> pictures;
  const int pieces = int(object->partsData.size());
  const bool fix = control.answersData.type == "fix";
  if (fix) {
    const int k = int(engine::random(1, pieces));
    view.miss = {k};
    pictures.push_back(objectdata::piecePicture(object->name, k));
    // Stops at three pictures, the right piece and up to two decoys, because the bar has three
    // slots. A piece without decoys is offered alone.
    if (auto it = control.answersData.decoys.find(k); it != control.answersData.decoys.end())
      for (size_t d = 0; d < it->second.size() && pictures.size() < 3; ++d) pictures.push_back(it->second[d]);
  } else {
    // An object of five pieces hides 1, 2 and 3, and one of two pieces hides both.
    const int hidden = pieces > int(kMostMissing) ? int(kMostMissing) : pieces;
    for (int k = 1; k <= hidden; ++k) {
      view.miss.push_back(k);
      pictures.push_back(objectdata::piecePicture(object->name, k));
    }
  }
  for (int k : view.miss) view.parts[size_t(k) - 1]->visible = false;

  std::vector<double> free(std::begin(kSlots), std::end(kSlots));
  Shared shared{game.view, game.control};
  for (size_t i = 0; i < pictures.size(); ++i) {
    auto candidate = std::make_shared<RepairPicture>(pictures[i]);
    candidate->name = "answer" + std::to_string(i + 1);
    candidate->idx = fix ? int(i) + 1 : view.miss[i];
    control.add(candidate);
    classFunction::resize(*candidate, kCandidateSide);
    // Each slot is used once. If the first draw is 1, the candidate goes to 400 and {200, 600} is
    // left, so the next draw is 0 or 1. There must never be more pictures than slots.
    const size_t slot = size_t(engine::random(0, int64_t(free.size()) - 1));
    candidate->setPosition(free[slot], kBarY);
    free.erase(free.begin() + long(slot));
    control.answers.push_back(candidate);
    if (fix) listenFix(shared, candidate);
    else listenMatch(shared, candidate);
  }

  for (engine::Group* g : {static_cast<engine::Group*>(&view), static_cast<engine::Group*>(&control)}) {
    // The pivot becomes the centre of the content, and placing the group at that pivot leaves its
    // children where they were built.
    g->centreOnContent();
    g->setPosition(g->pivotX, g->pivotY);
  }
  return game;
}

}  // namespace library
