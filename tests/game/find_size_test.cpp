// The height and size quizzes: the question of each asked word (the size quizzes ask for the smaller with
// their second clip); the two things on either side; two different kinds, or two different items drawn by
// their size class with a tie broken by drawing the second larger, moved apart where their pictures would
// not show it; a tapped thing called what it is, by its
// name where the two differ, before it is judged; wrong taps again and again, then the right one counted
// once with the other dimmed; the demonstration on the right thing, the other faded out, nothing counted; the
// silent sentences.
#include "scene/size/find_size.hpp"

#include <cmath>
#include <set>

#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"
#include "tests/game/shown_size.hpp"

using namespace engine::headless;

namespace {

// The asked word goes to the lesson's constructor, so a seed decides only what is left: the kinds
// or items, their sides and, for two different items, which is the bigger.
class SizeQuiz : public SingleLessonTest {
 protected:
  FindSize* openAsked(const FindSizeSet& set, int asked, uint32_t seed = 1) {
    const std::string scene(set.row->scene);
    // The scene is registered again at each call because its name stays the same while the asked
    // number changes. The factory holds the set by reference, so the set must outlive the lesson.
    engine::scenes().registerScene(scene, [&set, asked] { return std::make_unique<FindSize>(set, asked); });
    // Each visit reads its own timeline.
    lessonLog().clear();
    return openSeeded<FindSize>(scene, seed);
  }
  // Opens the first seed whose draw pleases pred, with the word asked.
  template <class Pred>
  FindSize* openAskedWhere(const FindSizeSet& set, int asked, Pred pred) {
    // Each lesson that does not please is left before the next seed is opened. The one that
    // pleases stays open and is the caller's to leave. When all 300 seeds fail, the failure is
    // recorded and null comes back, so callers assert before they use the result.
    for (uint32_t seed = 1; seed <= 300; ++seed) {
      auto* l = openAsked(set, asked, seed);
      if (l && pred(*l)) return l;
      leaveLesson();
    }
    ADD_FAILURE() << "no seed gives such a lesson";
    return nullptr;
  }
  // Every piece of the quizzes' sentences lasts a known time: 300 + 400 + 500 ms.
  void sentenceClips(double scale = 1) {
    setSoundLength("learns/this", 300 * scale);
    setSoundLength("learns/one", 400 * scale);
    // A name piece lasts as long as "one", so "this one is taller" and a sentence with a thing's
    // name take the same time and share one constant.
    wordClips(400 * scale);
    for (const char* w : {"is_taller", "is_shorter", "is_smaller", "is_bigger"})
      setSoundLength(std::string("learns/") + w, 500 * scale);
  }
  // This holds only for clips set at scale 1. At scale 0 the sentence takes no time and the tests
  // count from the tap itself.
  static constexpr double kSentence = 1200;
};

const FindSizeSet* const kAll[] = {&kFindTallerShorter, &kFindMoreTallerShorter, &kFindSmallerBigger,
                                   &kFindMoreSmallerBigger};

}  // namespace

TEST_F(SizeQuiz, EachAskedWordHasItsQuestionAndItsRightThingOnEitherSide) {
  struct Case {
    const FindSizeSet* set;
    int asked;
    const char* word;
    const char* text;
    const char* file;
  };
  // The asked number is the place in the word pair: 1 for taller or smaller, 2 for shorter or
  // bigger. The voice files of the height quizzes end in the same digit, but those of the size
  // quizzes end in the other one, so asking for the smaller (1) plays a file ending in 2.
  const Case cases[] = {
      {&kFindTallerShorter, 1, "taller", "Which item is taller?", "voice_find_taller_shorter1"},
      {&kFindTallerShorter, 2, "shorter", "Which item is shorter?", "voice_find_taller_shorter2"},
      {&kFindMoreTallerShorter, 1, "taller", "Touch the taller item.", "voice_find_more_taller_shorter1"},
      {&kFindMoreTallerShorter, 2, "shorter", "Touch the shorter item.", "voice_find_more_taller_shorter2"},
      {&kFindSmallerBigger, 1, "smaller", "Which one is smaller?", "voice_find_smaller_bigger2"},
      {&kFindSmallerBigger, 2, "bigger", "Which one is bigger?", "voice_find_smaller_bigger1"},
      {&kFindMoreSmallerBigger, 1, "smaller", "Please find the smaller item.", "voice_find_more_smaller_bigger2"},
      {&kFindMoreSmallerBigger, 2, "bigger", "Please find the bigger item.", "voice_find_more_smaller_bigger1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.set->row->scene) + " asking " + c.word);
    std::set<double> rightAt;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      auto* l = openAsked(*c.set, c.asked, seed);
      ASSERT_NE(l, nullptr);
      EXPECT_EQ(l->bar->text, c.text);
      EXPECT_EQ(l->bar->file, std::optional<std::string>(c.file));
      // There are two things, so 1 minus the right index gives the other.
      const auto& right = l->things[l->right()];
      const auto& other = l->things[1 - l->right()];
      EXPECT_TRUE(right.isCorrect);
      EXPECT_FALSE(other.isCorrect);
      EXPECT_EQ(right.learn, c.word);
      EXPECT_NE(other.learn, c.word);
      // Copies of one thing: the right one is the one asked by number.
      if (!c.set->different || c.set->height) {
        // The height quizzes also keep this with two kinds, since the tall one is thing 0 whatever
        // is asked. Only the size quiz with two different items is left out: there the draw
        // decides which of them is bigger, so either index may be right.
        EXPECT_EQ(l->right(), size_t(c.asked) - 1);
      }
      // Comparing sets ignores which thing got which side, yet two things on one spot would still
      // fail, as the set would shrink to one value.
      EXPECT_EQ((std::set<double>{l->things[0].object->x, l->things[1].object->x}), (std::set<double>{250, 550}));
      rightAt.insert(right.object->x);
      for (const auto& t : l->things) EXPECT_DOUBLE_EQ(t.object->alpha(), 0);
      leaveLesson();
    }
    EXPECT_EQ(rightAt.size(), 2u) << "the right thing stands on both sides";
  }
}

TEST_F(SizeQuiz, HeightPicturesStandOnTheLineAndTwoDifferentKindsAreNeverOne) {
  // Only the quiz with two kinds adds names here. Six names in each set at the end mean that every
  // one of the six height kinds has been drawn both as the tall and as the short thing.
  std::set<std::string> firsts, seconds;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    for (const FindSizeSet* set : {&kFindTallerShorter, &kFindMoreTallerShorter}) {
      auto* l = openAsked(*set, 1, seed);
      ASSERT_NE(l, nullptr);
      // Thing 0 is the tall one and thing 1 the short one, whichever side they stand on.
      const auto& [tall, small] = l->things;
      EXPECT_EQ(tall.picture->path(), "images/scene/compare/" + tall.name + "2.png");
      EXPECT_EQ(small.picture->path(), "images/scene/compare/" + small.name + "1.png");
      if (set->different) {
        EXPECT_NE(tall.name, small.name);
        firsts.insert(tall.name);
        seconds.insert(small.name);
      } else {
        EXPECT_EQ(tall.name, small.name);
      }
      for (const auto& t : l->things) {
        EXPECT_DOUBLE_EQ(t.picture->xScale, 0.4);
        // The object's y is the middle of the picture, so half the drawn height below it is the
        // foot, which must rest on 420. A picture 300 high drawn at 0.4 reaches 60 down and so has
        // its middle at 360.
        EXPECT_NEAR(t.object->y + t.picture->height() * 0.4 / 2, 420, 1e-9);
      }
      // Every tall picture stands higher than every short one.
      EXPECT_GT(tall.picture->height(), small.picture->height());
      leaveLesson();
    }
  }
  EXPECT_EQ(firsts.size(), 6u);
  EXPECT_EQ(seconds.size(), 6u);
}

TEST_F(SizeQuiz, TwoCopiesOfOneItemAreDrawnSmallAndBig) {
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    auto* l = openAsked(kFindSmallerBigger, 2, seed);
    ASSERT_NE(l, nullptr);
    const auto& [small, big] = l->things;
    EXPECT_EQ(small.name, big.name);
    EXPECT_TRUE(small.cate == "clothes" || small.cate == "toys") << small.cate;
    EXPECT_DOUBLE_EQ(small.picture->xScale, 0.5);
    EXPECT_DOUBLE_EQ(big.picture->xScale, 0.7);
    EXPECT_EQ(small.learn, "smaller");
    for (const auto& t : l->things) EXPECT_DOUBLE_EQ(t.object->y, 280);
    leaveLesson();
  }
}

TEST_F(SizeQuiz, TwoItemsAreDrawnByTheirSizeClassAndOfOneClassTheSecondIsDrawnLargerAndIsTheBigger) {
  // The counts prove at the end that the 120 seeds went through every branch below, as a branch
  // that no seed reached would otherwise pass unchecked.
  int ties = 0, firstBigger = 0, secondBigger = 0, asWritten = 0, movedApart = 0;
  for (uint32_t seed = 1; seed <= 120; ++seed) {
    auto* l = openAsked(kFindMoreSmallerBigger, 1, seed);
    ASSERT_NE(l, nullptr);
    const auto& [one, two] = l->things;
    EXPECT_NE(one.name, two.name);
    EXPECT_EQ(one.cate, two.cate);
    EXPECT_TRUE(one.cate == "clothes" || one.cate == "toys") << one.cate;
    auto a = dataImage::getItemFromName(one.name), b = dataImage::getItemFromName(two.name);
    ASSERT_TRUE(a && b);
    // The catalogue keeps its own classes.
    EXPECT_EQ(b->size, double(int(b->size)));
    // Each size class adds 0.2 to the scale: class 1 is drawn at 0.4, class 2 at 0.6. In a tie the
    // second item gets half a step more, so two items of class 2 have 0.6 and 0.7. The whole
    // number checked above shows that this half step was not written back into the catalogue.
    const double classOne = 0.2 + 0.2 * a->size;
    double classTwo = 0.2 + 0.2 * b->size;
    if (a->size == b->size) {
      ++ties;
      classTwo = classOne + 0.1;
      EXPECT_EQ(two.learn, "bigger");
    } else {
      EXPECT_EQ(one.learn, a->size > b->size ? "bigger" : "smaller");
    }
    EXPECT_NE(one.learn, two.learn);
    (one.learn == "bigger" ? firstBigger : secondBigger)++;
    // Drawn at their class scales, unless those would not show the bigger plainly bigger by its pixels: then
    // the bigger is drawn no smaller and the other no larger than its class.
    const auto& bigger = one.learn == "bigger" ? one : two;
    // bigger refers to one of the two things themselves, so comparing addresses tells which of
    // them it is. That also picks the class scale belonging to each.
    const auto& smaller = &bigger == &one ? two : one;
    const double biggerClass = &bigger == &one ? classOne : classTwo, smallerClass = &bigger == &one ? classTwo : classOne;
    // The areas are measured as drawn, perhaps after the scales were changed, so each is taken
    // back to its class scale first. Area goes with the square of the scale: 4000 measured at 0.8
    // for a class scale of 0.4 is 4000 / 4 = 1000. The ratio then tells what the untouched scales
    // would have shown.
    const double atClasses = shownSize::shown(*bigger.object).area / std::pow(bigger.picture->xScale / biggerClass, 2) /
                             (shownSize::shown(*smaller.object).area / std::pow(smaller.picture->xScale / smallerClass, 2));
    if (atClasses >= sizeThings::kClearlyBigger) {
      ++asWritten;
      EXPECT_NEAR(bigger.picture->xScale, biggerClass, 1e-9);
      EXPECT_NEAR(smaller.picture->xScale, smallerClass, 1e-9);
    } else {
      ++movedApart;
      EXPECT_GE(bigger.picture->xScale, biggerClass - 1e-9);
      // The smaller must really shrink here, while the bigger may keep its class scale.
      EXPECT_LT(smaller.picture->xScale, smallerClass);
      // Grown no further than the quiz draws a thing: 250 px on its box's longer side.
      const double side = std::max(bigger.picture->width(), bigger.picture->height());
      // A picture with a longer side of 400 may grow to 250 / 400 = 0.625. One whose class scale
      // is already above that keeps its class scale, hence the larger of the two limits.
      EXPECT_LE(bigger.picture->xScale, std::max(biggerClass, 250 / side) + 1e-9);
    }
    for (const auto& t : l->things) EXPECT_DOUBLE_EQ(t.picture->yScale, t.picture->xScale);
    leaveLesson();
  }
  EXPECT_GT(ties, 0);
  EXPECT_GT(firstBigger, 0);
  EXPECT_GT(secondBigger, 0);
  EXPECT_GT(asWritten, 0);
  EXPECT_GT(movedApart, 0);
}

TEST_F(SizeQuiz, SentencesNameACopyAsThisOneAndADifferentThingByItsNamePiece) {
  sizeThings::Thing copy{.learn = "taller", .name = "doll", .cate = "toys"};
  const auto c = sizeThings::copySentence(copy);
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].type + "/" + c[0].learn, "learns/this");
  EXPECT_EQ(c[1].type + "/" + c[1].learn, "learns/one");
  EXPECT_EQ(c[2].type + "/" + c[2].learn, "learns/is_taller");
  // The height kinds' name pieces, in their folders.
  std::vector<std::string> pieces;
  // The order of the kinds matters, since their pieces are compared with an ordered list below.
  for (const auto& k : sizeThings::heightKinds()) {
    sizeThings::Thing t{.learn = "shorter", .name = std::string(k.name), .cate = std::string(k.cate)};
    const auto s = sizeThings::namedSentence(t);
    ASSERT_EQ(s.size(), 3u);
    pieces.push_back(s[1].type + "/" + s[1].learn);
    EXPECT_EQ(s[2].learn, "is_shorter");
  }
  EXPECT_EQ(pieces, (std::vector<std::string>{"foods/glasses_of_juice", "foods/bottles_of_milk",
                                              "schools/pairs_of_compasses", "toys/doll", "toys/robot",
                                              "foods/candy"}));
  // An item by its measure phrase, or else its bare name.
  sizeThings::Thing shorts{.learn = "bigger", .name = "shorts", .cate = "clothes"};
  EXPECT_EQ(sizeThings::namedSentence(shorts)[1].learn, "pairs_of_shorts");
  sizeThings::Thing ball{.learn = "bigger", .name = "ball", .cate = "toys"};
  EXPECT_EQ(sizeThings::namedSentence(ball)[1].learn, "ball");
}

TEST_F(SizeQuiz, AWrongThingIsCalledWhatItIsBeforeTheComfortAgainAndAgainThenTheRightOneCountsOnce) {
  sentenceClips();
  struct Case {
    const FindSizeSet* set;
    int asked;
  };
  // One quiz shows two copies and the other two kinds, so both forms of the sentence are heard.
  for (const Case c : {Case{&kFindTallerShorter, 2}, Case{&kFindMoreTallerShorter, 1}}) {
    SCOPED_TRACE(std::string(c.set->row->scene));
    auto* l = openAsked(*c.set, c.asked, 3);
    ASSERT_NE(l, nullptr);
    untilOpen();
    // Steps of 1 ms let the events be held to half a millisecond; longer frames would blur the
    // times.
    rt->setFrameStep(1);
    const auto& wrong = l->things[1 - l->right()];
    const std::vector<std::string> said =
        c.set->different
            ? std::vector<std::string>{"learns/this", wrong.cate + "/" + sizeThings::namedSentence(wrong)[1].learn,
                                       "learns/is_" + wrong.learn}
            : std::vector<std::string>{"learns/this", "learns/one", "learns/is_" + wrong.learn};
    const size_t clicks = lessonEvents("click").size(), comforts = lessonEvents("comfort").size();
    for (int round = 0; round < 3; ++round) {
      const double tapped = rt->now();
      tapObject(wrong.object);
      EXPECT_TRUE(INIT.lockScene->visible);
      EXPECT_EQ(lessonEvents("click").size(), clicks + size_t(round) + 1);
      // Just before the sentence ends there must be no comfort yet, and just after it there must
      // be one: the judgement waits for the last piece.
      rt->advanceTo(tapped + kSentence - 2);
      EXPECT_EQ(lessonEvents("comfort").size(), comforts + size_t(round));
      rt->advanceTo(tapped + kSentence + 5);
      EXPECT_EQ(playedSince(3, tapped), said);
      ASSERT_EQ(lessonEvents("comfort").size(), comforts + size_t(round) + 1);
      expectComfortedAt(tapped + kSentence);
      // A wrong tap dims nothing, which is why the same thing can be tapped for three rounds.
      for (const auto& t : l->things) EXPECT_DOUBLE_EQ(t.object->alpha(), 1);
    }
    const auto& right = l->things[l->right()];
    const double tapped = rt->now();
    tapObject(right.object);
    // Taken after the tap but still a true starting point, because praise and count wait for the
    // sentence.
    const size_t praises = lessonEvents("praise").size(), counts = lessonEvents("count").size();
    rt->advanceTo(tapped + kSentence + 250);
    EXPECT_EQ(lessonEvents("comfort").size(), comforts + 3);
    ASSERT_EQ(lessonEvents("praise").size(), praises + 1);
    const auto praise = lessonEvents("praise").back();
    EXPECT_NEAR(praise.t, tapped + kSentence, 0.5);
    // Halfway through its 500 ms the fade from 1 to 0.5 has reached 0.75.
    EXPECT_NEAR(wrong.object->alpha(), 0.75, 0.01);
    rt->advanceTo(tapped + kSentence + 501);
    EXPECT_DOUBLE_EQ(wrong.object->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(right.object->alpha(), 1);
    const size_t leaves = lessonEvents("gotoScene").size();
    ASSERT_TRUE(advanceUntil([&] { return lessonEvents("gotoScene").size() > leaves; }, 20000));
    ASSERT_EQ(lessonEvents("count").size(), counts + 1);
    // The visit is counted when the praise ends, not at the tap, and the scene changes 1500 ms
    // later.
    EXPECT_NEAR(lessonEvents("count").back().t, endOf(praise), 0.5);
    EXPECT_NEAR(lessonEvents("gotoScene").back().t, endOf(praise) + 1500, 0.5);
    EXPECT_EQ(INIT.numberPlayedScene, 1);
    EXPECT_TRUE(INIT.lockScene->visible);
    // INIT is shared by all lessons, so the number goes back to 0 for the next quiz to count to 1
    // again.
    INIT.numberPlayedScene = 0;
    leaveLesson();
  }
}

// Thing 1 drawn bigger and the smaller asked: thing 2 is the right one everywhere.
TEST_F(SizeQuiz, WithThingOneBiggerAndTheSmallerAskedThingTwoIsTheOneThatStaysAndIsExplained) {
  sentenceClips();
  // In this draw the right index is 1 although the asked number is 1, so code that took the index
  // from the asked number would keep and explain the wrong thing.
  auto firstBigger = [](const FindSize& l) { return l.things[0].learn == "bigger"; };
  auto* l = openAskedWhere(kFindMoreSmallerBigger, 1, firstBigger);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->right(), 1u);
  untilOpen();
  tapObject(l->things[1].object);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_TRUE(lessonEvents("comfort").empty());
  EXPECT_DOUBLE_EQ(l->things[0].object->alpha(), 0.5);
  EXPECT_DOUBLE_EQ(l->things[1].object->alpha(), 1);
  // Without this the check that the demonstration counts nothing would find the visit just
  // counted.
  INIT.numberPlayedScene = 0;
  leaveLesson();

  l = openAskedWhere(kFindMoreSmallerBigger, 1, firstBigger);
  ASSERT_NE(l, nullptr);
  untilOpen();
  rt->setFrameStep(1);
  // Nothing is tapped from here on; the lesson starts its demonstration by itself.
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  const double began = rt->now();
  const auto& two = l->things[1];
  ASSERT_FALSE(playedSince(3, began).empty());
  EXPECT_EQ(playedSince(3, began).front(), "learns/this");
  rt->advanceTo(began + kSentence + 5);
  EXPECT_EQ(playedSince(3, began),
            (std::vector<std::string>{"learns/this", two.cate + "/" + sizeThings::namedSentence(two)[1].learn,
                                      "learns/is_smaller"}));
  // The sentence is over at 1200 ms but the praise comes at 1700, as the demonstration adds 500 ms
  // of its own.
  EXPECT_TRUE(lessonEvents("praise").empty());
  rt->advanceTo(began + 500 + kSentence + 2);
  ASSERT_EQ(lessonEvents("praise").size(), 1u);
  EXPECT_NEAR(lessonEvents("praise")[0].t, began + 500 + kSentence, 0.5);
  EXPECT_NEAR(lessonEvents("burstStop").back().t, began + 500 + kSentence, 0.5);
  rt->advanceTo(began + 500 + kSentence + 250);
  EXPECT_NEAR(l->things[0].object->alpha(), 0.5, 0.01);
  rt->advanceTo(began + 500 + kSentence + 502);
  // After a tap the other thing stops at 0.5; in the demonstration it fades away entirely in the
  // same 500 ms.
  EXPECT_DOUBLE_EQ(l->things[0].object->alpha(), 0);
  EXPECT_DOUBLE_EQ(two.object->alpha(), 1);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_TRUE(lessonEvents("click").empty());
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(lessonEvents("praise")[0]) + 1500, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  EXPECT_TRUE(lessonEvents("count").empty());
}

TEST_F(SizeQuiz, WithoutTheSentencesTheTapIsJudgedAtOnceAndTheDemonstrationPraisesAfter500Ms) {
  sentenceClips(0);
  for (const FindSizeSet* set : kAll) {
    SCOPED_TRACE(std::string(set->row->scene));
    auto* l = openAsked(*set, 2, 7);
    ASSERT_NE(l, nullptr);
    untilOpen();
    rt->setFrameStep(1);
    const double tapped = rt->now();
    tapObject(l->things[1 - l->right()].object);
    rt->advance(2);
    ASSERT_EQ(lessonEvents("comfort").size(), 1u);
    EXPECT_NEAR(lessonEvents("comfort")[0].t, tapped, 1);
    leaveLesson();

    // A fresh visit with the same seed clears the log, so the praise awaited below can only be
    // that of the demonstration.
    l = openAsked(*set, 2, 7);
    untilOpen();
    ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
    const double began = rt->now();
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
    // With no sentence to wait for, only the demonstration's own 500 ms remain.
    EXPECT_NEAR(lessonEvents("praise")[0].t, began + 500, 2);
    leaveLesson();
  }
}

