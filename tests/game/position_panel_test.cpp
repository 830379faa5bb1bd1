/*
 * Builds position panels in the headless game and checks them as simulated time moves on. A test
 * calls show(), which puts a panel on the layer, then reads the panel's tiles, its highlighted
 * picture and the audio log before and after advancing the clock. The sentence drives the rest:
 * its length becomes the panel's time, and its end takes the panel away. The layer, the clock and
 * the audio log are shared within a test, so a test that shows several panels has to allow for
 * what the earlier ones left behind.
 */
#include "class/classLearn/position.hpp"

#include <string>
#include <vector>

#include "class/init.hpp"
#include "tests/game/teaching_fixture.hpp"

using classLearn::learnPosition;
using classLearn::PositionPanel;

namespace {

class PositionPanelTest : public PanelTest {
 protected:
  // The clips get a known length of 1000 ms, so the tests can place the sentence's end exactly.
  // "this_is_on_the_bottom" is left out on purpose: the missing-sentence test relies on it having
  // no sound.
  void SetUp() override {
    PanelTest::SetUp();
    for (const char* s : {"this_is_on_the_left", "this_is_on_the_right", "this_item_is_above", "this_item_is_below",
                          "this_is_in_the_middle", "this_is_inside_the_tray", "this_is_outside_the_tray",
                          "this_is_on_the_top"})
      setSoundLength(std::string("learns/") + s, 1000);
  }
  // A position of nullopt asks for a panel without a position. The panel is created first and then
  // added to the layer, so its sentence may already be in the log when this returns.
  std::shared_ptr<PositionPanel> show(std::optional<std::string> position, const std::string& kind,
                                      engine::Point centre = {400, 240}, double s = 0.8) {
    auto p = learnPosition(std::move(position), kind, centre, s);
    layer->add(p);
    return p;
  }
  // Collects play events from the whole log, oldest first. A test that shows panels in a loop must
  // clear the log between them, or earlier sentences are counted again.
  std::vector<std::string> plays(int channel) {
    std::vector<std::string> out;
    for (const auto& e : audioLog(channel))
      if (e.event == engine::AudioEvent::play) out.push_back(e.key);
    return out;
  }
  // Cuts after the last slash. For a path without one, rfind gives npos, and adding 1 wraps to 0,
  // so the whole path is returned.
  static std::string file(const std::shared_ptr<engine::Picture>& p) {
    const std::string& path = p->path();
    return path.substr(path.rfind('/') + 1);
  }
};

}  // namespace

TEST_F(PositionPanelTest, TheNamedTileIsHighlightedAndSwingsOutwardWhileTheSentenceSounds) {
  withMascot();
  auto p = show("left", "leftright", {400, 300}, 0.8);
  EXPECT_EQ(pose(), "noichuyen");
  ASSERT_TRUE(p->bg[0] && p->bg[1]);
  EXPECT_EQ(file(p->bg[0]), "left.png");
  // Tiles stand 70 px from the centre before scaling: 400 - 70 * 0.8 = 344, and 400 + 56 = 456 for
  // the other.
  EXPECT_DOUBLE_EQ(p->bg[0]->x, 344);
  EXPECT_DOUBLE_EQ(p->bg[1]->x, 456);
  EXPECT_EQ(p->bg[0]->y, 300);
  EXPECT_DOUBLE_EQ(p->bg[0]->xScale, 0.8);
  // The plain tile stays in its slot but is transparent, because the highlighted picture stands at
  // the same spot.
  EXPECT_EQ(p->bg[0]->alpha(), 0);
  EXPECT_EQ(p->bg[1]->alpha(), 1);
  ASSERT_NE(p->choice, nullptr);
  EXPECT_EQ(p->choice->path(), "images/learn/position/left2.png");
  EXPECT_DOUBLE_EQ(p->choice->x, 344);
  EXPECT_DOUBLE_EQ(p->choice->xScale, 0.8);
  EXPECT_EQ(p->time, 1000);
  EXPECT_EQ(plays(3), (std::vector<std::string>{"learns/this_is_on_the_left"}));
  // One swing takes 500 ms: 10 px outward by 250 ms and back by 500 ms. At 625 ms it is halfway
  // out again, 344 - 5 = 339.
  rt->advance(250);
  EXPECT_NEAR(p->choice->x, 334, 1e-9);
  rt->advance(250);
  EXPECT_NEAR(p->choice->x, 344, 1e-9);
  rt->advance(125);
  EXPECT_NEAR(p->choice->x, 339, 1e-9);
  // At the sentence's end the panel takes itself away.
  rt->advance(374);
  // 250 + 250 + 125 + 374 = 999 ms, one short of the sentence's end; the next step reaches 1001
  // ms.
  EXPECT_FALSE(p->removed());
  rt->advance(2);
  EXPECT_TRUE(p->removed());
  EXPECT_EQ(pose(), "default");
  EXPECT_EQ(layer->numChildren(), 0u);
  // The swing repeats, so a tween left running here would mean it outlived its panel.
  EXPECT_EQ(rt->counts().tweens, 0);
}

TEST_F(PositionPanelTest, EachKindLaysOutItsTiles) {
  struct Expect {
    int slot;
    const char* file;
    // Offsets from the centre at scale 1; the checks multiply them by the panel's scale, so -140
    // at 0.5 puts a tile at 300 - 70 = 230.
    double dx, dy;
  };
  const std::vector<std::pair<std::string, std::vector<Expect>>> kinds = {
      {"full",
       {{0, "left.png", -140, 0}, {1, "right.png", 140, 0}, {2, "top.png", 0, -140}, {3, "bottom.png", 0, 140},
        {4, "middle.png", 0, 0}}},
      {"leftrightmiddle", {{0, "left.png", -140, 0}, {1, "right.png", 140, 0}, {4, "middle.png", 0, 0}}},
      {"abovebellow", {{2, "top.png", 0, -70}, {3, "bottom.png", 0, 70}}},
      {"topmiddlebottom", {{2, "top.png", 0, -140}, {3, "bottom.png", 0, 140}, {4, "middle.png", 0, 0}}},
  };
  // With voices off no highlighted picture is added, so the number of children equals the number
  // of tiles.
  INIT.options["isAudioVoice"] = false;
  for (const auto& [kind, tiles] : kinds) {
    auto p = show("middle", kind, {300, 200}, 0.5);
    size_t drawn = 0;
    // Counting the filled slots catches a tile that the kind should not have, which the loop over
    // the expected tiles would miss.
    for (auto& t : p->bg) drawn += t != nullptr;
    EXPECT_EQ(drawn, tiles.size()) << kind;
    EXPECT_EQ(p->numChildren(), tiles.size()) << kind;
    for (const Expect& e : tiles) {
      ASSERT_NE(p->bg[size_t(e.slot)], nullptr) << kind << " " << e.file;
      EXPECT_EQ(file(p->bg[size_t(e.slot)]), e.file) << kind;
      EXPECT_DOUBLE_EQ(p->bg[size_t(e.slot)]->x, 300 + e.dx * 0.5) << kind << " " << e.file;
      EXPECT_DOUBLE_EQ(p->bg[size_t(e.slot)]->y, 200 + e.dy * 0.5) << kind << " " << e.file;
    }
  }
}

TEST_F(PositionPanelTest, EveryPositionSaysItsSentenceAndMovesItsWay) {
  struct Case {
    const char* position;
    const char* kind;
    const char* highlight;
    const char* sentence;
    // The change after 250 ms, the far point of the movement: pixels for dx and dy, a factor on
    // the picture's own scale for scale. "middle" does not travel but shrinks, from 0.8 to 0.64.
    double dx, dy, scale;
  };
  const std::vector<Case> cases = {
      {"right", "leftright", "right2.png", "learns/this_is_on_the_right", 10, 0, 1},
      {"above", "abovebellow", "top2.png", "learns/this_item_is_above", 0, -10, 1},
      {"below", "abovebellow", "bottom2.png", "learns/this_item_is_below", 0, 10, 1},
      {"top", "topmiddlebottom", "top2.png", "learns/this_is_on_the_top", 0, -10, 1},
      {"middle", "leftrightmiddle", "middle2.png", "learns/this_is_in_the_middle", 0, 0, 0.8},
  };
  for (const Case& c : cases) {
    audio().clearLog();
    auto p = show(c.position, c.kind);
    ASSERT_NE(p->choice, nullptr) << c.position;
    EXPECT_EQ(file(p->choice), c.highlight) << c.position;
    const double x = p->choice->x, y = p->choice->y, s = p->choice->xScale;
    rt->advance(250);
    EXPECT_NEAR(p->choice->x, x + c.dx, 1e-9) << c.position;
    EXPECT_NEAR(p->choice->y, y + c.dy, 1e-9) << c.position;
    EXPECT_NEAR(p->choice->xScale, s * c.scale, 1e-9) << c.position;
    EXPECT_NEAR(p->choice->yScale, s * c.scale, 1e-9) << c.position;
    EXPECT_EQ(plays(3), (std::vector<std::string>{c.sentence})) << c.position;
    // 250 + 800 = 1050 ms is past the sentence's end, so this panel is gone before the next case
    // starts.
    rt->advance(800);
    EXPECT_TRUE(p->removed()) << c.position;
  }
}

TEST_F(PositionPanelTest, InsideTheItemSitsInTheBoxAndPulses) {
  auto p = show("inside", "inside", {400, 240}, 0.5);
  ASSERT_NE(p->choice, nullptr);
  ASSERT_EQ(p->numChildren(), 3u);
  // Back to front: the box, the item, the box's front.
  EXPECT_EQ(p->child(0), p->bg[0]);
  EXPECT_EQ(p->child(1), p->choice);
  EXPECT_EQ(p->child(2), p->bg[1]);
  EXPECT_EQ(file(p->bg[0]), "box1.png");
  EXPECT_EQ(file(p->bg[1]), "box2.png");
  EXPECT_EQ(file(p->choice), "choice1.png");
  // The item is drawn at 0.7 of the panel's scale, 0.5 * 0.7 = 0.35, and the pulse takes it down
  // to 0.35 * 0.8 = 0.28.
  EXPECT_DOUBLE_EQ(p->choice->xScale, 0.35);
  EXPECT_EQ(p->choice->x, 400);
  EXPECT_EQ(p->choice->y, 230);
  rt->advance(250);
  EXPECT_NEAR(p->choice->xScale, 0.28, 1e-9);
  EXPECT_NEAR(p->choice->yScale, 0.28, 1e-9);
  rt->advance(250);
  EXPECT_NEAR(p->choice->xScale, 0.35, 1e-9);
  EXPECT_EQ(plays(3), (std::vector<std::string>{"learns/this_is_inside_the_tray"}));
}

TEST_F(PositionPanelTest, OutsideTheItemStandsBesideTheBoxInFront) {
  auto p = show("outside", "outside", {400, 240}, 0.8);
  ASSERT_EQ(p->numChildren(), 3u);
  EXPECT_EQ(file(p->bg[1]), "box3.png");
  // Here the item is the last child and so in front of both box pictures, whereas "inside" puts it
  // between them.
  EXPECT_EQ(p->child(2), p->choice);
  EXPECT_EQ(p->choice->x, 440);
  EXPECT_EQ(p->choice->y, 240);
  EXPECT_EQ(plays(3), (std::vector<std::string>{"learns/this_is_outside_the_tray"}));
}

TEST_F(PositionPanelTest, WithVoicesOffTheTilesStayStillAndThePanelStays) {
  withMascot();
  INIT.options["isAudioVoice"] = false;
  auto p = show("left", "leftright", {400, 300});
  EXPECT_EQ(pose(), "default");
  EXPECT_EQ(p->time, 0);
  EXPECT_EQ(p->choice, nullptr);
  EXPECT_EQ(p->bg[0]->alpha(), 1);
  EXPECT_EQ(p->numChildren(), 2u);
  rt->advance(5000);
  EXPECT_FALSE(p->removed());
  EXPECT_DOUBLE_EQ(p->bg[0]->x, 344);
  EXPECT_TRUE(audio().log().empty());
  // The item of "inside" stays still too.
  auto inside = show("inside", "inside");
  // For "inside" the item belongs to the layout, so choice is set even with voices off, unlike for
  // the tiles.
  const double s = inside->choice->xScale;
  rt->advance(250);
  EXPECT_EQ(inside->choice->xScale, s);
}

TEST_F(PositionPanelTest, WithoutAPositionThePanelIsEmpty) {
  auto p = show(std::nullopt, "leftright");
  EXPECT_EQ(p->numChildren(), 0u);
  EXPECT_EQ(p->time, 0);
  EXPECT_EQ(p->choice, nullptr);
  EXPECT_TRUE(audio().log().empty());
}

TEST_F(PositionPanelTest, TwoPanelsEachKeepMovingUntilRemoved) {
  // Longer than the whole test, so a's own sentence cannot be what ends a panel here.
  setSoundLength("learns/this_is_on_the_left", 10000);
  auto a = show("left", "leftright", {200, 240});
  auto b = show("right", "leftright", {600, 240});
  rt->advance(250);
  EXPECT_NEAR(a->choice->x, 200 - 56 - 10, 1e-9);
  EXPECT_NEAR(b->choice->x, 600 + 56 + 10, 1e-9);
  // b's sentence cut a's short (one voice at a time on channel 3): a stays, moving, until its caller
  // removes it.
  rt->advance(1000);
  EXPECT_TRUE(b->removed());
  EXPECT_FALSE(a->removed());
  // At 1250 ms a has made two full swings and half of a third, so it is at its far point again.
  EXPECT_NEAR(a->choice->x, 200 - 56 - 10, 1e-9);
  rt->advance(250);
  EXPECT_NEAR(a->choice->x, 200 - 56, 1e-9);
  a->remove();
  rt->advance(1000);
  EXPECT_EQ(rt->counts().tweens, 0);
}

TEST_F(PositionPanelTest, TheSentenceStopsTheQuestionOnChannelTwo) {
  setSoundLength("questions/q", 5000);
  audio().play(audio().load(INIT.audioPath + "questions/q" + INIT.fileNameAudio), {.channel = 2});
  show("left", "leftright");
  // The question lasts 5000 ms and no time has passed, so it can be silent here only because the
  // panel stopped it.
  EXPECT_FALSE(audio().isPlaying(2));
  EXPECT_TRUE(audio().isPlaying(3));
}

TEST_F(PositionPanelTest, AMissingSentenceCountsNothing) {
  auto p = show("bottom", "abovebellow");  // "learns/this_is_on_the_bottom" has no sound
  // A time of 0 also occurs with voices off, but there the panel stays, while here it goes.
  EXPECT_EQ(p->time, 0);
  rt->advance(50);
  // The missing clip ends at once, and with it the panel.
  EXPECT_TRUE(p->removed());
}

using PositionPanelWideTest = OnScreen<PositionPanelTest, 1920, 1080>;

TEST_F(PositionPanelWideTest, ThePanelIsCorrectedAboutItsParentsOrigin) {
  auto p = show("left", "leftright", {400, 300});
  EXPECT_DOUBLE_EQ(p->xScale, 0.9375);
  EXPECT_DOUBLE_EQ(p->yScale, 1);
  EXPECT_EQ(p->x, 0);
  // The correction scales the panel about x = 0, not about its centre, so the tiles shift as well:
  // 456 becomes 427.5 on the stage.
  EXPECT_DOUBLE_EQ(p->bg[1]->toStage({0, 0}).x, 456 * 0.9375);
  auto empty = show(std::nullopt, "full");
  // The correction applies even when the panel has no tiles.
  EXPECT_DOUBLE_EQ(empty->xScale, 0.9375);
}
