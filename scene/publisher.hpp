// The splash "scene.publisher": the first scene of every run. For three seconds the mascot is revealed
// through a sliding mask above a loading caption, while the loader builds everything the run shares: the
// settings and progress, the lesson map, the overlay above every scene (the mother, the mascot, the cart,
// the lesson menu, the hint arrow, the touch lock), the idle demonstration timer and the shared sounds.
// Then it fades to the title (or to the scene the launch named with --scene).
//
// "scene.publisherTest", a developer variant that nothing opens (but --scene), loads everything at once,
// starts the other-apps list loader, and opens the digit-writing lesson.
#pragma once

#include "engine/scene.hpp"
#include "engine/runtime.hpp"

namespace publisher {

// Where the two variants place things differently.
struct LoadVariant {
  double mascotX = 70, mascotBottom = 475;
  double cartLeft = 120, cartBottom = 480;
  double idleDelay = 40000;
  int reservedChannels = 4;
};

// The loading step of the splash: the exit handler, the channels, the two files, the lesson map and the
// catalogue, the overlay group and the idle timer, in that order.
void loadStep(const LoadVariant& variant = {});
// The developer variant's loading, all in one go: the files, the lesson map and the catalogue, the overlay
// and the idle timer, then the other-apps list loader (not awaited), the exit handler, the channels and the
// shared sounds.
void loadAllAtOnce(const LoadVariant& variant);
// The thirteen shared sounds into INIT.audio.
void loadSounds();
// Only the overlay group with its members and the idle timer (a part of loadStep).
void buildOverlay(const LoadVariant& variant = {});
// The pieces of both: the application-exit handler (adds the run's time to the settings at exit); the
// reserved channels, with channel 1 at volume 0.3; the settings and progress files, the lesson map and the
// item catalogue.
void installExitHandler();
void reserveChannels(int count);
void loadShared();

}  // namespace publisher

class PublisherScene : public engine::Scene {
 public:
  void create(const std::any& params) override;
  void show(engine::ScenePhase phase) override;
  void hide(engine::ScenePhase phase) override;

 protected:
  std::shared_ptr<engine::DisplayObject> tolvo_;  // the coloured mascot under its mask
};

class PublisherTestScene : public PublisherScene {
 public:
  void show(engine::ScenePhase phase) override;
  void hide(engine::ScenePhase phase) override;
};
