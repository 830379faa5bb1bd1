// Small helpers for the tests of single lessons: opening a lesson with a chosen seed, finding the hearts a
// burst drew, checking that everything it asked for was found.
#pragma once

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "class/classCreate/cart.hpp"
#include "class/classFunction/names.hpp"
#include "class/classLayerButton.hpp"
#include "class/lesson/flight.hpp"
#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "engine/picture.hpp"
#include "engine/resources.hpp"
#include "source/dataImage.hpp"
#include "engine/render/renderer.hpp"
#include "tests/support/lesson_fixture.hpp"

class SingleLessonTest : public LessonTest {
 protected:
  void SetUp() override {
    LessonTest::SetUp();
    soundsOn();
    INIT.options["isAudioMusic"] = false;
    engine::clearResourceUses();
  }
  // Every picture the lesson asked for is in the generated tree, and every sound it played loaded.
  void expectEverythingFound() const {
    EXPECT_FALSE(engine::resourceUses().empty());
    for (const auto& use : engine::resourceUses()) EXPECT_TRUE(use.found) << use.path;
    for (const auto& e : audioLog())
      if (e.event == engine::AudioEvent::fail) ADD_FAILURE() << "no sound " << e.key;
  }
  // Opens the lesson after seeding the run's generator; returns it as its own class.
  template <class L>
  L* openSeeded(const std::string& scene, uint32_t seed) {
    rt->random().reseed(seed);
    open(scene);
    return dynamic_cast<L*>(lesson());
  }
  // Opens the lesson with seeds 1, 2... until one passes pred, and leaves that one open; a failure and
  // nullptr when none of the first `tries` does.
  template <class L, class Pred>
  L* openWhere(const std::string& scene, Pred pred, uint32_t tries = 600) {
    for (uint32_t seed = 1; seed <= tries; ++seed) {
      L* l = openSeeded<L>(scene, seed);
      if (l && pred(*l)) return l;
      leaveLesson();
    }
    ADD_FAILURE() << "no seed gives such a lesson";
    return nullptr;
  }
  // Every letter clip lasts ms.
  void letterClips(double ms) {
    for (char l = 'a'; l <= 'z'; ++l) setSoundLength(std::string("letters/") + l, ms);
  }
  // Every item's name clip lasts ms, and so does the clip that names one of it where that is another
  // ("pair_of_shoes").
  void wordClips(double ms) {
    for (const auto& cate : dataImage::getCategory())
      for (const auto& n : *dataImage::nameList(cate)) {
        setSoundLength(cate + "/" + n, ms);
        setSoundLength(cate + "/" + classFunction::changeSingularPluralNameAudio(n, 1), ms);
      }
  }

  // Every letter clip lasts letter ms and every item's name word ms.
  void clips(double letter, double word) {
    letterClips(letter);
    wordClips(word);
  }
  // A finger (5) down on o's centre, through `via` (offsets from the touch-down, a frame each), lifted at the
  // offset `at`.
  void releaseOn(const std::shared_ptr<engine::DisplayObject>& o, engine::Point at,
                 const std::vector<engine::Point>& via = {}) {
    const engine::Point from = o->screenBounds().centre();
    engine::headless::touchBegan(5, from.x, from.y);
    for (const auto& p : via) {
      engine::headless::touchMoved(5, from.x + p.x, from.y + p.y);
      rt->runFrame();
    }
    engine::headless::touchEnded(5, from.x + at.x, from.y + at.y);
  }
  // o dragged by its centre to a stage point, by way of the half-way point.
  void dropCentreAt(const std::shared_ptr<engine::DisplayObject>& o, engine::Point to) {
    const engine::Point from = o->screenBounds().centre();
    releaseOn(o, {to.x - from.x, to.y - from.y}, {{(to.x - from.x) / 2, (to.y - from.y) / 2}});
  }
  // Leaves the current lesson for a scene that is no lesson, and lets the lesson be removed.
  void leaveLesson() {
    engine::scenes().gotoScene("scene.entername");
    rt->advance(1100);
  }
  // The time the bar has arrived and the lock is off, from did-show.
  void untilOpen() {
    ASSERT_TRUE(advanceUntil([&] { return lesson() && lesson()->phase() == LessonPhase::open; }, 5000));
  }
  // The hearts of a burst drawn into the group, as pictures.
  static std::vector<std::shared_ptr<engine::Picture>> hearts(const engine::Group& g) {
    std::vector<std::shared_ptr<engine::Picture>> out;
    for (const auto& c : g.children())
      if (auto p = std::dynamic_pointer_cast<engine::Picture>(c); p && p->path().find("images/effect/heart") == 0)
        out.push_back(p);
    return out;
  }
  // Plays of the channel since time t.
  std::vector<std::string> playedSince(int channel, double t) const {
    std::vector<std::string> keys;
    for (const auto& e : audioLog(channel))
      if (e.event == engine::AudioEvent::play && e.t >= t) keys.push_back(e.key);
    return keys;
  }
  // Runs frames while the object is shown, until `until` at the latest; where it was last seen on screen.
  engine::Point lastSeenWhileShown(const engine::DisplayObject& o, double until) {
    engine::Point seen = o.screenBounds().centre();
    while (o.visible && rt->now() < until) {
      seen = o.screenBounds().centre();
      rt->runFrame();
    }
    return seen;
  }
  // The point lies across the mascot's cart's opening, on the line things land on.
  static void expectOnCartLandingLine(engine::Point p) {
    const engine::Point centre = INIT.cart->screenBounds().centre();
    const engine::Bounds opening = INIT.cart->getRealBounds();
    EXPECT_GE(p.x, centre.x + opening.xMin);
    EXPECT_LE(p.x, centre.x + opening.xMax);
    EXPECT_GE(p.y, centre.y + opening.yMin);
    EXPECT_LE(p.y, centre.y + opening.yMax);
    EXPECT_EQ(p.x, std::round(p.x - centre.x) + centre.x);
    EXPECT_NEAR(p.y, centre.y + opening.yMax - 16 / INIT.contentScaleY, 1e-9);
  }
  // A wrong object tapped at `tapped` hops or bobs until tapped + hop, leaving its place (by more than 10 px
  // up) `cycles` times; as the hop ends its hearts stop and the mascot comforts; the lock stays for the
  // comfort's length and 500 ms more, and then the lesson is open with the object back where and as large as
  // it stood when touched (home). Runs frames of 1 ms from where the clock is.
  void expectHopThenComfortAndBack(const LessonFrame& l, const engine::DisplayObject& o, const Home& home,
                                   double tapped, double hop, int cycles) {
    rt->setFrameStep(1);
    int ups = 0;
    bool away = false;
    while (rt->now() < tapped + hop - 1) {
      rt->runFrame();
      const bool now = o.y < home.y - 10;
      if (now && !away) ++ups;
      away = now;
    }
    EXPECT_EQ(ups, cycles);
    EXPECT_TRUE(lessonEvents("comfort").empty());
    rt->advanceTo(tapped + hop + 1);
    ASSERT_EQ(lessonEvents("comfort").size(), 1u);
    EXPECT_NEAR(lessonEvents("comfort")[0].t, tapped + hop, 0.5);
    ASSERT_EQ(lessonEvents("burstStop").size(), 1u);
    EXPECT_NEAR(lessonEvents("burstStop")[0].t, tapped + hop, 0.5);
    const double d = std::stod(lessonEvents("comfort")[0].detail);
    rt->advanceTo(tapped + hop + d + 500 - 2);
    EXPECT_TRUE(INIT.lockScene->visible);
    rt->advanceTo(tapped + hop + d + 500 + 2);
    EXPECT_EQ(l.phase(), LessonPhase::open);
    EXPECT_FALSE(INIT.lockScene->visible);
    EXPECT_DOUBLE_EQ(o.x, home.x);
    EXPECT_DOUBLE_EQ(o.y, home.y);
    EXPECT_DOUBLE_EQ(o.xScale, home.xScale);
    EXPECT_TRUE(o.visible);
    EXPECT_TRUE(lessonEvents("count").empty());
  }
  // A wrong tap judged at the moment `judged`: the hearts stop and the mascot comforts then; the lock stays up
  // until the comfort has ended and the lesson is open again right after. Leaves the clock just past it.
  void expectComfortedAt(double judged) {
    const auto comfort = lessonEvents("comfort").back();
    EXPECT_NEAR(comfort.t, judged, 0.5);
    EXPECT_NEAR(lessonEvents("burstStop").back().t, judged, 0.5);
    rt->advanceTo(endOf(comfort) - 2);
    EXPECT_TRUE(INIT.lockScene->visible);
    rt->advanceTo(endOf(comfort) + 2);
    EXPECT_FALSE(INIT.lockScene->visible);
    EXPECT_EQ(lesson()->phase(), LessonPhase::open);
  }
};
