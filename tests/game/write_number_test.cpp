// Writing a digit: the row for every digit, the digit's flight onto the row's end, the row counted numeral by
// numeral on the clips' ends, the second saying and the praise; the 1 that never moves; the demonstration
// that says the digit first, lands it in 1000 ms and counts nothing; a row clip that cannot be loaded.
#include "scene/number/write_number.hpp"

#include <filesystem>
#include <set>

#include "class/classAutoRun.hpp"
#include "class/classFunction/sound.hpp"
#include "engine/files.hpp"
#include "tests/game/trace_lesson_shots.hpp"

using namespace engine::headless;

namespace {

const std::string kScene = "scene.number.write_number";

class WriteNumberLesson : public TraceLessonTest {
 protected:
  WriteNumber* openDigit(int n) {
    return openWhere<WriteNumber>(kScene, [n](const WriteNumber& l) { return l.n == n; });
  }
  void numberClips(double ms) {
    for (int i = 1; i <= 9; ++i) setSoundLength("numbers/" + std::to_string(i), ms);
  }
  std::vector<double> countStepTimes() const {
    std::vector<double> out;
    for (const auto& e : lessonEvents("countStep")) out.push_back(e.t);
    return out;
  }
  // Checks where the digit stands at the row's end: its box on the row's bottom edge, its left edge its
  // offset to the left of the last numeral's right edge (800 x 480, where design and screen agree).
  static void expectAtRowEnd(const WriteNumber& l) {
    const double k = WriteNumber::digitScale(l.n);
    const auto& last = *l.row.back();
    const engine::Bounds numeral = last.screenBounds();
    EXPECT_NEAR(l.trace->xScale, k, 1e-9);
    EXPECT_NEAR(l.trace->yScale, k, 1e-9);
    EXPECT_NEAR(l.trace->y + 336 * k, numeral.yMax, 1e-6);
    EXPECT_NEAR(l.trace->x, numeral.xMax - WriteNumber::kDigitOffsets[size_t(l.n)] * k, 1e-6);
  }
};

}  // namespace

TEST_F(WriteNumberLesson, TheRowOfEachDigitIsCentredAndSevenGetsAWiderPitchThanSix) {
  struct Row {
    int n;
    double pitch, k;
    std::vector<double> xs;
  };
  const std::vector<Row> rows = {
      {2, 100, 0.9, {325}},
      {3, 100, 0.9, {275, 375}},
      {4, 100, 0.9, {225, 325, 425}},
      {5, 100, 0.9, {175, 275, 375, 475}},
      {6, 100, 0.9, {125, 225, 325, 425, 525}},
      {7, 107.14, 0.5456, {53.57, 160.71, 267.86, 375, 482.14, 589.29}},
      {8, 93.75, 0.4991, {46.875, 140.625, 234.375, 328.125, 421.875, 515.625, 609.375}},
      {9, 83.33, 0.4630, {41.67, 125, 208.33, 291.67, 375, 458.33, 541.67, 625}},
  };
  for (const Row& r : rows) {
    EXPECT_NEAR(WriteNumber::rowPitch(r.n), r.pitch, 0.005) << r.n;
    EXPECT_NEAR(WriteNumber::digitScale(r.n), r.k, 0.00005) << r.n;
    for (size_t i = 0; i < r.xs.size(); ++i) EXPECT_NEAR(WriteNumber::rowX(r.n, int(i) + 1), r.xs[i], 0.005) << r.n;
    // The n places (the numerals and the digit's) are centred on x 375.
    EXPECT_NEAR(WriteNumber::rowX(r.n, 1) + (r.n - 1) * WriteNumber::rowPitch(r.n) / 2, 375, 1e-9) << r.n;
  }
}

TEST_F(WriteNumberLesson, EveryDigitStandsCentredAndUnseenAboveItsHiddenRow) {
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 120 && seen.size() < 9; ++seed) {
    auto* l = openSeeded<WriteNumber>(kScene, seed);
    ASSERT_NE(l, nullptr);
    seen.insert(l->n);
    ASSERT_NE(l->trace, nullptr);
    EXPECT_EQ(l->trace->key(), std::to_string(l->n));
    EXPECT_EQ(l->trace->parent(), l->content.get());
    EXPECT_DOUBLE_EQ(l->trace->x, 256);
    EXPECT_DOUBLE_EQ(l->trace->y, 52);
    EXPECT_DOUBLE_EQ(l->trace->alpha(), 0);
    ASSERT_EQ(l->row.size(), size_t(l->n - 1));
    for (int i = 1; i < l->n; ++i) {
      const auto& numeral = *l->row[size_t(i - 1)];
      EXPECT_EQ(numeral.path(), "images/number/" + std::to_string(i) + ".png");
      EXPECT_DOUBLE_EQ(numeral.x, WriteNumber::rowX(l->n, i));
      EXPECT_DOUBLE_EQ(numeral.y, 270);
      EXPECT_DOUBLE_EQ(numeral.xScale, WriteNumber::rowPitch(l->n) / 293);
      EXPECT_DOUBLE_EQ(numeral.alpha(), 0);
    }
    EXPECT_EQ(l->bar->text, "Let's trace the number " + std::to_string(l->n) + ".");
    EXPECT_EQ(l->bar->file, "voice_write_number");
    ASSERT_TRUE(l->bar->file2);
    EXPECT_EQ(l->bar->file2->type, "numbers");
    EXPECT_EQ(l->bar->file2->learn, std::to_string(l->n));
    leaveLesson();
  }
  EXPECT_EQ(seen.size(), 9u);
}

TEST_F(WriteNumberLesson, TheDigitFadesInShowsItsStrokesAndOnlyThenTakesTheFinger) {
  auto* l = openDigit(4);
  ASSERT_NE(l, nullptr);
  const double did = sceneEventTime(kScene, "show", "did");
  rt->advanceTo(did + 500);
  EXPECT_NEAR(l->trace->alpha(), 0.5, 0.02);
  rt->advanceTo(did + 1000 + 17);
  EXPECT_DOUBLE_EQ(l->trace->alpha(), 1);
  EXPECT_FALSE(l->trace->armed());
  // The strokes show one segment every 200 ms; then a brush colour and the finger.
  const double strokes = 200.0 * double(plimbTraceLetter::segmentCount(l->trace->figure()));
  rt->advanceTo(did + 1000 + strokes - 20);
  EXPECT_FALSE(l->trace->armed());
  rt->advanceTo(did + 1000 + strokes + 40);
  EXPECT_TRUE(l->trace->armed());
  EXPECT_NE(l->trace->brushColor(), (engine::Color{1, 1, 1, 1}));
}

TEST_F(WriteNumberLesson, ATracedDigitIsSaidFliesToTheRowsEndTheRowIsCountedAndTheDigitSaidAgain) {
  const double t = 800;
  numberClips(t);
  for (int n : {7, 2, 9}) {
    auto* l = openDigit(n);
    ASSERT_NE(l, nullptr);
    untilOpen();
    traceByFinger();
    const double traced = tracedAt();
    EXPECT_TRUE(INIT.lockScene->visible);
    EXPECT_FALSE(INIT.layerAutoRun->armed());
    EXPECT_EQ(playedSince(3, traced), std::vector<std::string>{"numbers/" + std::to_string(n)});

    // The flight: 500 ms + the digit's clip.
    rt->advanceTo(traced + (500 + t) / 2);
    EXPECT_GT(l->trace->xScale, WriteNumber::digitScale(n));
    EXPECT_LT(l->trace->xScale, 1);
    for (const auto& numeral : l->row) EXPECT_DOUBLE_EQ(numeral->alpha(), 0);
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("countStep").empty(); }, 5000));
    EXPECT_NEAR(rt->now(), traced + 500 + t, 17);
    expectAtRowEnd(*l);

    // One numeral a clip, shown as its count starts, the next at once on the clip's end.
    ASSERT_TRUE(advanceUntil([&] { return countStepTimes().size() == size_t(n - 1); }, 20000));
    auto steps = countStepTimes();
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_NEAR(steps[i] - steps[i - 1], t, 17) << n << " " << i;
    for (const auto& numeral : l->row) EXPECT_DOUBLE_EQ(numeral->alpha(), 1);
    std::vector<std::string> said;
    for (int i = 1; i < n; ++i) said.push_back("numbers/" + std::to_string(i));
    said.push_back("numbers/" + std::to_string(n));  // the second saying
    ASSERT_TRUE(advanceUntil([&] { return playedSince(3, traced).size() == said.size() + 1; }, 5000));
    const double again = rt->now();
    auto played = playedSince(3, traced);
    EXPECT_EQ(std::vector<std::string>(played.begin() + 1, played.end()), said);
    EXPECT_NEAR(again, steps.back() + t, 17);

    // Said again, the digit jumps to 1.2 times its scale and settles back over the clip; then the praise.
    const double k = WriteNumber::digitScale(n);
    EXPECT_NEAR(l->trace->xScale, 1.2 * k, 0.2 * k * 17 / t + 1e-9);
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
    EXPECT_NEAR(lessonEvents("praise")[0].t, again + t, 17);
    expectAtRowEnd(*l);
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
    EXPECT_EQ(lessonEvents("count").size(), 1u);
    EXPECT_TRUE(INIT.lockScene->visible);
    leaveLesson();
    lessonLog().clear();
    INIT.numberPlayedScene = 0;
  }
}

TEST_F(WriteNumberLesson, ATracedOneHasNoRowStaysCentredAndIsPraisedAfterItsClip) {
  const double t = 650;
  numberClips(t);
  auto* l = openDigit(1);
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(l->row.empty());
  untilOpen();
  traceByFinger();
  const double traced = tracedAt();
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
  EXPECT_NEAR(lessonEvents("praise")[0].t, traced + t, 0.5);
  EXPECT_DOUBLE_EQ(l->trace->x, 256);
  EXPECT_DOUBLE_EQ(l->trace->y, 52);
  EXPECT_DOUBLE_EQ(l->trace->xScale, 1);
  EXPECT_TRUE(lessonEvents("countStep").empty());
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_F(WriteNumberLesson, TheDemonstrationSaysTheDigitFirstTracesItLandsIn1000MsAndCountsNothing) {
  const double t = 700;
  numberClips(t);
  for (int n : {1, 6}) {
    auto* l = openDigit(n);
    ASSERT_NE(l, nullptr);
    const double did = sceneEventTime(kScene, "show", "did");
    rt->advanceTo(did + 41500 + 1);
    ASSERT_EQ(l->phase(), LessonPhase::demonstrating);
    const double start = rt->now();
    EXPECT_EQ(playedSince(3, start - 17), std::vector<std::string>{"numbers/" + std::to_string(n)});
    // The tracing waits for the clip, then glides over every segment.
    const double glide = 200.0 * double(plimbTraceLetter::segmentCount(l->trace->figure()));
    rt->advanceTo(start + t - 20);
    EXPECT_EQ(l->trace->arrow()->x, l->trace->figure()[0].x);
    ASSERT_TRUE(advanceUntil([&] { return !l->trace->gPointView()->visible; }, 20000));
    const double traced = rt->now();
    EXPECT_NEAR(traced, start + t + glide, 34);
    if (n == 1) {
      ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
      EXPECT_NEAR(lessonEvents("praise")[0].t, traced + 500, 17);
      EXPECT_DOUBLE_EQ(l->trace->x, 256);
    } else {
      ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("countStep").empty(); }, 5000));
      EXPECT_NEAR(rt->now(), traced + 1000, 17);
      expectAtRowEnd(*l);
      ASSERT_TRUE(advanceUntil([&] { return countStepTimes().size() == size_t(n - 1); }, 20000));
      // Said again, it starts from 0.2 times its scale.
      ASSERT_TRUE(advanceUntil([&] { return playedSince(3, traced).size() == size_t(n); }, 5000));
      const double k = WriteNumber::digitScale(n);
      EXPECT_NEAR(l->trace->xScale, 0.2 * k, 0.8 * k * 17 / t + 1e-9);
      ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
      expectAtRowEnd(*l);
    }
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
    const auto praise = lessonEvents("praise");
    EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 2000, 0.5);
    EXPECT_TRUE(lessonEvents("count").empty());
    EXPECT_EQ(INIT.numberPlayedScene, 0);
    leaveLesson();
    lessonLog().clear();
  }
}

TEST_F(WriteNumberLesson, WithoutVoicesTheFlightTakes500MsAndTheDigitSettlesAtOnce) {
  numberClips(0);
  auto* l = openDigit(5);
  ASSERT_NE(l, nullptr);
  untilOpen();
  traceByFinger();
  const double traced = tracedAt();
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 10000));
  // 500 ms of flight; four silent counts and the silent second saying take a frame or two each.
  EXPECT_GE(lessonEvents("praise")[0].t, traced + 500);
  EXPECT_LT(lessonEvents("praise")[0].t, traced + 500 + 10 * 17);
  expectAtRowEnd(*l);
}

// A row clip whose file cannot be read must not leave the child behind the lock: that count lasts nothing
// and the next numeral follows.
TEST_F(WriteNumberLesson, ARowClipThatFailsToLoadCountsAsSilentAndTheLessonGoesOn) {
  // The resources as generated, but without the clip of 2.
  const std::string missing = INIT.audioPath + "numbers/2" + INIT.fileNameAudio;
  const std::filesystem::path from = VENDARO_TEST_ASSETS;
  const std::filesystem::path mirror = resources.path() / "mirror";
  std::filesystem::create_directories(mirror);
  std::filesystem::path inside;
  for (const auto& part : std::filesystem::path(missing).parent_path()) {
    for (const auto& e : std::filesystem::directory_iterator(from / inside))
      if (e.path().filename() != part) std::filesystem::create_symlink(e.path(), mirror / inside / e.path().filename());
    inside /= part;
    std::filesystem::create_directories(mirror / inside);
  }
  for (const auto& e : std::filesystem::directory_iterator(from / inside))
    if (e.path().filename() != std::filesystem::path(missing).filename())
      std::filesystem::create_symlink(e.path(), mirror / inside / e.path().filename());
  engine::files::setFolder(engine::files::Base::resources, mirror);
  INIT.audio.erase(classFunction::cacheKey("numbers/2" + INIT.fileNameAudio));

  auto* l = openDigit(4);
  ASSERT_NE(l, nullptr);
  untilOpen();
  traceByFinger();
  ASSERT_TRUE(advanceUntil([&] { return countStepTimes().size() == 3; }, 20000));
  auto steps = countStepTimes();
  EXPECT_NEAR(steps[2] - steps[1], 0, 2 * 17) << "the count of 2 stalls nothing";
  EXPECT_NEAR(steps[1] - steps[0], clipLength("numbers/1"), 17);
  bool failed = false;
  for (const auto& e : audioLog())
    failed |= e.event == engine::AudioEvent::fail && e.key == "numbers/2";
  EXPECT_TRUE(failed) << "the clip was not missing";
  for (const auto& numeral : l->row) EXPECT_DOUBLE_EQ(numeral->alpha(), 1);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_EQ(INIT.numberPlayedScene, 1);
  // The missing clip was meant; every other asset must still have been found.
  auto uses = engine::resourceUses();
  engine::clearResourceUses();
  for (const auto& u : uses)
    if (u.path != missing) engine::noteResourceUse(u.path, u.found);
}

