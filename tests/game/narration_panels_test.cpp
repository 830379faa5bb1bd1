// The narration panels no screen opens, on narrations of the test's own: the story strip's pages, lighting,
// page turns, swipes, slides and automatic hide, the guide balloon's growing and shrinking, and nothing left
// once they are removed. The generated narrations and the demo scene are looked at last.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "engine/picture.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources.hpp"
#include "engine/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "retired/class/guidegame.hpp"
#include "retired/class/story2.hpp"
#include "retired/scene/narration_demo.hpp"
#include "scene/registry.hpp"
#include "tests/support/game_fixture.hpp"

namespace fs = std::filesystem;
using namespace engine::headless;
using engine::Json;

namespace {

constexpr double kFrame = 1000.0 / 60;

// The words whose lit copy shows.
std::vector<int> lit(const NarrationPanel& p) {
  std::vector<int> on;
  for (size_t i = 0; i < p.overText.size(); ++i)
    if (p.overText[i]->alpha() > 0) on.push_back(static_cast<int>(i));
  return on;
}

// A narration of the test: each word lasts 400 ms and the next begins 500 ms after it.
struct Word {
  const char* name;
  bool newLine = false, newFrame = false;
};

class Narration : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The panels' pictures, as generated.
    for (const char* p : {"images/bg/bg_story.png", "images/bg/bg_guidegame.png", "images/button/bt_guidegame.png",
                          "images/bg/empty.png"}) {
      fs::create_directories((resources / p).parent_path());
      fs::copy_file(fs::path(VENDARO_TEST_ASSETS) / p, resources / p, fs::copy_options::overwrite_existing);
    }
  }
  // Writes the timing list of the narration name and gives its voice the length of the words.
  void narration(const std::string& name, const std::vector<Word>& words) {
    Json list = Json::array();
    for (size_t i = 0; i < words.size(); ++i) {
      Json w = {{"name", words[i].name}, {"start", 0.5 * i}, {"out", 0.5 * i + 0.4}};
      if (words[i].newLine) w["newLine"] = true;
      if (words[i].newFrame) w["newFrame"] = true;
      list.push_back(w);
    }
    fs::create_directories(resources / "audio");
    std::ofstream(resources / "audio" / (name + ".json")) << list.dump();
    setSoundLength(name, 500.0 * (words.size() - 1) + 450);
  }
  // Three pages: "One two three / four five", "six seven", "eight nine".
  std::shared_ptr<StoryPanel> threePages(NarrationOptions o = {}) {
    narration("story_test", {{"One"}, {"two"}, {"three"}, {"four", true}, {"five", false, true},
                             {"six"}, {"seven", false, true}, {"eight"}, {"nine"}});
    o.file = "story_test";
    auto s = story2::newStory(o);
    if (s) rt->stage().add(s);
    return s;
  }
  // Plays the strip at once and returns when its reading starts (after the 500 ms fade).
  double playNow(NarrationPanel& p) {
    p.play();
    double start = rt->now() + 500;
    rt->advanceTo(start + 1);
    return start;
  }
  void swipe(double x0, double y0, double x1, double y1) {
    touchBegan(3, x0, y0);
    touchMoved(3, (x0 + x1) / 2, (y0 + y1) / 2);
    touchEnded(3, x1, y1);
  }
  // Swipes sideways along the strip's text from x0 to x1 and waits out any slide; swipeOn turns one page on.
  void swipeAlong(double x0, double x1) {
    swipe(x0, kTextY, x1, kTextY);
    rt->advance(600);
  }
  void swipeOn() { swipeAlong(500, 300); }
  // The page on view is page, and the pages stand for it.
  static ::testing::AssertionResult onPage(const StoryPanel& s, int page) {
    if (s.currentView == page && s.groupView->x == -800.0 * (page - 1)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "on page " << s.currentView << ", the pages at x " << s.groupView->x;
  }
  // A point on the story's text, on page 1's background.
  static constexpr double kTextX = 120, kTextY = 440;
};

TEST_F(Narration, TheStoryLaysItsWordsOutInCentredLinesOnPagesOf800) {
  auto s = threePages();
  ASSERT_TRUE(s);
  EXPECT_DOUBLE_EQ(s->y, 400);
  EXPECT_DOUBLE_EQ(s->alpha(), 0);
  EXPECT_TRUE(s->isShow);
  EXPECT_EQ(s->numView, 3);
  EXPECT_EQ(s->audioLengthFrame, (std::vector<double>{2400, 3400, 4400}));
  EXPECT_DOUBLE_EQ(s->audioLength, 4400);
  EXPECT_DOUBLE_EQ(s->getPlayDurationAudio(), 5900);
  const double gap = 23.0 / 6;
  auto& t = s->orgText;
  // Page 1: "One two three" and "four five", both centred on 400, stacked from 40 - h x 2 / 2.
  double h = t[0]->height();
  EXPECT_DOUBLE_EQ(t[1]->x, t[0]->x + t[0]->width() + gap);
  EXPECT_DOUBLE_EQ(t[2]->x, t[1]->x + t[1]->width() + gap);
  EXPECT_NEAR((t[0]->x + t[2]->x + t[2]->width()) / 2, 400, 1e-9);
  EXPECT_NEAR((t[3]->x + t[4]->x + t[4]->width()) / 2, 400, 1e-9);
  EXPECT_DOUBLE_EQ(t[0]->y, 40 - h);
  EXPECT_DOUBLE_EQ(t[3]->y, 40);
  // Pages 2 and 3 stand 800 and 1600 to the right, one line each centred on y 40.
  for (int p = 0; p < 3; ++p) EXPECT_DOUBLE_EQ(s->view[static_cast<size_t>(p)]->x, 800.0 * p);
  EXPECT_EQ(t[5]->parent(), s->view[1].get());
  EXPECT_DOUBLE_EQ(t[5]->y, 40 - h / 2);
  // Each lit copy lies at its word's place, above it, transparent.
  for (size_t i = 0; i < t.size(); ++i) {
    EXPECT_DOUBLE_EQ(s->overText[i]->x, t[i]->x);
    EXPECT_DOUBLE_EQ(s->overText[i]->y, t[i]->y);
    EXPECT_DOUBLE_EQ(s->overText[i]->alpha(), 0);
    EXPECT_EQ(s->overText[i]->fill, engine::Color::rgb255(255, 255, 0));
    EXPECT_EQ(t[i]->fill, engine::Color::rgb255(255, 255, 255));
  }
  auto* bg = dynamic_cast<engine::Picture*>(s->view[2]->children().front().get());
  ASSERT_TRUE(bg);
  EXPECT_EQ(bg->path(), "images/bg/bg_story.png");
  EXPECT_DOUBLE_EQ(bg->x, 400);
  EXPECT_DOUBLE_EQ(bg->y, 40);
}

TEST_F(Narration, LinesBreakAtTheWidthLimitAndANarrationWithoutMarksIsOnePage) {
  narration("long_test", {{"Apples"}, {"and"}, {"pears"}, {"are"}, {"sold"}, {"at"}, {"the"}, {"fruit"}, {"shop"}});
  auto s = story2::newStory({.file = "long_test", .maxWidth = 150});
  ASSERT_TRUE(s);
  EXPECT_EQ(s->numView, 1);
  const double gap = 23.0 / 6;
  auto& t = s->orgText;
  // Each line is filled while the width so far (gaps included) plus the next word stays within 150.
  double soFar = 0, lineY = t[0]->y;
  int lines = 1;
  for (size_t i = 1; i < t.size(); ++i) {
    soFar += t[i - 1]->width() + gap;
    bool broke = t[i]->y != lineY;
    EXPECT_EQ(broke, soFar + t[i]->width() > 150) << t[i]->text();
    if (broke) soFar = 0, lineY = t[i]->y, ++lines;
  }
  EXPECT_GE(lines, 3);
  // One page, so the reading times no page turn: two lighting timers a word.
  playNow(*s);
  EXPECT_EQ(s->wordTimers().size(), 2 * t.size());
}

TEST_F(Narration, EachWordIsLitFromItsStartToItsOutWhileTheVoicePlaysOnChannel29) {
  auto s = threePages();
  double start = playNow(*s);
  EXPECT_DOUBLE_EQ(s->alpha(), 1);
  EXPECT_TRUE(s->isPlay);
  EXPECT_TRUE(audio().channel(29).playing);
  EXPECT_EQ(audioLines(29).front(), "play ch29 story_test @" + std::to_string(int(start)));
  for (int i = 0; i < 9; ++i) {
    rt->advanceTo(start + 500 * i + 200);
    EXPECT_EQ(lit(*s), std::vector<int>{i}) << "at word " << i;
    EXPECT_EQ(s->showText, s->overText[static_cast<size_t>(i)]);
    rt->advanceTo(start + 500 * i + 450);
    EXPECT_TRUE(lit(*s).empty()) << "between words " << i << " and the next";
  }
  // 500 ms after the last word's out the reading is over.
  rt->advanceTo(start + 4400 + 500 - 5);
  EXPECT_TRUE(s->isPlay);
  rt->advanceTo(start + 4400 + 500 + 1);
  EXPECT_FALSE(s->isPlay);
  EXPECT_TRUE(s->wordTimers().empty());
}

TEST_F(Narration, ReadingModeThreeLightsTheWordsWithoutTheVoice) {
  INIT.optionsData = {{"readMode", 3}};
  auto s = threePages();
  double start = playNow(*s);
  rt->advanceTo(start + 1200);
  EXPECT_EQ(lit(*s), std::vector<int>{2});
  EXPECT_TRUE(audioLog(29).empty());
  // Any other mode reads aloud.
  s->removeStory();
  INIT.optionsData = {{"readMode", 2}};
  s = threePages();
  playNow(*s);
  EXPECT_TRUE(audio().channel(29).playing);
}

TEST_F(Narration, PagesTurnByTimeAndBySwipesButNeverPastTheEnds) {
  auto s = threePages();
  double start = playNow(*s);
  // A swipe right on the first page does nothing.
  swipe(300, kTextY, 500, kTextY);
  rt->advance(600);
  EXPECT_EQ(s->currentView, 1);
  EXPECT_DOUBLE_EQ(s->groupView->x, 0);
  // Page 2 comes 1000 ms after page 1's last word, sliding in 500 ms.
  rt->advanceTo(start + 2400 + 1000 - 5);
  EXPECT_EQ(s->currentView, 1);
  rt->advanceTo(start + 3400 + 250);
  EXPECT_EQ(s->currentView, 2);
  EXPECT_TRUE(s->isTrans);
  EXPECT_NEAR(s->groupView->x, -400, 10);
  rt->advanceTo(start + 3400 + 500 + kFrame);
  EXPECT_DOUBLE_EQ(s->groupView->x, -800);
  EXPECT_FALSE(s->isTrans);
  // The reader swipes ahead to the last page; its timed turn then leaves it there.
  swipe(500, kTextY, 300, kTextY);
  rt->advance(600);
  EXPECT_EQ(s->currentView, 3);
  EXPECT_DOUBLE_EQ(s->groupView->x, -1600);
  rt->advanceTo(start + 3400 + 1000 + 600);
  EXPECT_EQ(s->currentView, 3);
  EXPECT_DOUBLE_EQ(s->groupView->x, -1600);
  // A swipe left on the last page does nothing; a swipe right goes back one.
  swipe(500, kTextY, 300, kTextY);
  rt->advance(600);
  EXPECT_EQ(s->currentView, 3);
  swipe(300, kTextY, 500, kTextY);
  rt->advance(600);
  EXPECT_EQ(s->currentView, 2);
  EXPECT_DOUBLE_EQ(s->groupView->x, -800);
}

TEST_F(Narration, ATimedTurnLeavesAPageTheReaderSwipedToAndNeverGoesPastTheLast) {
  // Swiped to page 2 before its turn: the turn to page 2 leaves it, the turn to page 3 then comes.
  auto s = threePages({.time_autoHide = -1});
  double start = playNow(*s);
  swipeOn();
  ASSERT_EQ(s->currentView, 2);
  rt->advanceTo(start + 3400 + 600);
  EXPECT_TRUE(onPage(*s, 2));
  rt->advanceTo(start + 4400 + 600);
  EXPECT_TRUE(onPage(*s, 3));
  s->removeStory();
  // Swiped to the last page before any turn: both turns leave it there.
  s = threePages({.time_autoHide = -1});
  start = playNow(*s);
  swipeOn();
  swipeOn();
  ASSERT_EQ(s->currentView, 3);
  rt->advanceTo(start + 4400 + 1000);
  EXPECT_TRUE(onPage(*s, 3));
}

TEST_F(Narration, ATouchOnTheTextIsATapASwipeOrNothingByHowFarItWent) {
  auto s = threePages({.time_autoHide = -1});
  playNow(*s);
  s->stop();
  const double third = s->groupView->height() / 3;
  ASSERT_GT(third, 10);
  ASSERT_LT(third, 50);
  // Sideways, within a third of the text's height of nothing downwards: a page turns past 100 px only.
  for (double dx : {60.0, 95.0}) {
    swipeAlong(400, 400 - dx);
    EXPECT_EQ(s->currentView, 1) << dx;
    EXPECT_TRUE(s->isShow) << dx;
    EXPECT_FALSE(s->isPlay) << dx;
  }
  swipeAlong(400, 295);
  EXPECT_EQ(s->currentView, 2);
  swipeAlong(300, 405);
  ASSERT_EQ(s->currentView, 1);
  // Downwards: within a third of the height it is a tap, which reads; past it the strip goes down.
  touchBegan(3, kTextX, kTextY - 20);
  touchEnded(3, kTextX, kTextY - 20 + third * 0.9);
  rt->advance(500 + 100);
  EXPECT_TRUE(s->isPlay);
  EXPECT_TRUE(s->isShow);
  s->stop();
  touchBegan(3, kTextX, kTextY - 20);
  touchEnded(3, kTextX, kTextY - 20 + third * 1.1);
  EXPECT_FALSE(s->isShow);
  EXPECT_FALSE(s->isPlay);
}

TEST_F(Narration, TheStripTakesATapWithin20PxAndNothingSidewaysBeyondIt) {
  auto s = threePages({.time_autoHide = -1});
  playNow(*s);
  s->stop();
  swipe(kTextX, kTextY - 20, kTextX, kTextY + 30);
  rt->advance(500 + kFrame);
  ASSERT_DOUBLE_EQ(s->y, 470);
  ASSERT_TRUE(s->isClick);
  // 25 px sideways is no tap, and no upward swipe either.
  swipe(300, 465, 325, 465);
  rt->advance(500 + kFrame);
  EXPECT_FALSE(s->isShow);
  EXPECT_DOUBLE_EQ(s->y, 470);
  // 15 px sideways is a tap.
  swipe(300, 465, 315, 465);
  EXPECT_TRUE(s->isShow);
  EXPECT_FALSE(s->isClick);
  rt->advance(500 + kFrame);
  EXPECT_DOUBLE_EQ(s->y, 400);
}

TEST_F(Narration, AClosingMarkOnTheLastWordMakesAnEmptyPageOnlyASwipeReaches) {
  narration("empty_end", {{"One"}, {"two", false, true}, {"three"}, {"four", false, true}});
  auto s = story2::newStory({.file = "empty_end", .time_autoHide = -1});
  ASSERT_TRUE(s);
  rt->stage().add(s);
  EXPECT_EQ(s->numView, 3);
  EXPECT_EQ(s->view[2]->numChildren(), 1u) << "the empty page holds its background only";
  EXPECT_EQ(s->audioLengthFrame.back(), 1900);
  double start = playNow(*s);
  rt->advanceTo(start + 1900 + 1000 + 1000);
  EXPECT_FALSE(s->isPlay);
  EXPECT_EQ(s->currentView, 2);
  swipe(500, kTextY, 300, kTextY);
  rt->advance(600);
  EXPECT_EQ(s->currentView, 3);
}

TEST_F(Narration, ATapOnThePageThreeOfASilentStripSlidesUpThenBackToPageOneAndReads) {
  auto s = threePages({.time_autoHide = -1});
  double start = playNow(*s);
  rt->advanceTo(start + 6000);
  ASSERT_FALSE(s->isPlay);
  swipe(500, kTextY, 300, kTextY);
  rt->advance(600);
  ASSERT_EQ(s->currentView, 3);
  s->y = 430;  // somewhere below its rest, but up
  tap(kTextX, kTextY + 30);
  double t0 = rt->now();
  rt->advanceTo(t0 + 500 + kFrame);
  EXPECT_DOUBLE_EQ(s->y, 400);
  EXPECT_EQ(s->currentView, 1);
  EXPECT_TRUE(s->isTrans);
  rt->advanceTo(t0 + 500 + 500 + kFrame);
  EXPECT_DOUBLE_EQ(s->groupView->x, 0);
  EXPECT_FALSE(s->isPlay);
  // The words begin 600 ms after the second slide began.
  rt->advanceTo(t0 + 500 + 600 - 5);
  EXPECT_FALSE(s->isPlay);
  rt->advanceTo(t0 + 500 + 600 + 100);
  EXPECT_TRUE(s->isPlay);
  EXPECT_EQ(lit(*s), std::vector<int>{0});
  // A tap while it reads stops it at once.
  tap(kTextX, kTextY);
  EXPECT_FALSE(s->isPlay);
  EXPECT_FALSE(audio().channel(29).playing);
  EXPECT_TRUE(lit(*s).empty());
}

TEST_F(Narration, TheStripSlidesDownAndComesBackByTheStripOrTheText) {
  auto s = threePages({.time_autoHide = -1});
  double start = playNow(*s);
  rt->advanceTo(start + 6000);
  EXPECT_FALSE(s->isClick);
  // Where the strip lies over the text and takes no touches, a tap goes through to the text and reads (from
  // page 1, where the first reading's page turns had left page 3).
  ASSERT_EQ(s->currentView, 3);
  tap(kTextX, 405);
  rt->advance(500 + 600 + 100);
  EXPECT_TRUE(s->isPlay);
  tap(kTextX, 405);
  EXPECT_FALSE(s->isPlay);
  // Down by a downward swipe on the text; then the strip takes touches.
  swipe(kTextX, kTextY - 20, kTextX + 10, kTextY + 30);
  EXPECT_FALSE(s->isShow);
  rt->advance(500 + kFrame);
  EXPECT_DOUBLE_EQ(s->y, 470);
  EXPECT_TRUE(s->isClick);
  // An upward swipe on the strip brings it up and leaves the strip taking touches.
  swipe(300, 465, 305, 420);
  EXPECT_TRUE(s->isShow);
  rt->advance(500 + kFrame);
  EXPECT_DOUBLE_EQ(s->y, 400);
  EXPECT_TRUE(s->isClick);
  // While up, the strip does nothing: a tap on it reaches nothing of the strip.
  s->closeStory();
  rt->advance(500 + kFrame);
  EXPECT_DOUBLE_EQ(s->y, 460);
  EXPECT_FALSE(s->isShow);
  // A tap on the strip brings it up and clears isClick.
  tap(300, 455);
  rt->advance(500 + kFrame);
  EXPECT_DOUBLE_EQ(s->y, 400);
  EXPECT_TRUE(s->isShow);
  EXPECT_FALSE(s->isClick);
  // Down again, and up by an upward swipe on the text.
  swipe(kTextX, kTextY - 20, kTextX, kTextY + 30);
  rt->advance(500 + kFrame);
  ASSERT_DOUBLE_EQ(s->y, 470);
  s->isClick = false;  // the strip lets the touch through to the text
  swipe(kTextX, 475, kTextX, 430);
  rt->advance(500 + kFrame);
  EXPECT_DOUBLE_EQ(s->y, 400);
  EXPECT_TRUE(s->isShow);
  // A stop during a slide ends the slide, and touches on the text are taken again.
  s->closeStory();
  s->stop();
  EXPECT_FALSE(s->isTrans);
  rt->advance(500 + kFrame);
  EXPECT_LT(s->y, 460);
  s->y = 400;
  tap(kTextX, kTextY);
  EXPECT_TRUE(s->isTrans) << "the tap was taken";
  rt->advance(500 + 600 + 100);
  s->stop();
  // Touches are not taken while isActive is false.
  s->isActive = false;
  swipe(kTextX, kTextY - 20, kTextX, kTextY + 30);
  rt->advance(500 + kFrame);
  EXPECT_DOUBLE_EQ(s->y, 400);
}

TEST_F(Narration, TheStripHidesItselfAfterTheVoiceByItsAutoHideTime) {
  struct Case {
    double autoHide;
    std::optional<double> downAfterLastWord;
  };
  for (const Case& c : {Case{0, 2000}, Case{300, 300}, Case{-1, std::nullopt}}) {
    auto s = threePages({.time_autoHide = c.autoHide});
    double start = playNow(*s);
    double lastOut = start + 4400;
    if (c.downAfterLastWord) {
      rt->advanceTo(lastOut + *c.downAfterLastWord - 5);
      EXPECT_TRUE(s->isShow) << c.autoHide;
      rt->advanceTo(lastOut + *c.downAfterLastWord + 500 + kFrame);
      EXPECT_FALSE(s->isShow) << c.autoHide;
      EXPECT_DOUBLE_EQ(s->y, 470) << c.autoHide;
      EXPECT_TRUE(s->isClick);
    } else {
      rt->advanceTo(lastOut + 20000);
      EXPECT_TRUE(s->isShow);
      EXPECT_DOUBLE_EQ(s->y, 400);
    }
    s->removeStory();
  }
}

TEST_F(Narration, TheGuideShrinksIntoItsButtonAfterTheVoiceAndGrowsBackWithoutReading) {
  narration("guide_test", {{"Tap"}, {"a"}, {"good"}, {"to"}, {"hear"}, {"its", true}, {"name."}});
  auto g = guidegame::newGuideGame({.file = "guide_test"});
  ASSERT_TRUE(g);
  g->x = 40;
  g->y = 100;
  rt->stage().add(g);
  // The layout: lines at x 30 stacked from y 0, the background around them.
  auto& t = g->orgText;
  EXPECT_DOUBLE_EQ(t[0]->x, 30);
  EXPECT_DOUBLE_EQ(t[0]->y, 0);
  EXPECT_DOUBLE_EQ(t[5]->x, 30);
  EXPECT_DOUBLE_EQ(t[5]->y, t[0]->height());
  double widest = t[4]->x + t[4]->width() - 30, total = 2 * t[0]->height();
  auto bg = find(*g->groupView, "bg");
  ASSERT_TRUE(bg);
  EXPECT_NEAR(bg->width(), widest + 40, 1e-9);
  EXPECT_NEAR(bg->height(), total + 20, 1e-9);
  EXPECT_NEAR(bg->x, (widest + 40) / 2, 1e-9);
  EXPECT_NEAR(bg->y, total / 2, 1e-9);
  EXPECT_EQ(g->btShow->id(), "btShow");

  double start = playNow(*g);
  rt->advanceTo(start + 1200);
  EXPECT_EQ(lit(*g), std::vector<int>{2});
  // 1000 ms after the last word's out it stops and shrinks into its button.
  double lastOut = start + 3400;
  rt->advanceTo(lastOut + 1000 - 5);
  EXPECT_TRUE(g->isShow);
  rt->advanceTo(lastOut + 1000 + 500 + kFrame);
  EXPECT_FALSE(g->isShow);
  EXPECT_NEAR(g->groupView->xScale, 0.0001, 1e-12);
  EXPECT_NEAR(g->groupView->yScale, 0.0001, 1e-12);
  // The button grows it back, with no reading.
  tapObject(*g->btShow);
  EXPECT_TRUE(g->isShow);
  rt->advance(500 + kFrame);
  EXPECT_DOUBLE_EQ(g->groupView->xScale, 1);
  EXPECT_FALSE(g->isPlay);
  // A tap on its text reads it again, and this reading does not shrink it.
  tapObject(*t[3]);
  EXPECT_TRUE(g->isPlay);
  rt->advance(3400 + 500 + 3000);
  EXPECT_FALSE(g->isPlay);
  EXPECT_TRUE(g->isShow);
  EXPECT_DOUBLE_EQ(g->groupView->xScale, 1);
  // A tap on the text while it reads stops it; the button then shrinks it.
  tapObject(*t[3]);
  ASSERT_TRUE(g->isPlay);
  tapObject(*t[3]);
  EXPECT_FALSE(g->isPlay);
  tapObject(*g->btShow);
  rt->advance(500 + kFrame);
  EXPECT_FALSE(g->isShow);
  EXPECT_NEAR(g->groupView->xScale, 0.0001, 1e-12);
}

TEST_F(Narration, TheGuidesButtonWaitsForAMoveToEndAndItsTextForIsActive) {
  narration("guide_test", {{"Tap"}, {"a"}, {"good."}});
  auto g = guidegame::newGuideGame({.file = "guide_test"});
  ASSERT_TRUE(g);
  rt->stage().add(g);
  g->setAlpha(1);
  // While the text is held inactive, a tap on it starts no reading.
  g->isActive = false;
  tapObject(*g->orgText[1]);
  EXPECT_FALSE(g->isPlay);
  g->isActive = true;
  tapObject(*g->orgText[1]);
  EXPECT_TRUE(g->isPlay);
  // A press of the button while the text shrinks does nothing: it ends shrunk.
  tapObject(*g->btShow);
  EXPECT_FALSE(g->isPlay);
  ASSERT_TRUE(g->isTrans);
  tapObject(*g->btShow);
  rt->advance(500 + kFrame);
  EXPECT_FALSE(g->isShow);
  EXPECT_NEAR(g->groupView->xScale, 0.0001, 1e-12);
  // And while it grows back: it ends grown.
  tapObject(*g->btShow);
  ASSERT_TRUE(g->isTrans);
  tapObject(*g->btShow);
  rt->advance(500 + kFrame);
  EXPECT_TRUE(g->isShow);
  EXPECT_DOUBLE_EQ(g->groupView->xScale, 1);
}

TEST_F(Narration, APlayWithADelayFadesInThenReadsAndRemovalLeavesNothingRunning) {
  auto before = rt->counts();
  auto soundsBefore = audio().counts().sounds;
  auto s = threePages();
  narration("guide_test", {{"Hello"}, {"there."}});
  auto g = guidegame::newGuideGame({.file = "guide_test"});
  rt->stage().add(g);
  s->play(1000);
  g->play(300);
  rt->advance(999);
  EXPECT_DOUBLE_EQ(s->alpha(), 0);
  rt->advance(250 + kFrame);
  EXPECT_NEAR(s->alpha(), 0.5, 0.05);
  rt->advance(1000);
  EXPECT_TRUE(s->isPlay);
  s->removeStory();
  g->removeGuideGame();
  s.reset();
  g.reset();
  EXPECT_FALSE(audio().channel(29).playing);
  EXPECT_EQ(audio().counts().sounds, soundsBefore) << "the voices are released";
  rt->advance(10);
  EXPECT_EQ(rt->counts(), before);
  rt->advance(20000);
  EXPECT_EQ(rt->counts(), before);
  EXPECT_TRUE(audioLog(29).size() >= 1u);
}

TEST_F(Narration, ANarrationWhoseTimingCannotBeReadMakesNoPanel) {
  narration("fine", {{"Fine."}});
  EXPECT_TRUE(narration::getTiming("fine"));
  for (const char* bad : {"../fine", "audio/fine", "missing", ""}) {
    EXPECT_FALSE(narration::getTiming(bad)) << bad;
    EXPECT_FALSE(story2::newStory({.file = bad})) << bad;
    EXPECT_FALSE(guidegame::newGuideGame({.file = bad})) << bad;
  }
  std::ofstream(resources / "audio" / "empty.json") << "[]";
  EXPECT_FALSE(narration::getTiming("empty"));
  // A word without its name or either time as it should be, or a list that is no list of words.
  for (const char* text : {R"([{"start": 0, "out": 1}])", R"([{"name": 7, "start": 0, "out": 1}])",
                           R"([{"name": "a", "out": 1}])", R"([{"name": "a", "start": "0", "out": 1}])",
                           R"([{"name": "a", "start": 0}])", R"([{"name": "a", "start": 0, "out": null}])",
                           R"([{"name": "a", "start": 0, "out": 1}, "b"])", R"({"name": "a", "start": 0, "out": 1})",
                           R"([{"name": "a", "start": 0, "out": 1})"}) {
    std::ofstream(resources / "audio" / "broken.json") << text;
    EXPECT_FALSE(narration::getTiming("broken")) << text;
    EXPECT_FALSE(story2::newStory({.file = "broken"})) << text;
  }
}

// The generated narrations: every word timed in order within its clip, the marks where the pages and lines
// are; and the demo scene, saved to be looked at.
class GeneratedNarration : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::files::setFolder(engine::files::Base::resources, VENDARO_TEST_ASSETS);
    engine::setResourceDir(VENDARO_TEST_ASSETS);
  }
};

TEST_F(GeneratedNarration, EveryWordOfTheGeneratedNarrationsIsTimedInOrderWithinItsVoice) {
  for (const char* name : {"guide_shop", "story_market"}) {
    auto words = narration::getTiming(name);
    ASSERT_TRUE(words) << name;
    engine::Sound voice = audio().load(INIT.audioPath + name + INIT.fileNameAudio);
    double length = static_cast<double>(audio().duration(voice));
    ASSERT_GT(length, 1000) << name;
    double before = 0;
    for (const auto& w : *words) {
      EXPECT_GE(w.start, before - 1e-9) << name << " " << w.name;
      EXPECT_GT(w.out, w.start) << name << " " << w.name;
      before = w.out;
    }
    EXPECT_LE(words->back().out * 1000, length) << name;
    EXPECT_GE(words->back().out * 1000, length - 200) << name << ": the clip ends a breath after its last word";
  }
  auto story = *narration::getTiming("story_market");
  int frames = 0, lines = 0;
  for (const auto& w : story) frames += w.newFrame, lines += w.newLine;
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(story.front().name, "The");
  EXPECT_EQ(story.back().name, "tolvo!");
}

TEST_F(GeneratedNarration, TheDemoSceneShowsTheBalloonReadingOverTheStreetAndThenTheStrip) {
  registerScenes();
  engine::scenes().gotoScene(NarrationDemoScene::kName);
  auto* demo = dynamic_cast<NarrationDemoScene*>(engine::scenes().currentScene());
  ASSERT_TRUE(demo);
  ASSERT_TRUE(demo->guide && demo->story);
  fs::create_directories("screenshots");
  rt->advance(500 + 500 + 1700);
  EXPECT_TRUE(demo->guide->isPlay);
  EXPECT_FALSE(lit(*demo->guide).empty());
  ASSERT_TRUE(engine::saveScreenshot("screenshots/narration-guide.png"));
  rt->advanceTo(demo->guide->getPlayDurationAudio() + 500 + 500 + 2500);
  EXPECT_TRUE(demo->story->isPlay);
  ASSERT_TRUE(engine::saveScreenshot("screenshots/narration-story.png"));
  engine::scenes().gotoScene("scene.entername");
  rt->advance(100);
  EXPECT_EQ(engine::scenes().instance(NarrationDemoScene::kName), nullptr);
}

}  // namespace
