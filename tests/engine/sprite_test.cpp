/*
 * Checks sprites against a small generated sheet whose cells differ in colour, so that both the
 * frame number and the pixels drawn can be verified. A sprite plays named sequences over cells of
 * a sheet: play() starts the clock, the elapsed time picks the place in the sequence, and a
 * sequence with a finite number of passes reports "ended" to the listener. Two numberings run
 * through the tests, both from 1: frame() is the place within the sequence and sheetFrame() is the
 * cell on the sheet.
 */
#include "engine/sprite.hpp"
#include "tests/engine/render_fixture.hpp"

using namespace engine;

class Sprites : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // 3 x 2 cells of 10 x 10; cell k has red = 40 k.
    writePng("sheet.png", 30, 20, [](int x, int y) { return 0xFF000000u | uint32_t((1 + x / 10 + 3 * (y / 10)) * 40) << 16; });
    sheet = ImageSheet::grid("sheet.png", 10, 10, 6);
  }
  // A sequence gives its name, its cells, the milliseconds of one pass and the number of passes,
  // where 0 means it repeats without end.
  std::shared_ptr<Sprite> walker(std::vector<Sequence> seqs) {
    auto s = newSprite(&rt->stage(), sheet, std::move(seqs));
    s->setPosition(100, 100);
    return s;
  }
  std::shared_ptr<ImageSheet> sheet;
};

TEST_F(Sprites, GridCellsAreNumberedFromOneLeftToRightThenDown) {
  ASSERT_TRUE(sheet->loaded());
  ASSERT_EQ(sheet->frameCount(), 6);
  EXPECT_EQ(sheet->frame(1).x, 0);
  EXPECT_EQ(sheet->frame(3).x, 20);
  EXPECT_EQ(sheet->frame(4).x, 0);
  EXPECT_EQ(sheet->frame(4).y, 10);
  EXPECT_EQ(sheet->frame(6).x, 20);
  auto s = walker({{"all", {1, 2, 3, 4, 5, 6}, 600, 0}});
  EXPECT_EQ(s->width(), 10);
  for (int k = 1; k <= 6; ++k) {
    s->setFrame(k);
    draw();
    EXPECT_TRUE(near(at(100, 100), {40 * k, 0, 0}, 2)) << "frame " << k;
  }
}

TEST_F(Sprites, TheFrameShownFollowsTheClock) {
  auto s = walker({{"walk", {4, 2, 2, 6}, 400, 0}});
  s->play();
  // frames[floor((e mod 400) * 4 / 400)]
  struct Step {
    double at;
    // At 250 ms, 250 * 4 / 400 is 2.5, so the index is 2, place 3, which holds cell 2. At 1350 ms
    // the remainder is 150, giving index 1 and place 2. Cell 2 appears twice in the list, so only
    // the place tells those two steps apart.
    int place, sheetFrame;
  } steps[] = {{0, 1, 4}, {99, 1, 4}, {100, 2, 2}, {250, 3, 2}, {399, 4, 6}, {400, 1, 4}, {1350, 2, 2}, {1500, 4, 6}};
  double start = rt->now();
  rt->setFrameStep(1);
  for (const Step& st : steps) {
    rt->advanceTo(start + st.at);
    EXPECT_EQ(s->frame(), st.place) << "at " << st.at;
    EXPECT_EQ(s->sheetFrame(), st.sheetFrame) << "at " << st.at;
  }
}

TEST_F(Sprites, AFiniteSequenceEndsOnTimeAndHoldsItsLastFrame) {
  auto s = walker({{"hop", {1, 2, 3}, 300, 2}, {"default", {5}, 1000, 0}});
  std::vector<double> ends;
  s->setSpriteListener([&](const SpriteEvent& e) {
    EXPECT_EQ(e.phase, "ended");
    EXPECT_EQ(e.target, s);
    ends.push_back(rt->now());
  });
  // Starting away from 0 makes sure the end is counted from play() and not from the start of the
  // clock.
  rt->advance(10);
  double start = rt->now();
  s->play();
  // Two passes of 300 ms end at 600, so one millisecond earlier the last frame is showing and
  // nothing has been reported.
  rt->advance(599);
  EXPECT_TRUE(ends.empty());
  EXPECT_EQ(s->frame(), 3);
  rt->advance(500);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_DOUBLE_EQ(ends[0], start + 600) << "a due item at its exact time, not the frame's";
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->frame(), 3);
  // Played again, it starts over from the first frame.
  s->play();
  EXPECT_EQ(s->frame(), 1);
  rt->advance(1000);
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(Sprites, PauseHoldsTheFrameAndPlayGoesOnWhileSetSequenceRestarts) {
  auto s = walker({{"walk", {1, 2, 3, 4}, 400, 1}, {"talk", {5, 6}, 200, 0}});
  int ended = 0;
  s->setSpriteListener([&](const SpriteEvent&) { ++ended; });
  rt->setFrameStep(1);
  s->play();
  rt->advance(150);
  EXPECT_EQ(s->frame(), 2);
  s->pause();
  rt->advance(1000);
  EXPECT_EQ(s->frame(), 2);
  EXPECT_EQ(ended, 0) << "a paused sequence does not end";
  s->play();
  // The pause came 150 ms into the pass, so 60 ms more make 210, past the 200 where the third
  // frame begins. Starting over would show the first frame instead.
  rt->advance(60);
  EXPECT_EQ(s->frame(), 3);
  // This brings the playing time to 410 ms, past the 400 ms pass, although far more time has gone
  // by on the clock.
  rt->advance(200);
  EXPECT_EQ(ended, 1) << "the end moved by the pause";
  s->setSequence("talk");
  EXPECT_EQ(s->sequence(), "talk");
  EXPECT_EQ(s->sheetFrame(), 5);
  rt->advance(150);
  EXPECT_EQ(s->sheetFrame(), 5) << "setSequence does not play";
  s->play();
  rt->advance(150);
  EXPECT_EQ(s->sheetFrame(), 6);
  s->setSequence(1);  // by number
  EXPECT_EQ(s->sequence(), "walk");
  // An unknown name leaves the current sequence in place.
  s->setSequence("nothing");
  EXPECT_EQ(s->sequence(), "walk");
}

TEST_F(Sprites, SwitchingOrRemovingCancelsThePendingEnd) {
  auto a = walker({{"hop", {1, 2}, 200, 1}, {"rest", {3}, 100, 0}});
  auto b = walker({{"hop", {1, 2}, 200, 1}});
  int ends = 0;
  a->setSpriteListener([&](const SpriteEvent&) { ++ends; });
  b->setSpriteListener([&](const SpriteEvent&) { ++ends; });
  a->play();
  b->play();
  rt->advance(100);
  a->setSequence("rest");
  b->remove();
  rt->advance(500);
  EXPECT_EQ(ends, 0);
  // The pending ends are really gone from the runtime, not just kept from reaching the listener.
  // The "rest" sequence adds none, as it has no end.
  EXPECT_EQ(rt->counts().timers, 0);
}

TEST_F(Sprites, ASequenceWithNoTimeShowsOneFramePerDisplayFrame) {
  auto s = walker({{"fast", {1, 2, 3}, 0, 0}});
  s->play();
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    rt->runFrame();
    seen.push_back(s->frame());
  }
  // play() stands on the first frame and each display frame moves one place, so the first one seen
  // is 2, and 3 wraps to 1.
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2}));
}

TEST_F(Sprites, TrimmedFramesAreDrawnAtTheirPlaceInsideTheUntrimmedCell) {
  // A 12 x 8 picture: the frame is its right 6 x 8 half, green, placed at (10, 4) of a 30 x 20 cell.
  writePng("packed.png", 12, 8, [](int x, int) { return x < 6 ? 0xFFFF0000u : 0xFF00FF00u; });
  auto packed = ImageSheet::frames("packed.png", {{6, 0, 6, 8, 10, 4, 30, 20}});
  auto s = newSprite(&rt->stage(), packed, {{"one", {1}, 100, 0}});
  s->setPosition(415, 250);  // the cell spans 400..430 x 240..260
  EXPECT_EQ(s->width(), 30);
  EXPECT_EQ(s->height(), 20);
  EXPECT_EQ(s->screenBounds(), (Bounds{400, 240, 430, 260}));
  draw();
  // The trimmed part covers x 410..416 and y 244..252 on the screen, the cell's corner plus (10,
  // 4). The next two points lie in the cell but left of it and above it.
  EXPECT_TRUE(near(at(413, 247), kGreen));
  EXPECT_TRUE(near(at(408, 247), kBlack));
  EXPECT_TRUE(near(at(413, 242), kBlack));
  // Exactly 48 inked pixels means that neither the red half of the picture nor a blended edge gets
  // drawn.
  EXPECT_EQ(inked(390, 230, 440, 270), 6 * 8);
}

TEST_F(Sprites, AMissingSheetDrawsAPlaceholderCellAndStillRuns) {
  auto missing = ImageSheet::grid("class/character/none.png", 40, 30, 4);
  EXPECT_FALSE(missing->loaded());
  auto s = newSprite(&rt->stage(), missing, {{"walk", {1, 2, 3, 4}, 400, 1}});
  s->setPosition(400, 240);
  // The cell size comes from the grid call, so layout still works when the picture cannot be
  // loaded.
  EXPECT_EQ(s->width(), 40);
  bool ended = false;
  s->setSpriteListener([&](const SpriteEvent&) { ended = true; });
  s->play();
  rt->advance(500);
  EXPECT_TRUE(ended);
  draw();
  EXPECT_GT(inked(380, 225, 420, 255), 40 * 30 / 2);
  // With neither a sheet nor a sequence the sprite has no size, and drawing it must still be
  // harmless.
  auto none = newSprite(&rt->stage(), nullptr, {});
  EXPECT_EQ(none->width(), 0);
  draw();
}
