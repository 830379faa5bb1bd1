// The autoplay's end of a run with no time given: it quits once every lesson of the map has ended, and a draft
// opened by name on the command line is played on top of them, never in place of one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/autoplay.hpp"
#include "engine/scene_manager.hpp"
#include "scene/registry.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

class AutoplayRun : public GameTest {
 protected:
  // Shows a bare scene of this name (no effect: it is on screen when the call returns); the autoplay counts
  // the scene shown before it as ended.
  void show(const std::string& name) {
    auto& sm = engine::scenes();
    if (!sm.isRegistered(name)) sm.registerScene(name, [] { return std::make_unique<engine::Scene>(); });
    ASSERT_TRUE(sm.gotoScene(name)) << name;
    ASSERT_EQ(sm.currentSceneName(), name);
  }
};

TEST_F(AutoplayRun, FromADraftTheRunEndsOnlyOnceTheMapsLastLessonHasEnded) {
  ASSERT_FALSE(draftScenes().empty());
  const auto& map = lessonScenes();
  ASSERT_GT(map.size(), 1u);
  app::startAutoplay(true);
  show(draftScenes().front());
  for (const auto& lesson : map) {
    show(lesson);
    ASSERT_FALSE(rt->quitRequested()) << "quit before " << lesson << " was played";
  }
  // The map's last lesson ends as the next scene shows.
  show("scene.achivement");
  EXPECT_TRUE(rt->quitRequested());
  EXPECT_EQ(app::finishAutoplay().lessons, static_cast<int>(map.size()) + 1) << "the draft and every lesson ended";
}

}  // namespace
