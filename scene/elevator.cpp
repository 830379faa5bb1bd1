// The lift: the hall at half size over the whole screen, the cabin in its moving group at (601, 240) and the
// shaft's glass front at (584, 240) over it, both at half size. Each leg of the ride starts the next when it
// ends, so the ride stops for good once the leg under way is cancelled as the scene begins to hide.
#include "scene/elevator.hpp"

#include "class/classAutoRun.hpp"
#include "class/classEffect.hpp"
#include "class/classFunction/cleanup.hpp"
#include "class/init.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_manager.hpp"

namespace {

constexpr double kRemoveAfterHide = 1000;

std::shared_ptr<engine::Picture> halfSize(engine::Group& parent, const std::string& path, double x, double y) {
  auto p = engine::newImage(&parent, path);
  p->setScale(0.5);
  p->setPosition(x, y);
  return p;
}

}  // namespace

ElevatorScene::~ElevatorScene() = default;

void ElevatorScene::create(const std::any&) {
  background = halfSize(*view, "images/elevator/bg_1.jpg", 400, 240);
  background->name = "background";
  cabinGroup = engine::newGroup(view.get());
  cabinGroup->name = "cabinGroup";
  cabin = halfSize(*cabinGroup, "images/elevator/elevator.jpg", 601, 240);
  cabin->name = "cabin";
  glass = halfSize(*view, "images/elevator/glass.png", 584, 240);
  glass->name = "glass";
  emitter = classEffect::createEmitter({.name = "effect2", .particleDuration = 1500, .initAlpha = 0.5,
                                        .endAlpha = 0, .range = 100});
}

void ElevatorScene::show(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::did) return;
  if (INIT.layerControl) INIT.layerControl->visible = true;
  ride(0);
  // Nothing to demonstrate: the countdown runs out on nothing.
  if (INIT.layerAutoRun) INIT.layerAutoRun->startAutoRun([] {});
}

void ElevatorScene::ride(int next) {
  leg = next;
  cabinGroup->y = kLegs[leg][0];
  auto id = engine::tween(cabinGroup, {.y = kLegs[leg][1]},
                          {.time = kLegTime, .easing = engine::Ease::outBack,
                           .onComplete = [this] { ride((leg + 1) % 4); }, .owner = view});
  transitions.set("ride", id);
}

void ElevatorScene::hide(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::will) {
    classFunction::clearAudio(sounds);
    classFunction::clearTimer(timers);
    classFunction::clearTransition(transitions);
    // The countdown was armed for this scene: it ends with it, whichever way the scene is left.
    if (INIT.layerAutoRun) INIT.layerAutoRun->stopAutoRun();
    return;
  }
  engine::after(kRemoveAfterHide, [] { engine::scenes().removeScene(kName, INIT.shouldRecycle); });
}
