#include "app/monkey.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
#include <set>

#include "class/classAutoRun.hpp"
#include "class/classCreate/cart.hpp"
#include "class/classLayerButton.hpp"
#include "class/init.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "class/lesson/lesson_log.hpp"
#include "class/script.hpp"
#include "engine/audio.hpp"
#include "engine/resources.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_manager.hpp"
#include "engine/text.hpp"
#include "engine/widget/button.hpp"
#include "scene/achivement.hpp"
#include "source/dataMap.hpp"
#include "scene/title.hpp"

namespace app {
namespace {

using engine::Phase;
using engine::Point;

// A lesson's demonstration starts 40 s after the last touch-down; with its own play and the 6 s walk, two
// minutes is far more than any needs.
constexpr double kStuckAfter = 120000;
// However busy the fingers, no scene stays current this long.
constexpr double kStuckEvenWhenTouched = 600000;
// The counts are read this long after a scene's did-show: the scene before it has been removed (1000 ms
// after its did-hide) and the overlay's walk-in from the title has ended, and a lesson's bar has not yet
// begun to slide. The monkey does not touch before then.
constexpr double kCountAfter = 1400;
// The exit dialog's question, whose OK the monkey never presses.
constexpr const char* kExitQuestion = "Do you want to exit?";

int64_t objectsIn(const engine::DisplayObject& o) {
  int64_t n = 1;
  if (o.isGroup())
    for (const auto& c : static_cast<const engine::Group&>(o).children()) n += objectsIn(*c);
  return n;
}

void subtract(LiveCounts& c, const engine::DisplayObject& root) {
  auto within = engine::runtime().countsWithin(root);
  c.displayObjects -= objectsIn(root);
  c.timers -= within.timers;
  c.tweens -= within.tweens;
  c.frameListeners -= within.frameListeners;
  c.focuses -= within.focuses;
}

bool currentIsLesson() { return dynamic_cast<LessonFrame*>(engine::scenes().currentScene()) != nullptr; }

// The lessons the play queue can hand out: those of the lesson map with a scene registered.
std::vector<std::string> builtLessons() {
  std::vector<std::string> out;
  if (!INIT.dataMap) return out;
  for (const auto& e : INIT.dataMap->data)
    if (engine::scenes().isRegistered(e.scene) && std::find(out.begin(), out.end(), e.scene) == out.end())
      out.push_back(e.scene);
  return out;
}

// What a touch-down can reach: shown, not see-through, listening, and on the screen.
void touchables(const std::shared_ptr<engine::DisplayObject>& o, double alpha,
                std::vector<std::shared_ptr<engine::DisplayObject>>& out) {
  if (!o->visible || o->removed()) return;
  double a = alpha * o->alpha();
  if (a <= 0) return;
  if (o->touchListener()) {
    engine::Bounds b = o->screenBounds();
    Point c = b.centre();
    if (c.x > 0 && c.x < 800 && c.y > 0 && c.y < 480) out.push_back(o);
  }
  if (o->isGroup())
    for (const auto& c : static_cast<const engine::Group&>(*o).children()) touchables(c, a, out);
}

// A gesture's events, each due at a game time.
struct TouchStep {
  double t;
  Phase phase;
  Point p;
};

struct Finger {
  int id;
  std::deque<TouchStep> steps;
  Point last;  // where it is now (when down)
  bool down = false;
  bool answer = false;  // an answer to a dialog
};

enum class Plan { watch, play, solve };

}  // namespace

std::vector<std::string> LiveCounts::above(const LiveCounts& base) const {
  std::vector<std::string> out;
  auto check = [&](const char* name, int64_t now, int64_t was) {
    if (now > was) out.push_back(std::string(name) + " " + std::to_string(now) + " > " + std::to_string(was));
  };
  check("display objects", displayObjects, base.displayObjects);
  check("timers", timers, base.timers);
  check("transitions", tweens, base.tweens);
  check("frame listeners", frameListeners, base.frameListeners);
  check("focuses", focuses, base.focuses);
  check("sounds", sounds, base.sounds);
  return out;
}

LiveCounts countsOutside(const engine::DisplayObject* root, std::optional<uint64_t> ownSoundsAfter) {
  auto all = engine::runtime().counts();
  LiveCounts c{all.displayObjects, all.timers, all.tweens, all.frameListeners, all.focuses,
               engine::audio().counts().sounds};
  if (root) subtract(c, *root);
  if (INIT.cart && !INIT.cart->removed()) subtract(c, *INIT.cart);
  // The lesson menu's slides run for up to 1.3 s after a press and always end; one may be under way when a
  // visit is counted.
  if (INIT.layerButton && !INIT.layerButton->removed())
    c.tweens -= engine::runtime().countsWithin(*INIT.layerButton).tweens;
  std::set<uint64_t> cached;
  for (const auto& [key, sound] : INIT.audio.named())
    if (engine::audio().alive(sound) && cached.insert(sound.id).second) --c.sounds;
  if (ownSoundsAfter)
    for (engine::Sound s : engine::audio().aliveAfter(*ownSoundsAfter))
      if (!cached.count(s.id)) --c.sounds;
  return c;
}

std::string MonkeyReport::summary() const {
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "monkey: %d of %d lessons visited (%d visits, %d solved by touch), %d rewards, %lld touches, %lld "
                "back presses, longest scene %.1f s (%s), counts back to baseline at %s scene change (%d checked), "
                "%zu stuck, %zu assets missing",
                lessonsVisited, builtLessons, lessonVisits, childSolves, rewards, static_cast<long long>(touches),
                static_cast<long long>(backPresses), longestScene / 1000,
                longestSceneName.empty() ? "none" : longestSceneName.c_str(),
                countsGrew.empty() && countsDiffered.empty() ? "every" : "not every", countChecks, stuck.size(),
                missing.size());
  return buf;
}

struct Monkey::State {
  engine::Random rng;
  MonkeyReport report;
  std::set<std::string> visited;

  // The scene on screen and this visit's plan.
  std::string scene;
  double since = 0;
  uint64_t soundsBefore = 0;  // the last sound loaded before the scene on screen was made
  bool newVisit = false;
  bool counted = false;
  bool lessonVisit = false;
  Plan plan = Plan::watch;
  double touchUntil = 0;  // random touches end here; then the plan's end game
  double lastTouch = 0;
  int oracleMoves = 0;
  double nextOracle = 0;
  std::map<std::string, LiveCounts> baseline;

  std::vector<Finger> fingers;
  int lastId = 0;
  double nextGesture = 0;
  double nextBack = 0;
  double dialogAnswerAt = -1;
  double forwardAt = -1;

  explicit State(uint32_t seed) : rng(seed ^ 0x6d6f6e6bu) {}

  double now() const { return engine::now(); }
  double uniform(double a, double b) { return a + (b - a) * rng.unit(); }
  bool chance(double p) { return rng.unit() < p; }

  // ---- sending
  int newFinger() { return ++lastId; }

  void addGesture(std::vector<TouchStep> steps, bool answer = false) {
    if (steps.empty()) return;
    Finger f{newFinger(), {}};
    f.steps.assign(steps.begin(), steps.end());
    f.answer = answer;
    fingers.push_back(std::move(f));
  }

  void sendDue() {
    double t = now();
    // Once a dialog is open, only its answers begin: a finger of a gesture that had not yet come down (the
    // later fingers of a many-finger touch) could land on the exit dialog's OK.
    for (auto& f : fingers) {
      if (!f.down && !f.answer && dialogOpen()) f.steps.clear();
      while (!f.steps.empty() && f.steps.front().t <= t + 1e-9) {
        TouchStep s = f.steps.front();
        f.steps.pop_front();
        if (s.phase == Phase::began) {
          ++report.touches;
          lastTouch = t;
        }
        f.last = s.p;
        f.down = s.phase == Phase::began || s.phase == Phase::moved;
        engine::runtime().touch(s.phase, f.id, s.p.x, s.p.y);
      }
    }
    std::erase_if(fingers, [](const Finger& f) { return f.steps.empty(); });
  }

  // ---- gestures, starting at t
  double frame() const { return engine::runtime().frameStep(); }

  Point anywhere() { return {uniform(-10, 810), uniform(-10, 490)}; }
  Point jitter(Point p, double r) { return {p.x + uniform(-r, r), p.y + uniform(-r, r)}; }

  std::optional<Point> aimed() {
    std::vector<std::shared_ptr<engine::DisplayObject>> list;
    touchables(engine::runtime().stagePtr(), 1, list);
    if (list.empty()) return std::nullopt;
    auto& o = list[static_cast<size_t>(rng.range(0, int64_t(list.size()) - 1))];
    engine::Bounds b = o->screenBounds();
    Point c = b.centre();
    return chance(0.7) ? c : jitter(c, std::min(b.width(), b.height()) / 3);
  }

  std::vector<TouchStep> tap(double t, Point p) {
    double up = t + frame() * static_cast<double>(rng.range(0, 6));
    return {{t, Phase::began, p}, {up, Phase::ended, jitter(p, 2)}};
  }

  std::vector<TouchStep> drag(double t, Point from, Point to, int frames) {
    std::vector<TouchStep> out{{t, Phase::began, from}};
    for (int i = 1; i <= frames; ++i) {
      double k = double(i) / frames;
      Point p{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k};
      out.push_back({t + frame() * i, Phase::moved, jitter(p, 4)});
    }
    out.push_back({t + frame() * (frames + 1), chance(0.05) ? Phase::cancelled : Phase::ended, to});
    return out;
  }

  std::vector<TouchStep> longPress(double t, Point p) {
    std::vector<TouchStep> out{{t, Phase::began, p}};
    double hold = uniform(800, 3000);
    for (double d = 250; d < hold; d += uniform(150, 600)) out.push_back({t + d, Phase::moved, jitter(p, 3)});
    out.push_back({t + hold, Phase::ended, p});
    return out;
  }

  std::vector<TouchStep> oneGesture(double t) {
    double r = rng.unit();
    if (r < 0.35) return tap(t, anywhere());
    if (r < 0.60) {
      if (auto p = aimed()) return tap(t, *p);
      return tap(t, anywhere());
    }
    if (r < 0.85) {
      Point from = chance(0.5) ? aimed().value_or(anywhere()) : anywhere();
      return drag(t, from, anywhere(), static_cast<int>(rng.range(4, 60)));
    }
    return longPress(t, chance(0.5) ? aimed().value_or(anywhere()) : anywhere());
  }

  void startGesture() {
    double t = now();
    if (chance(0.12)) {
      // Two or three fingers at once.
      int n = static_cast<int>(rng.range(2, 3));
      for (int i = 0; i < n; ++i) addGesture(oneGesture(t + frame() * static_cast<double>(rng.range(0, 4))));
    } else {
      addGesture(oneGesture(t));
    }
  }

  // ---- the back key and its dialog
  void pressBack() {
    ++report.backPresses;
    engine::runtime().key("back", "down");
    engine::runtime().key("back", "up");
  }

  bool dialogOpen() const { return script.params.showAlert && script.object.showAlert; }

  void answerDialog() {
    const auto& dialog = script.object.showAlert;
    bool exitQuestion = dialog->message && dialog->message->text() == kExitQuestion;
    double r = rng.unit();
    if (r < 0.7 || !exitQuestion) {
      // Cancel on the exit dialog; any button of another dialog.
      std::vector<std::shared_ptr<engine::Button>> choices;
      for (size_t i = 0; i < dialog->button.size(); ++i)
        if (!exitQuestion || i != 0) choices.push_back(dialog->button[i]);
      if (!choices.empty()) {
        auto& b = choices[static_cast<size_t>(rng.range(0, int64_t(choices.size()) - 1))];
        addGesture(tap(now(), b->screenBounds().centre()), true);
        return;
      }
    }
    if (r < 0.9) {
      pressBack();
      return;
    }
    // A tap on the dimmed screen, away from every button.
    for (int tries = 0; tries < 20; ++tries) {
      Point p = anywhere();
      bool onButton = false;
      for (const auto& b : dialog->button) onButton |= b->screenBounds().contains(p);
      if (!onButton) {
        addGesture(tap(now(), p), true);
        return;
      }
    }
  }

  // ---- a visit
  void beginVisit() {
    auto* current = engine::scenes().currentScene();
    newVisit = false;
    counted = false;
    oracleMoves = 0;
    forwardAt = -1;
    double t0 = since + kCountAfter;
    nextGesture = t0 + uniform(0, 2000);
    lessonVisit = currentIsLesson();
    if (lessonVisit) {
      ++report.lessonVisits;
      visited.insert(scene);
      double r = rng.unit();
      plan = r < 0.3 ? Plan::watch : r < 0.65 ? Plan::play : Plan::solve;
      touchUntil = plan == Plan::watch ? 0 : plan == Plan::play ? t0 + uniform(2000, 60000) : t0 + uniform(0, 8000);
      nextOracle = touchUntil + 1000;
    } else {
      plan = Plan::play;
      touchUntil = t0 + uniform(500, 20000);
      if (auto* reward = dynamic_cast<AchivementScene*>(current); reward && !reward->viewMode()) {
        ++report.rewards;
        // The reward mode has an idle demonstration of its own: touches for a while, or none at all.
        if (chance(0.4)) touchUntil = 0;
      }
      forwardAt = touchUntil + uniform(200, 3000);
    }
  }

  // The next scene from a scene with no demonstration of its own: the title's Play (now and then its
  // rewards button), the reward shelf's home in view mode.
  void goForward() {
    auto* current = engine::scenes().currentScene();
    std::shared_ptr<engine::DisplayObject> target;
    if (auto* title = dynamic_cast<TitleScene*>(current)) {
      target = chance(0.15) && title->btAchivement ? title->btAchivement : title->btPlay;
      if (title->playStarted()) target.reset();
    } else if (auto* reward = dynamic_cast<AchivementScene*>(current); reward && reward->viewMode()) {
      target = reward->btHome;
    }
    if (target && target->effectivelyVisible()) addGesture(tap(now(), target->screenBounds().centre()));
    forwardAt = now() + uniform(3000, 10000);
  }

  // The lesson's own next move, as a child would play it.
  void playOracle() {
    auto* lesson = dynamic_cast<LessonFrame*>(engine::scenes().currentScene());
    nextOracle = now() + uniform(300, 1500);
    if (!lesson || lesson->phase() != LessonPhase::open || lesson->busy() || !fingers.empty()) return;
    if (++oracleMoves > 60) return;
    auto move = lesson->nextMove();
    if (!move || !move->object) return;
    if (move->path.empty()) {
      addGesture(tap(now(), move->object->screenBounds().centre()));
      return;
    }
    std::vector<TouchStep> steps{{now(), Phase::began, move->path.front()}};
    for (size_t i = 1; i < move->path.size(); ++i) steps.push_back({now() + frame() * i, Phase::moved, move->path[i]});
    steps.push_back({now() + frame() * move->path.size(), Phase::ended, move->path.back()});
    addGesture(std::move(steps));
  }

  void checkCounts() {
    auto& sm = engine::scenes();
    if (counted || now() < since + kCountAfter) return;
    counted = true;
    // The counts are only comparable at the same point of a visit: with the scene before it gone, no dialog
    // open and no change running. Otherwise this visit is not checked.
    if (!sm.previousSceneName().empty() && sm.instance(sm.previousSceneName())) return;
    if (sm.changing() || dialogOpen() || !fingers.empty()) return;
    auto* current = sm.currentScene();
    LiveCounts c = countsOutside(current ? current->view.get() : nullptr, soundsBefore);
    std::string kind = lessonVisit ? "lesson" : scene;
    ++report.countChecks;
    auto [it, first] = baseline.try_emplace(kind, c);
    if (first) return;
    char at[64];
    std::snprintf(at, sizeof at, " at %.1f s: ", now() / 1000);
    auto grew = c.above(it->second);
    if (!grew.empty()) {
      std::string line = scene + at;
      for (size_t i = 0; i < grew.size(); ++i) line += (i ? ", " : "") + grew[i];
      std::printf("counts grew: %s\n", line.c_str());
      report.countsGrew.push_back(line);
    } else if (!(c == it->second)) {
      report.countsDiffered.push_back(scene + at + "below the first count");
    }
  }

  void checkStuck() {
    double t = now();
    double quiet = t - std::max(since, lastTouch);
    if (scene.empty() || (quiet < kStuckAfter && t - since < kStuckEvenWhenTouched)) return;
    std::printf("stuck: %s has been on screen for %.0f s, %.0f s since the last touch\n", scene.c_str(),
                (t - since) / 1000, quiet / 1000);
    // Where the lesson stands, and what its frame did last, to tell why.
    if (auto* lesson = dynamic_cast<LessonFrame*>(engine::scenes().currentScene())) {
      bool idleArmed = INIT.layerAutoRun && INIT.layerAutoRun->armed();
      std::printf("stuck: the lesson is %s%s, its idle timer %s; its last steps:\n", lessonPhaseName(lesson->phase()),
                  lesson->busy() ? " and busy" : "", idleArmed ? "armed" : "disarmed");
      std::vector<const LessonLogEntry*> own;
      for (const auto& e : lessonLog())
        if (e.scene == scene) own.push_back(&e);
      for (size_t i = own.size() > 8 ? own.size() - 8 : 0; i < own.size(); ++i)
        std::printf("  %.1f s %s %s\n", own[i]->t / 1000, own[i]->event.c_str(), own[i]->detail.c_str());
    }
    report.stuck.push_back(scene);
    engine::runtime().quit();
  }

  // How the lesson that is ending ended, from the frame's log, which is then emptied.
  void endVisit() {
    bool wasCounted = false, demonstrated = false;
    for (const auto& e : lessonLog()) {
      if (e.scene != scene) continue;
      wasCounted |= e.event == "count";
      demonstrated |= e.event == "phase" && e.detail == "demonstrating";
    }
    if (wasCounted && !demonstrated) ++report.childSolves;
    lessonLog().clear();
  }

  void onDidShow(const std::string& name) {
    double t = now();
    if (!scene.empty() && t - since > report.longestScene) {
      report.longestScene = t - since;
      report.longestSceneName = scene;
    }
    if (lessonVisit) endVisit();
    scene = name;
    since = t;
    newVisit = true;
  }

  // Lifts every finger where it is, and drops what the gestures had still to do.
  void liftFingers() {
    for (auto& f : fingers)
      if (f.down) engine::runtime().touch(Phase::ended, f.id, f.last.x, f.last.y);
    fingers.clear();
  }

  void step() {
    double t = now();
    sendDue();
    if (scene.empty()) return;
    if (newVisit) {
      // A new scene starts untouched, so its counts are read with no finger down.
      liftFingers();
      beginVisit();
    }
    checkCounts();
    checkStuck();
    if (engine::runtime().quitRequested()) return;

    if (dialogOpen()) {
      if (dialogAnswerAt < 0) dialogAnswerAt = t + uniform(300, 3000);
      if (t >= dialogAnswerAt && fingers.empty()) {
        answerDialog();
        dialogAnswerAt = t + uniform(500, 2000);
      }
      return;
    }
    dialogAnswerAt = -1;
    if (!counted) return;

    bool touching = t < touchUntil;
    if (touching && t >= nextGesture) {
      if (fingers.size() < 3) startGesture();
      nextGesture = t + (chance(0.2) ? uniform(1500, 5000) : uniform(80, 900));
    }
    if (touching && t >= nextBack) {
      if (nextBack > 0) pressBack();
      nextBack = t + uniform(5000, 60000);
    }
    if (!touching && plan == Plan::solve && t >= nextOracle) playOracle();
    if (!touching && forwardAt >= 0 && t >= forwardAt && fingers.empty()) goForward();
  }
};

Monkey::Monkey(uint32_t seed) : s_(std::make_unique<State>(seed)) {
  lessonLogging() = true;
  State* s = s_.get();
  std::weak_ptr<bool> alive = alive_;
  engine::scenes().addDidShowObserver([s, alive](const std::string& name) {
    if (!alive.expired()) s->onDidShow(name);
  });
  // What a scene loads from its making on is its own, and goes with it.
  engine::scenes().addCreateObserver([s, alive](const std::string&) {
    if (!alive.expired()) s->soundsBefore = engine::audio().lastSoundId();
  });
}

Monkey::~Monkey() = default;

void Monkey::step() { s_->step(); }

MonkeyReport Monkey::finish() {
  auto& s = *s_;
  MonkeyReport& r = s.report;
  double t = s.now();
  if (!s.scene.empty() && t - s.since > r.longestScene) {
    r.longestScene = t - s.since;
    r.longestSceneName = s.scene;
  }
  auto built = builtLessons();
  r.builtLessons = static_cast<int>(built.size());
  r.lessonsVisited = static_cast<int>(s.visited.size());
  r.unvisited.clear();
  for (const auto& name : built)
    if (!s.visited.count(name)) r.unvisited.push_back(name);
  r.missing.clear();
  for (const auto& use : engine::resourceUses())
    if (!use.found) r.missing.push_back(use.path);
  return r;
}

}  // namespace app
