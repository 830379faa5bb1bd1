// The hats onto the tolvo workers: the workers' two rows and their figures; the hats of both variants (how
// many, which colours, their places on the carpet); the question of each variant; the entrance; a right hat
// put on its own worker without the lock, which then cannot be tapped again; a hat of another colour that
// waits on a head and comes back; the last hat's celebration; the demonstration in worker order.
#include "scene/count/count_hat.hpp"

#include <set>

#include "class/classFunction/aspect.hpp"
#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

// The same name registers the scene and looks up the time of its show event, so both uses must
// stay in step.
constexpr const char* kScene = "scene.count.z_hat";

// The hats are told apart by their position in the lesson's list: the workers' own come first in
// worker order, then those of other colours. Several tests index the list on that ground.
class CountHatTest : public SingleLessonTest {
 protected:
  // Registers the scene anew on each call with a factory that holds the given variant, colour and
  // count, so a loop can open one case after another under one name. The seed fixes the random
  // draw.
  CountHat* openHats(CountHat::Fixed fixed, uint32_t seed = 1) {
    engine::scenes().registerScene(kScene, [fixed] { return std::make_unique<CountHat>(fixed); });
    return openSeeded<CountHat>(kScene, seed);
  }
  // The number is judged by the picture's path, so a counter that changed without its picture
  // would be noticed.
  static std::string shown(const CountHat& l) { return l.counter.numeral->path(); }
  // The screen centre of the hat layer every hat lands on.
  static engine::Point headOf(const CountHat& l, int idx) {
    // Workers are numbered from 1 and stored from 0, so idx must lie between 1 and the number of
    // workers. The layer's bounds are read even while it is hidden, as on a head still bare.
    return l.workers[size_t(idx - 1)]->hat[0]->screenBounds().centre();
  }
  // A false isHat is not enough, since a right hat gets that too once it has been put on; the hat
  // must also carry a colour. With no such hat the result is the list's size, which the caller
  // must check before indexing.
  static size_t firstWrongHat(const CountHat& l) {
    for (size_t i = 0; i < l.hats.size(); ++i)
      if (!l.hats[i]->isHat && l.hats[i]->color) return i;
    return l.hats.size();
  }
};

TEST_F(CountHatTest, TheWorkersStandInTwoRowsDressedInTheirColourAndBareHeaded) {
  auto* l = openHats({.type = 1, .colour = 3, .count = 10});
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->workers.size(), 10u);
  // Colours are numbered from 1 and the table from 0, so colour 3 is entry 2.
  const engine::Color blue = hatWorkers::kColours[2].rgb;
  for (int i = 1; i <= 10; ++i) {
    const auto& w = *l->workers[size_t(i - 1)];
    // Workers 1 to 5 start at x 0, 145, 290, 435 and 580; workers 6 to 10 stand 60 lower and 70
    // further right, from 70 to 650.
    EXPECT_DOUBLE_EQ(w.x, i <= 5 ? 145.0 * (i - 1) : 70 + 145.0 * (i - 6)) << i;
    EXPECT_DOUBLE_EQ(w.y, i <= 5 ? 130 : 190) << i;
    EXPECT_DOUBLE_EQ(w.xScale, 0.7);
    EXPECT_EQ(w.clother->fill, blue);
    for (const auto& h : w.hat) {
      EXPECT_EQ(h->fill, blue);
      EXPECT_FALSE(h->visible);
    }
  }
  // A figure from its top left corner: the tolvo's first frame, its clothes, the hat's four layers on one
  // centre, the first behind the tolvo.
  const auto& w = *l->workers[0];
  EXPECT_EQ(w.worker->sheetFrame(), 1);
  EXPECT_FALSE(w.worker->isPlaying());
  EXPECT_DOUBLE_EQ(w.worker->x, 93);
  EXPECT_DOUBLE_EQ(w.worker->y, 112);
  EXPECT_DOUBLE_EQ(w.clother->x, 107);
  EXPECT_DOUBLE_EQ(w.clother->y, 151);
  for (const auto& h : w.hat) {
    EXPECT_DOUBLE_EQ(h->x, 108);
    EXPECT_DOUBLE_EQ(h->y, 35);
  }
  EXPECT_EQ(w.children()[0], w.hat[0]);
  EXPECT_LT(w.indexOf(w.worker.get()), w.indexOf(w.hat[1].get()));
  // The numeral 0 and the carpet are hidden until the scene is on screen.
  EXPECT_EQ(shown(*l), "images/game/number/0.png");
  // The numeral and the carpet do not appear together: a second after the scene is shown the
  // numeral is in full view, while the carpet stays unseen until the lesson opens.
  rt->advanceTo(sceneEventTime(kScene, "show", "did") + 1000 + 17);
  EXPECT_DOUBLE_EQ(l->counter.numeral->alpha(), 1);
  EXPECT_DOUBLE_EQ(l->carpet->alpha(), 0);
  untilOpen();
  EXPECT_DOUBLE_EQ(l->carpet->alpha(), 1);
}

TEST_F(CountHatTest, TheHatsOfBothVariantsLieOnPlacesOfTheirOwnAndOtherColoursAreNeverOrange) {
  for (int type : {1, 2})
    for (int k = 1; k <= 10; ++k)
      for (int c : {3, 7}) {
        SCOPED_TRACE("type " + std::to_string(type) + ", " + std::to_string(k) + " workers, colour " + std::to_string(c));
        auto* l = openHats({.type = type, .colour = c, .count = k}, uint32_t(k * 10 + c));
        ASSERT_NE(l, nullptr);
        // Up to five workers get as many other hats as there are workers; above five, the others
        // only fill up to eleven. So 5 workers give 5 + 5 = 10 hats and 7 give 7 + 4 = 11, never
        // more than the carpet's eleven places.
        const size_t others = type == 1 ? 0 : (k > 5 ? 11 - k : k);
        ASSERT_EQ(l->hats.size(), size_t(k) + others);
        std::set<int> places, colours;
        for (size_t i = 0; i < l->hats.size(); ++i) {
          const auto& h = *l->hats[i];
          const bool own = i < size_t(k);
          EXPECT_EQ(h.isHat, own);
          // The numbering starts again at 1 for the other colours: with 7 workers, hats[7] to
          // hats[10] have idx 1 to 4. As idx never exceeds k, each of them has a worker to fly to.
          EXPECT_EQ(h.idx, own ? int(i) + 1 : int(i) - k + 1);
          EXPECT_LE(h.idx, k);
          if (own) {
            EXPECT_EQ(h.hat[1]->fill, hatWorkers::kColours[size_t(c - 1)].rgb);
          } else {
            ASSERT_TRUE(h.color);
            EXPECT_NE(*h.color, c);
            EXPECT_NE(*h.color, hatWorkers::kOrange);
            EXPECT_EQ(h.hat[1]->fill, hatWorkers::kColours[size_t(*h.color - 1)].rgb);
            colours.insert(*h.color);
          }
          places.insert(l->places[i]);
          // Places count from 1, each 60 wide: place 1 lies at 150 and place 11 at 750, before the
          // common offset is added.
          EXPECT_DOUBLE_EQ(h.x, 150 + 60.0 * (l->places[i] - 1) + classFunction::dxPosition);
          EXPECT_DOUBLE_EQ(h.y, 405 + classFunction::dyPosition);
          EXPECT_DOUBLE_EQ(h.xScale, 0.7);
        }
        EXPECT_EQ(places.size(), l->hats.size()) << "two hats on one place";
        for (int p : places) {
          EXPECT_GE(p, 1);
          EXPECT_LE(p, 11);
        }
        leaveLesson();
      }
}

TEST_F(CountHatTest, TheQuestionCountsTheHatsAndNamesTheirColourInTheSecondVariant) {
  struct Case {
    int type, k;
    const char* text;
    const char* file;
    // The type and learn values of file2 to file4 in order, with unset ones left out. For seven
    // green hats the number and the colour stand between the two halves of the recorded sentence;
    // for one green hat there is no number piece.
    std::vector<std::pair<std::string, std::string>> pieces;
    double fontSize;
  };
  const Case cases[] = {
      {1, 1, "Tap 1 hat to put it on the tolvo worker.", "voice_hat_1", {}, 30},
      {1, 4, "Tap 4 hats to put them on the tolvo workers.", "voice_hat_2_01",
       {{"numbers", "4"}, {"questions", "voice_hat_2_02"}}, 30},
      {2, 1, "Tap 1 green hat to put it on the tolvo worker.", "voice_hat_3_01",
       {{"colors", "green"}, {"questions", "voice_hat_3_02"}}, 20},
      {2, 7, "Tap 7 green hats to put them on the tolvo workers.", "voice_hat_4_01",
       {{"numbers", "7"}, {"colors", "green"}, {"questions", "voice_hat_4_02"}}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto* l = openHats({.type = c.type, .colour = 4, .count = c.k});
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->bar->text, c.text);
    EXPECT_EQ(l->bar->file, std::optional<std::string>(c.file));
    std::vector<std::pair<std::string, std::string>> pieces;
    for (const auto* p : {&l->bar->file2, &l->bar->file3, &l->bar->file4})
      if (*p) pieces.emplace_back((*p)->type, (*p)->learn);
    EXPECT_EQ(pieces, c.pieces);
    ASSERT_NE(l->bar->txt, nullptr);
    EXPECT_DOUBLE_EQ(l->bar->txt->fontSize(), c.fontSize);
    leaveLesson();
  }
}

TEST_F(CountHatTest, ARightHatFliesOntoItsOwnWorkerWithoutTheLockAndIsThenGone) {
  auto* l = openHats({.type = 1, .colour = 1, .count = 3});
  ASSERT_NE(l, nullptr);
  untilOpen();
  // Steps of 1 ms let the checks fall close to the landing.
  rt->setFrameStep(1);
  const auto& hat = l->hats[1];
  // Copied before the tap, because the hat's own coordinates change during the flight.
  const engine::Point home{hat->x, hat->y};
  const double tapped = rt->now();
  tapObject(hat);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(l->phase(), LessonPhase::busy);
  EXPECT_FALSE(INIT.lockScene->visible) << "the hat's tap raised the lock";
  // Another hat is refused while it flies.
  tapObject(l->hats[0]);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  // It lands on worker 2's head at 0.7, in 500 ms.
  const engine::Point head = headOf(*l, 2);
  // After landing the hat is hidden and back at its place, so where it touched down has to be
  // taken from the last moment it was shown.
  const engine::Point seen = lastSeenWhileShown(*hat, tapped + 600);
  EXPECT_NEAR(seen.x, head.x, 1);
  EXPECT_NEAR(seen.y, head.y, 1);
  rt->advanceTo(tapped + 500 + 17);
  for (const auto& h : l->workers[1]->hat) EXPECT_TRUE(h->visible);
  for (const auto& h : l->workers[0]->hat) EXPECT_FALSE(h->visible);
  EXPECT_FALSE(hat->visible);
  EXPECT_DOUBLE_EQ(hat->x, home.x);
  EXPECT_DOUBLE_EQ(hat->y, home.y);
  EXPECT_FALSE(hat->isHat);
  EXPECT_EQ(shown(*l), "images/game/number/1.png");
  EXPECT_EQ(playedSince(2, tapped).back(), "numbers/1");
  EXPECT_EQ(l->phase(), LessonPhase::open);
  // Where it lay, a tap finds nothing.
  tap(home.x, home.y);
  rt->advance(700);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(l->counter.n, 1);
}

TEST_F(CountHatTest, AHatOfAnotherColourRestsOnAHeadThenComesBackAndTheCountStays) {
  // Shorter than the 1000 ms wait on purpose: a return timed by the sound would start 300 ms
  // early, and the hat would already have left the head at the check just before the wait ends.
  comfortsLast(700);
  auto* l = openHats({.type = 2, .colour = 2, .count = 2});
  ASSERT_NE(l, nullptr);
  untilOpen();
  const size_t i = firstWrongHat(*l);
  ASSERT_LT(i, l->hats.size());
  const auto& hat = l->hats[i];
  const engine::Point home{hat->x, hat->y};
  const double tapped = rt->now();
  tapObject(hat);
  const engine::Point head = headOf(*l, hat->idx);
  rt->advanceTo(tapped + 500 + 17);
  EXPECT_NEAR(hat->screenBounds().centre().x, head.x, 1);
  EXPECT_NEAR(hat->screenBounds().centre().y, head.y, 1);
  ASSERT_EQ(lessonEvents("comfort").size(), 1u);
  EXPECT_NEAR(lessonEvents("comfort")[0].t, tapped + 500, 1);
  // The tapped hat itself rests on the head; the worker's own layers stay hidden, as they are
  // shown only for a right hat.
  for (const auto& h : l->workers[size_t(hat->idx - 1)]->hat) EXPECT_FALSE(h->visible);
  // It waits there 1000 ms whatever the comfort's length, then flies home in 500 ms.
  rt->advanceTo(tapped + 500 + 1000 - 17);
  EXPECT_NEAR(hat->screenBounds().centre().x, head.x, 1);
  // Flight, wait and return add up to 500 + 1000 + 500 = 2000 ms, and the lesson stays busy to the
  // end of the return.
  rt->advanceTo(tapped + 500 + 1000 + 500 - 17);
  EXPECT_EQ(l->phase(), LessonPhase::busy);
  rt->advanceTo(tapped + 500 + 1000 + 500 + 17);
  EXPECT_DOUBLE_EQ(hat->x, home.x);
  EXPECT_DOUBLE_EQ(hat->y, home.y);
  EXPECT_DOUBLE_EQ(hat->xScale, 0.7);
  EXPECT_TRUE(hat->visible);
  EXPECT_EQ(l->phase(), LessonPhase::open);
  EXPECT_EQ(l->counter.n, 0);
  EXPECT_EQ(shown(*l), "images/game/number/0.png");
  EXPECT_TRUE(lessonEvents("count").empty());
}

TEST_F(CountHatTest, TheLastHatRaisesTheLockAndTheWorkerWordFollowsThePraise) {
  auto* l = openHats({.type = 2, .colour = 5, .count = 1});
  ASSERT_NE(l, nullptr);
  untilOpen();
  const double tapped = rt->now();
  tapObject(l->hats[0]);
  // Even the last hat flies without the lock, which comes up only on landing.
  EXPECT_FALSE(INIT.lockScene->visible);
  rt->advanceTo(tapped + 500 + 17);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(l->phase(), LessonPhase::celebrating);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 2000));
  const auto praise = lessonEvents("praise")[0];
  EXPECT_NEAR(praise.t, tapped + 500 + 1000, 1);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
  ASSERT_NE(l->counter.word, nullptr);
  EXPECT_EQ(l->counter.word->word(), "worker");
  ASSERT_EQ(lessonEvents("count").size(), 1u);
  // The word is counted when the praise ends, and the scene changes 2000 ms after that.
  EXPECT_NEAR(lessonEvents("count")[0].t, endOf(praise), 1);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 2000, 1);
}

TEST_F(CountHatTest, TheDemonstrationPutsTheHatsLeftOnInWorkerOrderAndLeavesTheOthers) {
  auto* l = openHats({.type = 2, .colour = 6, .count = 4});
  ASSERT_NE(l, nullptr);
  untilOpen();
  // The child dresses worker 3 first, so the demonstration has a gap to skip.
  tapObject(l->hats[2]);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 2000));
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 41000));
  std::vector<int> order;
  ASSERT_TRUE(advanceUntil([&] {
    // Runs again and again while time advances and notes each worker when its first hat layer is
    // seen for the first time; the search keeps a worker from being noted twice.
    for (int w = 0; w < 4; ++w)
      if (l->workers[size_t(w)]->hat[0]->visible && std::find(order.begin(), order.end(), w + 1) == order.end())
        order.push_back(w + 1);
    return !lessonEvents("praise").empty();
  }, 20000));
  // Worker 3 comes from the child's tap, then 1, 2 and 4 from the demonstration.
  EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 4}));
  // With four workers the hats of other colours begin at index 4.
  for (size_t i = 4; i < l->hats.size(); ++i) EXPECT_TRUE(l->hats[i]->visible) << "a hat of another colour was used";
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
  // A lesson finished by the demonstration is praised but not counted, and the single click is the
  // child's own.
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_TRUE(lessonEvents("comfort").empty());
  EXPECT_EQ(lessonEvents("click").size(), 1u);
}

}  // namespace
