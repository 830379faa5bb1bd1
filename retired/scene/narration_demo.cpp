/*
 * Builds two narration panels over a street picture, plays them in turn and takes them down with
 * the scene. The strip's start is computed from the balloon's audio length, so without the guide
 * the strip is not played.
 */
#include "retired/scene/narration_demo.hpp"

#include "class/lesson/street.hpp"
#include "engine/scene_manager.hpp"

void NarrationDemoScene::create(const std::any&) {
  newStreetPicture(*view, "images/bg/map1/", 1, 400);
  guide = guidegame::newGuideGame({.file = "guide_shop"});
  if (guide) {
    guide->x = 40;
    guide->y = 120;
    view->add(guide);
  }
  story = story2::newStory({.file = "story_market"});
  if (story) view->add(story);
}

void NarrationDemoScene::show(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::did) return;
  if (guide) guide->play(500);
  // The strip reads once the balloon is done.
  if (story && guide) story->play(guide->getPlayDurationAudio() + 500);
}

void NarrationDemoScene::hide(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::will) {
    // Each panel ends itself before its pointer is dropped.
    if (guide) guide->removeGuideGame();
    if (story) story->removeStory();
    guide.reset();
    story.reset();
  } else {
    engine::scenes().removeScene(kName);
  }
}
