// The missing letter of the alphabet: the board's rows and the tailed letters, the faint letter and the three
// different answers, the board letters that speak, the right answer landing on the gap on any screen shape,
// the wrong answer's way home, and the demonstration.
#include "scene/letter/find_miss_alphabet.hpp"

#include <set>

#include "class/classAutoRun.hpp"
#include "scene/letter/letter_kit.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

const std::string kScene = "scene.letter.find_miss_alphabet";

class MissAlphabet : public SingleLessonTest {
 protected:
  FindMissAlphabet* openWith(uint32_t seed) { return openSeeded<FindMissAlphabet>(kScene, seed); }
  // The lesson opened with a faint letter that passes the test.
  template <class Pred>
  FindMissAlphabet* openWithFaint(Pred pred) {
    return openWhere<FindMissAlphabet>(kScene,
                                       [&](const FindMissAlphabet& l) { return pred(l.letters[l.faint].letter); });
  }
  // Taps answer a and, while it rests where it landed, gives its centre on screen and the gap's. A wrong
  // answer rests there a second; the right one is swapped in at once, so its flight is read off a wrong one.
  std::pair<engine::Point, engine::Point> landing(FindMissAlphabet& l, size_t a) {
    tapObject(l.answers[a].group);
    std::pair<engine::Point, engine::Point> at;
    advanceUntil([&] { return !lessonEvents("burstStop").empty(); }, 10000);
    rt->advance(500);
    at.first = l.answers[a].group->screenBounds().centre();
    at.second = l.letters[l.faint].picture->screenBounds().centre();
    return at;
  }
};

class MissAlphabetOn1024x768 : public MissAlphabet {
 public:
  MissAlphabetOn1024x768() { screen = {1024, 768}; }
};

}  // namespace

TEST_F(MissAlphabet, TheBoardHoldsAToIJToRAndSToZNineToARow) {
  struct Case {
    char letter;
    double x, base;
  };
  const std::vector<Case> cases = {{'a', 145, 150}, {'i', 745, 150}, {'j', 145, 240}, {'r', 745, 240},
                                   {'s', 145, 330}, {'z', 670, 330}, {'m', 370, 240}};
  for (const auto& c : cases) {
    const auto p = FindMissAlphabet::boardPlace(size_t(c.letter - 'a'));
    EXPECT_DOUBLE_EQ(p.x, c.x) << c.letter;
    EXPECT_DOUBLE_EQ(p.y, c.base) << c.letter;
  }
  auto* l = openWith(1);
  ASSERT_NE(l, nullptr);
  for (size_t i = 0; i < 26; ++i) {
    const auto& b = l->letters[i];
    EXPECT_EQ(b.letter, char('a' + i));
    EXPECT_DOUBLE_EQ(b.picture->xScale, 0.38);
    const auto p = FindMissAlphabet::boardPlace(i);
    EXPECT_DOUBLE_EQ(b.picture->x, p.x);
    // The bottom on the base line, the tailed letters lower by their drop at 0.38.
    const double bottom = b.picture->y + b.picture->height() * 0.38 / 2;
    EXPECT_NEAR(bottom, p.y + letterKit::descenderDrop(b.letter) * 0.38, 1e-9) << b.letter;
  }
  EXPECT_NEAR(letterKit::descenderDrop('y') * 0.38, 19.456, 1e-9);
}

TEST_F(MissAlphabet, OneLetterIsFaintAndTheThreeAnswersAreDifferentWithItAmongThem) {
  std::set<char> faint;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    auto* l = openWith(seed);
    ASSERT_NE(l, nullptr);
    int faintCount = 0;
    for (const auto& b : l->letters) faintCount += b.picture->alpha() < 1;
    EXPECT_EQ(faintCount, 1);
    EXPECT_DOUBLE_EQ(l->letters[l->faint].picture->alpha(), 0.1);
    faint.insert(l->letters[l->faint].letter);
    ASSERT_EQ(l->answers.size(), 3u);
    EXPECT_EQ(l->answers[0].value, l->letters[l->faint].letter);
    std::set<char> values, xs;
    std::set<double> places;
    for (const auto& a : l->answers) {
      values.insert(a.value);
      places.insert(a.group->x);
      EXPECT_DOUBLE_EQ(a.group->y, 395);
      EXPECT_DOUBLE_EQ(a.group->xScale, 0.48);
      EXPECT_EQ(a.maxScale, 0.38);
    }
    EXPECT_EQ(values.size(), 3u);
    EXPECT_EQ(places, (std::set<double>{260, 460, 660}));
    ASSERT_EQ(l->backings.size(), 3u);
    for (size_t a = 0; a < 3; ++a) {
      EXPECT_DOUBLE_EQ(l->backings[a]->x, l->answers[a].group->x);
      EXPECT_DOUBLE_EQ(l->backings[a]->y, 420);
    }
    leaveLesson();
  }
  EXPECT_GE(faint.size(), 15u);
}

TEST_F(MissAlphabet, ABoardLetterSaysItsNameAndHoldsTheLockForItsClipAndAHundred) {
  letterClips(700);
  auto* l = openWith(2);
  untilOpen();
  const auto& m = l->letters['m' - 'a'];
  const double tapped = rt->now();
  tapObject(m.picture);
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_EQ(l->content->children().back(), m.picture);  // brought to the front
  EXPECT_TRUE(lessonEvents("click").empty());
  EXPECT_TRUE(lessonEvents("burst").empty());
  EXPECT_EQ(playedSince(3, tapped), std::vector<std::string>{"letters/m"});
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 5000));
  EXPECT_NEAR(rt->now(), tapped + 800, 17);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_TRUE(lessonEvents("comfort").empty());

  // The faint letter speaks too.
  tapObject(l->letters[l->faint].picture);
  EXPECT_EQ(playedSince(3, tapped).back(), std::string("letters/") + l->letters[l->faint].letter);
}

TEST_F(MissAlphabet, TheRightAnswerFillsTheGapFadesTheAnswersAndIsPraisedASecondAfterLanding) {
  letterClips(400);
  auto* l = openWith(3);
  untilOpen();
  const double tapped = rt->now();
  tapObject(l->answers[0].group);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("burstStop").empty(); }, 10000));
  EXPECT_NEAR(lessonEvents("burstStop")[0].t, tapped + 500 + 400, 0.5);
  // Swapped in: the answer hidden at home, the gap filled.
  EXPECT_FALSE(l->answers[0].group->visible);
  EXPECT_DOUBLE_EQ(l->answers[0].group->xScale, 0.48);
  EXPECT_DOUBLE_EQ(l->letters[l->faint].picture->alpha(), 1);
  rt->advance(1000 + 17);
  EXPECT_DOUBLE_EQ(l->answerGroup->alpha(), 0);
  ASSERT_EQ(lessonEvents("praise").size(), 1u);
  EXPECT_NEAR(lessonEvents("praise")[0].t, tapped + 900 + 1000, 0.5);
  EXPECT_TRUE(INIT.lockScene->visible);
  // The idle timer is left to the scene changer.
  EXPECT_TRUE(INIT.layerAutoRun->armed());
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_EQ(INIT.numberPlayedScene, 1);
}

TEST_F(MissAlphabet, AFaintTailedLetterIsLowerAndTheRightAnswerLandsOnItsLoweredCentre) {
  auto* l = openWithFaint([](char c) { return std::string_view("jpqyg").find(c) != std::string_view::npos; });
  ASSERT_NE(l, nullptr);
  const char c = l->letters[l->faint].letter;
  ASSERT_NE(std::string_view("jpqyg").find(c), std::string_view::npos) << c;
  untilOpen();
  const auto [landedAt, gap] = landing(*l, 1);
  EXPECT_NEAR(landedAt.x, gap.x, 1e-6);
  EXPECT_NEAR(landedAt.y, gap.y, 1e-6);
}

TEST_F(MissAlphabetOn1024x768, OnAnotherScreenShapeTheAnswersSitOffsetAndTheFlightStillEndsOnTheGap) {
  ASSERT_DOUBLE_EQ(INIT.contentScaleY, 0.8);
  auto* l = openWith(5);
  untilOpen();
  // Design place + the content's offset, then scaled by the factors about the group's origin.
  for (const auto& a : l->answers) {
    const double dy = 240 - 480 * 0.8 / 2;
    EXPECT_NEAR(a.group->y, 395 + dy, 1e-9);
    EXPECT_NEAR(a.group->screenBounds().centre().y, (395 + dy) * 0.8, 1e-6);
  }
  EXPECT_NEAR(l->answerGroup->toStage({0, 0}).y, 0, 1e-9);
  const auto [landedAt, gap] = landing(*l, 2);
  EXPECT_NEAR(landedAt.x, gap.x, 1e-6);
  EXPECT_NEAR(landedAt.y, gap.y, 1e-6);
}

TEST_F(MissAlphabet, AWrongAnswerRestsIsComfortedAndFliesHomeBeforeAnythingReactsAgain) {
  letterClips(300);
  auto* l = openWith(4);
  untilOpen();
  const auto& wrong = l->answers[1];
  const Home home = wrong.home;
  const double tapped = rt->now();
  tapObject(wrong.group);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  rt->advanceTo(tapped + 800 + 1);
  EXPECT_DOUBLE_EQ(wrong.group->xScale, 0.38);
  EXPECT_TRUE(lessonEvents("comfort").empty());
  rt->advanceTo(tapped + 800 + 1000 + 1);
  ASSERT_EQ(lessonEvents("comfort").size(), 1u);
  EXPECT_NEAR(lessonEvents("comfort")[0].t, tapped + 1800, 0.5);
  // Still locked: a board letter does not speak.
  const size_t said = playedSince(3, tapped).size();
  INIT.lockScene->visible = false;
  tapObject(l->letters[0].picture);
  tapObject(l->answers[0].group);
  INIT.lockScene->visible = true;
  EXPECT_EQ(playedSince(3, tapped).size(), said);
  // 1000 ms after the comfort it flies home in 500 ms; then the lesson opens.
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 10000));
  EXPECT_NEAR(rt->now(), tapped + 1800 + 1000 + 500, 17);
  EXPECT_DOUBLE_EQ(wrong.group->x, home.x);
  EXPECT_DOUBLE_EQ(wrong.group->y, home.y);
  EXPECT_DOUBLE_EQ(wrong.group->xScale, home.xScale);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_DOUBLE_EQ(l->letters[l->faint].picture->alpha(), 0.1);
}

TEST_F(MissAlphabet, TheDemonstrationFliesTheRightAnswerWithoutAClickAndCountsNothing) {
  auto* l = openWith(6);
  const double did = sceneEventTime(kScene, "show", "did");
  rt->advanceTo(did + 41500 + 1);
  ASSERT_EQ(l->phase(), LessonPhase::demonstrating);
  EXPECT_TRUE(lessonEvents("click").empty());
  // Hearts in the answer group, a burst every 200 ms.
  EXPECT_EQ(hearts(*l->answerGroup).size(), 5u);
  rt->advance(200);
  EXPECT_EQ(hearts(*l->answerGroup).size(), 10u);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_DOUBLE_EQ(l->letters[l->faint].picture->alpha(), 1);
  auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 2000, 0.5);
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

