// Three letters in a row: the start drawn (x, y, z three times in 26), the letters and items on the shelf,
// letters without items, each tap's step and the lock after it, the count whichever letter comes last, the
// menu during the praise, and a demonstration that finishes only what is left.
#include "scene/letter/learn_letters.hpp"

#include <map>

#include "class/classLayerButton.hpp"
#include "scene/letter/letter_kit.hpp"
#include "tests/game/lesson_shots.hpp"
#include "tests/game/palette_checks.hpp"

using namespace engine::headless;

namespace {

const std::string kScene = "scene.letter.learn_letters";

class LettersLesson : public SingleLessonTest {
 protected:
  LearnLetters* openWith(uint32_t seed) { return openSeeded<LearnLetters>(kScene, seed); }
  LearnLetters* openStarting(int s) {
    return openWhere<LearnLetters>(kScene, [s](const LearnLetters& l) { return l.start == s; });
  }
};

}  // namespace

TEST_F(LettersLesson, DrawsAbove24StartAtX) {
  for (int d = 1; d <= 24; ++d) EXPECT_EQ(LearnLetters::startFor(d), d);
  EXPECT_EQ(LearnLetters::startFor(25), 24);
  EXPECT_EQ(LearnLetters::startFor(26), 24);
}

TEST_F(LettersLesson, TheLettersStandOnTheUpperLevelAndTheirItemsHiddenBelowThem) {
  const std::vector<double> xs = {240, 420, 600};
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    auto* l = openWith(seed);
    ASSERT_NE(l, nullptr);
    ASSERT_GE(l->start, 1);
    ASSERT_LE(l->start, 24);
    for (size_t i = 0; i < 3; ++i) {
      const auto& letter = l->letters[i];
      EXPECT_EQ(letter.letter, char('a' + l->start - 1 + int(i)));
      EXPECT_EQ(letter.idx, int(i) + 1);
      EXPECT_EQ(letter.picture->path(), letterKit::bigCapitalPath(letter.letter));
      EXPECT_EQ(letter.picture->parent(), l->shelf->contentGroup.get());
      EXPECT_DOUBLE_EQ(letter.picture->x, xs[i]);
      EXPECT_DOUBLE_EQ(letter.picture->y, 163);  // the cabinet 8 below the middle, clear of the bar
      EXPECT_DOUBLE_EQ(letter.picture->xScale, 0.5);
      const bool hasItems = letterKit::itemLetters.find(letter.letter) != std::string_view::npos;
      EXPECT_EQ(letter.item.has_value(), hasItems) << letter.letter;
      if (!hasItems) {
        EXPECT_EQ(letter.itemPicture, nullptr);
        continue;
      }
      EXPECT_EQ(letter.item->name.front(), letter.letter);
      ASSERT_NE(letter.itemPicture, nullptr);
      EXPECT_DOUBLE_EQ(letter.itemPicture->alpha(), 0);
      EXPECT_DOUBLE_EQ(letter.itemPicture->x, xs[i]);
      // Standing on the lower floor, y 385.5.
      EXPECT_NEAR(letter.itemPicture->y + letter.itemPicture->height() * 0.5 / 2, 385.5, 1e-9);
    }
    leaveLesson();
  }
}

TEST_F(LettersLesson, XYZHasOnlyTheYItemAndIsCountedWhenTheLastLetterTappedHasNone) {
  clips(400, 600);
  auto* l = openStarting(24);
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->start, 24);
  EXPECT_FALSE(l->letters[0].item);
  EXPECT_TRUE(l->letters[1].item);
  EXPECT_FALSE(l->letters[2].item);
  untilOpen();

  // y: its step ends with the item's name.
  double tapped = rt->now();
  tapObject(l->letters[1].picture);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  rt->advanceTo(tapped + 900 + 1);
  EXPECT_EQ(playedSince(3, tapped), (std::vector<std::string>{"letters/y", l->letters[1].item->cate + "/" +
                                                                               l->letters[1].item->name}));
  EXPECT_TRUE(INIT.lockScene->visible);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 5000));
  EXPECT_NEAR(rt->now(), tapped + 900 + 600, 17);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_NEAR(l->letters[1].itemPicture->alpha(), 600.0 / 900, 0.03);
  EXPECT_TRUE(isMaterialColour(l->letters[1].picture->fill));

  // A tap on y again does nothing; x takes 500 ms + its clip.
  tapObject(l->letters[1].picture);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  tapped = rt->now();
  tapObject(l->letters[0].picture);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 5000));
  EXPECT_NEAR(rt->now(), tapped + 900, 17);
  EXPECT_TRUE(lessonEvents("praise").empty());

  // z last, without an item: the praise, the lock lowered, counted.
  tapped = rt->now();
  tapObject(l->letters[2].picture);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
  EXPECT_NEAR(lessonEvents("praise")[0].t, tapped + 900, 0.5);
  EXPECT_FALSE(INIT.lockScene->visible);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  auto praise = lessonEvents("praise");
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 3000, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_F(LettersLesson, TheDemonstrationAfterOneTapDoesTheOtherTwoRaisingEachAndCountsNothing) {
  clips(300, 300);
  auto* l = openWith(4);
  untilOpen();
  tapObject(l->letters[2].picture);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 5000));
  const double lastTouch = rt->now();
  const size_t plays = playedSince(3, 0).size();
  rt->advanceTo(lastTouch + 40000 + 17);
  ASSERT_EQ(l->phase(), LessonPhase::demonstrating);
  EXPECT_TRUE(lessonEvents("click").size() == 1u);  // the child's only
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  // The letters left, from the left, each with its item; the tapped one not again.
  const std::vector<std::string> all = playedSince(3, 0);
  ASSERT_GE(all.size(), plays);
  const std::vector<std::string> said(all.begin() + long(plays), all.end());
  std::vector<std::string> expected;
  for (size_t i = 0; i < 2; ++i) {
    expected.push_back(std::string("letters/") + l->letters[i].letter);
    if (l->letters[i].item) expected.push_back(l->letters[i].item->cate + "/" + l->letters[i].item->name);
  }
  EXPECT_EQ(said, expected);
  EXPECT_DOUBLE_EQ(l->letters[0].picture->y, 158);
  EXPECT_DOUBLE_EQ(l->letters[1].picture->y, 158);
  EXPECT_DOUBLE_EQ(l->letters[2].picture->y, 163);
  EXPECT_TRUE(INIT.lockScene->visible);
  auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 3000, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

