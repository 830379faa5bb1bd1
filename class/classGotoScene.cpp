/*
 * Carries out a change of scene, either as a plain fade or as an animated walk along the street.
 * gotoScene picks the next name and the way there; a walk is a chain in which each step's
 * completion starts the next: bar up, slide, short wait, open. The handles of that chain sit in
 * one Walk per runtime, so clear can cancel it wherever it stands. The under flag beside them is
 * raised before either route and lowered once the scene manager has been told to open the scene,
 * or by clear.
 */
#include "class/classGotoScene.hpp"

#include <memory>
#include <vector>

#include "class/classAutoRun.hpp"
#include "class/classCharacter.hpp"
#include "class/classCreate/cart.hpp"
#include "class/classLayerButton.hpp"
#include "class/init.hpp"
#include "class/startup.hpp"
#include "class/lesson/lesson_log.hpp"
#include "class/lesson/street.hpp"
#include "engine/scene_manager.hpp"
#include "engine/system_lifetime.hpp"
#include "source/dataMap.hpp"

namespace {

// In milliseconds: a walk that lifts the question bar first takes 500 + 5000 + 500 = 6000 until
// the scene opens, one without the bar 5500.
constexpr double kBarUp = 500;
constexpr double kSlide = 5000;
constexpr double kGoAfterSlide = 500;

void setAction(const std::shared_ptr<Character>& c, const std::string& name) {
  if (c) c->action(name);
}

double cartWidth() { return INIT.cart ? INIT.cart->width() * INIT.cart->xScale : 0; }

void hideLock() {
  if (INIT.lockScene) INIT.lockScene->visible = false;
}

}  // namespace

struct SceneChanger::Walk {
  std::vector<engine::TweenId> transitions;  // transHideQuestion, transCurrentScene, the cart's moves
  std::vector<engine::TimerId> timers;       // the go after the slide
  std::vector<std::weak_ptr<engine::DisplayObject>> pictures;  // background2 and view2
  bool under = false;                        // a change started here has not opened its scene yet
};

SceneChanger::SceneChanger(std::function<WalkStyle()> style)
    : style_(std::move(style)), walk_(std::make_shared<engine::PerRuntime<Walk>>()) {}

SceneChanger::Walk& SceneChanger::walk() {
  return walk_->get([] { return std::make_unique<Walk>(); });
}

bool SceneChanger::changing() { return walk().under; }

// Opens the next scene with a plain fade (from the title, or into the same scene again).
void SceneChanger::fadeTo(const std::string& next, const WalkStyle& style) {
  if (style.hidesLock) hideLock();
  engine::scenes().gotoScene(next, {.effect = engine::SceneEffect::fade});
  walk().under = false;
}

void SceneChanger::push(const std::shared_ptr<engine::Group>& view, const std::string& next,
                        const WalkStyle& style) {
  // Holds cartMoves by value, because the lambda is copied into the completion below and runs
  // after push has returned. A cart 60 wide goes to 95 + 30 = 125 for the push and to 110 + 30 =
  // 140 after it.
  auto moveCart = [this, cartMoves = style.cartMoves](double x) {
    if (cartMoves && INIT.cart) walk().transitions.push_back(engine::tween(INIT.cart, {.x = x}));
  };
  setAction(INIT.tolvo, style.pushAction);
  setAction(INIT.tolvoMother, "di");
  moveCart(95 + cartWidth() / 2);
  walk().transitions.push_back(engine::tween(
      view, {.x = view->x - 800},
      {.time = kSlide, .onComplete = [this, next, moveCart, hidesLock = style.hidesLock] {
         setAction(INIT.tolvo, "default");
         setAction(INIT.tolvoMother, "default");
         moveCart(110 + cartWidth() / 2);
         walk().timers.push_back(engine::after(kGoAfterSlide, [this, next, hidesLock] {
           if (hidesLock) hideLock();
           // The lists are emptied before the scene opens: the slide is over, so a later clear has
           // nothing here to cancel, and the drawn pictures are left to the old view.
           walk().pictures.clear();
           walk().transitions.clear();
           walk().timers.clear();
           engine::scenes().gotoScene(next);
           walk().under = false;
         }));
       }}));
}

void SceneChanger::gotoScene() {
  if (walk().under) {
    print("gotoScene ignored: a change is under way");
    return;
  }
  if (INIT.arrowGuide) INIT.arrowGuide->visible = false;
  if (INIT.layerButton && INIT.layerButton->isShow) INIT.layerButton->closeMenu();
  if (INIT.lockScene) INIT.lockScene->visible = true;
  if (INIT.layerAutoRun) INIT.layerAutoRun->stopAutoRun();
  INIT.totalSceen += 1;
  app::captureScreen("_2_");

  std::string next;
  if (INIT.numberPlayedScene == 10) {
    INIT.numberPlayedScene = 0;
    next = "scene.achivement";
  } else if (INIT.dataMap) {
    next = INIT.dataMap->getData().scene;
  }
  if (next.empty()) return;
  walk().under = true;

  WalkStyle style = style_();
  auto& sm = engine::scenes();
  const std::string& current = sm.currentSceneName();
  // Gives null for a scene of another type or for none, which leads to the fade, as does a missing
  // view or dataMap: a walk needs all three.
  auto* scene = dynamic_cast<StreetScene*>(sm.currentScene());
  if (current == "scene.title" || current == next || !scene || !scene->view || !INIT.dataMap) {
    fadeTo(next, style);
    return;
  }

  // The walk: the next street beside the current one.
  auto view = scene->view;
  for (const auto& p : style.drawNextStreet(*view)) walk().pictures.push_back(p);

  // The bar leaves first and its completion starts the push; without a bar, or on the reward
  // scene, the push starts at once.
  if (current != "scene.achivement" && scene->groupQuestion) {
    walk().transitions.push_back(engine::tween(
        scene->groupQuestion, {.y = style.barUpY},
        {.time = kBarUp, .onComplete = [this, view, next, style] { push(view, next, style); }}));
  } else {
    push(view, next, style);
  }
}

void SceneChanger::clear() {
  setAction(INIT.tolvo, "default");
  setAction(INIT.tolvoMother, style_().clearMotherAction);
  for (auto& p : walk().pictures)
    if (auto o = p.lock()) o->remove();
  // Cancelling must come before the reset below, which drops the ids; a surviving completion would
  // still go on to open its scene.
  for (auto& t : walk().transitions) engine::cancel(t);
  for (auto& t : walk().timers) engine::cancel(t);
  walk() = Walk{};
}

namespace classGotoScene {
namespace {

// The live walk: the street picture flips between 1 and 2, and new shop fronts and passers-by are drawn.
WalkStyle liveStyle() {
  WalkStyle style;
  style.drawNextStreet = [](engine::Group& view) -> std::vector<std::shared_ptr<engine::DisplayObject>> {
    auto& street = INIT.dataMap->background;
    // Changed through a reference, so dataMap itself keeps the new street: 1 becomes 2, and 2
    // becomes 1.
    street.number = street.number == 2 ? 1 : 2;
    auto picture = newStreetPicture(view, INIT.dataMap->linkImage, street.number, 1200);
    picture->toBack();
    street.view = dataMap::randomStreetView(1.0 / 3, dataMap::walkPresets());
    street.person = dataMap::randomPassersby(street.view);
    // Placed at x 1200, the new street stands at 1200 - 800 = 400 once the view has slid.
    auto foreground = newStreetForeground(view, street, INIT.dataMap->linkImage, 1200);
    return {picture, foreground};
  };
  return style;
}

SceneChanger& live() {
  static SceneChanger changer(liveStyle);
  return changer;
}

}  // namespace

void gotoScene() { live().gotoScene(); }
void clear() { live().clear(); }
bool changing() { return live().changing(); }

std::string inCate(const std::string& sceneName) {
  static const char* houses[] = {"scene.cake",           "scene.glasses",         "scene.telephone",
                                 "scene.lesson_aquarium", "scene.lesson_bookcase", "scene.lesson_washing",
                                 "scene.lesson_yarn",     "scene.clock1"};
  // Whole names are compared, so "scene.clock1" gives "house" while "scene.clock2" gives "normal".
  for (const char* h : houses)
    if (sceneName == h) return "house";
  if (sceneName == "scene.boat") return "lake";
  return "normal";
}

}  // namespace classGotoScene
