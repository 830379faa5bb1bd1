/*
 * Runs a lesson from its entrance to the change of scene, with phase_ deciding what each callback
 * may still do. The entrance ends in open; a touch leads to holding or busy, and from there to
 * reopen or solve. The idle countdown leads to demonstrating, at once or when a busy step reopens.
 * The touch lock is shared with the scene changer, so lockIsMine_ records whether the lesson
 * raised it. Timers and transitions started through later and move are kept in tables that hide
 * clears, which is why their callbacks may use the lesson.
 */
#include "class/lesson/lesson_frame.hpp"

#include "class/classAutoRun.hpp"
#include "class/classCharacter.hpp"
#include "class/classEffect.hpp"
#include "class/classFunction/aspect.hpp"
#include "class/classFunction/cleanup.hpp"
#include "class/classFunction/sound.hpp"
#include "class/classGotoScene.hpp"
#include "class/init.hpp"
#include "class/lesson/drag_gate.hpp"
#include "class/lesson/lesson_log.hpp"
#include "class/tap_gate.hpp"
#include "engine/picture.hpp"
#include "engine/scene_manager.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"
#include "source/dataMap.hpp"

namespace {

// The entrance rhythm every lesson keeps.
constexpr double kEntranceDelay = 1500;  // did-show to the bar's slide
constexpr double kBarSlide = 500;
// Counted from did-show, touches open at 1500 + 500 = 2000 ms and the question follows at 2500 ms.
constexpr double kQuestionDelay = 500;   // the bar's arrival to the question
constexpr double kRemoveAfterHide = 1000;

// A handle into a table, under name or numbered. An earlier handle under the same name stays in the table
// too, so it still ends at will-hide.
template <class Table, class Id>
void keepIn(Table& table, Id id, const std::string& name) {
  if (name.empty()) {
    table.add(id);
    return;
  }
  // The old handle is filed before set puts the new one under its name.
  if (const auto* old = table.find(name)) table.add(*old);
  table.set(name, id);
}

// Where the corrected content stands: the 800 x 480 design space centred on the screen.
engine::Point contentPlace() {
  // At scale 1 this is (0, 0); at a horizontal scale of 0.9 the content is 720 wide and x is 400 -
  // 360 = 40, leaving equal margins.
  return {400 - 800 * INIT.contentScaleX / 2, 240 - 480 * INIT.contentScaleY / 2};
}

}  // namespace

const char* lessonPhaseName(LessonPhase p) {
  switch (p) {
    case LessonPhase::entering: return "entering";
    case LessonPhase::open: return "open";
    case LessonPhase::holding: return "holding";
    case LessonPhase::busy: return "busy";
    case LessonPhase::celebrating: return "celebrating";
    case LessonPhase::demonstrating: return "demonstrating";
    case LessonPhase::leaving: return "leaving";
  }
  // Only a value that no case names gets here; with no default above, a compiler can warn about a
  // phase left out.
  return "?";
}

LessonFrame::~LessonFrame() = default;

// ------------------------------------------------------------------ the standard stage

void LessonFrame::create(const std::any&) {
  sceneName_ = std::string(row_.scene);
  root = engine::newGroup(view.get());
  root->name = "root";
  // Creation order is drawing order: the street lies lowest, then zoom, then the stage with the
  // content and the bar.
  backdrop = engine::newGroup(root.get());
  backdrop->name = "backdrop";
  zoom = engine::newGroup(root.get());
  zoom->name = "zoom";
  stage = engine::newGroup(root.get());
  stage->name = "stage";

  buildBackdrop();

  content = engine::newGroup(stage.get());
  content->name = "content";
  // Set before build, so a lesson may change it there; the bar is made afterwards from the
  // question as build leaves it.
  question.fontSize = row_.fontSize;
  build();
  classFunction::changeRatio(content);
  content->setPosition(contentPlace().x, contentPlace().y);

  bar = classQuestion::newQuestion(question);
  bar->name = "groupQuestion";
  stage->add(bar);
  // The bar waits 60 above its resting place, and entranceStep slides it down to y = 0.
  bar->y = -60;
  groupQuestion = bar;

  emitter = classEffect::createEmitter({.name = "effect2", .particleDuration = 1500, .initAlpha = 0.5,
                                        .endAlpha = 0, .range = 100});
  buildExtras();
}

// The street, exactly as the walk pre-drew it.
void LessonFrame::buildBackdrop() {
  // Without a street map the backdrop stays an empty group, so code that uses the group still
  // works.
  if (!INIT.dataMap) return;
  newStreetPicture(*backdrop, INIT.dataMap->linkImage, INIT.dataMap->background.number, 400);
  newStreetForeground(*backdrop, INIT.dataMap->background, INIT.dataMap->linkImage, 400);
}

std::shared_ptr<engine::Group> LessonFrame::sideGroup(SidePlacement placement) {
  auto g = engine::newGroup(stage.get());
  g->name = "side";
  // Above the content, below the bar and what comes after it.
  int at = stage->indexOf(content.get());
  // Side groups stack in creation order: with the content at index 0, the first goes to 1 and the
  // second to 2. The bar is added after build, so it lies above those made there.
  stage->insert(static_cast<size_t>(at + 1 + static_cast<int>(sideGroups_.size())), g);
  classFunction::changeRatio(g);
  // Lessons make their side groups while they build, before the content is placed: place it the same way.
  if (placement == SidePlacement::likeContent) g->setPosition(contentPlace().x, contentPlace().y);
  sideGroups_.push_back(g);
  return g;
}

// ------------------------------------------------------------------ the standard entrance

void LessonFrame::show(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::will) {
    if (INIT.layerControl) INIT.layerControl->visible = true;
    // The lock goes up before the scene is seen and stays until the bar has arrived.
    lockTouch();
    entrance(phase);
    return;
  }
  entrance(phase);
  later(kEntranceDelay, [this] { entranceStep(); }, "activeScene");
}

void LessonFrame::entranceStep() {
  onEntranceStep();
  move(bar, {.y = 0}, {.time = kBarSlide, .onComplete = [this] {
         // If the lesson has moved on during the slide, a late arrival must not lower the lock or
         // set the phase back to open.
         if (phase_ != LessonPhase::entering) return;
         unlockTouch();
         bar->play(kQuestionDelay);
         setPhase(LessonPhase::open);
         onBarArrived();
       }},
       "transQuestion");
  // The countdown starts with the slide, not at its end; should it run out while the lesson is
  // still entering, onIdle ignores it.
  if (INIT.layerAutoRun) INIT.layerAutoRun->startAutoRun([this] { onIdle(); });
}

// ------------------------------------------------------------------ leaving and teardown

void LessonFrame::hide(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::will) {
    // Set before the clearing below, so that a reopen, celebrate or solve called from now on does
    // nothing.
    setPhase(LessonPhase::leaving);
    demoDeferred_ = false;
    if (row_.removeAllOnHide) plimbTransition::removeAll();
    classFunction::clearTables(sounds, timers, transitions);
    // The question is this lesson's voice: it must not go on over the scene that comes next.
    if (bar) bar->stop();
    if (emitter) emitter->stop();
    // The countdown calls back into this visit: a lesson left by any road must not demonstrate after it.
    stopIdle();
    return;
  }
  // Not in the scene's tables: it must outlive them.
  std::string name = sceneName_;
  // The callback captures a copy of the name and not the lesson, which may be gone by the time it
  // runs.
  engine::after(kRemoveAfterHide, [name] { engine::scenes().removeScene(name, INIT.shouldRecycle); });
}

void LessonFrame::destroy() {
  teardown();
  if (bar) bar->removeObject();
  bar.reset();
  groupQuestion.reset();
  // Side groups and content lie inside the stage, and the stage inside root, so children are
  // removed before their parents and root goes last.
  for (auto it = sideGroups_.rbegin(); it != sideGroups_.rend(); ++it) (*it)->remove();
  sideGroups_.clear();
  for (auto* g : {&content, &stage, &zoom, &backdrop, &root}) {
    if (*g) (*g)->remove();
    g->reset();
  }
  emitter.reset();
}

// ------------------------------------------------------------------ tables

engine::TimerId LessonFrame::later(double ms, std::function<void()> fn, const std::string& name) {
  // The handle goes into the timers table, so a callback that captures the lesson is dropped when
  // hide begins.
  auto id = engine::after(ms, std::move(fn), view);
  keep(id, name);
  return id;
}

engine::TweenId LessonFrame::move(const std::shared_ptr<engine::DisplayObject>& o, const engine::Props& to,
                                  engine::TweenOptions options, const std::string& name) {
  auto id = engine::tween(o, to, std::move(options));
  keep(id, name);
  return id;
}

void LessonFrame::keep(engine::TimerId id, const std::string& name) { keepIn(timers, id, name); }

void LessonFrame::keep(engine::TweenId id, const std::string& name) { keepIn(transitions, id, name); }

// ------------------------------------------------------------------ lock and phase

void LessonFrame::lockTouch() {
  // A lock that is already up is left as it is and not claimed: lockIsMine_ stays unchanged, so
  // one raised by the scene changer is not taken for the lesson's.
  if (!INIT.lockScene || INIT.lockScene->visible) return;
  INIT.lockScene->visible = true;
  lockIsMine_ = true;
  lessonLogAdd(sceneName_, "lock", "shown");
}

void LessonFrame::unlockTouch() {
  // This lowers the lock whoever raised it, so a caller that must respect another owner tests
  // lockIsMine_ first, as solve does.
  lockIsMine_ = false;
  if (!INIT.lockScene || !INIT.lockScene->visible) return;
  INIT.lockScene->visible = false;
  lessonLogAdd(sceneName_, "lock", "hidden");
}

bool LessonFrame::locked() const { return INIT.lockScene && INIT.lockScene->visible; }

void LessonFrame::setPhase(LessonPhase p) {
  if (p == phase_) return;
  phase_ = p;
  lessonLogAdd(sceneName_, "phase", lessonPhaseName(p));
}

// ------------------------------------------------------------------ the tap gate

void LessonFrame::onTap(const std::shared_ptr<engine::DisplayObject>& o, std::function<void()> act,
                        std::function<bool()> allowed) {
  // The phase alone is not enough: the scene changer can raise the lock while the lesson is still
  // open, and a tap must then be refused too.
  tapGate::onTap(o, std::move(act),
                 {.guard = std::move(allowed), .ready = [this] { return phase_ == LessonPhase::open && !locked(); }});
}

// ------------------------------------------------------------------ acknowledgement, burst, voices

void LessonFrame::acknowledge(const std::shared_ptr<engine::DisplayObject>& o, const Ack& ack) {
  // Lock and phase come first, so a second tap is refused while this one is answered. Nothing here
  // opens the lesson again: the step that follows must end in reopen or solve. An idle countdown
  // that runs out meanwhile is only noted.
  lockTouch();
  busy_ = true;
  setPhase(LessonPhase::busy);
  if (ack.click) click();
  if (ack.burstGroup) burst(o, ack.burstGroup, ack.burstDelay);
}

void LessonFrame::click() {
  classFunction::playAudioEffect(INIT.audio, "au_e_click" + INIT.fileNameAudio);
  lessonLogAdd(sceneName_, "click");
}

void LessonFrame::burst(const std::shared_ptr<engine::DisplayObject>& o, const std::shared_ptr<engine::Group>& group,
                        double delay, int number) {
  if (!emitter || !o || !group) return;
  emitter->start({.groupEffect = group, .object = o, .number = number, .delay = delay > 0 ? delay : 200,
                  .origin = classEffect::Origin::screenCentre});
  lessonLogAdd(sceneName_, "burst");
}

void LessonFrame::stopBurst() {
  if (!emitter) return;
  emitter->stop();
  lessonLogAdd(sceneName_, "burstStop");
}

double LessonFrame::say(const std::string& folder, const std::string& name) {
  return classLearn::learnVoice(name, folder).time;
}

double LessonFrame::say(const std::vector<classLearn::Piece>& pieces) {
  return classLearn::learnMultiVoice(pieces).time;
}

// ------------------------------------------------------------------ the mascot

double LessonFrame::praise() {
  // The length times the count and the leaving in solve, so without a mascot a fixed 500 ms takes
  // its place.
  double d = INIT.tolvo ? INIT.tolvo->activeCorrect() : 500;
  lessonLogAdd(sceneName_, "praise", std::to_string(static_cast<long long>(d)));
  return d;
}

double LessonFrame::comfort() {
  double d = INIT.tolvo ? INIT.tolvo->activeIncorrect() : 500;
  lessonLogAdd(sceneName_, "comfort", std::to_string(static_cast<long long>(d)));
  return d;
}

// ------------------------------------------------------------------ solving and leaving

double LessonFrame::solve(Solver who, std::function<void()> atPraiseEnd) {
  // Returning here keeps a late answer from praising or scheduling another scene change once the
  // lesson is being left.
  if (phase_ == LessonPhase::leaving) return 0;
  // Only a child's solve enters celebrating. A demonstration's stays in demonstrating, which
  // reopen refuses just the same.
  if (who == Solver::child) celebrate();
  else stopIdle();
  // Nothing of the lesson answers a touch any more; the lesson menu stays usable while the mascot praises. Only
  // a lock the lesson raised: one the scene changer raised (the menu's next) is the changer's.
  if (who == Solver::child && row_.lowerLockAfterSolve && lockIsMine_) unlockTouch();
  double d = praise();
  bool counts = who == Solver::child || row_.demoCounts;
  later(d, [this, counts, atPraiseEnd = std::move(atPraiseEnd)] {
    if (atPraiseEnd) atPraiseEnd();
    if (counts) countOnce();
  }, "delayVoice");
  // Both waits start now: with a praise of 2000 ms and a row value of 1000, the lesson counts at
  // 2000 and leaves at 3000 ms.
  leave(d + (who == Solver::child ? row_.solveChild : row_.solveDemo));
  return d;
}

void LessonFrame::celebrate() {
  if (phase_ == LessonPhase::leaving) return;
  setPhase(LessonPhase::celebrating);
  // Where the row leaves the countdown running, its end does no harm to the celebration, since
  // onIdle does nothing in that phase.
  if (row_.stopIdleOnSolve) stopIdle();
}

void LessonFrame::judge(bool right, const std::function<void()>& whenRight) {
  stopBurst();
  if (right) {
    if (whenRight) whenRight();
    solve(Solver::child);
    return;
  }
  // comfort() plays at once and returns its length, which becomes the delay: a comfort of 1200 ms
  // opens the lesson 1200 ms from now.
  later(comfort(), [this] { reopen(); }, "delayVoice");
}

void LessonFrame::judgeAfter(double ms, bool right, std::function<void()> whenRight) {
  later(ms, [this, right, whenRight = std::move(whenRight)] { judge(right, whenRight); }, "delayCheck");
}

// The demonstration's counterpart of judgeAfter: there is nothing to judge, so the effect is shown
// and the solve is credited to the demonstration, which counts only where the row says so.
void LessonFrame::answerAfter(double ms, std::function<void()> effect) {
  later(ms, [this, effect = std::move(effect)] {
    stopBurst();
    if (effect) effect();
    solve(Solver::demo);
  }, "delayEffect");
}

void LessonFrame::stopIdle() {
  if (INIT.layerAutoRun) INIT.layerAutoRun->stopAutoRun();
}

void LessonFrame::countOnce() {
  // Several solves in one visit still add one to the played scenes.
  if (counted_) return;
  counted_ = true;
  INIT.numberPlayedScene += 1;
  lessonLogAdd(sceneName_, "count", std::to_string(INIT.numberPlayedScene));
}

void LessonFrame::leave(double ms) {
  // The first call fixes the moment of leaving; a later one is ignored even if its delay is
  // shorter, so the scene change is requested once.
  if (left_) return;
  left_ = true;
  auto go = [this] {
    lessonLogAdd(sceneName_, "gotoScene");
    classGotoScene::gotoScene();
  };
  // With no delay the change is requested inside this call, before the caller goes on.
  if (ms <= 0) go();
  else later(ms, go, "gotoScene");
}

// The common end of a wrong step. Comforts and flights home can call it late, so it is refused
// once the lesson is solved, demonstrating or leaving; otherwise it would take away the lock those
// phases rely on.
void LessonFrame::reopen() {
  if (phase_ == LessonPhase::leaving || phase_ == LessonPhase::celebrating ||
      phase_ == LessonPhase::demonstrating)
    return;
  busy_ = false;
  // A demonstration that came due during the busy step starts here instead of the opening. The
  // lock is not lowered in between, so no tap can slip in.
  if (demoDeferred_) {
    demoDeferred_ = false;
    startDemonstration();
    return;
  }
  setPhase(LessonPhase::open);
  unlockTouch();
}

// ------------------------------------------------------------------ drags

DragGate& LessonFrame::drags() {
  // Made on first use; until then drags_ is null and cancelHeld has nothing to end.
  if (!drags_) drags_ = std::make_shared<DragGate>(*this);
  return *drags_;
}

void LessonFrame::cancelHeld() {
  if (drags_) drags_->cancelHeld();
}

// ------------------------------------------------------------------ the idle demonstration

void LessonFrame::onIdle() {
  switch (phase_) {
    case LessonPhase::open: startDemonstration(); break;
    case LessonPhase::holding:
      // The drag must end first: its glide home starts here, and a flight of the same object in
      // demonstrate can then take over from it.
      cancelHeld();
      startDemonstration();
      break;
    // The running step is not interrupted. reopen reads the flag when the step ends; if the step
    // solves the lesson instead, the demonstration does not start.
    case LessonPhase::busy: demoDeferred_ = true; break;
    default: break;  // entering, celebrating, demonstrating, leaving
  }
}

void LessonFrame::startDemonstration() {
  // The phase is set before demonstrate runs, so a reopen called by one of its steps cannot hand
  // the lesson back to the child midway.
  setPhase(LessonPhase::demonstrating);
  lockTouch();
  busy_ = true;
  if (INIT.layerAutoRun) INIT.layerAutoRun->stopAutoRun();
  demonstrate();
}

// ------------------------------------------------------------------ the oracle

std::optional<Move> LessonFrame::tapWhileOpen(const std::shared_ptr<engine::DisplayObject>& o,
                                              std::shared_ptr<engine::DisplayObject> landsOn) const {
  if (phase_ != LessonPhase::open || !o) return std::nullopt;
  return Move{o, {}, false, std::move(landsOn)};
}

// ------------------------------------------------------------------ aiming

engine::Point LessonFrame::screenPoint(engine::Point design) const { return content->toStage(design); }

// The position set is a stage point, so the object's parent must share the stage's origin and
// scale. content must exist, which holds from create until destroy.
void LessonFrame::placeAt(engine::DisplayObject& o, engine::Point design) const {
  const engine::Point at = screenPoint(design);
  o.setPosition(at.x, at.y);
}

// The design y that appears at the bar's height, found by solving 240 + (y - 240) * scale =
// height. A height of 40 at a scale of 0.8 would give 240 - 200 / 0.8 = -10.
double LessonFrame::barFoot() { return 240 - (240 - classQuestion::kBarHeight) / INIT.contentScaleY; }

engine::Point LessonFrame::aimInto(const engine::DisplayObject& group, engine::Point stagePoint) {
  return group.toLocal(stagePoint);
}

engine::Point LessonFrame::screenCentre(const engine::DisplayObject& o) { return o.screenBounds().centre(); }
