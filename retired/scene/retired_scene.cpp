/*
 * Gives the mini-game scenes their shared frame and life cycle. A derived scene calls addBackdrop
 * before adding its own content and addMenu after it, as PairGameScene::create does, so that the
 * menu lies in front.
 */
#include "retired/scene/retired_scene.hpp"

#include "class/classFunction/cleanup.hpp"
#include "class/init.hpp"
#include "engine/picture.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_manager.hpp"

namespace {

constexpr double kRemoveAfterHide = 1000;
// The menu's pictures are drawn large: it stands a little in from the corner, at this size.
constexpr double kMenuInset = 10, kMenuScale = 0.75;

}  // namespace

void RetiredScene::addBackdrop() {
  auto back = engine::newImage(view.get(), "images/bg/bg_landscape1.jpg");
  back->name = "backdrop";
  back->setPosition(400, 240);
}

void RetiredScene::addMenu() {
  menu = gameMenu::newLayerButton();
  view->add(menu);
  menu->setPosition(kMenuInset, kMenuInset);
  menu->setScale(kMenuScale);
}

void RetiredScene::show(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::will && INIT.layerControl) INIT.layerControl->visible = false;
}

void RetiredScene::hide(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::will) {
    classFunction::clearTimer(timers);
    classFunction::clearTransition(transitions);
    return;
  }
  // The callback runs a second after this call, so it takes a copy of the name rather than this;
  // shouldRecycle is read when it fires.
  const std::string me = name();
  engine::after(kRemoveAfterHide, [me] { engine::scenes().removeScene(me, INIT.shouldRecycle); }, view);
}
