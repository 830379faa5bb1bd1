#include "class/classGotoScene.hpp"

#include <memory>
#include <vector>

#include "class/classAutoRun.hpp"
#include "class/classCharacter.hpp"
#include "class/classCreate/cart.hpp"
#include "class/classLayerButton.hpp"
#include "class/init.hpp"
#include "class/lesson/lesson_log.hpp"
#include "class/lesson/street.hpp"
#include "engine/scene_manager.hpp"
#include "engine/system_lifetime.hpp"
#include "source/dataMap.hpp"

namespace classGotoScene {
namespace {

constexpr double kBarUp = 500;
constexpr double kSlide = 5000;
constexpr double kGoAfterSlide = 500;

struct Walk {
  std::vector<engine::TweenId> transitions;  // transHideQuestion, transCurrentScene, the cart's moves
  std::vector<engine::TimerId> timers;       // the go after the slide
  std::vector<std::weak_ptr<engine::DisplayObject>> pictures;  // background2 and view2
  bool under = false;                        // a change started here has not opened its scene yet
};

// One walk state per run.
Walk& walk() {
  static engine::PerRuntime<Walk> state;
  return state.get([] { return std::make_unique<Walk>(); });
}

void setAction(const std::shared_ptr<Character>& c, const std::string& name) {
  if (c) c->action(name);
}

double cartWidth() { return INIT.cart ? INIT.cart->width() * INIT.cart->xScale : 0; }

void moveCart(double x) {
  if (!INIT.cart) return;
  walk().transitions.push_back(engine::tween(INIT.cart, {.x = x}));
}

void hideLock() {
  if (INIT.lockScene) INIT.lockScene->visible = false;
}

// Opens the next scene with a plain fade (from the title, or into the same scene again).
void fadeTo(const std::string& next) {
  hideLock();
  engine::scenes().gotoScene(next, {.effect = engine::SceneEffect::fade});
  walk().under = false;
}

void push(const std::shared_ptr<engine::Group>& view, const std::string& next) {
  setAction(INIT.tolvo, "dayxe");
  setAction(INIT.tolvoMother, "di");
  moveCart(95 + cartWidth() / 2);
  walk().transitions.push_back(engine::tween(
      view, {.x = view->x - 800},
      {.time = kSlide, .onComplete = [next] {
         setAction(INIT.tolvo, "default");
         setAction(INIT.tolvoMother, "default");
         moveCart(110 + cartWidth() / 2);
         walk().timers.push_back(engine::after(kGoAfterSlide, [next] {
           hideLock();
           walk().pictures.clear();
           walk().transitions.clear();
           walk().timers.clear();
           engine::scenes().gotoScene(next);
           walk().under = false;
         }));
       }}));
}

}  // namespace

bool changing() { return walk().under; }

void gotoScene() {
  if (walk().under) {
    print("gotoScene ignored: a change is under way");
    return;
  }
  if (INIT.arrowGuide) INIT.arrowGuide->visible = false;
  if (INIT.layerButton && INIT.layerButton->isShow) INIT.layerButton->closeMenu();
  if (INIT.lockScene) INIT.lockScene->visible = true;
  if (INIT.layerAutoRun) INIT.layerAutoRun->stopAutoRun();
  INIT.totalSceen += 1;

  std::string next;
  if (INIT.numberPlayedScene == 10) {
    INIT.numberPlayedScene = 0;
    next = "scene.achivement";
  } else if (INIT.dataMap) {
    next = INIT.dataMap->getData().scene;
  }
  if (next.empty()) return;
  walk().under = true;

  auto& sm = engine::scenes();
  const std::string& current = sm.currentSceneName();
  auto* scene = dynamic_cast<StreetScene*>(sm.currentScene());
  if (current == "scene.title" || current == next || !scene || !scene->view || !INIT.dataMap) {
    fadeTo(next);
    return;
  }

  // The walk: the next street beside the current one.
  auto& street = INIT.dataMap->background;
  street.number = street.number == 2 ? 1 : 2;
  auto view = scene->view;
  auto picture = newStreetPicture(*view, INIT.dataMap->linkImage, street.number, 1200);
  picture->toBack();
  street.view = dataMap::randomStreetView(1.0 / 3, dataMap::walkPresets());
  street.person = dataMap::randomPassersby(street.view);
  auto foreground = newStreetForeground(*view, street, INIT.dataMap->linkImage, 1200);
  walk().pictures = {picture, foreground};

  if (current != "scene.achivement" && scene->groupQuestion) {
    walk().transitions.push_back(
        engine::tween(scene->groupQuestion, {.y = -60}, {.time = kBarUp, .onComplete = [view, next] {
                        push(view, next);
                      }}));
  } else {
    push(view, next);
  }
}

void clear() {
  setAction(INIT.tolvo, "default");
  setAction(INIT.tolvoMother, "di");
  for (auto& p : walk().pictures)
    if (auto o = p.lock()) o->remove();
  for (auto& t : walk().transitions) engine::cancel(t);
  for (auto& t : walk().timers) engine::cancel(t);
  walk() = Walk{};
}

std::string inCate(const std::string& sceneName) {
  static const char* houses[] = {"scene.cake",           "scene.glasses",         "scene.telephone",
                                 "scene.lesson_aquarium", "scene.lesson_bookcase", "scene.lesson_washing",
                                 "scene.lesson_yarn",     "scene.clock1"};
  for (const char* h : houses)
    if (sceneName == h) return "house";
  if (sceneName == "scene.boat") return "lake";
  return "normal";
}

}  // namespace classGotoScene
