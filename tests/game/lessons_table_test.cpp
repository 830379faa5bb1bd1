// One table over every lesson of the lesson map and every draft: each row boots the game headless, opens the
// lesson through the play queue and checks the frame's promises with the lesson's own oracle (nextMove,
// wrongMove, sideTaps): the entrance, the picture at open, the demonstration, the child's solve (also the
// tenth, which leads to the reward), wrong answers, taps while a step is handled or the mascot praises, some
// moves before the demonstration, a finger held through the countdown, leaving from the menu and in the
// middle of a step, what is left behind, the tap-to-hear objects, the menu's next while a lesson that lowers
// the lock praises, silent voices, determinism, and on 4:3 and 16:9 screens the solve, wrong answers and
// where the cards land.
//
// Each row declares what its lesson offers besides the moves of a solve (wrong answers, side taps, several
// moves, a card that lands on a target); the cases that need one run only on the rows that declare it, and
// every row checks that its oracle agrees with its declaration.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>

#include "class/classAutoRun.hpp"
#include "class/classCreate/cart.hpp"
#include "class/classEffect.hpp"
#include "class/classLayerButton.hpp"
#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "engine/render/renderer.hpp"
#include "scene/registry.hpp"
#include "source/dataMap.hpp"
#include "tests/support/lesson_fixture.hpp"

using namespace engine::headless;

namespace {

// What a lesson offers the child besides the right moves of a solve.
enum Offer : unsigned {
  kNone = 0,
  kWrong = 1,      // a wrong answer (wrongMove)
  kSideTaps = 2,   // things to tap and hear (sideTaps)
  kMoves = 4,      // a solve of several moves, with some draw of the first seeds
  kLands = 8,      // a right move's object flies onto a target (Move::landsOn)
};

struct TableRow {
  const char* scene;
  unsigned offers;
  double silentStep = 0;  // with every voice silent, ms from a child's tap until the lesson is open again
};

// The lessons of the lesson map in its order, then the drafts the scene manager opens by name.
const std::vector<TableRow>& tableRows() {
  static const std::vector<TableRow> rows = {
      {"scene.color.color_school", kWrong},
      {"scene.color.learn_color", kMoves, 300},
      {"scene.color.learn_color_clother", kMoves},
      {"scene.color.choice_color_group_school", kWrong | kMoves},
      {"scene.shape.match_shape", kMoves},
      {"scene.shape.match_shape_cake", kWrong | kMoves | kLands},
      {"scene.shape.learn_shape", kMoves, 500},
      {"scene.shape.learn_circle", kMoves},
      {"scene.shape.learn_rectangle", kMoves},
      {"scene.shape.learn_triangle", kMoves},
      {"scene.shape.learn_square", kMoves},
      {"scene.shape.choice_shape", kWrong | kMoves},
      {"scene.shape.choice_shape_object", kWrong | kMoves},
      {"scene.count.count_item", kMoves},
      {"scene.count.count_many_item", kMoves},
      {"scene.count.choice_count_number", kWrong | kSideTaps | kLands},
      {"scene.count.choice_count_number_color", kWrong | kSideTaps | kLands},
      {"scene.count.choice_count_number_item", kWrong | kSideTaps | kLands},
      {"scene.number.choice_before_number", kWrong | kSideTaps | kLands},
      {"scene.number.choice_after_number", kWrong | kSideTaps | kLands},
      {"scene.number.match_number_item", kWrong | kSideTaps | kMoves},
      {"scene.number.choice_miss_number", kWrong | kSideTaps | kLands},
      {"scene.number.choice_sort_number", kSideTaps | kMoves},
      {"scene.number.learn_card_number_name", kNone},
      {"scene.number.choice_quantity", kMoves},
      {"scene.number.choice_quantity_color", kWrong | kMoves},
      {"scene.number.choice_quantity_shape", kWrong | kMoves},
      {"scene.number.choice_quantity_color_shape", kWrong | kMoves},
      {"scene.number.learn_numbers", kSideTaps | kMoves, 500},
      {"scene.number.learn_number", kNone},
      {"scene.number.learn_number_count", kNone},
      {"scene.number.choice_number", kWrong | kSideTaps | kLands},
      {"scene.number.learn_ordinal_numbers", kWrong | kMoves | kLands},
      {"scene.number.write_number", kMoves},
      {"scene.letter.learn_letters", kMoves, 500},
      {"scene.letter.learn_letter_word", kNone},
      {"scene.letter.find_first_letter", kWrong | kSideTaps | kLands},
      {"scene.letter.find_letter", kWrong | kSideTaps | kLands},
      {"scene.letter.find_item_first_letter", kWrong | kSideTaps | kLands},
      {"scene.letter.find_miss_alphabet", kWrong | kSideTaps | kLands},
      {"scene.letter.write_letter", kMoves},
      {"scene.letter.match_word_item", kWrong | kSideTaps | kMoves},
      {"scene.letter.choice_item_word", kWrong | kSideTaps},
      {"scene.letter.learn_spell_word", kNone},
      {"scene.compare.learn_more_fewer", kSideTaps | kMoves, 500},
      {"scene.compare.find_more", kWrong | kSideTaps},
      {"scene.compare.find_fewer", kWrong | kSideTaps},
      {"scene.compare.find_object_more_fewer", kWrong | kSideTaps},
      {"scene.compare.make_equal_group", kWrong | kMoves},
      {"scene.compare.learn_number_bigger_smaller", kMoves, 500},
      {"scene.compare.find_number_bigger", kWrong},
      {"scene.compare.find_number_smaller", kWrong},
      {"scene.compare.find_number_biggest", kWrong},
      {"scene.compare.find_number_smallest", kWrong},
      {"scene.position.learn_inside_outside", kSideTaps | kMoves},
      {"scene.position.find_inside_outside", kWrong | kSideTaps},
      {"scene.position.learn_left_right", kMoves},
      {"scene.position.find_left_right", kWrong},
      {"scene.position.learn_left_right_middle", kMoves},
      {"scene.position.find_left_right_middle", kWrong},
      {"scene.position.learn_above_below", kMoves, 500},
      {"scene.position.find_above_below", kWrong},
      {"scene.position.learn_top_bottom_middle", kMoves},
      {"scene.position.find_top_bottom_middle", kWrong},
      {"scene.size.learn_taller_shorter", kMoves, 500},
      {"scene.size.find_taller_shorter", kWrong},
      {"scene.size.find_more_taller_shorter", kWrong},
      {"scene.size.learn_smaller_bigger", kMoves, 500},
      {"scene.size.find_smaller_bigger", kWrong},
      {"scene.size.find_more_smaller_bigger", kWrong},
      {"scene.size.learn_longer_shorter", kMoves, 500},
      {"scene.size.find_longer_shorter", kWrong},
      {"scene.size.learn_heavier_lighter", kMoves},
      {"scene.size.find_heavier_lighter", kWrong},
      {"scene.size.find_more_heavier_lighter", kWrong},
      {"scene.different.choice_different_item", kWrong},
      {"scene.different.choice_same_item", kWrong | kMoves},
      {"scene.different.choice_one_not_item", kWrong},
      {"scene.different.choice_one_is_item", kWrong},
      {"scene.different.put_correct_group", kWrong | kMoves},
      {"scene.market.select_all_item", kWrong | kMoves},
      {"scene.market.select_basket", kWrong | kSideTaps},
      {"scene.market.select_think_item", kWrong | kMoves},
      // Drafts.
      {"scene.size.find_more_longer_shorter", kWrong},
      {"scene.compare.z_find_group_less", kWrong | kSideTaps},
      {"scene.count.z_count_fruit", kMoves},
      {"scene.count.z_count_vegetable", kMoves},
      {"scene.count.z_hat", kMoves},
      {"scene.position.z_find_position_chualam", kWrong},
      {"scene.position.z_learn_position", kMoves},
  };
  return rows;
}

const TableRow& tableRow(const std::string& scene) {
  static const TableRow none{"", kNone};
  for (const auto& r : tableRows())
    if (scene == r.scene) return r;
  return none;
}

bool offers(const std::string& scene, Offer o) { return (tableRow(scene).offers & o) != 0; }

template <class Pred>
std::vector<std::string> scenesWhere(Pred pred) {
  std::vector<std::string> out;
  for (const auto& r : tableRows())
    if (pred(r)) out.emplace_back(r.scene);
  return out;
}

std::vector<std::string> allScenes() {
  return scenesWhere([](const TableRow&) { return true; });
}
std::vector<std::string> scenesOffering(Offer o) {
  return scenesWhere([o](const TableRow& r) { return (r.offers & o) != 0; });
}

// What every case of the table shares: waiting on the lesson, playing its oracle's moves, and the checks that
// run on more than one screen or more than once.
class LessonCases : public LessonTest {
 protected:
  void SetUp() override {
    LessonTest::SetUp();
    soundsOn();
    INIT.options["isAudioMusic"] = false;
    cartMoves = 0;
  }
  virtual const std::string& scene() const = 0;
  double didShow() const { return sceneEventTime(scene(), "show", "did"); }
  bool waitOpenOrCelebrating(double limit = 60000) {
    return advanceUntil([&] {
      auto* l = lesson();
      return l && l->name() == scene() &&
             (l->phase() == LessonPhase::open || l->phase() == LessonPhase::celebrating ||
              l->phase() == LessonPhase::demonstrating);
    }, limit);
  }
  bool waitGotoScene(double limit = 60000) {
    return advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, limit);
  }
  // The bursts started from the demonstration's start on.
  size_t demonstrationBursts() const {
    const double from = phaseStart("demonstrating");
    size_t n = 0;
    for (const auto& e : lessonEvents("burst")) n += from >= 0 && e.t >= from;
    return n;
  }
  static size_t cartItems() { return INIT.cart ? INIT.cart->itemList.size() : 0; }
  // Plays up to `most` of the oracle's moves, each once the lesson is open again; stops when it celebrates.
  // Before each move, check(move) if given. Returns the moves played, or -1 when the lesson got stuck or had no
  // move to offer.
  int playMoves(int most, const std::function<void(const Move&)>& check = {}) {
    int played = 0;
    while (played < most) {
      if (!waitOpenOrCelebrating()) return -1;
      auto* l = lesson();
      if (l->phase() != LessonPhase::open) return l->phase() == LessonPhase::celebrating ? played : -1;
      auto m = awaitMove();
      if (!m) return -1;
      if (check) check(*m);
      size_t comforts = lessonEvents("comfort").size();
      play(*m);
      if (m->intoCart) ++cartMoves;
      ++played;
      rt->runFrame();
      EXPECT_EQ(lessonEvents("comfort").size(), comforts) << "a right move was comforted";
    }
    return played;
  }
  // Plays the oracle's moves until the lesson celebrates: the moves it took, or 0 when it got stuck.
  int solveByChild(const std::function<void(const Move&)>& check = {}) {
    int played = playMoves(60, check);
    if (played <= 0 || !waitOpenOrCelebrating()) return 0;
    return lesson()->phase() == LessonPhase::celebrating ? played : 0;
  }

  // The child solves it: counted once at the praise's end, before the one scene change, which comes the row's
  // child delay after the praise. A row that declares one move solves in one.
  void childSolves() {
    open(scene());
    const int moves = solveByChild();
    ASSERT_TRUE(moves) << "the oracle's moves did not solve the lesson";
    if (!offers(scene(), kMoves)) {
      EXPECT_EQ(moves, 1) << "the row declares a solve of one move";
    }
    ASSERT_TRUE(waitGotoScene());
    auto counts = lessonEvents("count");
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_LE(counts[0].t, lessonEvents("gotoScene")[0].t);
    EXPECT_EQ(INIT.numberPlayedScene, 1);
    const auto& row = lessonRow(scene());
    auto praise = lessonEvents("praise");
    if (row.solveChild >= 0 && !praise.empty()) {
      double d = std::stod(praise.back().detail);
      EXPECT_NEAR(lessonEvents("gotoScene")[0].t, praise.back().t + d + row.solveChild, 0.5);
    }
  }
  // Two wrong moves, each comforted with no count and open again; then the child solves it.
  void wrongThenRight() {
    open(scene());
    ASSERT_TRUE(waitOpenOrCelebrating());
    for (int i = 0; i < 2; ++i) {
      auto m = lesson()->wrongMove();
      ASSERT_TRUE(m) << "the row declares a wrong answer, the oracle offers none";
      size_t comforts = lessonEvents("comfort").size();
      play(*m);
      ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::open; }, 20000));
      EXPECT_EQ(lessonEvents("comfort").size(), comforts + 1);
      EXPECT_TRUE(lessonEvents("count").empty());
    }
    ASSERT_TRUE(solveByChild());
    ASSERT_TRUE(waitGotoScene());
    EXPECT_EQ(INIT.numberPlayedScene, 1);
  }

  // What the game holds while the name entry is shown, before the lesson opens and after it has gone.
  struct Held {
    engine::Runtime::Counts counts;
    int64_t playing = 0;
    size_t cart = 0;
    uint64_t lastSound = 0;  // the number of the last sound loaded
  };
  Held held() const {
    return {rt->counts(), engine::audio().counts().playing, cartItems(), engine::audio().lastSoundId()};
  }
  // Goes to the name entry and waits until no lesson is left in the scene manager.
  Held toNameEntry() {
    if (engine::scenes().currentSceneName() != "scene.entername") engine::scenes().gotoScene("scene.entername");
    rt->advance(2000);
    EXPECT_TRUE(advanceUntil([] {
      for (const auto& name : allScenes())
        if (engine::scenes().instance(name)) return false;
      return true;
    }, 5000)) << "a lesson was never removed";
    rt->advance(1100);
    return held();
  }
  // The sounds loaded since `before` that are still alive and not in the run's shared cache.
  static size_t soundsLeftSince(const Held& before) {
    std::set<uint64_t> cached;
    for (const auto& [key, s] : INIT.audio.named()) cached.insert(s.id);
    for (const auto& s : INIT.audio.numbered()) cached.insert(s.id);
    size_t n = 0;
    for (engine::Sound s : engine::audio().aliveAfter(before.lastSound)) n += !cached.count(s.id);
    return n;
  }
  // After the lesson (and any lesson it led to) has gone: nothing it started is still alive, no sound it
  // loaded for itself, no burst repeats, and the cart holds one more copy for each move into it, drawn in its
  // group.
  void nothingLeftBehind(const Held& before) {
    auto after = toNameEntry();
    EXPECT_EQ(engine::scenes().instance(scene()), nullptr);
    EXPECT_EQ(after.counts.timers, before.counts.timers);
    EXPECT_EQ(after.counts.tweens, before.counts.tweens);
    EXPECT_EQ(after.counts.frameListeners, before.counts.frameListeners);
    EXPECT_EQ(after.counts.focuses, before.counts.focuses);
    EXPECT_EQ(after.playing, before.playing) << "a sound the lesson started still plays";
    EXPECT_EQ(soundsLeftSince(before), 0u) << "sounds the lesson loaded for itself were never disposed";
    EXPECT_FALSE(classEffect::repeatRunning()) << "a burst still repeats";
    EXPECT_EQ(after.cart, before.cart + static_cast<size_t>(cartMoves));
    EXPECT_EQ(after.counts.displayObjects, before.counts.displayObjects + cartMoves);
  }

  // The lesson log's entries from index `from` on.
  static std::vector<std::string> loggedSince(size_t from) {
    std::vector<std::string> out;
    for (size_t i = from; i < lessonLog().size(); ++i) out.push_back(lessonLog()[i].event + " " + lessonLog()[i].detail);
    return out;
  }

  int cartMoves = 0;  // moves played that send a thing into the cart
};

class LessonTable : public LessonCases, public ::testing::WithParamInterface<std::string> {
 protected:
  const std::string& scene() const override { return GetParam(); }
};

using LessonTableRows = LessonTest;

TEST_F(LessonTableRows, HoldEveryLessonOfTheMapAndEveryDraftOnce) {
  std::set<std::string> rows;
  for (const auto& r : tableRows()) EXPECT_TRUE(rows.insert(r.scene).second) << r.scene << " has two rows";
  std::set<std::string> map;
  for (const auto& e : INIT.dataMap->data) map.insert(e.scene);
  ASSERT_EQ(map.size(), 83u);
  std::set<std::string> lessons(map), drafts(draftScenes().begin(), draftScenes().end());
  std::set<std::string> registered(lessonScenes().begin(), lessonScenes().end());
  EXPECT_EQ(registered, map) << "every lesson of the map is built, and nothing else is played";
  lessons.insert(drafts.begin(), drafts.end());
  EXPECT_EQ(rows, lessons);
}

TEST_P(LessonTable, TheEntranceKeepsTheFramesRhythmAndTheOracleAgreesWithTheRow) {
  open(scene());
  double did = didShow();
  ASSERT_GE(did, 0);
  EXPECT_TRUE(INIT.lockScene->visible);
  rt->advanceTo(did + 2000 + 17);
  EXPECT_FALSE(INIT.lockScene->visible);
  ASSERT_EQ(lesson()->phase(), LessonPhase::open);
  // What the lesson offers now, as its row says.
  EXPECT_EQ(lesson()->wrongMove().has_value(), offers(scene(), kWrong)) << "a wrong answer";
  EXPECT_EQ(!lesson()->sideTaps().empty(), offers(scene(), kSideTaps)) << "side taps";
  rt->advanceTo(did + 2500 + 17);
  bool spoke = false;
  for (const auto& e : audioLog(2)) spoke |= e.t == did + 2500 && e.event == engine::AudioEvent::play;
  EXPECT_TRUE(spoke) << "the question was not said on channel 2 at did-show + 2500";
  auto m = awaitMove();
  ASSERT_TRUE(m) << "no first move";
  EXPECT_EQ(m->landsOn != nullptr, offers(scene(), kLands)) << "a card that lands on a target";
}

// The picture the child sees when the lesson opens, and before every move of a solve: the screen's size, not
// blank, and every object to tap drawn so that hiding it changes what is seen inside its box.
class LessonTablePicture : public LessonTable {
 protected:
  std::vector<uint32_t> drawn() {
    auto* r = engine::render::screenRenderer();
    if (!r) return {};
    r->drawFrame(rt->stage());
    return r->readPixels();
  }
  // Hides o for one picture: the pixels of its box on screen that change, and the box's area on screen.
  std::pair<int, int> changedWhenHidden(engine::DisplayObject& o, const std::vector<uint32_t>& shown) {
    const engine::Bounds b = o.screenBounds();
    const int x0 = std::max(0, int(std::floor(b.xMin))), x1 = std::min(800, int(std::ceil(b.xMax)));
    const int y0 = std::max(0, int(std::floor(b.yMin))), y1 = std::min(480, int(std::ceil(b.yMax)));
    const bool was = o.visible;
    o.visible = false;
    const auto hidden = drawn();
    o.visible = was;
    int changed = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const size_t i = size_t(y) * 800 + size_t(x);
        changed += shown[i] != hidden[i];
      }
    return {changed, std::max(0, x1 - x0) * std::max(0, y1 - y0)};
  }
  void expectSeen(const std::shared_ptr<engine::DisplayObject>& o, const char* what) {
    ASSERT_TRUE(o);
    const auto shown = drawn();
    const auto [changed, area] = changedWhenHidden(*o, shown);
    ASSERT_GT(area, 0) << what << " \"" << o->name << "\" lies off the screen";
    // A twentieth of its box, or 100 pixels: some of it may stand behind other things, but it must show.
    EXPECT_GE(changed, std::min(100, area / 20)) << what << " \"" << o->name << "\" cannot be seen: " << changed
                                                << " of " << area << " pixels change when it is hidden";
  }
};

TEST_P(LessonTablePicture, AtOpenAndBeforeEachMoveEveryObjectToTapCanBeSeen) {
  open(scene());
  ASSERT_TRUE(waitOpenOrCelebrating());
  auto first = awaitMove();
  ASSERT_TRUE(first);
  const auto shown = drawn();
  ASSERT_EQ(shown.size(), size_t(800) * 480);
  // Not blank: the street, the shop and the lesson's things give many colours, none of them most of the screen.
  std::map<uint32_t, size_t> colours;
  for (uint32_t p : shown) ++colours[p];
  EXPECT_GT(colours.size(), 1000u);
  size_t most = 0;
  for (const auto& [c, n] : colours) most = std::max(most, n);
  EXPECT_LT(most, shown.size() / 2) << "one colour covers half the screen";
  if (auto w = lesson()->wrongMove()) expectSeen(w->object, "the wrong answer");
  for (const auto& s : lesson()->sideTaps()) expectSeen(s, "a side tap");
  ASSERT_TRUE(solveByChild([&](const Move& m) { expectSeen(m.object, "the next move's object"); }));
}

TEST_P(LessonTable, TheDemonstrationSolvesItOnceLeavesAfterItsDelayAndCountsOnlyWhereItShould) {
  auto before = toNameEntry();
  open(scene());
  double did = didShow();
  rt->advanceTo(did + 41500 - 17);
  EXPECT_NE(lesson()->phase(), LessonPhase::demonstrating);
  rt->advanceTo(did + 41500 + 17);
  EXPECT_EQ(lesson()->phase(), LessonPhase::demonstrating);
  ASSERT_TRUE(waitGotoScene()) << "the demonstration never left";
  const auto& row = lessonRow(scene());
  auto praise = lessonEvents("praise");
  ASSERT_FALSE(praise.empty());
  if (row.solveDemo >= 0) {
    EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise.back()) + row.solveDemo, 0.5);
  }
  // What the demonstration put into the cart stays there.
  cartMoves = static_cast<int>(cartItems() - before.cart);
  rt->advance(30000);
  EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
  EXPECT_EQ(lessonEvents("count").size(), row.demoCounts ? 1u : 0u);
  EXPECT_EQ(INIT.numberPlayedScene, row.demoCounts ? 1 : 0);
  nothingLeftBehind(before);
}

TEST_P(LessonTable, AChildsSolveCountsOnceAndLeavesAfterTheSolveDelay) {
  auto before = toNameEntry();
  childSolves();
  if (HasFatalFailure()) return;
  rt->advance(30000);
  EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
  EXPECT_NE(engine::scenes().currentSceneName(), "");
  nothingLeftBehind(before);
}

TEST_P(LessonTable, TheTenthSolveLeadsToTheReward) {
  INIT.numberPlayedScene = 9;
  open(scene());
  ASSERT_TRUE(solveByChild());
  ASSERT_TRUE(waitGotoScene());
  auto counts = lessonEvents("count");
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[0].detail, "10");
  EXPECT_TRUE(advanceUntil([] { return engine::scenes().currentSceneName() == "scene.achivement"; }, 10000));
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

// While a right move is handled and while the mascot praises, nothing the child could tap acts, even with
// the lock lowered: the lesson's own phase refuses it.
TEST_P(LessonTable, TapsWhileAStepIsHandledOrThePraiseRunsActOnNothingEvenWithTheLockLowered) {
  open(scene());
  ASSERT_TRUE(waitOpenOrCelebrating());
  std::vector<std::shared_ptr<engine::DisplayObject>> tappable;
  if (auto m = awaitMove()) tappable.push_back(m->object);
  if (auto w = lesson()->wrongMove()) tappable.push_back(w->object);
  for (const auto& s : lesson()->sideTaps()) tappable.push_back(s);
  ASSERT_FALSE(tappable.empty());
  // Taps each object once the lock is lowered, and puts the lock back as it was: nothing may be logged.
  auto tapAllUnlocked = [&](const char* when) {
    const bool locked = INIT.lockScene->visible;
    INIT.lockScene->visible = false;
    for (const auto& o : tappable) {
      if (o->removed()) continue;
      const size_t from = lessonLog().size();
      tapObject(o);
      EXPECT_EQ(loggedSince(from), std::vector<std::string>{}) << "a tap on \"" << o->name << "\" acted " << when;
    }
    INIT.lockScene->visible = locked;
  };
  // The first move, then taps while the lesson handles it.
  {
    auto m = awaitMove();  // not kept: it holds the object it moves
    ASSERT_TRUE(m);
    play(*m);
  }
  rt->runFrame();
  if (lesson()->phase() == LessonPhase::busy) tapAllUnlocked("while a move was handled");
  // The rest of the solve, then taps while the mascot praises.
  ASSERT_TRUE(waitOpenOrCelebrating());
  if (lesson()->phase() == LessonPhase::open) {
    ASSERT_TRUE(solveByChild());
  }
  ASSERT_EQ(lesson()->phase(), LessonPhase::celebrating);
  tapAllUnlocked("while the mascot praised");
  ASSERT_TRUE(waitGotoScene());
  EXPECT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_EQ(lessonEvents("comfort").size(), 0u);
}

class LessonTableWithWrongAnswers : public LessonTable {};

TEST_P(LessonTableWithWrongAnswers, WrongAnswersComfortAndOpenAgainThenTheChildSolves) { wrongThenRight(); }

class LessonTableWithSeveralMoves : public LessonTable {};

TEST_P(LessonTableWithSeveralMoves, AfterSomeMovesTheDemonstrationDoesOnlyTheRest) {
  // How many moves a whole solve takes, and how far the cart fills: from the first of a few seeds whose draws
  // need more than one move.
  int all = 0;
  size_t filled = 0;
  for (seed = 1; seed <= 16; ++seed) {  // the cabinets' draws are often one move apart
    if (seed > 1) {
      TearDown();
      SetUp();
    }
    open(scene());
    size_t cart = cartItems();
    all = solveByChild();
    ASSERT_GT(all, 0);
    filled = cartItems() - cart;
    if (all >= 2) break;
  }
  ASSERT_GE(all, 2) << "the row declares several moves, but the first seeds' draws each solve in one";
  // The whole demonstration from the same draws: how many bursts it makes.
  TearDown();
  SetUp();
  open(scene());
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::demonstrating; }, 45000));
  ASSERT_TRUE(waitGotoScene());
  const size_t wholeBursts = demonstrationBursts();
  TearDown();
  SetUp();
  open(scene());
  size_t cart = cartItems();
  ASSERT_EQ(playMoves(all / 2), all / 2);
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() != LessonPhase::busy; }, 20000));
  EXPECT_EQ(lesson()->phase(), LessonPhase::open) << "half the moves ended the lesson";
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::demonstrating; }, 41000));
  ASSERT_TRUE(waitGotoScene()) << "the demonstration never left";
  rt->advance(5000);
  EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
  EXPECT_EQ(lessonEvents("count").size(), lessonRow(scene()).demoCounts ? 1u : 0u);
  EXPECT_EQ(cartItems() - cart, filled) << "the demonstration took more or fewer things than the rest";
  // A traced figure's demonstration draws its strokes with no burst: only the bursts of the others tell.
  if (wholeBursts > 0) {
    EXPECT_LT(demonstrationBursts(), wholeBursts) << "the demonstration did again what the child had done";
  }
}

TEST_P(LessonTable, AFingerHeldThroughTheCountdownActsOnNothingAfterTheDemonstration) {
  open(scene());
  ASSERT_TRUE(waitOpenOrCelebrating());
  auto m = awaitMove();
  ASSERT_TRUE(m);
  engine::Point p = m->path.empty() ? m->object->screenBounds().centre() : m->path.front();
  touchBegan(7, p.x, p.y);
  if (m->path.size() > 1) touchMoved(7, (p.x + m->path.back().x) / 2, (p.y + m->path.back().y) / 2);
  rt->advance(41500);
  EXPECT_EQ(lesson()->phase(), LessonPhase::demonstrating);
  // The release itself does nothing at all: no click, burst, lock, comfort or count.
  const size_t before = lessonLog().size();
  touchEnded(7, m->path.empty() ? p.x : m->path.back().x, m->path.empty() ? p.y : m->path.back().y);
  EXPECT_EQ(loggedSince(before), std::vector<std::string>{}) << "the release acted";
  ASSERT_TRUE(waitGotoScene());
  rt->advance(30000);
  EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
  EXPECT_TRUE(lessonEvents("comfort").empty());
  EXPECT_EQ(lessonEvents("count").size(), lessonRow(scene()).demoCounts ? 1u : 0u);
}

TEST_P(LessonTable, LeavingThroughTheMenuCancelsEverythingAndLeavesNothingBehind) {
  auto before = toNameEntry();
  open(scene());
  ASSERT_TRUE(waitOpenOrCelebrating());
  auto& menu = *INIT.layerButton;
  tapObject(menu.btShowView);
  rt->advance(1600);
  ASSERT_TRUE(menu.isShow);
  tapObject(menu.btMenu);
  ASSERT_TRUE(advanceUntil([&] { return engine::scenes().currentSceneName() == "scene.title"; }, 5000));
  EXPECT_TRUE(lessonEvents("gotoScene").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  rt->advance(1100);
  EXPECT_EQ(engine::scenes().instance(scene()), nullptr);
  nothingLeftBehind(before);
}

TEST_P(LessonTable, LeavingDuringABusyStepStopsEverythingTheLessonStarted) {
  auto before = toNameEntry();
  open(scene());
  ASSERT_TRUE(waitOpenOrCelebrating());
  {
    auto m = awaitMove();  // not kept: it holds the object it moves
    ASSERT_TRUE(m);
    play(*m);
  }
  // A moment of the step drawn per lesson, but the same every run; leaving as soon as the step ends.
  std::mt19937 draw(static_cast<uint32_t>(std::hash<std::string>{}(scene())));
  const double end = rt->now() + std::uniform_real_distribution<double>(0, 2500)(draw);
  advanceUntil([&] { return rt->now() >= end || lesson()->phase() != LessonPhase::busy; }, 3000);
  engine::scenes().gotoScene("scene.entername");
  ASSERT_TRUE(advanceUntil([&] { return sceneEventTime(scene(), "hide", "will") >= 0; }, 5000));
  const double willHide = sceneEventTime(scene(), "hide", "will");
  const size_t atHide = cartItems();
  // Its tables emptied: no timer is left in its view but the question bar's lights, which go with the bar.
  auto* left = dynamic_cast<LessonFrame*>(engine::scenes().instance(scene()));
  ASSERT_TRUE(left && left->view && left->bar);
  EXPECT_EQ(rt->countsWithin(*left->view).timers, rt->countsWithin(*left->bar).timers);
  rt->advance(3000);
  for (const auto& e : lessonLog())
    if (e.scene == scene() && e.t > willHide)
      ADD_FAILURE() << e.event << " " << e.detail << " came " << e.t - willHide << " ms after will-hide";
  EXPECT_TRUE(lessonEvents("gotoScene").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  EXPECT_EQ(cartItems(), atHide) << "a flight landed in the cart after will-hide";
  // A flight cut short leaves no copy: the cart grew only by the things that landed before the leaving.
  cartMoves = static_cast<int>(atHide - before.cart);
  nothingLeftBehind(before);
}

class LessonTableWithSideTaps : public LessonTable {};

TEST_P(LessonTableWithSideTaps, SideTapsInOpenCountNothingAndLeaveNoLock) {
  open(scene());
  ASSERT_TRUE(waitOpenOrCelebrating());
  auto taps = lesson()->sideTaps();
  ASSERT_FALSE(taps.empty());
  for (size_t i = 0; i < taps.size(); ++i) {
    tapObject(taps[i]);
    rt->runFrame();
    ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::open && !INIT.lockScene->visible; },
                             20000))
        << "side tap " << i << " left the lesson locked";
  }
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_TRUE(lessonEvents("praise").empty());
  EXPECT_TRUE(lessonEvents("comfort").empty());
  ASSERT_TRUE(solveByChild());
  ASSERT_TRUE(waitGotoScene());
  EXPECT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

// The lessons that lower the lock while the mascot praises: the menu's next then leaves, and the lesson's own
// scene change, still falling due, opens no second scene.
class LessonTableLoweringTheLock : public LessonTable {};

TEST_P(LessonTableLoweringTheLock, TheMenusNextDuringThePraiseGivesOneWalkAndOneNextScene) {
  open(scene());
  ASSERT_TRUE(solveByChild());
  ASSERT_EQ(lesson()->phase(), LessonPhase::celebrating);
  ASSERT_FALSE(INIT.lockScene->visible) << "the row lowers the lock after the solve";
  menuNextOpensOneNextScene(scene());
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_P(LessonTable, TheSameSeedGivesTheSameRun) {
  auto runOnce = [&] {
    open(scene());
    EXPECT_TRUE(solveByChild());
    EXPECT_TRUE(waitGotoScene());
    std::vector<std::string> lines = audioLines();
    for (const auto& e : lessonLog()) lines.push_back(e.event + " " + e.detail + " @" + std::to_string(e.t));
    return std::make_pair(lines, treeHash(rt->stage()));
  };
  auto first = runOnce();
  TearDown();
  SetUp();
  auto second = runOnce();
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
}

// The child's solve, the wrong answers and the landings on screens of other shapes.
struct TableScreen {
  int width, height;
  double factorX, factorY;
};

class LessonTableOnScreens : public LessonCases,
                             public ::testing::WithParamInterface<std::tuple<std::string, TableScreen>> {
 protected:
  LessonTableOnScreens() { screen = {std::get<1>(GetParam()).width, std::get<1>(GetParam()).height}; }
  void SetUp() override {
    LessonCases::SetUp();
    ASSERT_DOUBLE_EQ(INIT.contentScaleX, std::get<1>(GetParam()).factorX);
    ASSERT_DOUBLE_EQ(INIT.contentScaleY, std::get<1>(GetParam()).factorY);
  }
  const std::string& scene() const override { return std::get<0>(GetParam()); }
};

TEST_P(LessonTableOnScreens, AChildsSolveCountsOnceAndLeavesAfterTheSolveDelay) { childSolves(); }

class LessonTableOnScreensWithWrongAnswers : public LessonTableOnScreens {};

TEST_P(LessonTableOnScreensWithWrongAnswers, WrongAnswersComfortAndOpenAgainThenTheChildSolves) { wrongThenRight(); }

class LessonTableOnScreensLanding : public LessonTableOnScreens {};

// Every right move's object flies onto its target and is seen centred on it before it goes on (to rest there,
// or to be swapped for the target).
TEST_P(LessonTableOnScreensLanding, EachRightCardLandsCentredOnItsTarget) {
  open(scene());
  rt->setFrameStep(1);
  int landed = 0;
  while (waitOpenOrCelebrating() && lesson()->phase() == LessonPhase::open) {
    auto m = awaitMove();
    ASSERT_TRUE(m && m->landsOn) << "a right move without a target";
    const std::shared_ptr<engine::DisplayObject> card = m->object, target = m->landsOn;
    m.reset();
    auto distance = [&] {
      const auto a = card->screenBounds().centre(), b = target->screenBounds().centre();
      return std::hypot(a.x - b.x, a.y - b.y);
    };
    // From the tap until the card is out of view, its step is over or 10 s have passed.
    tapObject(card);
    const double until = rt->now() + 10000;
    double nearest = 1e9;
    while (rt->now() < until && card->visible && !card->removed() && lesson()->phase() == LessonPhase::busy) {
      rt->runFrame();
      if (card->visible) nearest = std::min(nearest, distance());
    }
    EXPECT_LE(nearest, 1.5) << "\"" << card->name << "\" never came within 1.5 px of \"" << target->name << "\"";
    ++landed;
  }
  EXPECT_GT(landed, 0);
  EXPECT_EQ(lesson()->phase(), LessonPhase::celebrating);
}

// Every sound lasting 0 ms, as if no voice could be played: the chains waiting on voices still end.
class LessonTableInSilence : public LessonTable {
 protected:
  LessonTableInSilence() { silent = true; }
  // Every praise waits only its 500 ms, and every voice of the lesson ends within a frame of its start: the
  // shared voices loaded at start-up are silent too.
  void TearDown() override {
    for (const auto& e : lessonEvents("praise")) EXPECT_EQ(e.detail, "500");
    for (int ch = 2; ch <= 4; ++ch) {
      double started = -1;
      for (const auto& e : audioLog(ch)) {
        if (e.event == engine::AudioEvent::play) started = e.t;
        if (e.event == engine::AudioEvent::complete && started >= 0) {
          EXPECT_LE(e.t - started, 1000.0 / 60 + 0.5) << "a voice on channel " << ch << " lasted " << e.t - started;
        }
      }
    }
    LessonTable::TearDown();
  }
};

TEST_P(LessonTableInSilence, TheDemonstrationStillEnds) {
  open(scene());
  ASSERT_TRUE(advanceUntil([&] { return didShow() >= 0; }, 5000));
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::demonstrating; }, 41500 + 100));
  ASSERT_TRUE(waitGotoScene()) << "the demonstration never left";
  rt->advance(5000);
  EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
  EXPECT_EQ(INIT.numberPlayedScene, lessonRow(scene()).demoCounts ? 1 : 0);
}

TEST_P(LessonTableInSilence, TheChildsSolveStillEnds) {
  childSolves();
  if (HasFatalFailure()) return;
  rt->advance(5000);
  EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
}

class LessonTableInSilenceStep : public LessonTableInSilence {};

// A teaching lesson's step, its voice silent, still lasts the row's time before the next thing can be tapped.
TEST_P(LessonTableInSilenceStep, AChildsFirstStepLastsItsSilentLength) {
  open(scene());
  ASSERT_TRUE(waitOpenOrCelebrating());
  auto m = awaitMove();
  ASSERT_TRUE(m);
  rt->setFrameStep(1);
  const double tapped = rt->now();
  play(*m);
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() != LessonPhase::busy; }, 5000));
  EXPECT_EQ(lesson()->phase(), LessonPhase::open);
  EXPECT_NEAR(rt->now(), tapped + tableRow(scene()).silentStep, 1.5);
  EXPECT_FALSE(INIT.lockScene->visible);
}

std::string rowName(const ::testing::TestParamInfo<std::string>& info) {
  std::string n = info.param.substr(info.param.find('.') + 1);
  for (auto& c : n)
    if (c == '.') c = '_';
  return n;
}

std::string screenRowName(const ::testing::TestParamInfo<std::tuple<std::string, TableScreen>>& info) {
  const auto& s = std::get<1>(info.param);
  return rowName({std::get<0>(info.param), info.index}) + "_" + std::to_string(s.width) + "x" +
         std::to_string(s.height);
}

const auto kScreens =
    ::testing::Values(TableScreen{1024, 768, 1, 0.8}, TableScreen{1920, 1080, 0.9375, 1});

std::vector<std::string> scenesLoweringTheLock() {
  return scenesWhere([](const TableRow& r) { return lessonRow(r.scene).lowerLockAfterSolve; });
}

std::vector<std::string> scenesWithASilentStep() {
  return scenesWhere([](const TableRow& r) { return r.silentStep > 0; });
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Lessons, LessonTable, ::testing::ValuesIn(allScenes()), rowName);
INSTANTIATE_TEST_SUITE_P(Lessons, LessonTablePicture, ::testing::ValuesIn(allScenes()), rowName);
INSTANTIATE_TEST_SUITE_P(Lessons, LessonTableWithWrongAnswers, ::testing::ValuesIn(scenesOffering(kWrong)), rowName);
INSTANTIATE_TEST_SUITE_P(Lessons, LessonTableWithSeveralMoves, ::testing::ValuesIn(scenesOffering(kMoves)), rowName);
INSTANTIATE_TEST_SUITE_P(Lessons, LessonTableWithSideTaps, ::testing::ValuesIn(scenesOffering(kSideTaps)), rowName);
INSTANTIATE_TEST_SUITE_P(Lessons, LessonTableLoweringTheLock, ::testing::ValuesIn(scenesLoweringTheLock()), rowName);
INSTANTIATE_TEST_SUITE_P(Lessons, LessonTableInSilence, ::testing::ValuesIn(allScenes()), rowName);
INSTANTIATE_TEST_SUITE_P(Lessons, LessonTableInSilenceStep, ::testing::ValuesIn(scenesWithASilentStep()), rowName);
INSTANTIATE_TEST_SUITE_P(Lessons, LessonTableOnScreens,
                         ::testing::Combine(::testing::ValuesIn(allScenes()), kScreens), screenRowName);
INSTANTIATE_TEST_SUITE_P(Lessons, LessonTableOnScreensWithWrongAnswers,
                         ::testing::Combine(::testing::ValuesIn(scenesOffering(kWrong)), kScreens), screenRowName);
INSTANTIATE_TEST_SUITE_P(Lessons, LessonTableOnScreensLanding,
                         ::testing::Combine(::testing::ValuesIn(scenesOffering(kLands)), kScreens), screenRowName);
