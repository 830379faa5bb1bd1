// The lesson frame: the one base of every lesson scene. It holds every step that lessons share, so a lesson
// file gives only its row, its layout, its draws and the steps in which it differs.
//
// Index: Move (the test oracle's moves) · LessonPhase · LessonFrame: the tree, the tables, the hooks a lesson
// overrides, the steps it calls (tap gate, acknowledgement, burst, voices, praise and comfort, solve, reopen),
// the oracle and what the child must see.
//
// A visit, untouched: will-show shows the overlay and the lock; 1500 ms after did-show the question bar slides
// down (500 ms) and the idle timer is armed; when the bar arrives the lock goes and the question is said
// 500 ms later; 40 s without a touch-down, the lesson demonstrates its solution. A solve praises, counts once
// and calls the scene changer once; will-hide cancels everything the lesson started and silences its question;
// 1000 ms after did-hide the scene asks to be removed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classFunction/handle_table.hpp"
#include "class/classLearn/voices.hpp"
#include "class/classQuestion.hpp"
#include "class/lesson/lesson_row.hpp"
#include "class/lesson/street.hpp"
#include "engine/runtime.hpp"
#include "engine/scene.hpp"

namespace classEffect {
class Emitter;
}
class DragGate;

// One move of the child, as the test oracle gives it: a tap on an object, or a drag along a path.
struct Move {
  std::shared_ptr<engine::DisplayObject> object;  // tapped or dragged
  std::vector<engine::Point> path;                // stage points for a drag or a trace; empty for a tap
  bool intoCart = false;                          // the move sends a thing into the mascot's cart
  std::shared_ptr<engine::DisplayObject> landsOn; // what the object flies onto and lands centred on, if it does
};

enum class LessonPhase { entering, open, holding, busy, celebrating, demonstrating, leaving };
const char* lessonPhaseName(LessonPhase p);

enum class Solver { child, demo };

class LessonFrame : public StreetScene {
 public:
  explicit LessonFrame(const LessonRow& row) : row_(row) {}
  ~LessonFrame() override;

  // ---- engine::Scene: the standard stage, entrance, leaving and teardown
  void create(const std::any& params) final;
  void show(engine::ScenePhase phase) final;
  void hide(engine::ScenePhase phase) final;
  void destroy() final;

  const LessonRow& row() const { return row_; }
  LessonPhase phase() const { return phase_; }
  bool busy() const { return busy_; }

  // ---- the test oracle: what the lesson's own demonstration would do next, a move its fields mark wrong,
  // and the tap-to-hear objects. Nothing where the lesson has no such move.
  virtual std::optional<Move> nextMove() const { return std::nullopt; }
  virtual std::optional<Move> wrongMove() const { return std::nullopt; }
  virtual std::vector<std::shared_ptr<engine::DisplayObject>> sideTaps() const { return {}; }
  // What the child must see whenever the lesson is open, for the test that looks at it as the child does: the
  // copies it counts (each must show at least half of itself), and the numerals, cards, posters and cabinets it
  // reads (each inside the screen and clear of the question bar).
  struct Sight {
    // A hint button with the shelf it belongs to (a cabinet, a table) and the things on that shelf the lists
    // below leave out: it stands next to its shelf and covers nothing the child taps, counts or reads.
    struct Hint {
      std::shared_ptr<engine::DisplayObject> button, shelf;
      std::vector<std::shared_ptr<engine::DisplayObject>> on;
    };
    std::vector<Hint> hints;
    std::vector<std::shared_ptr<engine::DisplayObject>> counted;
    std::vector<std::shared_ptr<engine::DisplayObject>> shown;
    // Pictures shown hanging on strings, with the share of their height the strings take at the top: the
    // strings may run up behind the bar and off the screen.
    std::vector<std::pair<std::shared_ptr<engine::DisplayObject>, double>> hanging;
    // The plates the answer cards lie on: they hide what lies under them, but may run off the screen.
    std::vector<std::shared_ptr<engine::DisplayObject>> plates;
    // The things the child judges by their look (a colour, a size, a number): nothing behind one may show
    // through it, dimmed or not.
    std::vector<std::shared_ptr<engine::DisplayObject>> judged;
  };
  virtual Sight sight() const { return {}; }
  // An oracle's tap on an object, offered only while the lesson is open (nothing for no object); landsOn is
  // what the object then flies onto, if it does.
  std::optional<Move> tapWhileOpen(const std::shared_ptr<engine::DisplayObject>& o,
                                   std::shared_ptr<engine::DisplayObject> landsOn = nullptr) const;

  // ---- the tree (back to front inside `root`): backdrop, zoom, stage; `content` is the first child of stage
  std::shared_ptr<engine::Group> root, backdrop, zoom, stage, content;
  std::shared_ptr<classQuestion::QuestionBar> bar;
  std::shared_ptr<classEffect::Emitter> emitter;

  // ---- aiming, for lessons and the helpers: the design point (x, y) of the corrected content on the stage,
  // a stage point in a group's units (through its real transform), and an object's centre on the stage.
  engine::Point screenPoint(engine::Point design) const;
  static engine::Point aimInto(const engine::DisplayObject& group, engine::Point stagePoint);
  static engine::Point screenCentre(const engine::DisplayObject& o);
  // Puts an object of the stage (a hint button) on the design point (x, y) of the corrected content, so that it
  // keeps its place beside what the content shows on every screen.
  void placeAt(engine::DisplayObject& o, engine::Point design) const;
  // The design y of the question bar's foot once the bar has come down, on this screen (60 when the screen is
  // shaped 5:3).
  static double barFoot();
  // The design y of the centre of a picture drawn `height` high that hangs from the question bar: its strings,
  // the top share `strings` of it, run up behind the bar, and its frame starts at the bar's foot.
  static double hungFromBar(double height, double strings) { return barFoot() + height * (0.5 - strings); }

 protected:
  // ---- hooks
  // Draws what stands behind the lesson into `backdrop`: the street where the mascot has stopped, unless the
  // lesson stands somewhere else.
  virtual void buildBackdrop();
  // Builds the lesson into `content` (design coordinates, 800 x 480) and side groups; sets `question`.
  virtual void build() = 0;
  // Objects in `stage` above the bar (hint buttons).
  virtual void buildExtras() {}
  // The lesson's own entrance effects at will-show and did-show.
  virtual void entrance(engine::ScenePhase) {}
  // In the 1500 ms entrance callback, before the bar slides.
  virtual void onEntranceStep() {}
  // When the bar has arrived, after the unlock and the question's start.
  virtual void onBarArrived() {}
  // The idle demonstration: solves the lesson by itself and ends with solve(Solver::demo).
  virtual void demonstrate() = 0;
  // Removes the lesson's own kit objects and lists; the frame removes its groups afterwards.
  virtual void teardown() {}
  // A held drag cut short by the demonstration: the drag gate's held object glides back to where it was
  // touched; a lesson with drags of its own puts its object back.
  virtual void cancelHeld();

  // The question of the bar; build() fills it (its font size is the row's unless build() changes it).
  classQuestion::QuestionOptions question;

  // ---- the scene's tables: everything in them ends when the scene begins to hide
  classFunction::TimerTable timers;
  classFunction::TransitionTable transitions;
  classFunction::AudioTable sounds;
  // A one-shot timer in the timer table (under name, or numbered when name is empty), owned by the view.
  engine::TimerId later(double ms, std::function<void()> fn, const std::string& name = {});
  // A transition in the transition table.
  engine::TweenId move(const std::shared_ptr<engine::DisplayObject>& o, const engine::Props& to,
                       engine::TweenOptions options = {}, const std::string& name = {});
  // Keeps a handle made elsewhere (a kit helper's) in the tables.
  void keep(engine::TimerId id, const std::string& name = {});
  void keep(engine::TweenId id, const std::string& name = {});

  // ---- groups
  // A group in `stage` above `content`, corrected for the aspect: at the origin (children placed with
  // changePosition) or placed like `content`.
  enum class SidePlacement { origin, likeContent };
  std::shared_ptr<engine::Group> sideGroup(SidePlacement placement);

  // ---- the lock and the phase
  void lockTouch();
  void unlockTouch();
  bool locked() const;
  void setPhase(LessonPhase p);

  // ---- the tap gate: the object acts on a release inside it while the lesson is open and the lock is
  // hidden; `allowed` is the lesson's own guard (tested at the touch-down and at the release).
  void onTap(const std::shared_ptr<engine::DisplayObject>& o, std::function<void()> act,
             std::function<bool()> allowed = {});

  // ---- the drag gate (class/lesson/drag_gate.hpp): objects the child drags onto a target or taps; made at
  // first use, one per lesson.
  DragGate& drags();

  // ---- the acknowledgement of an acting tap: the lock, the busy flag, the click, the burst
  struct Ack {
    bool click = true;
    std::shared_ptr<engine::Group> burstGroup;  // where the hearts fly; none: no burst
    double burstDelay = 500;                    // 0: every 200 ms
  };
  void acknowledge(const std::shared_ptr<engine::DisplayObject>& o, const Ack& ack);
  // The click effect through the effect player.
  void click();
  // Hearts from the object's on-screen centre, drawn into group, five (or number) at once and as many more
  // every delay ms (200 with no delay) until stopBurst.
  void burst(const std::shared_ptr<engine::DisplayObject>& o, const std::shared_ptr<engine::Group>& group,
             double delay = 500, int number = 5);
  void stopBurst();
  // Says a clip ("numbers", "3") or a sentence of pieces; the length paces what follows.
  double say(const std::string& folder, const std::string& name);
  double say(const std::vector<classLearn::Piece>& pieces);

  // ---- the mascot
  // The praise: returns how long to wait (its voice + 500).
  double praise();
  // The comfort after a wrong answer: returns how long to wait.
  double comfort();

  // ---- ends
  // The solve: celebrating (the child's: the idle timer stopped as the row says, and the lock lowered where the
  // row lowers it after the solve), the praise; at its end what the lesson does then, and the count (for the
  // child, or a demonstration that counts); the scene change the row's delay later. Returns the praise's
  // length, for what the lesson does while the mascot praises (0 once the lesson is leaving).
  double solve(Solver who, std::function<void()> atPraiseEnd = {});
  // The child's solve begins before the praise (a pause, a sentence first): celebrating, and the idle timer
  // stopped as the row says; solve(Solver::child) follows.
  void celebrate();
  // The judgement of an explained answer: the hearts stop; a right one does the lesson's effect on the others
  // and solve(Solver::child); a wrong one brings the comfort, and the lesson opens again when it ends.
  void judge(bool right, const std::function<void()>& whenRight = {});
  // The same ms from now (the explanation's length, or a pause more).
  void judgeAfter(double ms, bool right, std::function<void()> whenRight = {});
  // A demonstration's answer explained: ms from now the hearts stop, the lesson's effect on the others, and
  // solve(Solver::demo).
  void answerAfter(double ms, std::function<void()> effect = {});
  // Adds 1 to the lessons solved, once per visit.
  void countOnce();
  // Calls the scene changer ms from now (at once for 0), once per visit.
  void leave(double ms = 0);
  // Ends a handled step: busy cleared and the lock lowered, or the deferred demonstration run instead.
  void reopen();
  // Busy without the acknowledgement (a lesson that blocks taps for its own reasons).
  void setBusy(bool b) { busy_ = b; }
  // Stops the idle timer before the solve (a lesson whose right answer is followed by a long celebration).
  void stopIdle();

  const std::string& sceneName() const { return sceneName_; }

  // The shared lesson helpers act through the calls above.
  friend class LessonHelper;

 private:
  void onIdle();
  void startDemonstration();
  void entranceStep();

  LessonRow row_;
  std::string sceneName_;
  LessonPhase phase_ = LessonPhase::entering;
  bool busy_ = false;
  bool counted_ = false;
  bool left_ = false;
  bool demoDeferred_ = false;
  bool lockIsMine_ = false;  // the lock now shown was raised by this lesson
  std::vector<std::shared_ptr<engine::Group>> sideGroups_;
  std::shared_ptr<DragGate> drags_;
};
