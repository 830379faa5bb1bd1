// The headless monkey: from launch, a seeded stream of random touches and back-key presses over the whole
// game, and the checks that show it holds up.
//
// What it sends, between frames:
// - taps, aimed taps (at the centre of something that listens for touches), drags (one frame per move, a few
//   of them cancelled), long presses, and two or three fingers at once;
// - the back key now and then; the exit dialog it opens is answered with Cancel mostly, or the back key, or
//   taps on the dimmed screen around the buttons. Its OK is never pressed, so a run lasts as long as asked;
// - on every lesson a plan: leave it alone for the idle demonstration, or touch at random for a while and
//   then leave it alone, or touch a little and then solve it with the lesson's own moves as a child would
//   (so counted solves, and the reward shelf after every ten of them, come up too);
// - on the title, after a while, Play (or now and then the rewards button); on the reward shelf in view mode,
//   home.
//
// What it checks:
// - a scene current for longer than its demonstration, the walk and a margin allow, counted from the
//   scene's start or the last touch-down, whichever is later, is stuck: the run ends there;
// - at every scene change, once the scene before it is gone, the live counts of display objects, timers,
//   transitions, frame listeners, touch focuses and loaded sounds outside the new scene's own view and the
//   sounds it has loaded since it was made: they
//   must never grow above the first such count of the same kind of scene (all lessons are one kind). The
//   mascot's cart keeps a copy of every item dropped into it, and the shared sound cache every clip it has
//   loaded, for the whole run; both are left out of the counts;
// - pictures and sounds asked for and not found.
//
// Its draws come from a generator of its own, seeded from the run's seed, not from engine::rng(): the game's
// draws are then the game's alone (a touch can change what the game draws next, never which number the
// generator gives), and the same seed gives the same run, touch for touch.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class DisplayObject;
}

namespace app {

// What the monkey counts outside the current scene's view.
struct LiveCounts {
  int64_t displayObjects = 0, timers = 0, tweens = 0, frameListeners = 0, focuses = 0, sounds = 0;
  bool operator==(const LiveCounts&) const = default;
  // The names of the counts that are above those of base, with both values ("timers 14 > 12").
  std::vector<std::string> above(const LiveCounts& base) const;
};

// The counts now: everything alive, less what lies in root (a scene's view; none: nothing), the sounds
// loaded after number ownSoundsAfter (those the scene has loaded since it was made; none: none left out),
// the mascot's cart and the shared sound cache.
LiveCounts countsOutside(const engine::DisplayObject* root, std::optional<uint64_t> ownSoundsAfter = {});

struct MonkeyReport {
  int builtLessons = 0;        // lessons that exist
  int lessonsVisited = 0;      // distinct lessons shown
  int lessonVisits = 0;        // lesson did-shows
  int rewards = 0;             // reward-mode visits of the reward shelf
  int64_t touches = 0;         // fingers put down
  int64_t backPresses = 0;
  int childSolves = 0;         // lessons counted as solved by touch (not demonstrated)
  double longestScene = 0;     // ms
  std::string longestSceneName;
  int countChecks = 0;         // scene changes whose counts were compared
  std::vector<std::string> countsGrew;      // "scene.x at 120.3 s: timers 14 > 12"
  std::vector<std::string> countsDiffered;  // below the baseline (noted, not a fault)
  std::vector<std::string> stuck;
  std::vector<std::string> missing;
  std::vector<std::string> unvisited;

  bool ok() const { return stuck.empty() && missing.empty() && countsGrew.empty(); }
  // The one summary line.
  std::string summary() const;
};

class Monkey {
 public:
  // Starts watching the scene changes; make it before the first frame.
  explicit Monkey(uint32_t seed);
  ~Monkey();
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  // Sends what is due before the next frame and checks for a stuck scene (then asks the runtime to quit).
  void step();
  // The report of the run so far; call when the run has ended.
  MonkeyReport finish();

 private:
  struct State;
  std::unique_ptr<State> s_;
  // The scene observer outlives the monkey; it does nothing once this is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace app
