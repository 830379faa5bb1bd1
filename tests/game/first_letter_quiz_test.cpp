// The first-letter quizzes: the first letter of a word, the missing letter of a word and the item for a first
// letter. Their layouts and draws, the answer landing exactly on the gap on any screen shape, the right
// answer's reveal and its sentence (or word), the wrong answer's way home, the item and its word that speak,
// taps that must do nothing, and the demonstration that is never counted.
#include "scene/letter/first_letter_quiz.hpp"

#include <set>

#include "class/classAutoRun.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

using Missing = FirstLetterQuizSet::Missing;

// Joins a set to the scene name it is opened by, so that one loop can run the same checks on all
// three quizzes.
struct Quiz {
  const FirstLetterQuizSet* set;
  std::string scene;
  std::string shot;
};
// The list is built once and lives as long as the program, so the references handed out by quiz()
// stay valid.
const std::vector<Quiz>& quizzes() {
  static const std::vector<Quiz> q = {
      {&kFindFirstLetter, "scene.letter.find_first_letter", "find_first_letter"},
      {&kFindLetter, "scene.letter.find_letter", "find_letter"},
      {&kFindItemFirstLetter, "scene.letter.find_item_first_letter", "find_item_first_letter"},
  };
  return q;
}
const Quiz& quiz(Missing m) {
  for (const auto& q : quizzes())
    if (q.set->missing == m) return q;
  // A kind that no set has gives the first quiz instead of an error, so a wrong lookup would show
  // up only as failed expectations.
  return quizzes().front();
}

// Adding a char straight to a literal such as "letters/" would move the pointer instead of joining
// text, so the char is made a string first.
std::string one(char c) { return std::string(1, c); }

// Throughout these tests answers[0] is the right answer and the later ones are decoys, whichever
// slot each stands in.
class LetterQuiz : public SingleLessonTest {
 protected:
  FirstLetterQuiz* openQuiz(const Quiz& q, uint32_t seed) { return openSeeded<FirstLetterQuiz>(q.scene, seed); }
  template <class Pred>
  FirstLetterQuiz* openQuizWhere(const Quiz& q, Pred pred, uint32_t tries = 600) {
    return openWhere<FirstLetterQuiz>(q.scene, pred, tries);
  }
  // Every clip the quizzes say lasts ms: letters, item names and "is for".
  void allClips(double ms) {
    // The first length is for the letters and the second for the item names.
    clips(ms, ms);
    setSoundLength("learns/is_for", ms);
  }
  // The name the answer says as it is chosen.
  static std::string answerClip(const FirstLetterQuiz& l, size_t a) {
    // An item is said from its category's folder and a letter from "letters", so the letter f
    // gives "letters/f".
    const auto& ans = l.answers[a];
    return l.asksForItem() ? ans.item.cate + "/" + ans.item.name : "letters/" + one(ans.value);
  }
  // How large a picture shows on screen against its own size.
  static double shownScale(const engine::DisplayObject& shown, const engine::Picture& picture) {
    // The screen bounds take in every scale above the picture. One 200 wide that covers 72 on
    // screen gives 0.36.
    return shown.screenBounds().width() / picture.width();
  }
  // Taps wrong answer a and, while it rests where it landed, checks that it sits on the gap's centre at the
  // gap's own size on screen: the right answer, the same picture as the gap, covers it exactly.
  void expectLandsOnTheGap(FirstLetterQuiz& l, size_t a, const std::string& what) {
    // The lesson must be open and the log free of an earlier burstStop, or the wait below would
    // end before the answer has moved. A wrong answer is used because it stays visible after
    // landing, while the right one is hidden as the gap is filled.
    tapObject(l.answers[a].group);
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("burstStop").empty(); }, 10000)) << what;
    // A wrong answer rests for 1000 ms after landing, so halfway through it is measured standing
    // still.
    rt->advance(500);
    const auto answer = l.answers[a].group->screenBounds();
    const auto gap = l.gap()->screenBounds();
    EXPECT_NEAR(answer.centre().x, gap.centre().x, 1e-6) << what;
    EXPECT_NEAR(answer.centre().y, gap.centre().y, 1e-6) << what;
    auto picture = std::dynamic_pointer_cast<engine::Picture>(l.answers[a].group->children().at(0));
    auto gapPicture = std::dynamic_pointer_cast<engine::Picture>(l.gap());
    ASSERT_TRUE(picture && gapPicture);
    // A decoy letter may be wider or narrower than the missing one, so the two are compared by
    // scale and not by their bounds.
    EXPECT_NEAR(shownScale(*l.answers[a].group, *picture), shownScale(*gapPicture, *gapPicture), 1e-9) << what;
  }
};

class LetterQuizOn1024x768 : public LetterQuiz {
 public:
  // The constructor runs before SetUp, so the screen has its shape before anything is laid out.
  LetterQuizOn1024x768() { screen = {1024, 768}; }
};

}  // namespace

TEST_F(LetterQuiz, TheThreeQuizzesLayOutTheItemTheWordAndTheAnswersAsTheirSetsSay) {
  // One row for each quiz. The slots are a set because the answers may take them in any order, and
  // landed is the scale an answer must have when it rests on the gap.
  struct Expect {
    Missing missing;
    size_t answers;
    std::set<double> slots;
    double answerY, landed, posterY, posterScale, itemAlpha;
    int fontSize;
    std::string pictures;  // the answers' letter pictures; empty: the items' own
    bool plates;
    size_t sideTaps;
  };
  // In the item quiz the hidden picture is itself the gap: its alpha is 0, answers land at its own
  // scale of 0.5, and only the word is left to speak. In the letter quizzes the picture and the
  // word both speak.
  const std::vector<Expect> table = {
      {Missing::firstLetter, 3, {260, 460, 660}, 405, 0.36, 300, 0.6, 1, 26, "images/vocabulary/upper/", true, 2},
      {Missing::laterLetter, 3, {260, 460, 660}, 410, 0.36, 300, 0.6, 1, 30, "images/vocabulary/lower/", true, 2},
      {Missing::item, 2, {250, 550}, 180, 0.5, 325, 0.5, 0, 26, "", false, 1},
  };
  for (const auto& e : table) {
    const Quiz& q = quiz(e.missing);
    for (uint32_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(q.scene + " seed " + std::to_string(seed));
      auto* l = openQuiz(q, seed);
      ASSERT_NE(l, nullptr);
      EXPECT_EQ(l->row().fontSize, e.fontSize);
      EXPECT_FALSE(l->row().stopIdleOnSolve);
      // Back to front in the content: table, item, poster.
      ASSERT_GE(l->content->children().size(), 3u);
      EXPECT_EQ(l->content->children()[0], l->table);
      EXPECT_EQ(l->content->children()[1], l->itemPicture);
      EXPECT_EQ(l->content->children()[2], l->poster);
      EXPECT_EQ(l->table->path(), "images/scene/other/table2.png");
      EXPECT_DOUBLE_EQ(l->table->x, 400);
      EXPECT_DOUBLE_EQ(l->table->y, 300);
      EXPECT_DOUBLE_EQ(l->table->xScale, 0.5);
      EXPECT_DOUBLE_EQ(l->table->yScale, 0.4);
      ASSERT_NE(l->item.row, nullptr);
      // This holds in all three quizzes. Where a later letter is missing, letter is still the
      // first one of the word and not the one asked for.
      EXPECT_EQ(l->item.name.front(), l->letter);
      EXPECT_EQ(l->itemPicture->path(), l->item.row->image);
      EXPECT_DOUBLE_EQ(l->itemPicture->x, 400);
      EXPECT_DOUBLE_EQ(l->itemPicture->y, 180);
      EXPECT_DOUBLE_EQ(l->itemPicture->xScale, 0.5);
      EXPECT_DOUBLE_EQ(l->itemPicture->alpha(), e.itemAlpha);
      EXPECT_DOUBLE_EQ(l->poster->x, 400);
      EXPECT_DOUBLE_EQ(l->poster->y, e.posterY);
      EXPECT_DOUBLE_EQ(l->poster->xScale, e.posterScale);
      // One glyph for each character, so a place in the name is also the place of its glyph.
      EXPECT_EQ(l->poster->word->imageChar.size(), l->item.name.size());
      // The answer group is above the content, below the bar.
      EXPECT_GT(l->stage->indexOf(l->answerGroup.get()), l->stage->indexOf(l->content.get()));
      EXPECT_LT(l->stage->indexOf(l->answerGroup.get()), l->stage->indexOf(l->bar.get()));

      ASSERT_EQ(l->answers.size(), e.answers);
      // Two answers in one slot would leave the set a value short and fail the comparison with the
      // slots.
      std::set<double> xs;
      for (size_t a = 0; a < l->answers.size(); ++a) {
        const auto& ans = l->answers[a];
        EXPECT_EQ(ans.idx, int(a) + 1);
        EXPECT_DOUBLE_EQ(ans.maxScale, e.landed);
        EXPECT_DOUBLE_EQ(ans.group->y, e.answerY);
        EXPECT_DOUBLE_EQ(ans.group->xScale, 0.4);
        xs.insert(ans.group->x);
        auto pic = std::dynamic_pointer_cast<engine::Picture>(ans.group->children().at(0));
        ASSERT_NE(pic, nullptr);
        EXPECT_DOUBLE_EQ(pic->x, 0);  // centred in its group
        EXPECT_DOUBLE_EQ(pic->y, 0);
        if (e.pictures.empty()) {
          EXPECT_EQ(pic->path(), ans.item.row->image);
        } else {
          EXPECT_EQ(pic->path(), e.pictures + one(ans.value) + ".png");
        }
      }
      EXPECT_EQ(xs, e.slots);
      ASSERT_EQ(l->bg.size(), e.plates ? e.answers : 0u);
      for (size_t a = 0; a < l->bg.size(); ++a) {
        EXPECT_EQ(l->bg[a]->path(), "images/scene/other/bg_choice1.png");
        // Each plate stands under its own answer, so it must follow the x that the draw gave that
        // answer.
        EXPECT_DOUBLE_EQ(l->bg[a]->x, l->answers[a].group->x);
        EXPECT_DOUBLE_EQ(l->bg[a]->y, 430);
        EXPECT_DOUBLE_EQ(l->bg[a]->xScale, 0.7);
      }
      EXPECT_EQ(l->sideTaps().size(), e.sideTaps);
      leaveLesson();
    }
  }
}

TEST_F(LetterQuiz, OnlyTheGapOfTheWordIsFaint) {
  for (const auto& q : quizzes()) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(q.scene + " seed " + std::to_string(seed));
      auto* l = openQuiz(q, seed);
      ASSERT_NE(l, nullptr);
      const auto& glyphs = l->poster->word->imageChar;
      for (size_t i = 0; i < glyphs.size(); ++i) {
        // Three patterns: a missing first letter is faint and the rest of the word unseen, so the
        // letters do not give it away; a missing later letter is faint in a word otherwise shown;
        // the item quiz shows the first letter alone.
        double want = 0;
        switch (q.set->missing) {
          case Missing::firstLetter: want = i == 0 ? 0.1 : 0; break;
          case Missing::laterLetter: want = i == l->faint ? 0.1 : 1; break;
          case Missing::item: want = i == 0 ? 1 : 0; break;
        }
        EXPECT_DOUBLE_EQ(glyphs[i].image->alpha(), want) << l->item.name << " glyph " << i;
      }
      if (q.set->missing == Missing::item) {
        // With no letter missing there is no faint glyph to keep, and the answer flies to the
        // picture's place.
        EXPECT_EQ(l->hideNumber, nullptr);
        EXPECT_EQ(l->gap(), l->itemPicture);
      } else {
        EXPECT_EQ(l->gap(), glyphs[l->faint].image);
        // The right answer is tied to the glyph that is faint and not to the item's first letter,
        // which differs when a later one is missing.
        EXPECT_EQ(l->answers[0].value, glyphs[l->faint].letter.front());
        if (q.set->missing == Missing::firstLetter) {
          EXPECT_EQ(l->faint, 0u);
        } else {
          EXPECT_GE(l->faint, 1u);
        }
      }
      leaveLesson();
    }
  }
}

TEST_F(LetterQuiz, TheLettersWithOneItemAlwaysGiveThatItem) {
  const std::vector<std::pair<char, std::string>> cases = {{'f', "fish"}, {'l', "lemon"}, {'n', "notebook"},
                                                           {'y', "yoyo"}};
  for (const auto& [c, name] : cases) {
    // c is copied into a variable of its own because a structured binding cannot be captured
    // directly before C++20.
    auto* l = openQuizWhere(quiz(Missing::firstLetter), [c = c](const FirstLetterQuiz& q) { return q.letter == c; });
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->item.name, name);
    EXPECT_EQ(l->answers[0].value, c);
    leaveLesson();
  }
}

TEST_F(LetterQuiz, TheLetterAnswersAreDifferentAndTheWrongOnesMayBeginNoItem) {
  for (Missing m : {Missing::firstLetter, Missing::laterLetter}) {
    std::set<char> wrong;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
      auto* l = openQuiz(quiz(m), seed);
      ASSERT_NE(l, nullptr);
      std::set<char> values;
      for (const auto& a : l->answers) values.insert(a.value);
      // Three values mean that no decoy repeats the right letter or the other decoy.
      EXPECT_EQ(values.size(), 3u);
      wrong.insert(l->answers[1].value);
      wrong.insert(l->answers[2].value);
      leaveLesson();
    }
    size_t itemless = 0;
    // No item begins with these letters. Finding one among the 60 decoys shows that decoys are not
    // limited to letters with items.
    for (char c : std::string_view("quvxz")) itemless += wrong.count(c);
    EXPECT_GE(itemless, 1u) << quiz(m).scene;
  }
}

TEST_F(LetterQuiz, AThreeLetterWordMissesItsSecondOrItsThirdLetter) {
  const Quiz& q = quiz(Missing::laterLetter);
  // Position 1 is the second letter and position 2 the third, the only places a gap may take in
  // such a word.
  for (size_t gap : {1u, 2u}) {
    auto* l = openQuizWhere(q, [gap](const FirstLetterQuiz& f) {
      return f.item.name.size() == 3 && f.faint == gap;
    });
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->answers[0].value, l->item.name[gap]);
    leaveLesson();
  }
  // And over many draws about half and half.
  int second = 0, third = 0;
  // Stops once 40 three-letter words have been seen. At least 10 on each side is a loose bound on
  // an even draw, so an uneven run of seeds does not fail it.
  for (uint32_t seed = 1; seed <= 400 && second + third < 40; ++seed) {
    auto* l = openQuiz(q, seed);
    if (l->item.name.size() == 3) (l->faint == 1 ? second : third) += 1;
    EXPECT_NE(l->faint, 0u);
    leaveLesson();
  }
  EXPECT_GE(second, 10);
  EXPECT_GE(third, 10);
}

TEST_F(LetterQuiz, AMissingLetterThatStillShowsElsewhereInTheWordIsRightAndNoDecoyIsIt) {
  const Quiz& q = quiz(Missing::laterLetter);
  auto* l = openQuizWhere(q, [](const FirstLetterQuiz& f) {
    // find gives the first place of the letter and rfind the last; if either is not the gap, the
    // letter stands elsewhere too. In "yoyo" with the gap at 2 the first y is at 0; with the gap
    // at 1 the last o is at 3.
    const char c = f.item.name[f.faint];
    return f.item.name.find(c) != f.faint || f.item.name.rfind(c) != f.faint;
  });
  ASSERT_NE(l, nullptr);
  const char c = l->answers[0].value;
  // A decoy with the same letter would fit the gap just as well and yet be judged wrong.
  EXPECT_NE(l->answers[1].value, c);
  EXPECT_NE(l->answers[2].value, c);
  untilOpen();
  tapObject(l->answers[0].group);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 20000));
  EXPECT_TRUE(lessonEvents("comfort").empty());
  for (const auto& g : l->poster->word->imageChar) EXPECT_DOUBLE_EQ(g.image->alpha(), 1);
}

TEST_F(LetterQuiz, TheOtherItemNeverBeginsWithTheLetterAndMayShareItsCategory) {
  const Quiz& q = quiz(Missing::item);
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    auto* l = openQuiz(q, seed);
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->answers.size(), 2u);
    EXPECT_EQ(l->answers[0].item.name, l->item.name);
    // A second item with the asked letter would make both answers right.
    EXPECT_NE(l->answers[1].item.name.front(), l->letter) << l->answers[1].item.name;
    EXPECT_NE(letterKit::itemLetters.find(l->answers[1].item.name.front()), std::string_view::npos);
    leaveLesson();
  }
  // Finding one such draw is enough: the decoy is chosen by its letter, and its category is free.
  auto* same = openQuizWhere(q, [](const FirstLetterQuiz& f) { return f.answers[1].item.cate == f.item.cate; });
  ASSERT_NE(same, nullptr);
}

TEST_F(LetterQuiz, TheItemQuestionEndsWithTheCapitalAndAFullStopAndSaysTheLetter) {
  // The letter y has a single item, so this draw fixes the item as well as the letter.
  auto* l = openQuizWhere(quiz(Missing::item), [](const FirstLetterQuiz& f) { return f.letter == 'y'; });
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->bar->text, "Which item begins with the letter Y.");
  ASSERT_TRUE(l->bar->file);
  EXPECT_EQ(*l->bar->file, "voice_find_item_first_letter");
  ASSERT_TRUE(l->bar->file2);
  EXPECT_EQ(l->bar->file2->type, "letters");
  // The text shows the capital, but the clip is found by the small letter.
  EXPECT_EQ(l->bar->file2->learn, "y");
  EXPECT_EQ(l->item.name, "yoyo");
  EXPECT_EQ(l->answers[0].item.name, "yoyo");

  const std::vector<std::pair<Missing, std::string>> others = {
      {Missing::firstLetter, "Tap the first letter for this item."},
      {Missing::laterLetter, "Find the missing letter for this word."}};
  for (const auto& [m, text] : others) {
    auto* o = openQuiz(quiz(m), 1);
    EXPECT_EQ(o->bar->text, text);
    EXPECT_FALSE(o->bar->file2);
  }
}

TEST_F(LetterQuiz, TheItemAndItsWordSayTheItemsNameAndHoldTheLockForItAndTwoHundred) {
  allClips(600);
  for (const auto& q : quizzes()) {
    SCOPED_TRACE(q.scene);
    auto* l = openQuiz(q, 5);
    untilOpen();
    const std::string name = l->item.cate + "/" + l->item.name;
    for (const auto& speaker : l->sideTaps()) {
      const double tapped = rt->now();
      tapObject(speaker);
      EXPECT_TRUE(INIT.lockScene->visible);
      // The lock is shown while the word is said, yet the lesson does not count as busy: hearing
      // the word is not an answer, so no click or burst is logged either.
      EXPECT_FALSE(l->busy());
      EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{name});
      ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 5000));
      // 600 ms of clip and 200 more. The phase is looked at frame by frame, so it may be seen up
      // to 17 ms late.
      EXPECT_NEAR(rt->now(), tapped + 800, 17);
      EXPECT_FALSE(INIT.lockScene->visible);
    }
    EXPECT_TRUE(lessonEvents("click").empty());
    EXPECT_TRUE(lessonEvents("burst").empty());
    // In the item quiz the hidden picture does not speak.
    if (l->asksForItem()) {
      const double tapped = rt->now();
      tapObject(l->itemPicture);
      EXPECT_TRUE(playedSince(3, tapped).empty());
    }
    leaveLesson();
  }
}

TEST_F(LetterQuiz, TheRightAnswerFillsTheGapAndTheSentenceOrTheWordIsSaidBeforeThePraise) {
  // Three different lengths, so that a clip left out or put in place of another changes the times
  // checked below.
  const double t = 400, w = 700, isFor = 300;
  clips(t, w);
  setSoundLength("learns/is_for", isFor);
  for (const auto& q : quizzes()) {
    SCOPED_TRACE(q.scene);
    auto* l = openQuiz(q, 6);
    untilOpen();
    const bool word = q.set->missing == Missing::laterLetter;
    const double said = l->asksForItem() ? w : t;
    const size_t counts = lessonEvents("count").size();
    const double tapped = rt->now();
    tapObject(l->answers[0].group);
    EXPECT_EQ(lessonEvents("click").size(), 1u);
    EXPECT_TRUE(l->busy());
    EXPECT_EQ(hearts(*l->stage).size(), 5u);  // the child's hearts fly over everything
    EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{answerClip(*l, 0)});
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("burstStop").empty(); }, 10000));
    // The chosen answer's clip and 500 ms of flight: 900 ms for a letter, 1200 for an item.
    const double landed = tapped + 500 + said;
    EXPECT_NEAR(lessonEvents("burstStop").back().t, landed, 0.5);
    // Swapped in: the answer unseen at home, the gap filled, the whole word shown.
    EXPECT_FALSE(l->answers[0].group->visible);
    // It is put back at home while unseen, so there is no second copy lying on the filled gap.
    EXPECT_DOUBLE_EQ(l->answers[0].group->x, l->answers[0].home.x);
    EXPECT_DOUBLE_EQ(l->answers[0].group->xScale, 0.4);
    for (const auto& g : l->poster->word->imageChar) EXPECT_DOUBLE_EQ(g.image->alpha(), 1);
    EXPECT_DOUBLE_EQ(l->itemPicture->alpha(), 1);
    // The answers fade and the poster settles at (400, 325), 0.5, in 1000 ms.
    rt->advanceTo(landed + 500);
    EXPECT_GT(l->answerGroup->alpha(), 0);
    EXPECT_LT(l->answerGroup->alpha(), 1);
    rt->advanceTo(landed + 1000 + 1);
    // Fully faded only now; halfway, just above, it had to be somewhere between.
    EXPECT_DOUBLE_EQ(l->answerGroup->alpha(), 0);
    EXPECT_DOUBLE_EQ(l->poster->x, 400);
    EXPECT_DOUBLE_EQ(l->poster->y, 325);
    EXPECT_DOUBLE_EQ(l->poster->xScale, 0.5);

    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 20000));
    const std::vector<std::string> sentence =
        word ? std::vector<std::string>{l->item.cate + "/" + l->item.name}
             : std::vector<std::string>{"letters/" + one(l->letter), "learns/is_for", l->item.cate + "/" + l->item.name};
    EXPECT_EQ(playedSince(3, landed), sentence);
    // A later letter is followed by the word alone, 700 ms. The other two quizzes say the letter,
    // "is for" and the name: 400 + 300 + 700 = 1400.
    const double spoken = word ? w : t + isFor + w;
    EXPECT_NEAR(lessonEvents("praise").back().t, landed + spoken, 20);
    EXPECT_TRUE(INIT.lockScene->visible);
    EXPECT_TRUE(INIT.layerAutoRun->armed());  // left to the scene changer

    // Nothing reacts any more, not even with the lock out of the way.
    INIT.lockScene->visible = false;
    // The lock is hidden for these taps, so their silence must come from the lesson's own state
    // and not from the lock catching them.
    const double after = rt->now();
    for (const auto& a : l->answers) tapObject(a.group);
    for (const auto& s : l->sideTaps()) tapObject(s);
    INIT.lockScene->visible = true;
    EXPECT_TRUE(playedSince(3, after).empty());
    EXPECT_EQ(lessonEvents("click").size(), 1u);

    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
    const auto praise = lessonEvents("praise").back();
    EXPECT_NEAR(lessonEvents("gotoScene").back().t, endOf(praise) + 2000, 0.5);
    EXPECT_EQ(lessonEvents("count").size(), counts + 1);
    EXPECT_EQ(lessonEvents("gotoScene").size(), 1u);
    leaveLesson();
    // The waits end as soon as an event is in the log, so one left from this quiz would end the
    // next quiz's waits at once.
    lessonLog().clear();
  }
}

TEST_F(LetterQuiz, AWrongAnswerRestsIsComfortedFliesHomeAndMayBeChosenAgain) {
  allClips(300);
  for (const auto& q : quizzes()) {
    SCOPED_TRACE(q.scene);
    auto* l = openQuiz(q, 7);
    untilOpen();
    const auto& wrong = l->answers[1];
    // A copy, so that both rounds are compared with the place the answer had at the start.
    const Home home = wrong.home;
    for (int round = 1; round <= 2; ++round) {
      const double tapped = rt->now();
      tapObject(wrong.group);
      // 300 ms of clip and 500 of flight bring it to the gap at 800, where it has its landed scale
      // but is not yet judged.
      rt->advanceTo(tapped + 800 + 1);
      EXPECT_DOUBLE_EQ(wrong.group->xScale, wrong.maxScale);
      EXPECT_EQ(lessonEvents("comfort").size(), size_t(round - 1));
      // The comfort comes after the answer has rested 1000 ms in the gap.
      rt->advanceTo(tapped + 1800 + 1);
      ASSERT_EQ(lessonEvents("comfort").size(), size_t(round));
      EXPECT_NEAR(lessonEvents("comfort").back().t, tapped + 1800, 0.5);
      // On its way back the item and the word keep quiet, even with the lock out of the way.
      rt->advanceTo(tapped + 2800 + 100);
      INIT.lockScene->visible = false;
      const double mid = rt->now();
      for (const auto& s : l->sideTaps()) tapObject(s);
      tapObject(l->answers[0].group);
      INIT.lockScene->visible = true;
      EXPECT_TRUE(playedSince(3, mid).empty());
      ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 10000));
      // After the comfort it rests another 1000 ms and flies home in 500, so the lesson opens at
      // 3300 ms. The taps above, at 2900, fall within that flight.
      EXPECT_NEAR(rt->now(), tapped + 1800 + 1000 + 500, 17);
      EXPECT_DOUBLE_EQ(wrong.group->x, home.x);
      EXPECT_DOUBLE_EQ(wrong.group->y, home.y);
      EXPECT_DOUBLE_EQ(wrong.group->xScale, home.xScale);
      EXPECT_TRUE(wrong.group->visible);
      EXPECT_FALSE(l->busy());
      EXPECT_FALSE(INIT.lockScene->visible);
    }
    EXPECT_TRUE(lessonEvents("count").empty());
    if (l->hideNumber) {
      // The gap is faint again and not filled, so the second round starts from the same picture as
      // the first.
      EXPECT_DOUBLE_EQ(l->hideNumber->alpha(), 0.1);
    }
    if (l->asksForItem()) {
      EXPECT_DOUBLE_EQ(l->itemPicture->alpha(), 0);
    }
    leaveLesson();
    lessonLog().clear();
  }
}

TEST_F(LetterQuiz, ATouchThatEndsOutsideTheAnswerOrUnderTheLockDoesNothing) {
  for (const auto& q : quizzes()) {
    SCOPED_TRACE(q.scene);
    auto* l = openQuiz(q, 8);
    untilOpen();
    const auto box = l->answers[0].group->screenBounds();
    touchBegan(1, box.centre().x, box.centre().y);
    // Moved to 40 above the top edge, so the touch ends outside the answer it began on.
    touchMoved(1, box.centre().x, box.yMin - 40);
    touchEnded(1, box.centre().x, box.yMin - 40);
    rt->runFrame();
    EXPECT_TRUE(lessonEvents("click").empty());
    EXPECT_FALSE(l->busy());
    // One that ends while the lock is shown does nothing either.
    touchBegan(5, box.centre().x, box.centre().y);
    INIT.lockScene->visible = true;
    touchEnded(5, box.centre().x, box.centre().y);
    INIT.lockScene->visible = false;
    rt->runFrame();
    EXPECT_TRUE(lessonEvents("click").empty());
    // A touch that began under the lock never reaches the answer.
    INIT.lockScene->visible = true;
    touchBegan(2, box.centre().x, box.centre().y);
    INIT.lockScene->visible = false;
    touchEnded(2, box.centre().x, box.centre().y);
    rt->runFrame();
    EXPECT_TRUE(lessonEvents("click").empty());
    // Two fingers on two answers: the first is taken, the second ignored.
    const auto other = l->answers[1].group->screenBounds().centre();
    // The touches have different ids, so both are down together. Ending the first makes the lesson
    // busy, and the second then ends on an answer that is no longer taken.
    touchBegan(3, box.centre().x, box.centre().y);
    touchBegan(4, other.x, other.y);
    touchEnded(3, box.centre().x, box.centre().y);
    touchEnded(4, other.x, other.y);
    rt->runFrame();
    EXPECT_EQ(lessonEvents("click").size(), 1u);
    leaveLesson();
    lessonLog().clear();
  }
}

TEST_F(LetterQuiz, TheChosenAnswerLandsOnTheGapAtItsSizeTailedLettersIncluded) {
  // A tailed letter missing from a word hangs below the base line; the answer lands on its lowered centre.
  auto* l = openQuizWhere(quiz(Missing::laterLetter), [](const FirstLetterQuiz& f) {
    return std::string_view("gpyj").find(f.answers[0].value) != std::string_view::npos;
  });
  ASSERT_NE(l, nullptr);
  const auto& glyphs = l->poster->word->imageChar;
  // Picks a neighbour that is not the gap: the third letter when the second is missing, or else
  // the second. It serves as a measure only if it exists and has no tail of its own.
  const size_t plain = l->faint == 1 ? 2 : 1;
  if (plain < glyphs.size() && classVocabulary::descenderDrop(glyphs[plain].letter.front()) == 0) {
    // y grows downwards, so a larger centre means that the glyph hangs lower.
    EXPECT_GT(l->gap()->screenBounds().centre().y, glyphs[plain].image->screenBounds().centre().y) << l->item.name;
  }
  untilOpen();
  expectLandsOnTheGap(*l, 1, l->item.name);
  leaveLesson();
  lessonLog().clear();
  for (const auto& q : quizzes()) {
    auto* f = openQuiz(q, 9);
    untilOpen();
    expectLandsOnTheGap(*f, 1, q.scene);
    leaveLesson();
    lessonLog().clear();
  }
}

TEST_F(LetterQuizOn1024x768, OnAnotherScreenShapeTheChosenAnswerStillLandsOnTheGapAtItsSize) {
  // Guards the rest of the test: were the content not squeezed on this screen, the offset below
  // would be 0 and prove nothing.
  ASSERT_DOUBLE_EQ(INIT.contentScaleY, 0.8);
  for (const auto& q : quizzes()) {
    auto* l = openQuiz(q, 10);
    untilOpen();
    // Letters stand in a group at the origin moved by the content's offset; items in one placed like it.
    const double dy = 240 - 480 * 0.8 / 2;
    const auto& a = l->answers[0];
    if (l->asksForItem()) {
      EXPECT_NEAR(a.group->y, 180, 1e-9) << q.scene;
    } else {
      EXPECT_NEAR(a.group->y, q.set->answerY + dy, 1e-9) << q.scene;
    }
    expectLandsOnTheGap(*l, 1, q.scene);
    leaveLesson();
    lessonLog().clear();
  }
}

TEST_F(LetterQuiz, TheDemonstrationPlaysTheRightAnswerWithoutAClickAndCountsNothing) {
  allClips(500);
  for (const auto& q : quizzes()) {
    SCOPED_TRACE(q.scene);
    auto* l = openQuiz(q, 11);
    const double did = sceneEventTime(q.scene, "show", "did");
    // Left alone, the lesson begins its demonstration 41500 ms after it has been shown; one more
    // millisecond lets that event run.
    rt->advanceTo(did + 41500 + 1);
    ASSERT_EQ(l->phase(), LessonPhase::demonstrating);
    EXPECT_TRUE(lessonEvents("click").empty());
    EXPECT_EQ(playedSince(3, did + 41500), std::vector<std::string>{answerClip(*l, 0)});
    // Hearts in the answer group, a burst every 200 ms.
    EXPECT_EQ(hearts(*l->answerGroup).size(), 5u);
    rt->advance(200);
    EXPECT_EQ(hearts(*l->answerGroup).size(), 10u);
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
    // Hidden by the same swap as after a tap, so the demonstration takes the right answer's whole
    // path.
    EXPECT_FALSE(l->answers[0].group->visible);
    EXPECT_TRUE(lessonEvents("comfort").empty());
    const auto praise = lessonEvents("praise");
    ASSERT_EQ(praise.size(), 1u);
    EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 2000, 0.5);
    // The praise is given and the scene left as usual, but the visit does not add to those played.
    EXPECT_EQ(INIT.numberPlayedScene, 0);
    leaveLesson();
    lessonLog().clear();
  }
}

TEST_F(LetterQuiz, WithoutVoicesTheWordHoldsTheLock200MsTheFlightTakes500AndThePraiseFollowsTheLanding) {
  allClips(0);
  for (const auto& q : quizzes()) {
    SCOPED_TRACE(q.scene);
    auto* l = openQuiz(q, 13);
    untilOpen();
    const double heard = rt->now();
    // The poster speaks in all three quizzes, unlike the picture, so one tap serves for each.
    tapObject(l->poster);
    ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 5000));
    // A clip without length leaves just the 200 ms that follow it.
    EXPECT_NEAR(rt->now(), heard + 200, 17);
    const double tapped = rt->now();
    tapObject(l->answers[0].group);
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
    ASSERT_EQ(lessonEvents("burstStop").size(), 1u);
    EXPECT_NEAR(lessonEvents("burstStop")[0].t, tapped + 500, 0.5);
    EXPECT_GE(lessonEvents("praise")[0].t, tapped + 500);
    // With nothing to say, the sentence ends at once and the praise comes within a frame of the
    // landing.
    EXPECT_LE(lessonEvents("praise")[0].t, tapped + 500 + 17);
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
    leaveLesson();
    lessonLog().clear();
  }
}

