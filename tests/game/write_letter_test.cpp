// Writing a letter: the letter and its item as the lesson starts, the letters that begin no item, the
// traced letter's flight onto the word's capital on three screen shapes (the child's landing and the
// demonstration's), the word and the picture fading in over the item's name, and silent voices.
#include "scene/letter/write_letter.hpp"

#include <set>

#include "class/classAutoRun.hpp"
#include "scene/letter/letter_kit.hpp"
#include "tests/game/trace_lesson_shots.hpp"

using namespace engine::headless;

namespace {

const std::string kScene = "scene.letter.write_letter";

// Adds to the tracing fixture ways of opening a lesson by what it holds, and two screen points to
// compare. Letter and word are measured in stage coordinates, so the pixel offsets checked below
// stay the same on every screen shape tested.
class WriteLetterLesson : public TraceLessonTest {
 protected:
  WriteLetter* openLetter(char c) {
    return openWhere<WriteLetter>(kScene, [c](const WriteLetter& l) { return l.letter == c; });
  }
  // The `&&` stops at a lesson without an item, so just those with one take 1 off `skip`: seed 1
  // accepts the first such lesson, seed 2 the second. A seed of 0 would wrap round to the largest
  // uint32_t and match practically nothing. The lambda holds `skip` by reference, so it must not
  // be kept after this call.
  WriteLetter* openWithItem(uint32_t seed = 1) {
    uint32_t skip = seed;
    return openWhere<WriteLetter>(kScene, [&skip](const WriteLetter& l) { return l.item && --skip == 0; });
  }
  // Where the letter stands on the screen: the point its x and y place.
  static engine::Point placed(const WriteLetter& l) {
    return l.trace->parent()->toStage({l.trace->x, l.trace->y});
  }
  // Needs a lesson with an item: for the other letters `word` is null. The capital is the word's
  // first image.
  static engine::Point capitalCentre(const WriteLetter& l) {
    return l.word->imageChar.front().image->screenBounds().centre();
  }
};

// The same lesson on a screen of another shape.
struct Shape {
  int w, h;
};
class WriteLetterScreens : public WriteLetterLesson, public ::testing::WithParamInterface<Shape> {
 protected:
  // GoogleTest constructs the fixture before it calls SetUp, so the size is already in place when
  // the set-up runs.
  WriteLetterScreens() { screen = {GetParam().w, GetParam().h}; }
};

}  // namespace

TEST_F(WriteLetterLesson, EachLetterStandsCentredWithAWordAndPictureOfAnItemThatBeginsWithIt) {
  std::set<char> seen;
  // Each seed opens its own lesson and closes it again before the next, so the checks see the
  // state at the start, with letter, word and picture still transparent.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    auto* l = openSeeded<WriteLetter>(kScene, seed);
    ASSERT_NE(l, nullptr);
    seen.insert(l->letter);
    ASSERT_NE(l->trace, nullptr);
    EXPECT_EQ(l->trace->key(), std::string(1, l->letter));
    EXPECT_DOUBLE_EQ(l->trace->x, 256);
    EXPECT_DOUBLE_EQ(l->trace->y, 52);
    EXPECT_DOUBLE_EQ(l->trace->alpha(), 0);
    EXPECT_EQ(l->bar->text, "Let's trace the letter " + letterKit::capital(l->letter) + ".");
    EXPECT_EQ(l->bar->file, "voice_write_letter");
    ASSERT_TRUE(l->bar->file2);
    EXPECT_EQ(l->bar->file2->type, "letters");
    EXPECT_EQ(l->bar->file2->learn, std::string(1, l->letter));
    const bool hasItems = letterKit::itemLetters.find(l->letter) != std::string_view::npos;
    // An item must be there exactly when the letter is listed in `itemLetters`; a letter with an
    // item it shouldn't have fails just as one without.
    ASSERT_EQ(l->item.has_value(), hasItems) << l->letter;
    if (!hasItems) {
      EXPECT_EQ(l->word, nullptr);
      EXPECT_EQ(l->picture, nullptr);
      // `continue` skips the leaveLesson() at the loop's end, so this branch has to close the
      // lesson itself.
      leaveLesson();
      continue;
    }
    EXPECT_EQ(l->item->name.front(), l->letter);
    ASSERT_NE(l->word, nullptr);
    ASSERT_EQ(l->word->imageChar.size(), l->item->name.size());
    EXPECT_EQ(l->word->imageChar.front().letter, std::string(1, l->letter));
    EXPECT_EQ(l->word->imageChar.front().image->path(), "images/vocabulary/upper/" + std::string(1, l->letter) + ".png");
    EXPECT_DOUBLE_EQ(l->word->x, 400);
    EXPECT_DOUBLE_EQ(l->word->y, 300);
    EXPECT_DOUBLE_EQ(l->word->xScale, 0.5);
    EXPECT_DOUBLE_EQ(l->word->alpha(), 0);
    ASSERT_NE(l->picture, nullptr);
    EXPECT_EQ(l->picture->path(), l->item->row->image);
    EXPECT_DOUBLE_EQ(l->picture->x, 400);
    EXPECT_DOUBLE_EQ(l->picture->y, 150);
    EXPECT_DOUBLE_EQ(l->picture->xScale, 0.5);
    EXPECT_DOUBLE_EQ(l->picture->alpha(), 0);
    // Both lie above the letter.
    EXPECT_GT(l->content->indexOf(l->word.get()), l->content->indexOf(l->trace.get()));
    EXPECT_GT(l->content->indexOf(l->picture.get()), l->content->indexOf(l->trace.get()));
    leaveLesson();
  }
  // Guards the loop itself: if the seed stopped changing the letter, the checks above would pass
  // forty times on too few letters.
  EXPECT_GE(seen.size(), 12u);
}

TEST_F(WriteLetterLesson, ALetterThatBeginsNoItemIsSaidAndPraisedWhereItStands) {
  const double t = 700;
  letterClips(t);
  for (char c : std::string("quvxz")) {
    auto* l = openLetter(c);
    ASSERT_NE(l, nullptr);
    EXPECT_FALSE(l->item);
    untilOpen();
    traceByFinger();
    const double traced = tracedAt();
    EXPECT_TRUE(INIT.lockScene->visible);
    EXPECT_EQ(playedSince(3, traced), std::vector<std::string>{std::string("letters/") + c});
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
    // No flight comes between: the praise starts as the letter's own clip ends, 700 ms after the
    // tracing, where a letter with an item would first spend 500 ms more on its way to the word.
    EXPECT_NEAR(lessonEvents("praise")[0].t, traced + t, 0.5) << c;
    EXPECT_DOUBLE_EQ(l->trace->x, 256);
    EXPECT_DOUBLE_EQ(l->trace->y, 52);
    EXPECT_DOUBLE_EQ(l->trace->xScale, 1);
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
    EXPECT_EQ(INIT.numberPlayedScene, 1);
    leaveLesson();
    // The log and the counter outlast the lesson. Without clearing both, `[0]` would find the
    // previous letter's praise and the count would be 2 on the second letter.
    lessonLog().clear();
    INIT.numberPlayedScene = 0;
  }
}

TEST_P(WriteLetterScreens, TheTracedLetterLandsOnTheWordsCapitalThenTheWordAndPictureFadeInOverItsName) {
  // `t` is the length of the letter's clip, `t2` that of the item's name. They differ so that a
  // wait on the wrong clip shows up in the times.
  const double t = 600, t2 = 900;
  clips(t, t2);
  auto* l = openWithItem(2);
  ASSERT_NE(l, nullptr);
  untilOpen();
  ASSERT_TRUE(advanceUntil([&] { return l->trace->armed(); }, 10000));
  // Taken before the finger traces, as the reference for the check that changing how the letter is
  // placed does not shift its outline.
  const engine::Bounds outline = l->trace->stroke()->screenBounds();
  traceByFinger();
  const double traced = tracedAt();
  EXPECT_EQ(playedSince(3, traced), std::vector<std::string>{"letters/" + std::string(1, l->letter)});
  // Placed by its centre now, it has not moved.
  const engine::Bounds still = l->trace->stroke()->screenBounds();
  EXPECT_NEAR(still.xMin, outline.xMin, 1e-6);
  EXPECT_NEAR(still.yMin, outline.yMin, 1e-6);
  EXPECT_NEAR(still.xMax, outline.xMax, 1e-6);

  // The flight: 500 ms + the letter's clip, to 3 px left of and 15 px above the capital's centre.
  const engine::Point capital = capitalCentre(*l);
  // The flight ends 500 + 600 = 1100 ms after the tracing. Looking at 1080 and at 1120 leaves more
  // than one 17 ms frame on either side, so the word must still be hidden at the first and the
  // letter landed at the second.
  rt->advanceTo(traced + 500 + t - 20);
  EXPECT_DOUBLE_EQ(l->word->alpha(), 0);
  EXPECT_TRUE(l->word->imageChar.front().image->visible);
  rt->advanceTo(traced + 500 + t + 20);
  const engine::Point at = placed(*l);
  EXPECT_NEAR(at.x, capital.x - 3, 0.01);
  EXPECT_NEAR(at.y, capital.y - 15, 0.01);
  // Half size, the same as the word's own scale, so the letter fits among the word's other
  // letters.
  EXPECT_DOUBLE_EQ(l->trace->xScale, 0.5);
  EXPECT_DOUBLE_EQ(l->trace->yScale, 0.5);

  // The item's name; the capital gives way to the letter; the word and the picture fade in over it.
  EXPECT_EQ(playedSince(3, traced).back(), l->item->cate + "/" + l->item->name);
  EXPECT_FALSE(l->word->imageChar.front().image->visible);
  // Halfway through the 900 ms name, 450 ms after landing, both fades should be near 0.5. The
  // tolerance of 0.05 is worth 45 ms of fade, a little over two frames.
  rt->advanceTo(traced + 500 + t + t2 / 2);
  EXPECT_NEAR(l->picture->alpha(), 0.5, 0.05);
  EXPECT_NEAR(l->word->alpha(), 0.5, 0.05);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
  EXPECT_NEAR(lessonEvents("praise")[0].t, traced + 500 + t + t2, 20);
  EXPECT_DOUBLE_EQ(l->picture->alpha(), 1);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_P(WriteLetterScreens, TheDemonstrationTracesThenSaysTheLetterAndLandsAPixelRightAndEightLower) {
  const double t = 500, t2 = 800;
  clips(t, t2);
  auto* l = openWithItem(3);
  ASSERT_NE(l, nullptr);
  const double did = sceneEventTime(kScene, "show", "did");
  rt->advanceTo(did + 41500 + 1);
  ASSERT_EQ(l->phase(), LessonPhase::demonstrating);
  // Not said before the tracing.
  EXPECT_TRUE(playedSince(3, rt->now() - 17).empty());
  // The demonstration has no finger to time, so the end of its tracing is read from the point view
  // being hidden. The clip may have started in the frame just run, hence the window below that
  // reaches 17 ms back.
  ASSERT_TRUE(advanceUntil([&] { return !l->trace->gPointView()->visible; }, 20000));
  const double traced = rt->now();
  EXPECT_EQ(playedSince(3, traced - 17), std::vector<std::string>{"letters/" + std::string(1, l->letter)});
  const engine::Point capital = capitalCentre(*l);
  rt->advanceTo(traced + 500 + t + 20);
  const engine::Point at = placed(*l);
  // The child's landing is at -3 and -15 from the capital's centre; one pixel right and eight
  // lower gives -2 and -7.
  EXPECT_NEAR(at.x, capital.x - 2, 0.01);
  EXPECT_NEAR(at.y, capital.y - 7, 0.01);
  EXPECT_FALSE(l->word->imageChar.front().image->visible);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
  const auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_NEAR(praise[0].t, traced + 500 + t + t2, 40);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 2000, 0.5);
  // A demonstrated lesson moves on like a solved one but is not counted as played; the child's
  // tracing above leaves 1 here.
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

// Three aspect ratios, 5:3, 4:3 and 16:9, so an offset that is right on just one shape fails on
// another.
INSTANTIATE_TEST_SUITE_P(Sizes, WriteLetterScreens, ::testing::Values(Shape{800, 480}, Shape{1024, 768}, Shape{1920, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& i) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so the sizes are joined with an "x", as in 800x480.
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

TEST_F(WriteLetterLesson, WithoutVoicesTheFlightTakes500MsAndTheWordAndPictureShowAtOnce) {
  clips(0, 0);
  auto* l = openWithItem();
  ASSERT_NE(l, nullptr);
  untilOpen();
  traceByFinger();
  const double traced = tracedAt();
  ASSERT_TRUE(advanceUntil([&] { return l->word->alpha() == 1; }, 5000));
  // With clips of length 0 the flight is 500 + 0 ms and the fade takes no time. Three frames of 17
  // ms are allowed for the steps that follow one another.
  EXPECT_NEAR(rt->now(), traced + 500, 3 * 17);
  EXPECT_DOUBLE_EQ(l->picture->alpha(), 1);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
  EXPECT_NEAR(lessonEvents("praise")[0].t, traced + 500, 3 * 17);
}

