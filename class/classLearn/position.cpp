/*
 * Draws the tiles of a kind around a centre and, with voices on, keeps one picture moving while a
 * sentence names the position. Two tables drive it: one gives each kind's tiles, the other the
 * highlight for a position word. The movement is a chain of short transitions, each starting the
 * next, held in a shared list under a name made from the panel's serial. The end of the sentence
 * drops that entry, removes the panel and rests the mascot; with voices off the panel just stands.
 */
#include "class/classLearn/position.hpp"

#include <map>
#include <vector>

#include "class/classFunction/aspect.hpp"
#include "class/classFunction/sound.hpp"
#include "class/classLearn/voices.hpp"
#include "class/init.hpp"
#include "engine/runtime.hpp"

namespace classLearn {
namespace {

const std::string kFolder = "images/learn/position/";
// Each way of the movement lasts 250 ms; tiles move 10 px and the middle and the item shrink to 0.8.
constexpr double kLeg = 250, kShift = 10, kShrink = 0.8;
// The item of "inside" and "outside" is drawn at 0.7 of the tiles' scale.
constexpr double kItemScale = 0.7;

// The values index PositionPanel::bg, so they must keep to the slot order given there.
enum Slot { left = 0, right = 1, top = 2, bottom = 3, middle = 4 };

struct Tile {
  Slot slot;
  const char* file;
  double dx, dy;  // from the centre, in units of the scale
};

// Offsets are multiplied by the scale: at 0.8 the left tile of "full" stands 112 px left of the
// centre, at x 288 for the default 400. Pairs use 70 instead of 140, which keeps neighbouring
// tiles 140 units apart in each kind.
const std::map<std::string, std::vector<Tile>, std::less<>> kKinds = {
    {"full",
     {{left, "left", -140, 0}, {right, "right", 140, 0}, {top, "top", 0, -140}, {bottom, "bottom", 0, 140},
      {middle, "middle", 0, 0}}},
    {"leftright", {{left, "left", -70, 0}, {right, "right", 70, 0}}},
    {"leftrightmiddle", {{left, "left", -140, 0}, {right, "right", 140, 0}, {middle, "middle", 0, 0}}},
    {"abovebellow", {{top, "top", 0, -70}, {bottom, "bottom", 0, 70}}},
    {"topmiddlebottom", {{top, "top", 0, -140}, {bottom, "bottom", 0, 140}, {middle, "middle", 0, 0}}},
};

// The tile a position word highlights, and how the highlight moves.
struct Highlight {
  Slot slot;
  const char* file;
  double dx, dy;  // the way out, in px
  bool shrink;
};
// "inside" and "outside" have no entry, which sends them to the branch that moves the item
// instead.
const std::map<std::string, Highlight, std::less<>> kHighlights = {
    {"left", {left, "left2", -kShift, 0, false}},      {"right", {right, "right2", kShift, 0, false}},
    {"top", {top, "top2", 0, -kShift, false}},         {"above", {top, "top2", 0, -kShift, false}},
    {"bottom", {bottom, "bottom2", 0, kShift, false}}, {"below", {bottom, "bottom2", 0, kShift, false}},
    {"middle", {middle, "middle2", 0, 0, true}},
};

// "below" gives this_item_is_below, "left" gives this_is_on_the_left.
std::string sentenceFor(const std::string& position) {
  if (position == "middle") return "this_is_in_the_middle";
  if (position == "inside" || position == "outside") return "this_is_" + position + "_the_tray";
  if (position == "above" || position == "below") return "this_item_is_" + position;
  return "this_is_on_the_" + position;
}

std::shared_ptr<engine::Picture> tileAt(engine::Group& panel, const std::string& file, double x, double y, double s) {
  auto p = engine::newImage(&panel, kFolder + file + ".png");
  p->setPosition(x, y);
  p->setScale(s);
  return p;
}

// One endless movement: out to `out` and back to `back`, 250 ms each way, its running transition kept in
// the module's list under `name`. It ends when the picture is removed or that transition is cancelled.
struct Movement {
  std::weak_ptr<engine::Picture> picture;
  engine::Props out, back;
  std::string name;
};

// Each leg's completion starts the opposite one, and storing the id under the same name keeps the
// list pointing at the leg now running. A removed picture stops the chain at the next leg.
void moveLeg(const std::shared_ptr<Movement>& m, bool outward) {
  auto p = m->picture.lock();
  if (!p || p->removed()) return;
  engine::TweenId id =
      engine::tween(p, outward ? m->out : m->back, {.time = kLeg, .onComplete = [m, outward] { moveLeg(m, !outward); }});
  transitions().set(m->name, id);
}

}  // namespace

std::shared_ptr<PositionPanel> learnPosition(std::optional<std::string> position, const std::string& kind,
                                             engine::Point centre, double s) {
  auto panel = std::make_shared<PositionPanel>();
  const double cx = centre.x, cy = centre.y;
  if (position) {
    if (kind == "inside" || kind == "outside") {
      // Pictures made later lie over earlier ones, so the order counts: "inside" makes the box,
      // the item, then the front; "outside" makes both box pictures before the item.
      panel->bg[0] = tileAt(*panel, "box1", cx, cy, s);
      if (kind == "outside") panel->bg[1] = tileAt(*panel, "box3", cx, cy, s);
      // At the default centre the item stands at 440, 240 for "outside" and at 400, 230 for
      // "inside"; these shifts do not follow the scale.
      panel->choice = tileAt(*panel, "choice1", kind == "outside" ? cx + 40 : cx, kind == "outside" ? cy : cy - 10,
                             kItemScale * s);
      if (kind == "inside") panel->bg[1] = tileAt(*panel, "box2", cx, cy, s);
    } else if (auto it = kKinds.find(kind); it != kKinds.end()) {
      for (const Tile& t : it->second) panel->bg[t.slot] = tileAt(*panel, t.file, cx + t.dx * s, cy + t.dy * s, s);
    }

    if (voicesOn()) {
      engine::Props out, back;
      if (auto h = kHighlights.find(*position); h != kHighlights.end()) {
        const Highlight& hl = h->second;
        // Position and kind are chosen separately: "top" in "leftright" finds no tile, so nothing
        // moves, yet the sentence is still said.
        if (auto tile = panel->bg[hl.slot]) {
          panel->choice = tileAt(*panel, hl.file, tile->x, tile->y, s);
          tile->setAlpha(0);
        } else {
          panel->choice = nullptr;
        }
        if (panel->choice) {
          const auto& c = *panel->choice;
          if (hl.shrink) {
            out = {.xScale = kShrink * c.xScale, .yScale = kShrink * c.xScale};
            back = {.xScale = c.xScale, .yScale = c.yScale};
          } else {
            // For "left" in the default "full" panel the highlight runs between x 288 and 278.
            out = {.x = c.x + hl.dx, .y = c.y + hl.dy};
            back = {.x = c.x, .y = c.y};
          }
        }
      } else if (panel->choice) {
        const auto& c = *panel->choice;
        out = {.xScale = kShrink * c.xScale, .yScale = kShrink * c.xScale};
        back = {.xScale = c.xScale, .yScale = c.yScale};
      }
      const std::string name = "learnPosition" + std::to_string(panel->serial());
      if (panel->choice) moveLeg(std::make_shared<Movement>(Movement{panel->choice, out, back, name}), true);

      stopQuestionThenTalk();
      const std::string file = "learns/" + sentenceFor(*position) + INIT.fileNameAudio;
      engine::Sound clip = classFunction::cachedSound(INIT.audio, file);
      // The length is read before playback starts, so the caller gets it with the returned panel.
      panel->time = double(engine::audio().duration(clip));
      std::weak_ptr<PositionPanel> weak = panel;
      classFunction::playAudioVoice(INIT.audio, file,
                                    {.onComplete =
                                         [weak, name] {
                                           // Taking the panel away ends the highlight's movement with it.
                                           transitions().erase(name);
                                           // The panel may be gone before the clip ends; the
                                           // mascot is put to rest either way.
                                           if (auto p = weak.lock()) p->remove();
                                           mascotAction("default");
                                         },
                                     .channel = 3});
    }
  }
  classFunction::changeRatio(panel);
  return panel;
}

}  // namespace classLearn
