// Every road from one scene to the next: nothing of the scene that leaves (its sounds, timers, transitions, the
// lock, the idle timer, the overlay, the lesson menu) reaches the scene that has taken over, while the old one
// is destroyed behind it.
#include <algorithm>
#include <functional>
#include <ostream>

#include "class/classAutoRun.hpp"
#include "class/classGotoScene.hpp"
#include "class/classLayerButton.hpp"
#include "class/classLearn/voices.hpp"
#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "engine/scene_manager.hpp"
#include "scene/achivement.hpp"
#include "scene/title.hpp"
#include "source/dataMap.hpp"
#include "tests/support/lesson_fixture.hpp"

namespace {

const std::string kTitle = "scene.title", kReward = "scene.achivement";
// Two lessons the queue takes turns with: one that clears the transition plug-in as it hides, one with a hint
// button that speaks on a channel of its own.
const std::string kFirst = "scene.count.count_item", kSecond = "scene.count.choice_count_number";

// What the scene that takes over is.
enum class Next { lesson, reward, title };

class SceneChangeTest;
struct Change {
  const char* name;
  Next next;
  // Plays from a fresh game to a scene change, and returns once it has begun.
  void (SceneChangeTest::*lead)();
};
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

// How long the new scene is watched after it shows: past the old scene's removal, the lesson's question and the
// reward's greeting with its second line, and the title's first change of its item board.
constexpr double kWatch = 8000;

class SceneChangeTest : public LessonTest {
 public:
  // ---- the roads
  void titleToLesson() {
    engine::scenes().gotoScene(kTitle);
    rt->advance(600);
    tapObject(title()->btPlay);
  }
  void lessonToLesson() {
    open(kFirst);
    ASSERT_TRUE(solveOnScreen());
  }
  void lessonToReward() {
    INIT.numberPlayedScene = 9;
    lessonToLesson();
  }
  void rewardToLesson() {
    engine::scenes().gotoScene(kReward);
    rt->advance(2000);
    tapObject(reward()->giftBox);
  }
  // The lesson open, its menu opened all the way, and its question being said again at a tap on the bar.
  LayerButton& menuOfAnOpenLesson() {
    open(kFirst);
    auto& menu = *INIT.layerButton;
    EXPECT_TRUE(advanceUntil([&] { return lesson() && lesson()->phase() == LessonPhase::open; }));
    tapObject(menu.btShowView);
    rt->advance(1600);
    EXPECT_TRUE(menu.isShow);
    rt->advance(200);
    EXPECT_FALSE(lesson()->bar->isPlay);
    engine::headless::tap(200, 30);
    EXPECT_TRUE(lesson()->bar->isPlay);
    return menu;
  }
  void lessonToTitleByTheMenu() { tapObject(menuOfAnOpenLesson().btMenu); }
  // Home from the reward shelf while it still greets the child.
  void rewardToTitleByTheMenu() {
    engine::scenes().gotoScene(kReward);
    auto& menu = *INIT.layerButton;
    tapObject(menu.btShowView);
    rt->advance(1600);
    ASSERT_TRUE(menu.isShow);
    tapObject(menu.btMenu);
  }
  void nextLessonByTheMenu() { tapObject(menuOfAnOpenLesson().btNext); }
  // Home by the menu while the lesson is in the middle of a sentence of three pieces on channel 3.
  void lessonToTitleMidSentence() {
    for (const char* colour : {"red", "blue"}) setSoundLength(std::string("colors/") + colour, 3000);
    setSoundLength("learns/it_s", 3000);
    auto& menu = menuOfAnOpenLesson();
    classLearn::learnMultiVoice({{"learns", "it_s"}, {"colors", "red"}, {"colors", "blue"}});
    ASSERT_TRUE(audio().isPlaying(3));
    rt->advance(500);
    tapObject(menu.btMenu);
  }

 protected:
  void SetUp() override {
    LessonTest::SetUp();
    soundsOn();
    INIT.dataMap->setPlayable([](const LessonEntry& e) { return e.scene == kFirst || e.scene == kSecond; });
    INIT.dataMap->load.clear();
    // Whatever still plays when the newest scene is made was started before it; what the log holds from then on
    // happened in its time.
    engine::scenes().addCreateObserver([this](const std::string&) {
      playingAtCreate.clear();
      for (int c = 2; c <= engine::Audio::kChannels; ++c)
        if (audio().isPlaying(c)) playingAtCreate.push_back(audio().channel(c).key);
      logAtCreate = audio().log().size();
    });
  }
  TitleScene* title() const { return dynamic_cast<TitleScene*>(engine::scenes().currentScene()); }
  AchivementScene* reward() const { return dynamic_cast<AchivementScene*>(engine::scenes().currentScene()); }
  static bool isA(Next n, const std::string& scene) {
    switch (n) {
      case Next::title: return scene == kTitle;
      case Next::reward: return scene == kReward;
      case Next::lesson: return scene == kFirst || scene == kSecond;
    }
    return false;
  }
  // The audio log (keys below the sound folder) since the newest scene was made.
  std::vector<engine::AudioLogEntry> sinceCreate() const {
    const auto all = audioLog();
    return {all.begin() + std::ptrdiff_t(std::min(logAtCreate, all.size())), all.end()};
  }
  std::vector<engine::AudioLogEntry> sinceCreate(engine::AudioEvent event) const {
    std::vector<engine::AudioLogEntry> out;
    for (const auto& e : sinceCreate())
      if (e.event == event) out.push_back(e);
    return out;
  }
  // Whether the key was said since the newest scene was made, and whether it then played to its end.
  struct Said {
    bool started = false, ended = false;
  };
  Said said(const std::string& key) const {
    Said s;
    for (const auto& e : sinceCreate()) {
      if (e.key != key) continue;
      if (!s.started && e.event == engine::AudioEvent::play) s.started = true;
      else if (s.started && e.event == engine::AudioEvent::complete) return {true, true};
      else if (s.started && e.event == engine::AudioEvent::stop) return s;
    }
    return s;
  }
  std::vector<std::string> playingAtCreate;
  size_t logAtCreate = 0;
};

// Home by the menu in the middle of a sentence: the change cuts the piece being said, and the sentence ends there;
// none of its later pieces is said over the title.
TEST_F(SceneChangeTest, ASentenceCutByASceneChangeSaysNoMoreOfItself) {
  lessonToTitleMidSentence();
  if (HasFatalFailure()) return;
  auto& sm = engine::scenes();
  ASSERT_TRUE(advanceUntil([&] { return !sm.changing() && sm.currentSceneName() == kTitle; }, 30000));
  rt->advance(kWatch);
  const auto all = audioLog();
  std::vector<std::string> ch3;
  for (const auto& e : all)
    if (e.channel == 3 && e.event == engine::AudioEvent::play) ch3.push_back(e.key);
  ASSERT_FALSE(ch3.empty());
  EXPECT_EQ(ch3, std::vector<std::string>{"learns/it_s"}) << "a later piece was said: " << ch3.back();
  EXPECT_FALSE(audio().isPlaying(3));
}

class SceneChanges : public SceneChangeTest, public ::testing::WithParamInterface<Change> {};

// The walk from a solved lesson into the reward shelf: the greeting is said whole on channel 2 as the shelf shows,
// and its second line follows it at once and is said whole too, while the lesson is destroyed a second later.
TEST_F(SceneChangeTest, AWalkFromALessonIntoTheRewardPlaysTheGreetingAndItsSecondLineToTheirEnds) {
  lessonToReward();
  ASSERT_TRUE(advanceUntil([] { return engine::scenes().currentSceneName() == kReward; }, 30000));
  const double did = sceneEventTime(kReward, "show", "did");
  rt->advance(7000);
  ASSERT_GT(sceneEventTime(kFirst, "destroy", ""), did) << "the lesson is destroyed after the shelf shows";
  const std::string greeting = "answers/reward_congratulations_you_got_a_reward";
  const double greetingEnd = did + clipLength(greeting);
  std::vector<std::string> heard;
  for (const auto& e : sinceCreate())
    if (e.channel == 2) heard.push_back(std::string(engine::audioEventName(e.event)) + " " + e.key);
  ASSERT_EQ(heard.size(), 4u) << ::testing::PrintToString(heard);
  EXPECT_EQ(heard[0], "play " + greeting);
  EXPECT_EQ(heard[1], "complete " + greeting);
  const std::string second = heard[2].substr(heard[2].find(' ') + 1);
  EXPECT_TRUE(second == "answers/reward_pick_an_item_you_love" ||
              second == "answers/reward_tap_on_the_box_to_receive_a_random_item") << second;
  EXPECT_EQ(heard[2], "play " + second);
  EXPECT_EQ(heard[3], "complete " + second);
  const auto log = sinceCreate();
  for (const auto& e : log) {
    if (e.channel != 2) continue;
    if (e.key == greeting) {
      EXPECT_NEAR(e.t, e.event == engine::AudioEvent::play ? did : greetingEnd, 1);
    }
    if (e.key == second) {
      EXPECT_NEAR(e.t, e.event == engine::AudioEvent::play ? greetingEnd : greetingEnd + clipLength(second), 1);
    }
  }
}

TEST_P(SceneChanges, NothingOfTheLeavingSceneReachesTheNewOne) {
  const Change& change = GetParam();
  (this->*change.lead)();
  if (HasFatalFailure()) return;
  auto& sm = engine::scenes();
  const std::string from = sm.currentSceneName();
  ASSERT_TRUE(advanceUntil([&] { return !sm.changing() && !classGotoScene::changing() &&
                                        sm.currentSceneName() != from && isA(change.next, sm.currentSceneName()); },
                           30000));
  const std::string now = sm.currentSceneName(), left = sm.previousSceneName();
  ASSERT_EQ(left, from);
  const double did = sceneEventTime(now, "show", "did");
  ASSERT_GE(did, 0);
  EXPECT_TRUE(playingAtCreate.empty()) << "still playing as the new scene was made: " << playingAtCreate[0];

  // Watched frame by frame: the lock, the overlay and the lesson menu stay the new scene's own.
  const double barDown = did + 2000;  // a lesson's bar arrives and lowers its lock
  const bool overlayShown = change.next != Next::title;
  const auto firstBoardItem = title() ? title()->boardItem : nullptr;
  int lockWrong = 0, overlayWrong = 0, menuOpen = 0;
  double lockWrongAt = -1;
  while (rt->now() < did + kWatch) {
    rt->runFrame();
    if (sm.currentSceneName() != now) break;
    const bool lockExpected = change.next == Next::lesson && rt->now() < barDown;
    if (rt->now() < barDown - 20 || rt->now() > barDown + 20) {
      if (INIT.lockScene->visible != lockExpected && lockWrongAt < 0) lockWrongAt = rt->now() - did;
      lockWrong += INIT.lockScene->visible != lockExpected;
    }
    overlayWrong += INIT.layerControl->visible != overlayShown;
    menuOpen += INIT.layerButton->isShow || INIT.layerButton->moving();
  }
  EXPECT_EQ(sm.currentSceneName(), now) << "a further scene change came";
  EXPECT_EQ(sm.instance(left), nullptr) << "the leaving scene was not removed";
  const double destroyed = sceneEventTime(left, "destroy", "");
  ASSERT_GE(destroyed, 0) << left << " -> " << now;
  EXPECT_EQ(lockWrong, 0) << "the lock was not the new scene's from " << lockWrongAt << " ms after it showed";
  EXPECT_EQ(overlayWrong, 0);
  EXPECT_EQ(menuOpen, 0);

  // No sound was cut once the new scene was on screen, and its own voice played to its end.
  for (const auto& e : sinceCreate(engine::AudioEvent::stop))
    ADD_FAILURE() << "stopped at " << e.t - did << " ms (the old scene went at " << destroyed - did
                  << "): ch" << e.channel << " " << e.key;
  switch (change.next) {
    case Next::lesson: {
      ASSERT_TRUE(lesson());
      EXPECT_EQ(lesson()->phase(), LessonPhase::open);
      EXPECT_DOUBLE_EQ(lesson()->bar->y, 0);
      const auto plays = sinceCreate(engine::AudioEvent::play);
      ASSERT_FALSE(plays.empty());
      EXPECT_EQ(plays[0].t, did + 2500) << "the question is said 2500 ms after the lesson shows";
      EXPECT_EQ(plays[0].channel, 2);
      EXPECT_TRUE(said(plays[0].key).ended) << plays[0].key;
      ASSERT_TRUE(INIT.layerAutoRun->dueAt());
      EXPECT_EQ(*INIT.layerAutoRun->dueAt(), did + 1500 + INIT.layerAutoRun->delay());
      break;
    }
    case Next::reward: {
      EXPECT_TRUE(said("answers/reward_congratulations_you_got_a_reward").ended);
      const Said pick = said("answers/reward_pick_an_item_you_love");
      const Said box = said("answers/reward_tap_on_the_box_to_receive_a_random_item");
      EXPECT_TRUE(pick.started != box.started) << "one second line follows the greeting";
      EXPECT_TRUE(pick.ended || box.ended) << "the second line is heard to its end";
      for (const auto& item : reward()->items) EXPECT_DOUBLE_EQ(item->alpha(), 1);
      EXPECT_DOUBLE_EQ(reward()->giftBox->alpha(), 1);
      ASSERT_TRUE(INIT.layerAutoRun->dueAt());
      EXPECT_EQ(*INIT.layerAutoRun->dueAt(), did + 1500 + INIT.layerAutoRun->delay());
      break;
    }
    case Next::title:
      for (const auto& e : sinceCreate(engine::AudioEvent::play))
        EXPECT_NE(e.channel, 3) << "the title hears a voice of the lesson that left: " << e.key;
      EXPECT_FALSE(audio().isPlaying(3));
      EXPECT_FALSE(INIT.layerAutoRun->armed());
      EXPECT_TRUE(audio().isPlaying(1)) << "the music plays on";
      EXPECT_NE(title()->boardItem, firstBoardItem) << "the item board changes its item after 4 s";
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, SceneChanges,
    ::testing::Values(Change{"TitleToLesson", Next::lesson, &SceneChangeTest::titleToLesson},
                      Change{"LessonToLesson", Next::lesson, &SceneChangeTest::lessonToLesson},
                      Change{"LessonToReward", Next::reward, &SceneChangeTest::lessonToReward},
                      Change{"RewardToLesson", Next::lesson, &SceneChangeTest::rewardToLesson},
                      Change{"LessonToTitleByTheMenu", Next::title, &SceneChangeTest::lessonToTitleByTheMenu},
                      Change{"RewardToTitleByTheMenu", Next::title, &SceneChangeTest::rewardToTitleByTheMenu},
                      Change{"NextLessonByTheMenu", Next::lesson, &SceneChangeTest::nextLessonByTheMenu}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
