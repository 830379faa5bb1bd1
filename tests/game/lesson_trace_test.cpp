// The writing lessons share their figure: a finger still on it when the demonstration starts finishes
// nothing, a half-traced figure is traced whole by the demonstration without a count, and leaving while a
// finger traces lets go of it and leaves nothing behind.
#include "class/lesson/trace_lesson.hpp"

#include "class/classAutoRun.hpp"
#include "class/classLayerButton.hpp"
#include "tests/game/trace_lesson_shots.hpp"

using namespace engine::headless;

namespace {

class TraceLessons : public TraceLessonTest, public ::testing::WithParamInterface<std::string> {
 protected:
  TraceLesson* openIt(uint32_t seed = 3) { return openSeeded<TraceLesson>(GetParam(), seed); }
  // Waits until the finger may trace.
  void untilArmed(TraceLesson& l) {
    untilOpen();
    ASSERT_TRUE(advanceUntil([&] { return l.trace->armed(); }, 10000));
  }
};

TEST_P(TraceLessons, AFingerStillOnTheFigureWhenTheDemonstrationStartsFinishesNothing) {
  auto* l = openIt();
  ASSERT_NE(l, nullptr);
  untilArmed(*l);
  // Every stroke but the last traced; the last one traced to its end and the finger kept down.
  const size_t strokes = plimbTraceLetter::strokes(l->trace->figure()).size();
  for (size_t s = 0; s + 1 < strokes; ++s) {
    auto m = l->nextMove();
    ASSERT_TRUE(m);
    play(*m);
    rt->runFrame();
  }
  auto m = l->nextMove();
  ASSERT_TRUE(m);
  holdStroke(*m);
  ASSERT_EQ(l->trace->idx() + 1, l->trace->figure().size()) << "the finger is on the last point";
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 41000));
  EXPECT_FALSE(l->trace->dragging());
  EXPECT_EQ(rt->focusOf(1), nullptr);
  // The lift comes while the demonstration is under way: the figure is not finished by it.
  rt->advance(100);
  touchEnded(1, m->path.back().x, m->path.back().y);
  EXPECT_FALSE(l->trace->complete());
  EXPECT_TRUE(lessonEvents("traced").empty());
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  rt->advance(5000);
  EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
  EXPECT_EQ(lessonEvents("praise").size(), 1u);
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

TEST_P(TraceLessons, AHalfTracedFigureIsTracedWholeByTheDemonstrationWhichCountsNothing) {
  auto* l = openIt(5);
  ASSERT_NE(l, nullptr);
  untilArmed(*l);
  auto m = l->nextMove();
  ASSERT_TRUE(m);
  m->path.resize(std::max<size_t>(2, m->path.size() / 2));
  // Half a stroke traced, then let go of (the stroke goes back unless it finishes by itself).
  holdStroke(*m);
  const size_t painted = l->trace->obj().size();
  EXPECT_GT(painted, 1u);
  touchEnded(1, m->path.back().x, m->path.back().y);
  const double lastTouch = rt->now();
  // The dots of the strokes shown as the lesson began; the finger's lie in their own group.
  auto demoDots = [&] {
    size_t n = 0;
    for (const auto& c : l->trace->gPoint()->children()) n += c->name == "dot" ? 1 : 0;
    return n;
  };
  const size_t before = demoDots();
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 41000));
  EXPECT_NEAR(rt->now(), lastTouch + 40000, 1000);
  ASSERT_TRUE(advanceUntil([&] { return !l->trace->gPointView()->visible; }, 20000));
  // The demonstration lays its own dots over every segment, from the first point on.
  const auto& fig = l->trace->figure();
  size_t dots = 0;
  for (size_t i = 0; i < fig.size(); ++i)
    dots += (i == 0 || fig[i].mark == plimbTraceLetter::Mark::start)
                ? 1
                : plimbTraceLetter::dotPath(fig[i - 1].point(), fig[i].point()).size();
  EXPECT_EQ(demoDots() - before, dots);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  EXPECT_TRUE(lessonEvents("traced").empty());
  EXPECT_TRUE(lessonEvents("count").empty());
}

TEST_P(TraceLessons, LeavingWhileAFingerTracesLetsGoOfItAndLeavesNothingBehind) {
  engine::scenes().gotoScene("scene.entername");
  rt->advance(2000);
  const auto before = rt->counts();
  auto* l = openIt(8);
  ASSERT_NE(l, nullptr);
  untilArmed(*l);
  auto m = l->nextMove();
  ASSERT_TRUE(m);
  holdStroke(*m);
  ASSERT_TRUE(l->trace->dragging());
  // Home through the lesson menu, with another finger; the tracing finger lifts once the lesson is hiding.
  auto& menu = *INIT.layerButton;
  tapObject(menu.btShowView);
  rt->advance(1600);
  ASSERT_TRUE(menu.isShow);
  tapObject(menu.btMenu);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::leaving; }, 5000));
  touchEnded(1, m->path.back().x, m->path.back().y);
  ASSERT_TRUE(advanceUntil([&] { return engine::scenes().currentSceneName() == "scene.title"; }, 5000));
  rt->advance(1100);
  EXPECT_EQ(engine::scenes().instance(GetParam()), nullptr);
  m.reset();  // it holds the arrow
  engine::scenes().gotoScene("scene.entername");
  rt->advance(2000);
  EXPECT_TRUE(lessonEvents("traced").empty());
  EXPECT_TRUE(lessonEvents("gotoScene").empty());
  const auto after = rt->counts();
  EXPECT_EQ(after.timers, before.timers);
  EXPECT_EQ(after.tweens, before.tweens);
  EXPECT_EQ(after.focuses, before.focuses);
  EXPECT_EQ(after.displayObjects, before.displayObjects);
}

std::string sceneRow(const ::testing::TestParamInfo<std::string>& info) {
  return info.param.substr(info.param.rfind('.') + 1);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Writing, TraceLessons, ::testing::Values("scene.number.write_number", "scene.letter.write_letter"), sceneRow);
