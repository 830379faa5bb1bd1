/*
 * Exercises pictures from file to screen: small PNGs are written into a temporary resource folder,
 * turned into objects on the stage, drawn offscreen, and the resulting pixels are compared with
 * worked-out values. Each draw() replaces the pixel snapshot that at() and inked() read, so a
 * change to the stage shows in them only after another draw(). Objects are placed by their centre
 * unless an anchor says otherwise, which is what the expected coordinates rest on. The log sink,
 * the missing-resource switch and the resource record live outside the test object, so tests that
 * change the first two put them back before they end.
 */
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/log.hpp"
#include "engine/picture.hpp"
#include "engine/render/image.hpp"
#include "engine/render/png_size.hpp"
#include "engine/render/screenshot_series.hpp"
#include "tests/engine/render_fixture.hpp"

using namespace engine;

using Pictures = RenderTest;

TEST_F(Pictures, NaturalSizeComesFromTheFileAndStretchingSetsIt) {
  writeSolid("images/a.png", 30, 20, 0xFFFF0000);
  auto p = newImage(&rt->stage(), "images/a.png");
  EXPECT_TRUE(p->loaded());
  EXPECT_EQ(p->width(), 30);
  EXPECT_EQ(p->height(), 20);
  auto q = newImageRect(&rt->stage(), "images/a.png", 90, 10);
  EXPECT_EQ(q->width(), 90);
  EXPECT_EQ(q->height(), 10);
  EXPECT_EQ(q->pixelWidth(), 30);
  // Never positioned, the picture is centred on the stage origin: 90 x 10 reaches 45 to each side
  // and 5 up and down.
  EXPECT_EQ(q->screenBounds(), (Bounds{-45, -5, 45, 5}));
}

TEST_F(Pictures, OnlyTheHeaderIsReadWhenAPictureIsMade) {
  // A valid header followed by garbage: the size is known, nothing is decoded until drawn.
  writeSolid("big.png", 1600, 960, 0xFF00FF00);
  std::string file = dir + "/big.png";
  // The PNG signature and its header chunk take 33 bytes, so 40 keep the size readable while the
  // pixel data is cut off.
  std::filesystem::resize_file(file, 40);
  auto p = newImage(&rt->stage(), "big.png");
  EXPECT_TRUE(p->loaded());
  EXPECT_EQ(p->width(), 1600);
  EXPECT_EQ(p->height(), 960);
  // Drawing it fails quietly.
  std::vector<std::string> lines;
  // The sink captures a local vector by reference, so it has to be replaced before the test
  // returns; a later log line would otherwise write into a dead object.
  setLogSink([&](const std::string& l) { lines.push_back(l); });
  draw();
  setLogSink({});
  EXPECT_FALSE(lines.empty());
  // Centred on the origin, a 1600 x 960 picture would cover this point, so black here means that
  // nothing of it was drawn.
  EXPECT_TRUE(near(at(400, 240), kBlack));
}

TEST_F(Pictures, PngHeaderReaderRejectsWhatIsNoPng) {
  writeSolid("ok.png", 7, 3, 0xFF000000);
  EXPECT_EQ(pngSize(dir + "/ok.png"), (PixelSize{7, 3}));
  std::ofstream(dir + "/text.png") << "this is not a picture, just some text long enough";
  EXPECT_FALSE(pngSize(dir + "/text.png"));
  // Four bytes only, less than the eight-byte PNG signature: the reader has to cope with a file
  // that ends early.
  std::ofstream(dir + "/short.png") << "\x89PNG";
  EXPECT_FALSE(pngSize(dir + "/short.png"));
  EXPECT_FALSE(pngSize(dir + "/none.png"));
}

TEST_F(Pictures, AMissingPictureIsALabelledPlaceholderOfTheSizeAskedFor) {
  std::vector<std::string> lines;
  setLogSink([&](const std::string& l) { lines.push_back(l); });
  auto a = newImage(&rt->stage(), "images/missing.png");
  EXPECT_TRUE(lines.empty()) << "quiet unless asked";
  setLogMissingResources(true);
  auto b = newImageRect(&rt->stage(), "images/missing2.png", 120, 50);
  setLogMissingResources(false);
  setLogSink({});
  EXPECT_FALSE(a->loaded());
  EXPECT_EQ(a->width(), 64);
  EXPECT_EQ(a->height(), 64);
  EXPECT_EQ(b->width(), 120);
  EXPECT_EQ(b->height(), 50);
  // Only the second request was made with the switch on, so one line is expected and it must name
  // the second file.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("missing2.png"), std::string::npos);
  // The placeholder is drawn: something shows where the picture should be.
  a->remove();
  b->setPosition(400, 240);
  draw();
  // At (400, 240) the 120 x 50 placeholder spans 340..460 x 215..265. More than 3000 of its 6000
  // pixels must be inked, which leaves its exact look open.
  EXPECT_GT(inked(340, 215, 460, 265), 120 * 50 / 2);
  // The first placeholder sat on the stage origin and would show a quarter of itself here, had it
  // not been removed.
  EXPECT_EQ(inked(0, 0, 300, 200), 0);
}

TEST_F(Pictures, PathsLeavingTheResourceFolderAreRefused) {
  writeSolid("inside.png", 4, 4, 0xFFFFFFFF);
  std::filesystem::create_directories(dir + "/sub");
  // The form of the path decides, not where it leads: "sub/../inside.png" resolves to a file that
  // exists, in a folder that exists, and is still refused.
  for (const char* bad : {"../inside.png", "sub/../inside.png", "/etc/passwd", "sub\\inside.png", "", "sub//x.png"}) {
    auto p = newImage(&rt->stage(), bad);
    EXPECT_FALSE(p->loaded()) << bad;
  }
  // The counterpart: the same file loads by its plain name, so the refusals above are not down to
  // a bad picture.
  EXPECT_TRUE(newImage(&rt->stage(), "inside.png")->loaded());
}

TEST_F(Pictures, CoverageCountsThePixelsAtLeastHalfOpaqueAndBoxesThem) {
  // A 10 x 10 block, one pixel just opaque enough far from it, one just too faint, the rest clear.
  writePng("images/cover.png", 40, 30, [](int x, int y) -> uint32_t {
    // The block gives 100 pixels. Alpha 0x80 (128) counts and 0x7F (127) does not, so the total is
    // 101.
    if (x >= 5 && x < 15 && y >= 10 && y < 20) return 0xFF336699u;
    if (x == 30 && y == 2) return 0x80FFFFFFu;
    if (x == 35 && y == 25) return 0x7FFFFFFFu;
    return 0x00FFFFFFu;
  });
  std::optional<PictureCoverage> c = pictureCoverage("images/cover.png");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->width, 40);
  EXPECT_EQ(c->height, 30);
  EXPECT_EQ(c->opaque, 101);
  // Right and bottom edges are exclusive: the lone pixel at (30, 2) pushes the right edge to 31
  // and the top to 2, while the block sets left 5 and bottom 20.
  EXPECT_EQ(c->box, (Bounds{5, 2, 31, 20}));
  writePng("images/clear.png", 8, 8, [](int, int) { return 0x00000000u; });
  std::optional<PictureCoverage> clear = pictureCoverage("images/clear.png");
  ASSERT_TRUE(clear);
  // A readable picture with nothing opaque still yields a result, with a zero count and an empty
  // box; no result at all is kept for files that can't be measured.
  EXPECT_EQ(clear->opaque, 0);
  EXPECT_TRUE(clear->box.isEmpty());
  // Nothing to measure: a missing file, a refused path, a file that is no picture.
  std::ofstream(dir + "/images/text.png") << "this is not a picture, just some text long enough";
  for (const char* none : {"images/gone.png", "../images/cover.png", "images/text.png"})
    EXPECT_FALSE(pictureCoverage(none)) << none;
}

TEST_F(Pictures, EveryResourceAskedForIsRecordedWithWhetherItWasFound) {
  writeSolid("images/here.png", 4, 4, 0xFFFFFFFF);
  newImage(nullptr, "images/here.png");
  newImage(nullptr, "images/gone.png");
  newImage(nullptr, "images/here.png");
  std::vector<ResourceUse> uses = resourceUses();
  // Three requests leave two entries: the repeat is merged, and the entries come in path order
  // rather than in the order asked. They also outlast the pictures, whose handles were dropped at
  // once.
  EXPECT_EQ(uses, (std::vector<ResourceUse>{{"images/gone.png", false}, {"images/here.png", true}}));
}

TEST_F(Pictures, APictureCanComeFromAnotherBaseFolder) {
  std::string docs = dir + "/docs";
  std::filesystem::create_directories(docs);
  // writeSolid works from the resource folder, so this lands in the docs folder that is then
  // passed as the base.
  writeSolid("docs/photo.png", 10, 12, 0xFF0000FF);
  auto p = newImage(&rt->stage(), "photo.png", docs);
  EXPECT_TRUE(p->loaded());
  EXPECT_EQ(p->height(), 12);
  // Pictures from other folders are no assets: the resource record leaves them out.
  EXPECT_TRUE(resourceUses().empty());
}

TEST_F(Pictures, APictureIsDrawnWhereItsBoxIs) {
  writeSolid("red.png", 20, 10, 0xFFFF0000);
  auto p = newImage(&rt->stage(), "red.png");
  p->setPosition(100, 100);
  draw();
  EXPECT_TRUE(near(at(100, 100), kRed));
  // The box spans 90..110 x 95..105, so this is just inside the top left corner and the two black
  // points below are just outside.
  EXPECT_TRUE(near(at(91, 96), kRed));
  EXPECT_TRUE(near(at(88, 100), kBlack));
  EXPECT_TRUE(near(at(100, 107), kBlack));
  // Counting the whole frame catches stray pixels that the sampled points would miss: 20 x 10 =
  // 200.
  EXPECT_EQ(inked(0, 0, 800, 480), 200);
}

TEST_F(Pictures, TintMultipliesThePictureColours) {
  writeSolid("warm.png", 40, 40, 0xFFC86432);  // (200, 100, 50)
  auto p = newImage(&rt->stage(), "warm.png");
  p->setPosition(100, 100);
  // Per channel: 200 x 0.5 = 100, 100 x 1 = 100, 50 x 0 = 0. The second picture uses the same file
  // untinted and is drawn afterwards, so a tint that leaked from one to the next would show.
  p->setFillColor({0.5, 1, 0});
  auto plain = newImage(&rt->stage(), "warm.png");
  plain->setPosition(200, 100);
  draw();
  EXPECT_TRUE(near(at(100, 100), {100, 100, 0}));
  EXPECT_TRUE(near(at(200, 100), {200, 100, 50}));
}

TEST_F(Pictures, AlphaAndTransparentPixelsBlendOverWhatLiesBelow) {
  auto below = box(400, 240, 200, 200);
  below->setFillColor({0, 0, 1});
  // Left half opaque white, right half fully transparent.
  writePng("half.png", 40, 40, [](int x, int) { return x < 20 ? 0xFFFFFFFFu : 0x00FFFFFFu; });
  auto p = newImage(&rt->stage(), "half.png");
  p->setPosition(400, 240);
  p->setAlpha(0.5);
  draw();
  // Half white over blue: red and green rise to about 128, blue stays at 255. The clear half is
  // white at alpha 0, so any colour leaking from it would lighten the blue.
  EXPECT_TRUE(near(at(390, 240), {128, 128, 255}, 8));
  EXPECT_TRUE(near(at(410, 240), kBlue));
}

TEST_F(Pictures, FlippedByANegativeScale) {
  writePng("lr.png", 20, 10, [](int x, int) { return x < 10 ? 0xFFFF0000u : 0xFF00FF00u; });
  auto p = newImage(&rt->stage(), "lr.png");
  p->setPosition(100, 100);
  // Mirrors about the picture's centre, so the red left half ends up on the right.
  p->xScale = -1;
  draw();
  EXPECT_TRUE(near(at(95, 100), kGreen));
  EXPECT_TRUE(near(at(105, 100), kRed));
}

TEST_F(Pictures, TexturesAreMadeOnceAndSharedAndFreedWithTheirLastPicture) {
  writeSolid("shared.png", 16, 16, 0xFFFFFFFF);
  auto a = newImage(&rt->stage(), "shared.png");
  auto b = newImageRect(&rt->stage(), "shared.png", 40, 40);
  // Hidden for the first frame so that only a has its texture made before the counters are read;
  // showing b afterwards must not make another.
  b->visible = false;
  draw();  // lets go of what earlier tests left
  b->visible = true;
  // texturesMade is compared as a running total and textures as the number held now; together they
  // catch a texture that is dropped and made again, which the held count alone would miss.
  int64_t before = renderer->stats().texturesMade;
  size_t held = renderer->stats().textures;
  draw();
  draw();
  EXPECT_EQ(renderer->stats().texturesMade, before);
  EXPECT_EQ(renderer->stats().textures, held);
  a->remove();
  draw();
  EXPECT_EQ(renderer->stats().textures, held) << "b still shows it";
  b->remove();
  // remove() takes a picture off the stage, but these handles still keep it alive. Both must go
  // before the next draw can let go of the shared texture.
  a.reset();
  b.reset();
  draw();
  EXPECT_EQ(renderer->stats().textures, held - 1);
}

TEST_F(Pictures, AScreenshotIsAnEightHundredByFourHundredEightyPng) {
  writeSolid("red.png", 20, 20, 0xFFFF0000);
  newImage(&rt->stage(), "red.png")->setPosition(50, 60);
  std::string shot = dir + "/shot.png";
  // No draw() comes first: saving must bring the current stage into the file by itself.
  ASSERT_TRUE(saveScreenshot(shot));
  EXPECT_EQ(pngSize(shot), (PixelSize{800, 480}));
  SDL_Surface* raw = IMG_Load(shot.c_str());
  ASSERT_NE(raw, nullptr);
  // A loaded PNG may come in another pixel layout; converting it makes the 32-bit reads below
  // valid.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  // pitch is the row length in bytes, so a quarter of it is the step in pixels: row 60, column 50,
  // the picture's centre.
  uint32_t p = static_cast<uint32_t*>(s->pixels)[60 * (s->pitch / 4) + 50];
  uint32_t q = static_cast<uint32_t*>(s->pixels)[200 * (s->pitch / 4) + 200];
  SDL_FreeSurface(s);
  EXPECT_EQ(p, 0xFFFF0000u);
  EXPECT_EQ(q, 0xFF000000u);
  EXPECT_FALSE(saveScreenshot(dir + "/no/such/folder/shot.png"));
}

TEST_F(Pictures, AnOpaquePictureCoversWhatLiesBelowAndBlendsOnceFaded) {
  auto below = box(400, 240, 300, 100);
  below->setFillColor({0, 0, 1});
  writeSolid("red.png", 40, 40, 0xFFFF0000);
  auto solid = newImage(&rt->stage(), "red.png");
  solid->setPosition(300, 240);
  auto faded = newImage(&rt->stage(), "red.png");
  faded->setPosition(500, 240);
  faded->setAlpha(0.5);
  draw();
  EXPECT_TRUE(near(at(300, 240), kRed));
  // Half red over blue gives about (128, 0, 128); the unfaded copy of the same file must show no
  // blue.
  EXPECT_TRUE(near(at(500, 240), {128, 0, 128}, 8));
}

// Headless frames blend tinted and faded pictures with their own loop; every pixel must still be the one SDL's
// software renderer makes for the same copies: scaled up and down, unscaled, on part pixels, across the edges,
// over each other.
// Pictures that meet on the stage meet on the screen, whatever fractions their places and sizes have: no
// pixel of the background shows between them, across and down, faded (the blend path) or not (the copy path).
TEST_F(Pictures, PicturesThatMeetLeaveNoPixelBetweenThemAtAnyFraction) {
  writeSolid("solid.png", 16, 16, 0xFF3080C0);
  for (double alpha : {1.0, 0.9}) {
    for (double fraction : {0.0, 0.25, 0.5, 0.6, 0.75, 0.9}) {
      for (double scale : {0.59375, 0.7, 1.3, 2.05}) {
        const double w = 16 * scale;
        std::vector<std::shared_ptr<engine::Picture>> row;
        // Four across and two down, edge to edge, from (100 + fraction, 200 + fraction).
        for (int j = 0; j < 2; ++j)
          for (int i = 0; i < 4; ++i) {
            auto p = newImage(&rt->stage(), "solid.png");
            p->setScale(scale);
            p->setAlpha(alpha);
            // Centres lie half a width in, so one picture's right edge is the next one's left. At
            // scale 0.59375 and fraction 0.25, w is 9.5 and the edges fall on 100.25, 109.75,
            // 119.25, 128.75 and 138.25.
            p->setPosition(100 + fraction + w * (i + 0.5), 200 + fraction + w * (j + 0.5));
            row.push_back(p);
          }
        draw();
        // Rounding inwards leaves out the outer pixels that are only partly covered. In that
        // example columns 101..138 and rows 201..219 remain, 37 x 18 = 666 pixels, and each must
        // be inked.
        const int x0 = int(std::ceil(100 + fraction)), x1 = int(std::floor(100 + fraction + 4 * w));
        const int y0 = int(std::ceil(200 + fraction)), y1 = int(std::floor(200 + fraction + 2 * w));
        EXPECT_EQ(inked(x0, y0, x1, y1), (x1 - x0) * (y1 - y0))
            << "alpha " << alpha << ", fraction " << fraction << ", scale " << scale;
        // Without this, pictures from earlier rounds would stay on the stage and could hide a gap.
        for (auto& p : row) p->remove();
      }
    }
  }
}

TEST_F(Pictures, TintedFadedAndScaledPicturesComeOutAsTheSoftwareRendererDrawsThem) {
  // A repeatable noise pattern: unsigned arithmetic wraps, so each run gets the same pixels. The
  // top two bits choose between clear, opaque, varying and half alpha, and the low 24 bits are the
  // colour, so neighbouring pixels differ sharply and scaling errors show.
  auto speckle = [](int x, int y) {
    uint32_t h = (uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u);
    h *= 2654435761u;
    uint32_t alpha[4] = {0x00, 0xFF, (h >> 8) & 0xFF, 0x80};
    return (alpha[(h >> 30) & 3] << 24) | (h & 0xFFFFFF);
  };
  writePng("speckled.png", 37, 23, speckle);
  writeSolid("solid.png", 16, 16, 0xFF3080C0);
  struct Copy {
    const char* file;
    double x, y, scale;
    int r, g, b, a;  // tint and fade, 0..255
  };
  const Copy copies[] = {
      {"speckled.png", 100.5, 100.5, 1, 200, 150, 100, 180},    // unscaled, on whole pixels
      {"speckled.png", 140.25, 100.75, 1, 255, 255, 255, 120},  // unscaled on part pixels, faded only
      {"speckled.png", 120, 110, 1.5, 90, 255, 40, 255},        // scaled up, tinted only
      {"speckled.png", 130.25, 95.5, 0.75, 255, 128, 0, 200},   // scaled down over the others
      {"speckled.png", 10.25, 300, 2.5, 255, 200, 220, 250},    // across the left edge
      {"speckled.png", 790.5, 470.25, 3, 128, 128, 255, 160},   // across the right and bottom edges
      {"solid.png", 300, 300, 4.25, 255, 255, 255, 100},        // opaque, faded
      {"solid.png", 330, 310, 2, 100, 200, 50, 255},            // opaque, tinted
      {"speckled.png", 320, 305, 1.25, 255, 255, 255, 255},     // plain
  };
  // The handles are dropped at each turn; the stage keeps the pictures. Tint and fade are kept as
  // bytes in the table so that SDL can be given the same values exactly.
  for (const Copy& c : copies) {
    auto p = newImage(&rt->stage(), c.file);
    p->setPosition(c.x, c.y);
    p->setScale(c.scale);
    p->setFillColor({c.r / 255.0, c.g / 255.0, c.b / 255.0});
    p->setAlpha(c.a / 255.0);
  }
  draw();

  SDL_Surface* want = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888);
  // Draws straight into the surface want, which therefore has to outlive the renderer.
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(want);
  ASSERT_NE(sdl, nullptr);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
  // Same order as on the stage, since the copies overlap and blending depends on what is already
  // there.
  for (const Copy& c : copies) {
    SDL_Surface* picture = IMG_Load((dir + "/" + c.file).c_str());
    ASSERT_NE(picture, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(picture);
    SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, argb);
    bool opaque = std::string(c.file) == "solid.png";
    // Only an opaque picture at full alpha is copied without blending; a tint alone does not
    // change that.
    SDL_SetTextureBlendMode(t, opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(t, Uint8(c.r), Uint8(c.g), Uint8(c.b));
    SDL_SetTextureAlphaMod(t, Uint8(c.a));
    // The engine cuts both edges of a copy to whole pixels.
    double w = argb->w * c.scale, h = argb->h * c.scale;
    // The small addition keeps an edge that rounding left a hair under a whole number from
    // dropping a pixel. For the copy at x = 130.25, 27.75 wide, the edges 116.375 and 144.125
    // become 116 and 144, so it is drawn 28 wide.
    const auto cut = [](double v) { return std::floor(v + 1.0 / 1024); };
    const double left = cut(c.x - w / 2), top = cut(c.y - h / 2);
    SDL_FRect d{float(left), float(top), float(cut(c.x + w / 2) - left), float(cut(c.y + h / 2) - top)};
    SDL_RenderCopyF(sdl, t, nullptr, &d);
    SDL_FreeSurface(argb);
  }
  // SDL may queue drawing commands, so they are carried out before the surface is read directly.
  SDL_RenderFlush(sdl);
  int wrong = 0;
  std::string first;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 800; ++x) {
      uint32_t got = pixels[size_t(y) * 800 + size_t(x)];
      uint32_t expected = static_cast<const uint32_t*>(want->pixels)[y * (want->pitch / 4) + x];
      // The comparison is exact, with no tolerance. The counter rises at every mismatch, but the
      // text is made only for the first.
      if (got != expected && wrong++ == 0) {
        char text[64];
        std::snprintf(text, sizeof text, "(%d, %d): %08X for %08X", x, y, got, expected);
        first = text;
      }
    }
  // Also frees the textures made in the loop, which belong to the renderer.
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(want);
  EXPECT_EQ(wrong, 0) << "first at " << first;
  // Guards against two blank frames agreeing with each other.
  EXPECT_GT(inked(0, 0, 800, 480), 10000);
}

TEST_F(Pictures, ScreenshotSeriesNumbersItsFilesAndKeepsNamesInsideTheFolder) {
  render::ScreenshotSeries off("");
  EXPECT_EQ(off.save("x"), "");
  render::ScreenshotSeries shots(dir + "/shots");
  EXPECT_EQ(shots.save("scene.title"), dir + "/shots/001-scene.title.png");
  // Slashes and spaces become underscores while dots stay, so the name can't climb out of the
  // folder. The number goes up with each save, and the series makes the folder itself, as nothing
  // here has created it.
  EXPECT_EQ(shots.save("../../etc/x y"), dir + "/shots/002-.._.._etc_x_y.png");
  EXPECT_EQ(pngSize(dir + "/shots/002-.._.._etc_x_y.png"), (PixelSize{800, 480}));
  EXPECT_EQ(shots.count(), 2);
}

// A silhouette is the picture's shape in white: each pixel white with the picture's own alpha; one picture
// gives one silhouette while it is held.
TEST_F(Pictures, ASilhouetteIsThePicturesShapeInWhite) {
  writePng("shape.png", 3, 1, [](int x, int) {
    const uint32_t px[] = {0xFFE53935u, 0x8010A020u, 0x00000000u};
    return px[x];
  });
  auto img = imageFromFile(dir + "/shape.png");
  ASSERT_TRUE(img);
  auto s = silhouetteOf(img);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->width(), 3);
  EXPECT_EQ(s->height(), 1);
  // Compares pointers: asking again while s is held must return the same object.
  EXPECT_EQ(silhouetteOf(img), s);
  EXPECT_EQ(silhouetteOf(nullptr), nullptr);
  SDL_Surface* surface = s->makeSurface();
  ASSERT_TRUE(surface);
  const auto* row = static_cast<const uint32_t*>(surface->pixels);
  EXPECT_EQ(row[0], 0xFFFFFFFFu);
  EXPECT_EQ(row[1], 0x80FFFFFFu);
  // Only alpha is checked, as the colour of a fully clear pixel doesn't show.
  EXPECT_EQ(row[2] >> 24, 0u);
  SDL_FreeSurface(surface);
}
