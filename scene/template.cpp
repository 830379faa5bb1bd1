/*
 * Runs a lesson in which an answer flies to a target, from entrance to scene change. create()
 * builds the layers, show() slides in the controls and the question bar and starts the idle
 * watcher, and a tap or the watcher's demonstration enters choose(). After the flight arrive()
 * goes on to right(), which praises and leaves for the next scene, or to wrong(), which sends the
 * answer home and gives the touches back. isTrans turns taps away meanwhile. Timers and tweens
 * pass through keep(), into the tables that hide() clears.
 */
#include "scene/template.hpp"

#include "class/classAutoRun.hpp"
#include "class/classCharacter.hpp"
#include "class/classEffect.hpp"
#include "class/classFunction/aspect.hpp"
#include "class/classFunction/cleanup.hpp"
#include "class/classFunction/layout.hpp"
#include "class/classFunction/sound.hpp"
#include "class/classGotoScene.hpp"
#include "class/classLesson.hpp"
#include "class/classQuestion.hpp"
#include "class/classVocabulary.hpp"
#include "class/init.hpp"
#include "engine/picture.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_manager.hpp"
#include "source/dataImage.hpp"
#include "source/dataMap.hpp"

namespace {

// The entrance: 1500 ms after the scene is on screen the bar and the controls slide in, in 500 ms, and the
// question is said 500 ms after the bar arrives.
constexpr double kEntrance = 1500, kSlide = 500, kQuestionDelay = 500;
constexpr double kControlY = 415;
// An answer flies to the target in 500 ms; a wrong one flies back 1000 ms after the comfort, in 500 ms.
constexpr double kFlight = 500, kWrongWait = 1000;
// After the praise: the word appears after the card's time; the next scene 2000 ms after card and word.
constexpr double kLeave = 2000;
constexpr double kRemoveAfterHide = 1000;

}  // namespace

// The id goes in twice, plain and under a name; its type picks the overload, so timers and tweens
// land in separate tables.
void TemplateScene::keep(const std::string& name, engine::TimerId id) {
  timers.add(id);
  timers.set(name, id);
}

void TemplateScene::keep(const std::string& name, engine::TweenId id) {
  transitions.add(id);
  transitions.set(name, id);
}

// Without a lock layer this does nothing, and isTrans alone then turns touches away from the
// answers.
void TemplateScene::showLock(bool shown) {
  if (INIT.lockScene) INIT.lockScene->visible = shown;
}

void TemplateScene::create(const std::any&) {
  const std::string folder = INIT.dataMap ? INIT.dataMap->linkImage : std::string();
  const int street = INIT.dataMap ? INIT.dataMap->background.number : 1;

  // All the layers made here hang below zoom, so right() can reset the whole view through it;
  // container keeps content, control and the bar apart from the background.
  zoom = engine::newGroup(view.get());
  background = engine::newGroup(zoom.get());
  auto picture = engine::newImage(background.get(), folder + "bg_map" + std::to_string(street) + ".png");
  picture->setPosition(400, 240);
  picture->setScale(0.5);
  auto shop = engine::newImage(background.get(), folder + "bg_view" + std::to_string(engine::random(1, 4)) + ".png");
  shop->setPosition(400, 240);

  container = engine::newGroup(zoom.get());
  content = engine::newGroup(container.get());
  auto shelf = engine::newImage(content.get(), "images/shelf/shelf4.png");
  shelf->setPosition(400, 331);
  shelf->setScale(0.5);
  const std::optional<dataImage::CatalogueItem> item = dataImage::getFruit();
  const int count = int(engine::random(1, 10));
  // With no item from the catalogue the loop does not run and no fruit is added; otherwise the
  // fruit stands 75 apart, at x 265, 340, 415 and so on.
  for (int i = 0; i < count && item; ++i) {
    auto f = engine::newImage(content.get(), item->image);
    f->setScale(0.25);
    f->setPosition(265 + 75 * i, 400);
    fruit.push_back(f);
  }
  classFunction::changeRatio(content);
  // Keeps the middle of the 800 by 480 layout in place when content is scaled: with contentScaleX
  // 0.8, x becomes 400 - 320 = 80, and the content's own x 400 shows at 80 + 320 = 400.
  content->setPosition(400 - 800 * INIT.contentScaleX / 2, 240 - 480 * INIT.contentScaleY / 2);

  control = engine::newGroup(container.get());
  classFunction::changeRatio(control);

  // The lesson record has no question text: the bar shows none until a lesson gives it one.
  bar = classQuestion::newQuestion({.text = "", .file = "voice_alphabet2_1", .fontSize = 30, .textX = 80});
  container->add(bar);
  bar->y = -60;
  groupQuestion = bar;

  emitter = classEffect::createEmitter({.name = "effect2",
                                        .particleDuration = 1500,
                                        .initAlpha = 0.5,
                                        .endAlpha = 0,
                                        .range = 100,
                                        .inParticleImages = {"images/effect/star5.png"},
                                        .fillColor = true});
}

void TemplateScene::show(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::will) {
    view->visible = true;
    return;
  }
  if (INIT.layerControl) INIT.layerControl->visible = true;
  // The question is said 1500 + 500 + 500 = 2500 ms after the scene is on screen: this wait, the
  // slide and the delay given to play().
  keep("activeScene", engine::after(
                          kEntrance,
                          [this] {
                            keep("transControl", engine::tween(control, {.y = kControlY}, {.time = kSlide}));
                            keep("transQuestion", engine::tween(bar, {.y = 0}, {.time = kSlide, .onComplete = [this] {
                                                                                   bar->play(kQuestionDelay);
                                                                                 }}));
                            // The idle watcher outlives the scene: it acts only while the scene's view is alive.
                            std::weak_ptr<engine::Group> alive = view;
                            if (INIT.layerAutoRun) INIT.layerAutoRun->startAutoRun([this, alive] {
                              auto v = alive.lock();
                              // A removed view may still be held elsewhere, so a successful lock()
                              // is not enough; the scene is used only once both tests pass.
                              if (v && !v->removed()) demonstrate();
                            });
                          },
                          view));
}

void TemplateScene::addAnswer(TemplateAnswer answer) {
  // Home is read here, so the object must already stand at its place and scale. Only xScale is
  // kept and later used for both axes, so the scale must be uniform.
  answer.home = {answer.object->x, answer.object->y};
  answer.homeScale = answer.object->xScale;
  // The listener keeps the index, not a reference, because a later push_back may move the stored
  // answers.
  const size_t i = answers.size();
  answers.push_back(answer);
  // A strong pointer in the object's own listener would keep the object alive through itself.
  std::weak_ptr<engine::DisplayObject> weak = answer.object;
  // Shared so that the non-mutable lambda and its copies work on one remembered touch id.
  auto held = std::make_shared<std::optional<int>>();
  answer.object->setTouchListener([this, i, weak, held](const engine::TouchEvent& e) {
    auto self = weak.lock();
    if (!self || isTrans) return true;
    if (e.phase == engine::Phase::began) {
      engine::runtime().takeFocus(self, e.id);
      *held = e.id;
    } else if (e.phase == engine::Phase::ended || e.phase == engine::Phase::cancelled) {
      const bool mine = *held == e.id;
      held->reset();
      if (e.phase == engine::Phase::ended && mine && self->screenBounds().contains({e.x, e.y})) choose(i, true);
    }
    return true;
  });
}

void TemplateScene::choose(size_t i, bool byChild) {
  TemplateAnswer& a = answers[i];
  // Set before the flight begins, so that a second tap cannot start another; wrong() clears it at
  // the end, right() leaves it set.
  isTrans = true;
  showLock(true);
  if (byChild) classFunction::playAudioEffect(INIT.audio, "au_e_click" + INIT.fileNameAudio);
  emitter->start({.groupEffect = control, .object = a.object, .number = 6});
  const engine::Point target = classFunction::getRealXY(miss);
  // Takes the control layer's offset off the target's place and divides the content ratio out.
  // With target.x 400, newX 0 and control at x 342.5 and scale 1, the offset is 0, and
  // contentScaleX 0.8 gives x 500. The y below uses control's height at this moment, 415 once it
  // has slid in.
  const double x = (target.x + a.newX - (control->x - 342.5 * control->xScale)) / INIT.contentScaleX;
  const double y = (target.y + a.newY - (control->y - 65 * control->yScale)) / INIT.contentScaleY;
  const double s = a.maxScale * zoom->xScale;
  keep("transAnswer", engine::tween(a.object, {.x = x, .y = y, .xScale = s, .yScale = s},
                                    {.time = kFlight, .onComplete = [this, i, byChild] { arrive(i, byChild); }}));
}

void TemplateScene::arrive(size_t i, bool byChild) {
  emitter->stop();
  // A demonstration ends as right whatever the answer's idx, while a child's answer needs idx 1. A
  // wrong answer leaves the idle watcher running, since the lesson goes on.
  if (!byChild || answers[i].idx == 1) {
    if (byChild && INIT.layerAutoRun) INIT.layerAutoRun->stopAutoRun();
    right(i);
  } else {
    wrong(i);
  }
}

void TemplateScene::right(size_t i) {
  TemplateAnswer& a = answers[i];
  const int d = INIT.tolvo ? INIT.tolvo->activeCorrect() : 0;
  a.object->visible = false;
  a.object->setPosition(a.home.x, a.home.y);
  a.object->setScale(a.homeScale);
  if (miss) miss->visible = true;
  keep("zoomScene", classFunction::zoomTo(zoom, {.x = 0, .y = 0, .zoom = 1}));
  // With praise of 1200 ms, a card of 1500 and a word of 1000, the word starts at 1200 + 1500 =
  // 2700 and the next scene comes at 1200 + 2000 + 1500 + 1000 = 5700.
  keep("delayVoice", engine::after(
                         d,
                         [this] {
                           auto card = classLesson::lessonColor(colour);
                           content->add(card);
                           auto word = classVocabulary::createVocabulary("vase");
                           content->add(word);
                           word->setPosition(170, 160);
                           std::weak_ptr<classVocabulary::SpelledWord> weakWord = word;
                           keep("delayVocabulary", engine::after(card->time, [weakWord] {
                                  if (auto w = weakWord.lock()) w->start();
                                }, view));
                           INIT.numberPlayedScene += 1;
                           keep("gotoScene", engine::after(kLeave + card->time + word->time,
                                                           [] { classGotoScene::gotoScene(); }, view));
                         },
                         view));
}

void TemplateScene::wrong(size_t i) {
  if (INIT.tolvo) INIT.tolvo->activeIncorrect();
  keep("delayIncorrect", engine::after(
                             kWrongWait,
                             [this, i] {
                               TemplateAnswer& a = answers[i];
                               keep("transAnswer",
                                    engine::tween(a.object, {.x = a.home.x, .y = a.home.y, .xScale = a.homeScale,
                                                             .yScale = a.homeScale},
                                                  {.time = kFlight, .onComplete = [this] {
                                                     // Touches come back 1000 + 500 = 1500 ms after the
                                                     // answer arrived; released sooner, a tap could start
                                                     // a new flight while this one is still heading home.
                                                     isTrans = false;
                                                     showLock(false);
                                                   }}));
                             },
                             view));
}

void TemplateScene::demonstrate() {
  // Without an answer there is nothing to show; the lock stays as it is rather than shutting the child out.
  if (answers.empty()) return;
  choose(0, false);
}

void TemplateScene::hide(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::will) {
    classFunction::clearTables(sounds, timers, transitions);
    return;
  }
  // Removed under the name it was opened by, so that it does not linger hidden.
  const std::string name = this->name();
  // This timer is not passed to keep(), as the tables were cleared in the earlier phase, and its
  // lambda holds a copy of the name, so it does not need the scene object.
  engine::after(kRemoveAfterHide, [name] { engine::scenes().removeScene(name, INIT.shouldRecycle); });
}

void TemplateScene::destroy() {}
