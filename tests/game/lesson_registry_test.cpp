// The lesson map and the lessons built for it: every record of the map has its scene, in the map's order, so
// the play queue of a first pass hands out all 83; and a lesson a test opens is laid out the same whatever
// the queue holds besides.
#include <gtest/gtest.h>

#include <set>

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

TEST_F(LessonRegistry, EveryRecordOfTheLessonMapHasItsSceneRegisteredInTheMapsOrder) {
  ASSERT_EQ(INIT.dataMap->data.size(), 83u);
  std::vector<std::string> records;
  for (const auto& e : INIT.dataMap->data) {
    records.push_back(e.scene);
    EXPECT_TRUE(engine::scenes().isRegistered(e.scene)) << e.name << ": no scene is registered for it";
  }
  EXPECT_EQ(lessonScenes(), records);
  // A draft is opened by name only: it is no record of the map.
  for (const auto& d : draftScenes())
    EXPECT_EQ(std::count(records.begin(), records.end(), d), 0) << d << " is a draft and a record of the map";
}

TEST_F(LessonRegistry, TheFirstPassOfThePlayQueueHandsOutEveryLessonOnce) {
  std::set<std::string> handedOut;
  for (int i = 0; i < 83; ++i) handedOut.insert(INIT.dataMap->getData().scene);
  EXPECT_EQ(handedOut.size(), 83u);
  for (const auto& e : INIT.dataMap->data) EXPECT_EQ(handedOut.count(e.scene), 1u) << e.name;
}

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
