/*
 * Checks the queue that hands out lessons and the random street scenes. DataMap keeps a fixed
 * table of lessons in data and a queue in load, which is filled when a lesson is asked for and
 * emptied over one pass, with the last lesson handed out copied to current. A predicate decides
 * which lessons enter the queue. For the street, a view of shops is drawn first and then passed to
 * randomPassersby, because its first picture decides how many people appear and where. Rules about
 * randomness are checked over many seeds.
 */
#include <map>
#include <set>

#include "source/dataMap.hpp"
#include "tests/support/engine_fixture.hpp"

using namespace dataMap;

class LessonMap : public EngineTest {
 protected:
  // A fixed seed keeps tests that do not reseed repeatable.
  engine::RuntimeOptions options() override { return {.seed = 1234}; }
};

TEST_F(LessonMap, HoldsTheEightyThreeLessonsInTableOrder) {
  DataMap map;
  ASSERT_EQ(map.data.size(), 83u);
  EXPECT_EQ(map.data[0], (LessonEntry{"color_school", "scene.color.color_school"}));
  EXPECT_EQ(map.data[18], (LessonEntry{"choice_before_number", "scene.number.choice_before_number"}));
  EXPECT_EQ(map.data[82], (LessonEntry{"select_think_item", "scene.market.select_think_item"}));
  // One longer than data because an extra scene stands in front, so the lesson at data[i] has its
  // scene at nameScene[i + 1]: 18 pairs with 19.
  ASSERT_EQ(map.nameScene.size(), 84u);
  EXPECT_EQ(map.nameScene[0], "scene.achivement");
  EXPECT_EQ(map.nameScene[19], "scene.number.choice_before_number");
  EXPECT_EQ(map.linkImage, "images/bg/map1/");
  // The queue is not filled on construction but by the first request for a lesson.
  EXPECT_TRUE(map.load.empty());
  EXPECT_FALSE(map.current);
  std::set<std::string> scenes;
  for (auto& e : map.data) scenes.insert(e.scene);
  // Scenes are unique, which lets the tests below tell lessons apart by scene alone.
  EXPECT_EQ(scenes.size(), 83u);
}

TEST_F(LessonMap, PassesHandOutEveryLessonOnceAndNeverRepeatAcrossThePassBoundary) {
  for (uint32_t seed : {1u, 2u, 3u, 99u}) {
    rt->random().reseed(seed);
    DataMap map;
    // Declared outside the pass loop so that the first lesson of a pass is also compared with the
    // last one of the pass before.
    std::string previous;
    for (int pass = 0; pass < 3; ++pass) {
      std::set<std::string> seen;
      for (int i = 0; i < 83; ++i) {
        LessonEntry e = map.getData();
        EXPECT_NE(e.scene, previous) << "seed " << seed << " pass " << pass << " hand-out " << i;
        previous = e.scene;
        seen.insert(e.scene);
        EXPECT_EQ(*map.current, e);
      }
      EXPECT_EQ(seen.size(), 83u);
      // The last hand-out leaves the queue empty, so the refill belongs to the next call.
      EXPECT_TRUE(map.load.empty());
    }
  }
  // With two lessons every hand-out ends a pass or starts one: they must alternate, whatever the draws.
  rt->random().reseed(1);
  DataMap two;
  two.setPlayable([&](const LessonEntry& e) { return e.scene == two.data[0].scene || e.scene == two.data[1].scene; });
  std::string previous = two.getData().scene;
  for (int i = 0; i < 60; ++i) {
    std::string next = two.getData().scene;
    EXPECT_NE(next, previous) << "hand-out " << i + 1;
    previous = next;
  }
}

TEST_F(LessonMap, TheFirstHandOutOfARunCanBeAnyLesson) {
  std::set<std::string> firsts;
  // An even pick would reach about 82 of the 83 lessons, since each is missed with a chance of
  // (82/83)^400, under one percent. The limit of 70 leaves ample room.
  for (uint32_t seed = 0; seed < 400; ++seed) {
    rt->random().reseed(seed);
    DataMap map;
    firsts.insert(map.getData().scene);
  }
  // 400 runs over 83 lessons: a uniform first pick reaches nearly all of them.
  EXPECT_GT(firsts.size(), 70u);
}

TEST_F(LessonMap, OnlyPlayableLessonsJoinTheQueue) {
  DataMap map;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  map.setPlayable([](const LessonEntry& e) { return e.scene.rfind("scene.number.", 0) == 0; });
  std::set<std::string> seen;
  // Three full passes over the 16 number lessons.
  for (int i = 0; i < 16 * 3; ++i) {
    auto e = map.getData();
    EXPECT_EQ(e.scene.rfind("scene.number.", 0), 0u) << e.scene;
    seen.insert(e.scene);
  }
  EXPECT_EQ(seen.size(), 16u);
  // A single playable lesson is handed out again and again rather than spinning on the redraw.
  map.setPlayable([](const LessonEntry& e) { return e.name == "write_number"; });
  // The predicate applies when the queue is filled, so emptying it makes the next call use the new
  // one.
  map.load.clear();
  EXPECT_EQ(map.getData().name, "write_number");
  EXPECT_EQ(map.getData().name, "write_number");
}

TEST_F(LessonMap, CurrentIsACopy) {
  DataMap map;
  auto e = map.getData();
  // Renames the copy. The table must still contain the name that was handed out.
  map.current->name = "changed";
  bool found = false;
  for (auto& d : map.data) found |= d.name == e.name;
  EXPECT_TRUE(found);
}

TEST_F(LessonMap, DeveloperPickers) {
  DataMap map;
  auto picked = map.getDataTest("write_letter");
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->scene, "scene.letter.write_letter");
  // The request filled the queue with 83 lessons and took out the one it picked.
  EXPECT_EQ(map.load.size(), 82u);
  // A name not in the queue keeps the previous current and the queue whole.
  auto again = map.getDataTest("write_letter");
  EXPECT_EQ(again->name, "write_letter");
  EXPECT_EQ(map.load.size(), 82u);

  DataMap ordered;
  // Numbers count from 1, and each pick leaves the queue. After the first, 82 lessons remain and
  // the 82nd is the last table row. After the second, 81 remain, and a number beyond the end gives
  // the first lesson.
  EXPECT_EQ(ordered.getDataTestNumber(82).name, "select_basket");
  EXPECT_EQ(ordered.getDataTestNumber(82).name, "select_think_item");
  EXPECT_EQ(ordered.getDataTestNumber(82).name, "color_school");
}

TEST_F(LessonMap, StreetDrawsFollowTheirRules) {
  for (uint32_t seed = 0; seed < 300; ++seed) {
    rt->random().reseed(seed);
    auto view = randomStreetView(1.0 / 3, walkPresets());
    bool preset = false;
    // A view equal to no preset must be a random pair, and the stricter rules below apply to that
    // pair.
    for (auto& p : walkPresets()) preset |= p == view;
    if (!preset) {
      ASSERT_EQ(view.size(), 2u);
      for (size_t i = 0; i < 2; ++i) {
        EXPECT_GE(view[i].picture, 3);
        EXPECT_LE(view[i].picture, 7);
        EXPECT_DOUBLE_EQ(view[i].y, viewHeights[static_cast<size_t>(view[i].picture)] / 2);
      }
      EXPECT_DOUBLE_EQ(view[0].x, 400);
      EXPECT_DOUBLE_EQ(view[1].x, 1200);
    }
    auto people = randomPassersby(view);
    // A first picture of 1 narrows the range for people to 640 to 1020 and allows two at most,
    // instead of 310 to 1290 and three.
    bool centred = view.front().picture == 1;
    EXPECT_GE(people.size(), 1u);
    EXPECT_LE(people.size(), centred ? 2u : 3u);
    std::set<int> pictures;
    for (auto& p : people) {
      pictures.insert(p.picture);
      // Positions fall on steps of ten.
      EXPECT_EQ(static_cast<int>(p.x) % 10, 0);
      EXPECT_GE(p.x, centred ? 640 : 310);
      EXPECT_LE(p.x, centred ? 1020 : 1290);
      EXPECT_GE(p.y, p.picture == 1 ? 530 : 500);
      EXPECT_LE(p.y, 650);
    }
    // No two people in one scene share a picture.
    EXPECT_EQ(pictures.size(), people.size());
  }
  EXPECT_DOUBLE_EQ(walkPresets()[2][2].x, 1150);
  EXPECT_DOUBLE_EQ(streetPresets()[2][2].x, 1400);
}

TEST_F(LessonMap, PasserbyRangesSplitTheStreetIntoShares) {
  // Every share of the table: the extremes are reachable and nothing lands outside.
  struct Case { int first; size_t n; size_t i; double lo, hi; };
  // Neighbouring shares are 320 apart. For two people, 310 to 1290 less that gap leaves 330 each:
  // 310 to 640 and 960 to 1290. For three, the ends are rounded to the step of ten.
  const Case cases[] = {{3, 1, 0, 310, 1290}, {3, 2, 0, 310, 640}, {3, 2, 1, 960, 1290}, {3, 3, 0, 310, 420},
                        {3, 3, 1, 740, 850}, {3, 3, 2, 1170, 1290}, {1, 1, 0, 640, 1020}, {1, 2, 0, 640, 670},
                        {1, 2, 1, 990, 1020}};
  std::map<std::pair<int, std::pair<size_t, size_t>>, std::pair<double, double>> seen;
  for (uint32_t seed = 0; seed < 4000; ++seed) {
    rt->random().reseed(seed);
    std::vector<ShopView> view = {{3, 400, 238}};
    // Odd seeds take the narrow range and even seeds the wide one, so both get 2000 draws.
    view.front().picture = seed % 2 ? 1 : 3;
    auto people = randomPassersby(view);
    for (size_t i = 0; i < people.size(); ++i) {
      auto key = std::make_pair(view.front().picture, std::make_pair(people.size(), i));
      // The first sighting sets both ends to the same x. Later ones leave the stored pair alone,
      // and the two lines below widen it.
      auto [it, fresh] = seen.try_emplace(key, people[i].x, people[i].x);
      it->second.first = std::min(it->second.first, people[i].x);
      it->second.second = std::max(it->second.second, people[i].x);
    }
  }
  for (const auto& c : cases) {
    auto it = seen.find({c.first, {c.n, c.i}});
    ASSERT_NE(it, seen.end());
    // Equality proves two things at once: the end of the share was reached, and nobody stood
    // beyond it.
    EXPECT_DOUBLE_EQ(it->second.first, c.lo) << c.first << " " << c.n << " " << c.i;
    EXPECT_DOUBLE_EQ(it->second.second, c.hi) << c.first << " " << c.n << " " << c.i;
  }
}
