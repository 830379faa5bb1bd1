/*
 * Runs the hint buttons: press takes the shared busy flag, sets a per-frame watch and calls the
 * kind's run. A hint then ends either through finish, when it has played out, or through endCut,
 * which has the kind stop its own work with cut and then calls finish. The flag, its holder and
 * the module's lists live in one State that is replaced when a new runtime starts. The kinds'
 * completions hold their button weakly, so one that fires after the button has gone does nothing.
 */
#include "class/classHelp.hpp"

#include <cmath>
#include <string>

#include "class/classFunction/aspect.hpp"
#include "class/classFunction/cleanup.hpp"
#include "class/classFunction/handle_table.hpp"
#include "class/classFunction/layout.hpp"
#include "class/classFunction/names.hpp"
#include "class/classFunction/sound.hpp"
#include "class/classLearn/voices.hpp"
#include "class/init.hpp"
#include "engine/random.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"

namespace classHelp {
namespace {

// The counting hint's channel.
constexpr int kCountChannel = 4;
// The older kinds speak on the explanations' channel.
constexpr int kVoiceChannel = 3;
// A blink: three cycles of 400 ms.
constexpr double kBlinkLoops = 3;
// The drawn demonstration: the numeral's start, the frame, each move and each wait.
constexpr engine::Point kNumberStart{550, 300}, kNumberEnd{200, 200};
constexpr double kMove = 750, kWait = 500;

// What the module keeps for the run: the busy flag, who holds it, and its transition and timer lists.
struct State {
  uint64_t run = 0;
  bool busy = false;
  // Weak, so the flag does not keep a removed button alive; an expired holder means the flag is
  // stale.
  std::weak_ptr<HelpButton> holder;
  classFunction::TransitionTable transitions;
  classFunction::TimerTable timers;
};

// The module's state for the current run (a new runtime is a new run).
State& state() {
  static State s;
  const uint64_t run = engine::runtime().serial();
  // Replaces the whole state, so a flag left set in the last run cannot block the buttons of this
  // one. The check happens only for code that reaches the state through this function.
  if (s.run != run) s = State{.run = run};
  return s;
}

void showLock(bool shown) {
  if (INIT.lockScene) INIT.lockScene->visible = shown;
}

// One clip on a channel, reporting its end however it ended, unless it was cut first.
class ClipPlay {
 public:
  void start(const std::string& key, int channel, engine::Owner owner, std::function<void()> onEnd) {
    // Each start and each cut takes a new number, and an end report acts only if its own is still
    // current: a clip started as 1 and then cut finds 2 and does nothing. The handler keeps a bare
    // this, so the ClipPlay must still exist when it runs; callers pass the button that contains
    // it as owner.
    const uint64_t mine = ++generation_;
    channel_ = channel;
    sound_ = classFunction::cachedSound(INIT.audio, key + INIT.fileNameAudio);
    engine::audio().play(sound_, {.channel = channel,
                                  .onComplete =
                                      [this, mine, end = std::move(onEnd)](const engine::AudioCompletion&) {
                                        if (mine == generation_) end();
                                      },
                                  .owner = std::move(owner)});
  }
  // No end report of the clip under way will act; the clip stops if it still plays on its channel.
  void cut() {
    // Raised before the stop, so an end report caused by the stop itself is already out of date.
    // Channel 0 means that no clip was started yet.
    ++generation_;
    if (channel_) classFunction::stopOwnSound(channel_, {sound_});
  }

 private:
  uint64_t generation_ = 0;
  int channel_ = 0;
  engine::Sound sound_;
};

}  // namespace

// ---------------------------------------------------------------- the button and the busy rule

HelpButton::HelpButton() = default;

// Called from the kinds' constructors, when no shared pointer to the button exists yet; the
// release handler therefore copies self_, a shared box that make() fills afterwards. Kinds that
// correct their whole group pass false, or the button would be corrected twice.
void HelpButton::makeButton(bool correctButtonAlone) {
  btHelp = engine::newButton(this, 0, 0,
                             {.defaultFile = "images/bt/bt_think1.png",
                              .overFile = "images/bt/bt_think2.png",
                              .id = "btHelp",
                              .onRelease = [self = self_](const engine::TouchEvent&) {
                                if (auto b = self->lock()) b->press();
                              }});
  btHelp->setScale(0.5);
  if (correctButtonAlone) classFunction::changeRatio(btHelp);
}

bool HelpButton::running() const {
  State& s = state();
  return s.busy && s.holder.lock().get() == this;
}

void HelpButton::press() {
  if (busy()) return;
  State& s = state();
  // Flag, holder and watch must be in place before run(), because a hint with an empty list calls
  // finish() from inside it, and finish() acts only for the holder and has the watch to remove.
  s.busy = true;
  s.holder = std::static_pointer_cast<HelpButton>(shared_from_this());
  std::weak_ptr<HelpButton> self = s.holder;
  // A hint ends whichever way it ends: checked once a frame while it runs.
  watch_ = engine::runtime().onFrame(
      [self](double) {
        auto b = self.lock();
        if (b && b->running() && (!b->effectivelyVisible() || !b->stillRunning())) b->endCut();
      },
      self);
  run();
}

void HelpButton::finish() {
  // Makes a second or late call harmless: a button that no longer holds the flag cannot free it
  // for another.
  if (!running()) return;
  State& s = state();
  s.busy = false;
  s.holder.reset();
  engine::runtime().removeFrameListener(watch_);
}

void HelpButton::endCut() {
  if (!running()) return;
  // cut comes first, while the flag is still held, so no other hint can start before this one has
  // stopped.
  cut();
  finish();
}

void HelpButton::onRemoved() { endCut(); }

void HelpButton::removeObject() {
  // Ends the hint while view still exists; the counting kind's cut sets view to null, hence the
  // test that follows. A later endCut from onRemoved finds nothing running.
  endCut();
  if (view) view->remove();
  if (btHelp) btHelp->remove();
  remove();
}

bool busy() {
  State& s = state();
  // A hint whose button is gone holds nothing.
  if (s.busy && s.holder.expired()) s.busy = false;
  return s.busy;
}

void removeAll() {
  State& s = state();
  classFunction::dropAll(s.transitions, s.timers);
  // endCut acts only for the holder, so it must run before the reset. The flag is also cleared by
  // hand below, for a holder that has already gone.
  if (auto b = s.holder.lock()) b->endCut();
  engine::audio().stop(kCountChannel);
  s.busy = false;
  s.holder.reset();
}

namespace {

// ---------------------------------------------------------------- counting

class CountHelp final : public HelpButton {
 public:
  using HelpButton::make;
  explicit CountHelp(std::shared_ptr<CountList> list) : list_(std::move(list)) { makeButton(true); }

 private:
  void run() override {
    view = engine::newGroup(this);
    txtNumber.clear();
    step(1);
  }
  void step(size_t n) {
    // n counts from 1: with three things, steps 1 to 3 show a number and step 4 ends the hint. A
    // null or empty list ends at step 1, still inside the press. The length is read again at each
    // step, so a list changed meanwhile is followed.
    if (!list_ || n > list_->size()) {
      clear();
      finish();
      return;
    }
    const CountThing& thing = (*list_)[n - 1];
    auto number = engine::newImage(view.get(), "images/help/number/" + std::to_string(n) + ".png");
    number->setFillColor(classFunction::getMaterialColor());
    number->setScale(0.5);
    number->setPosition(thing.x(), thing.y());
    classFunction::changeRatio(number);
    txtNumber.push_back(number);
    classLearn::stopQuestionThenTalk();
    std::weak_ptr<CountHelp> self = std::static_pointer_cast<CountHelp>(shared_from_this());
    // However the clip ends (played out, stopped, or failed to load), the count goes on.
    clip_.start("numbers/" + std::to_string(n), kCountChannel, self, [self, n] {
      if (auto b = self.lock()) {
        classLearn::mascotAction("default");
        b->step(n + 1);
      }
    });
  }
  void cut() override {
    // The clip goes first; otherwise its end report could call step again after the numbers' group
    // has been removed.
    clip_.cut();
    classLearn::mascotAction("default");
    clear();
  }
  void clear() {
    if (view) view->remove();
    view = nullptr;
    txtNumber.clear();
  }

  std::shared_ptr<CountList> list_;
  ClipPlay clip_;
};

// ---------------------------------------------------------------- blinking

class BlinkHelp final : public HelpButton {
 public:
  using HelpButton::make;
  explicit BlinkHelp(std::vector<std::shared_ptr<engine::DisplayObject>> objects) : objects_(std::move(objects)) {
    makeButton(true);
  }

 private:
  void run() override {
    // With no objects no blink would ever complete, and stillRunning would find nothing stopped
    // and return true, so the flag would stay taken.
    if (objects_.empty()) {
      finish();
      return;
    }
    // Each object reports its own end. The first report frees the flag; another may arrive after a
    // new press, when run_ is 2 and its own number is 1, and must not end the new hint.
    const uint64_t mine = ++run_;
    std::weak_ptr<BlinkHelp> self = std::static_pointer_cast<BlinkHelp>(shared_from_this());
    for (const auto& obj : objects_)
      plimbTransition::actionChopChop(obj, {.loop = kBlinkLoops, .onComplete = [self, mine] {
                                              auto b = self.lock();
                                              if (b && b->run_ == mine) b->finish();
                                            }});
  }
  // The first blink that ends frees the flag, also one the motion plug-in cut short (which reports nothing).
  bool stillRunning() const override {
    for (const auto& obj : objects_) {
      auto slot = plimbTransition::registry().find(*obj);
      if (!slot || !slot->tween || !engine::runtime().running(slot->tween)) return false;
    }
    return true;
  }

  std::vector<std::shared_ptr<engine::DisplayObject>> objects_;
  uint64_t run_ = 0;
};

// ---------------------------------------------------------------- the drawn demonstration

class DrawHelp final : public HelpButton {
 public:
  using HelpButton::make;
  // Everything is built once and hidden, so a press only has to show it, with the same numeral
  // each time. The parts are created in drawing order, bottom to top.
  DrawHelp() {
    makeButton(false);
    view = engine::newGroup(this);
    view->visible = false;
    black = engine::newRect(view.get(), 400, 240, 800 / INIT.contentScaleX, 480 / INIT.contentScaleY);
    black->setFillColor({0, 0, 0, 1});
    black->setAlpha(0.5);
    bg = engine::newRect(view.get(), 400, 240, 700, 400);
    bg->setFillColor({1, 1, 1, 1});
    frame = engine::newImage(view.get(), "images/scene/other/frame_color.png");
    frame->setPosition(200, 200);
    frame->setScale(0.8);
    frame->setFillColor(classFunction::getMaterialColor());
    arrow = engine::newImage(view.get(), "images/scene/other/arrow.png");
    arrow->setPosition(420, 200);
    arrow->setFillColor(classFunction::getMaterialColor());
    number = engine::newImage(view.get(), "images/number/" + std::to_string(engine::random(1, 9)) + ".png");
    number->setPosition(kNumberStart.x, kNumberStart.y);
    number->setScale(0.5);
    classFunction::changeRatio(this);
    classFunction::changePosition(this);
  }


 private:
  void run() override {
    view->visible = true;
    showLock(true);
    pass(2);
  }
  // One pass: the numeral from its start into the frame, then a wait; `left` passes to go.
  void pass(int left) {
    // Called with 2, then 1, then 0: two passes are drawn and the third call closes the
    // demonstration.
    if (left == 0) {
      view->visible = false;
      showLock(false);
      finish();
      return;
    }
    std::weak_ptr<DrawHelp> self = std::static_pointer_cast<DrawHelp>(shared_from_this());
    // Back to the start each time; the second pass would otherwise begin where the first one ended
    // and show no movement.
    number->setPosition(kNumberStart.x, kNumberStart.y);
    step(engine::tween(number, {.x = kNumberEnd.x, .y = kNumberEnd.y},
                       {.time = kMove, .onComplete = [self, left] {
                          if (auto b = self.lock())
                            b->step(engine::tween(b->number, {}, {.time = kWait, .onComplete = [self, left] {
                                                                    if (auto c = self.lock()) c->pass(left - 1);
                                                                  }}));
                        }}));
  }
  void step(engine::TweenId id) {
    // Both the move and the wait go through here, so current_ names whichever was started last;
    // stillRunning and cut look only at that one. The list entry lets removeAll cancel it too.
    current_ = id;
    state().transitions.add(id);
  }
  bool stillRunning() const override { return engine::runtime().running(current_); }
  void cut() override {
    engine::cancel(current_);
    if (view) view->visible = false;
    // While the scene still shows, the child must not be left locked out; a scene going away leaves the
    // lock to the scene change.
    if (!removed() && effectivelyVisible()) showLock(false);
  }

  engine::TweenId current_;
};

// ---------------------------------------------------------------- older kinds

class ViewHelp final : public HelpButton {
 public:
  using HelpButton::make;
  explicit ViewHelp(std::vector<Area> areas) : areas_(std::move(areas)) {
    makeButton(false);
    classFunction::changeRatio(this);
    classFunction::changePosition(this);
  }

 private:
  void run() override {
    view = engine::newGroup(this);
    for (const Area& a : areas_) {
      // Centre and absolute size, so the corners may come in either order: (300, 150) and (100,
      // 50) give a 200 x 100 rectangle at (200, 100).
      auto r = engine::newRect(view.get(), (a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2, std::abs(a.x2 - a.x1),
                               std::abs(a.y2 - a.y1));
      r->setFillColor(classFunction::getMaterialColor());
      r->setAlpha(0.3);
    }
    classLearn::stopQuestionThenTalk();
    std::weak_ptr<ViewHelp> self = std::static_pointer_cast<ViewHelp>(shared_from_this());
    clip_.start("other/help_view", kVoiceChannel, self, [self] {
      if (auto b = self.lock()) b->end();
    });
  }
  void end() {
    classLearn::mascotAction("default");
    if (view) view->remove();
    view = nullptr;
    finish();
  }
  void cut() override {
    clip_.cut();
    classLearn::mascotAction("default");
    if (view) view->remove();
    view = nullptr;
  }

  std::vector<Area> areas_;
  ClipPlay clip_;
};

class ArrowHelp final : public HelpButton {
 public:
  using HelpButton::make;
  explicit ArrowHelp(const std::shared_ptr<engine::DisplayObject>& target) {
    makeButton(true);
    // Read once, when the button is built: a target that moves later leaves the arrow where it
    // was.
    const engine::Point at = classFunction::getRealXY(target);
    arrow_ = engine::newImage(this, "images/scene/other/arrow_guide.png");
    arrow_->setPosition(at.x + 20, at.y - 50);
    arrow_->rotation = -20;
    arrow_->visible = false;
  }

 private:
  void run() override {
    arrow_->visible = true;
    classLearn::stopQuestionThenTalk();
    std::weak_ptr<ArrowHelp> self = std::static_pointer_cast<ArrowHelp>(shared_from_this());
    clip_.start("other/help_arrow", kVoiceChannel, self, [self] {
      if (auto b = self.lock()) {
        classLearn::mascotAction("default");
        b->arrow_->visible = false;
        b->finish();
      }
    });
  }
  void cut() override {
    clip_.cut();
    classLearn::mascotAction("default");
    // Hidden rather than removed, because the next press shows the same picture again.
    arrow_->visible = false;
  }

  std::shared_ptr<engine::Picture> arrow_;
  ClipPlay clip_;
};

// Sorts by y, ties by x, exchanging item i with a later item j that stands higher (or level and further left).
void sortTopToBottom(CountList& list) {
  // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
  // list. Heights are compared exactly, so y 199 comes before y 200 whatever x is. For example
  // (300, 200), (100, 200), (50, 90) becomes (50, 90), (100, 200), (300, 200).
  for (size_t i = 0; i + 1 < list.size(); ++i)
    for (size_t j = i + 1; j < list.size(); ++j)
      if (list[j].y() < list[i].y() || (list[j].y() == list[i].y() && list[j].x() < list[i].x()))
        std::swap(list[i], list[j]);
}

}  // namespace

std::shared_ptr<HelpButton> addHelpCount(std::shared_ptr<CountList> objects, std::optional<bool> sort) {
  // Sorted once, from where the objects stand now; things moved or added later do not change the
  // order. An absent sort counts as true, and a null list is passed on, to end at the first step.
  if (objects && sort.value_or(true)) sortTopToBottom(*objects);
  return CountHelp::make<CountHelp>(std::move(objects));
}

std::shared_ptr<HelpButton> addHelpObject(std::vector<std::shared_ptr<engine::DisplayObject>> objects) {
  return BlinkHelp::make<BlinkHelp>(std::move(objects));
}

// The kinds republish the protected make so that these builders can call it. A button created by
// make_shared alone would have an empty self_, and releasing it would do nothing.
std::shared_ptr<HelpButton> addHelpDraw() { return DrawHelp::make<DrawHelp>(); }

std::shared_ptr<HelpButton> addHelpView(std::vector<Area> areas) { return ViewHelp::make<ViewHelp>(std::move(areas)); }

std::shared_ptr<HelpButton> addHelpArrow(const std::shared_ptr<engine::DisplayObject>& target) {
  return ArrowHelp::make<ArrowHelp>(target);
}

std::shared_ptr<engine::Group> createHelp() {
  // Sits in a plain group, not a HelpButton, so it takes no part in the busy flag.
  auto group = engine::newGroup();
  auto button = engine::newButton(group.get(), 0, 0,
                                  {.defaultFile = "images/bt/bt_think1.png",
                                   .overFile = "images/bt/bt_think2.png",
                                   .id = "btPlay"});
  button->setScale(0.5);
  return group;
}

}  // namespace classHelp
