// The lesson map and the lessons built for it: a lesson a test opens is laid out the same whatever the play
// queue holds besides.
#include <gtest/gtest.h>

#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "engine/scene_manager.hpp"
#include "scene/registry.hpp"
#include "source/dataMap.hpp"
#include "tests/support/lesson_fixture.hpp"

namespace {

class LessonRegistry : public LessonTest {
 protected:
  // The lesson's stage as laid out when it opens, as a hash of its tree.
  uint64_t stageOf(const std::string& scene) {
    open(scene);
    LessonFrame* l = lesson();
    return l && l->content ? engine::headless::treeHash(*l->content) : 0;
  }
};

TEST_F(LessonRegistry, ALessonIsLaidOutTheSameWhateverElseThePlayQueueHolds) {
  const std::string scene = "scene.market.select_all_item";
  // With every lesson playable.
  const uint64_t withAll = stageOf(scene);
  TearDown();
  SetUp();
  // With only a few lessons playable, as while most were still to be built.
  INIT.dataMap->setPlayable([](const LessonEntry& e) { return e.scene.rfind("scene.market.", 0) == 0; });
  const uint64_t withFew = stageOf(scene);
  EXPECT_NE(withAll, 0u);
  EXPECT_EQ(withAll, withFew);
}

}  // namespace
