// The letter and its word: the draws (never a letter without items, an item of that letter), the one tap
// and its timeline (the letter colours in and moves aside, the word comes in, "l is for item", the praise),
// and the demonstration that ends the letter further left and waits 3000 ms.
#include "scene/letter/learn_letter_word.hpp"

#include <set>

#include "tests/game/palette_checks.hpp"
#include "class/lesson/tint_steps.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

const std::string kScene = "scene.letter.learn_letter_word";

class LetterWordLesson : public SingleLessonTest {
 protected:
  LearnLetterWord* openWith(uint32_t seed) { return openSeeded<LearnLetterWord>(kScene, seed); }
};

}  // namespace

TEST_F(LetterWordLesson, TheLetterAlwaysHasAnItemThatBeginsWithIt) {
  std::set<char> letters;
  for (uint32_t seed = 1; seed <= 25; ++seed) {
    auto* l = openWith(seed);
    ASSERT_NE(l, nullptr);
    letters.insert(l->letter);
    EXPECT_NE(letterKit::itemLetters.find(l->letter), std::string_view::npos) << l->letter;
    EXPECT_EQ(l->item.name.front(), l->letter);
    ASSERT_NE(l->item.row, nullptr);
    EXPECT_EQ(l->itemPicture->path(), l->item.row->image);
    EXPECT_TRUE(l->itemPicture->loaded()) << l->item.row->image;
    EXPECT_EQ(l->letterPicture->path(), letterKit::bigCapitalPath(l->letter));
    EXPECT_TRUE(l->letterPicture->loaded());
    EXPECT_EQ(l->bar->text, "Let's learn the letter " + letterKit::capital(l->letter) + ".");
    ASSERT_TRUE(l->bar->file2);
    EXPECT_EQ(l->bar->file2->type, "letters");
    EXPECT_EQ(l->bar->file2->learn, std::string(1, l->letter));
    // The layout as the lesson starts: the poster and the item unseen.
    EXPECT_DOUBLE_EQ(l->letterPicture->x, 400);
    EXPECT_DOUBLE_EQ(l->letterPicture->y, 220);
    EXPECT_DOUBLE_EQ(l->itemPicture->alpha(), 0);
    EXPECT_DOUBLE_EQ(l->poster->alpha(), 0);
    EXPECT_DOUBLE_EQ(l->poster->xScale, 0.8);
    EXPECT_EQ(l->poster->word->imageChar.size(), l->item.name.size());
    leaveLesson();
  }
  EXPECT_GE(letters.size(), 8u);
}

TEST_F(LetterWordLesson, OneTapSaysTheLetterWhileItColoursInThenTheWordComesAndIsSaid) {
  const double t = 1000;
  letterClips(t);
  auto* l = openWith(4);
  untilOpen();
  const double tapped = rt->now();
  tapObject(l->letterPicture);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(hearts(*l->content).size(), 5u);
  EXPECT_FALSE(l->isClick);
  EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{std::string("letters/") + l->letter});

  // Half way through the 500 + t ms move the letter is part way and part coloured.
  rt->advanceTo(tapped + 750);
  EXPECT_GT(l->letterPicture->x, 250);
  EXPECT_LT(l->letterPicture->x, 400);
  EXPECT_LT(l->letterPicture->fill.r + l->letterPicture->fill.g + l->letterPicture->fill.b, 3);
  EXPECT_TRUE(lessonEvents("burstStop").empty());

  rt->advanceTo(tapped + 500 + t + 1);
  EXPECT_DOUBLE_EQ(l->letterPicture->x, 250);
  EXPECT_DOUBLE_EQ(l->letterPicture->y, 160);
  EXPECT_DOUBLE_EQ(l->letterPicture->xScale, 0.7);
  EXPECT_TRUE(isMaterialColour(l->letterPicture->fill));
  ASSERT_EQ(lessonEvents("burstStop").size(), 1u);
  EXPECT_NEAR(lessonEvents("burstStop")[0].t, tapped + 500 + t, 0.5);

  // The poster fades in and the item moves beside the letter, both in 500 ms.
  rt->advanceTo(tapped + 500 + t + 500 + 1);
  EXPECT_DOUBLE_EQ(l->poster->alpha(), 1);
  EXPECT_DOUBLE_EQ(l->itemPicture->alpha(), 1);
  EXPECT_DOUBLE_EQ(l->itemPicture->x, 500);
  EXPECT_DOUBLE_EQ(l->itemPicture->y, 160);
  EXPECT_DOUBLE_EQ(l->itemPicture->xScale, 0.7);
  const std::vector<std::string> sentence = {std::string("letters/") + l->letter, "learns/is_for",
                                             l->item.cate + "/" + l->item.name};
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 20000));
  EXPECT_EQ(playedSince(3, tapped + 1000 + t), sentence);
  // The praise comes when the three pieces have been said.
  double T = 0;
  for (const auto& e : audioLog(3))
    if (e.event == engine::AudioEvent::play && e.t >= tapped + 1000 + t) T = e.t;
  EXPECT_GT(lessonEvents("praise")[0].t, T);
  EXPECT_TRUE(INIT.lockScene->visible);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_F(LetterWordLesson, ASecondTapOnTheLetterDoesNothing) {
  auto* l = openWith(6);
  untilOpen();
  tapObject(l->letterPicture);
  rt->advance(200);
  INIT.lockScene->visible = false;  // even with the lock out of the way, the letter is spent
  tapObject(l->letterPicture);
  INIT.lockScene->visible = true;
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(lessonEvents("burst").size(), 1u);
}

TEST_F(LetterWordLesson, TheDemonstrationEndsTheLetterAtX220WithoutAClickAndLeaves3000MsAfterThePraise) {
  letterClips(600);
  auto* l = openWith(8);
  const double did = sceneEventTime(kScene, "show", "did");
  rt->advanceTo(did + 41500 + 1);
  ASSERT_EQ(l->phase(), LessonPhase::demonstrating);
  EXPECT_FALSE(l->isClick);
  EXPECT_TRUE(lessonEvents("click").empty());
  EXPECT_EQ(hearts(*l->content).size(), 5u);
  rt->advance(500 + 600 + 1);
  EXPECT_DOUBLE_EQ(l->letterPicture->x, 220);
  EXPECT_DOUBLE_EQ(l->letterPicture->y, 160);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 3000, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

TEST_F(LetterWordLesson, WithoutVoicesTheLetterMovesIn500MsAndThePraiseFollowsTheWordAtOnce) {
  letterClips(0);
  wordClips(0);
  setSoundLength("learns/is_for", 0);
  auto* l = openWith(10);
  untilOpen();
  const double tapped = rt->now();
  tapObject(l->letterPicture);
  rt->advanceTo(tapped + 500 + 1);
  EXPECT_DOUBLE_EQ(l->letterPicture->x, 250);
  // The tint's 20 steps ran on successive frames.
  EXPECT_TRUE(isMaterialColour(l->letterPicture->fill));
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
  // At once: on the frame after the item has come in.
  EXPECT_GE(lessonEvents("praise")[0].t, tapped + 1000);
  EXPECT_LE(lessonEvents("praise")[0].t, tapped + 1000 + 17);
}

