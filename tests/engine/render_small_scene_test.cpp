// One small scene with every kind of drawing at once, checked on the screenshot file itself.
#include "engine/mask.hpp"
#include "engine/picture.hpp"
#include "engine/render/png_size.hpp"
#include "engine/sprite.hpp"
#include "engine/text.hpp"
#include "tests/engine/render_fixture.hpp"

using namespace engine;

using SmallScene = RenderTest;

// The scene is saved to a file and read back into pixels, so at() and inked() below judge the
// saved picture itself.
TEST_F(SmallScene, EveryKindOfObjectShowsInTheScreenshot) {
  writeSolid("pic.png", 60, 60, 0xFFFFFFFF);
  writePng("sheet.png", 40, 20, [](int x, int) { return x < 20 ? 0xFF0000FFu : 0xFFFFFF00u; });
  writePng("round.png", 80, 80, [](int x, int y) {
    return (x - 40) * (x - 40) + (y - 40) * (y - 40) < 30 * 30 ? 0xFFFFFFFFu : 0xFF000000u;
  });

  auto plain = newImage(&rt->stage(), "pic.png");
  plain->setPosition(80, 80);
  auto tinted = newImage(&rt->stage(), "pic.png");
  tinted->setPosition(200, 80);
  tinted->setFillColor({0, 1, 0});
  auto turned = newGroup(&rt->stage());
  turned->setPosition(400, 100);
  turned->rotation = 45;
  turned->setScale(1.5);
  box(0, 0, 40, 40, turned.get())->setFillColor({1, 0, 0});
  auto masked = newGroup(&rt->stage());
  masked->setPosition(600, 100);
  box(0, 0, 100, 100, masked.get())->setFillColor({0, 0, 1});
  masked->setMask(newMask("round.png"));
  auto sprite = newSprite(&rt->stage(), ImageSheet::grid("sheet.png", 20, 20, 2), {{"blink", {1, 2}, 200, 0}});
  sprite->setPosition(100, 300);
  sprite->setFrame(2);
  auto label = newText(&rt->stage(), "Vendaro", 400, 350, "GosmickSansBold", 48);
  label->setFillColor({1, 0.5, 0});

  std::string file = dir + "/scene.png";
  ASSERT_TRUE(saveScreenshot(file));
  ASSERT_EQ(pngSize(file), (PixelSize{800, 480}));
  SDL_Surface* raw = IMG_Load(file.c_str());
  ASSERT_NE(raw, nullptr);
  // ARGB8888 makes each pixel one uint32_t, so the surface can be copied as a flat run of 800 *
  // 480 words. The size check above has to pass first, because a smaller picture would be read
  // past its end.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  pixels.assign(static_cast<uint32_t*>(s->pixels), static_cast<uint32_t*>(s->pixels) + 800 * 480);
  SDL_FreeSurface(s);

  EXPECT_TRUE(near(at(80, 80), kWhite));
  EXPECT_TRUE(near(at(200, 80), kGreen));
  // The square turned 45 degrees and scaled 1.5: its corners reach 42 px from the centre on the axes.
  EXPECT_TRUE(near(at(400, 100), kRed));
  // This point is 38 px above the centre: within the turned square's reach of 42, but beyond the
  // 30 px half side (20 * 1.5) it has when unturned. A lost rotation fails here.
  EXPECT_TRUE(near(at(400, 62), kRed));
  EXPECT_TRUE(near(at(372, 72), kBlack)) << "the square's own corner region is empty once turned";
  // The mask shows a disc of radius 30 of the blue square.
  EXPECT_TRUE(near(at(600, 100), kBlue));
  // 625 is 25 px from the centre, inside the disc. 640 is 40 px away, still within the blue
  // square's half side of 50, so only the mask can make it black. The point after it is 25 px off
  // both ways, about 35 px in all, and is masked too.
  EXPECT_TRUE(near(at(625, 100), kBlue));
  EXPECT_TRUE(near(at(640, 100), kBlack));
  EXPECT_TRUE(near(at(575, 75), kBlack));
  EXPECT_TRUE(near(at(100, 300), {255, 255, 0}));
  EXPECT_GT(inked(400 - int(label->width() / 2), 350 - int(label->height() / 2), 400 + int(label->width() / 2),
                  350 + int(label->height() / 2)),
            200);
  EXPECT_EQ(inked(0, 420, 800, 480), 0);
}
