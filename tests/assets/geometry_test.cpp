// The generated pictures carry the geometry the game's layout relies on.
#include <gtest/gtest.h>

#include <cmath>

#include "assets/generator/manifest.hpp"
#include "tests/assets/picture.hpp"

using testpics::load;
using testpics::Picture;

namespace {
// Cells of a sheet, numbered from 1 left to right, then top to bottom.
struct SheetCut {
  Picture sheet;
  int cols, cellW, cellH;
  double difference(int a, int b) const {  // share of pixels that change noticeably
    int changed = 0;
    for (int y = 0; y < cellH; ++y)
      for (int x = 0; x < cellW; ++x) {
        const uint8_t* p = pixel(a, x, y);
        const uint8_t* q = pixel(b, x, y);
        int d = 0;
        for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(p[k] * (k < 3 ? p[3] : 255) / 255 - q[k] * (k < 3 ? q[3] : 255) / 255));
        changed += d > 40;
      }
    return static_cast<double>(changed) / (cellW * cellH);
  }
  const uint8_t* pixel(int n, int x, int y) const {
    return sheet.at(((n - 1) % cols) * cellW + x, ((n - 1) / cols) * cellH + y);
  }
  double coverage(int n) const {
    int x0 = ((n - 1) % cols) * cellW, y0 = ((n - 1) / cols) * cellH;
    return sheet.coverage(x0, y0, x0 + cellW, y0 + cellH);
  }
  // The most opaque pixel on the cell's outer edge: content that reaches it would bleed into a neighbour.
  int edgeAlpha(int n) const {
    int x0 = ((n - 1) % cols) * cellW, y0 = ((n - 1) / cols) * cellH, m = 0;
    for (int x = 0; x < cellW; ++x) m = std::max({m, int(sheet.alpha(x0 + x, y0)), int(sheet.alpha(x0 + x, y0 + cellH - 1))});
    for (int y = 0; y < cellH; ++y) m = std::max({m, int(sheet.alpha(x0, y0 + y)), int(sheet.alpha(x0 + cellW - 1, y0 + y))});
    return m;
  }
};

void expectMoves(const SheetCut& s, const std::vector<int>& frames, const char* name) {
  for (size_t i = 1; i < frames.size(); ++i) {
    if (frames[i] == frames[i - 1]) continue;
    EXPECT_GT(s.difference(frames[i - 1], frames[i]), 0.004)
        << name << ": frames " << frames[i - 1] << " and " << frames[i] << " look the same";
  }
}

double meanLightness(const Picture& p) {
  double sum = 0, n = 0;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x)
      if (p.alpha(x, y) > 200) {
        const uint8_t* c = p.at(x, y);
        sum += (c[0] + c[1] + c[2]) / (3 * 255.0);
        ++n;
      }
  return n ? sum / n : 0;
}
}  // namespace

TEST(Sheets, TheMascotsCellsAreAllDrawnAndItsMovementsMove) {
  SheetCut s{load("class/character/tolvo230x259.png"), 8, 230, 259};
  ASSERT_TRUE(s.sheet.ok());
  for (int n = 1; n <= 56; ++n) {
    EXPECT_GT(s.coverage(n), 0.2) << "cell " << n;
    EXPECT_LT(s.edgeAlpha(n), 8) << "cell " << n << " reaches its edge";
  }
  expectMoves(s, {1, 2, 3, 4, 5, 6, 7, 8}, "wave");
  expectMoves(s, {9, 10, 11, 12}, "scratch head");
  expectMoves(s, {1, 13, 14, 15, 16, 15, 14, 13, 1}, "jump for joy");
  expectMoves(s, {17, 18, 19, 20}, "shake head");
  expectMoves(s, {21, 22, 23, 24, 25}, "walk");
  expectMoves(s, {27, 28, 29, 30}, "talk");
  expectMoves(s, {31, 32, 33, 34, 35, 36, 37}, "laugh");
  expectMoves(s, {38, 39, 40, 41, 42, 43, 44, 45}, "kick");
  expectMoves(s, {46, 48, 49, 50, 47}, "push the cart");
  // Every movement shows something other than standing.
  for (int n : {4, 10, 15, 18, 23, 28, 33, 41, 49}) EXPECT_GT(s.difference(1, n), 0.02) << "cell " << n;
}

TEST(Sheets, TheMotherAndTheTitleMascotMove) {
  SheetCut mother{load("class/character/mother_tolvo.png"), 3, 316, 430};
  ASSERT_TRUE(mother.sheet.ok());
  for (int n = 1; n <= 9; ++n) {
    EXPECT_GT(mother.coverage(n), 0.2) << "mother cell " << n;
    EXPECT_LT(mother.edgeAlpha(n), 8) << "mother cell " << n;
  }
  expectMoves(mother, {1, 2, 3, 4}, "mother stands");
  expectMoves(mother, {5, 6, 7, 8, 9, 5}, "mother walks");
  SheetCut title{load("class/character/tolvo_menu.png"), 4, 276, 306};
  ASSERT_TRUE(title.sheet.ok());
  for (int n = 1; n <= 8; ++n) {
    EXPECT_GT(title.coverage(n), 0.2) << "title cell " << n;
    EXPECT_LT(title.edgeAlpha(n), 8) << "title cell " << n;
  }
  expectMoves(title, {1, 2, 3, 4, 1}, "title mascot stands");
  expectMoves(title, {5, 6, 7, 8, 5}, "title mascot walks in");
}

TEST(Geometry, TheTouchLockAndTheFillerAreFullyTransparent) {
  for (const char* path : {"images/bg/lockscene.png", "images/bg/empty.png"}) {
    Picture p = load(path);
    ASSERT_TRUE(p.ok()) << path;
    EXPECT_EQ(p.coverage(0, 0, p.w, p.h, 0), 0) << path;
  }
  Picture debug = load("images/bg/emptydebug.png");
  EXPECT_GT(debug.coverage(0, 0, debug.w, debug.h, 0), 0.9);
}

TEST(Geometry, ShelfBoardsLieUnderEveryCompartment) {
  struct Shelf {
    const char* path;
    std::vector<std::array<int, 4>> boxes;
  };
  const Shelf shelves[] = {
      {"images/shelf/shelf1.png", {{55, 85, 1150, 240}, {55, 297, 1150, 467}, {55, 520, 1150, 675}}},
      {"images/shelf/shelf5.png", {{40, 90, 360, 195}, {40, 224, 360, 330}, {40, 360, 360, 465}, {40, 495, 360, 600}}},
      {"images/shelf/shelf10.png", {{75, 5, 1315, 220}, {75, 275, 1315, 490}}},
      {"images/shelf/shelf800_1.png", {{50, 40, 750, 650}}},
      {"images/shelf/shelf1400_1.png", {{50, 40, 1350, 650}}},
  };
  for (const Shelf& s : shelves) {
    Picture p = load(s.path);
    ASSERT_TRUE(p.ok()) << s.path;
    for (const auto& b : s.boxes) {
      // The board: solid from the compartment's floor down; the compartment itself is a solid back panel.
      EXPECT_GT(p.coverage(b[0], b[3] + 1, b[2], b[3] + 6), 0.99) << s.path << " floor at " << b[3];
      EXPECT_GT(p.coverage(b[0] + 4, b[1] + 4, b[2] - 4, b[3] - 4), 0.99) << s.path;
    }
  }
  Picture divider = load("images/shelf/shelf800_2.png");
  ASSERT_TRUE(divider.ok());
  EXPECT_GT(divider.coverage(0, 0, divider.w, 3), 0.9) << "a divider's top edge is the floor above it";
}

// Between its sides, from its top compartment down to the floor of its lowest, a shelf is solid: no strip between
// two levels, nor beside a compartment, lets the street behind it show through.
TEST(Geometry, EveryShelfIsSolidBetweenItsSidesFromTopToLowestFloor) {
  std::vector<std::string> errors;
  int shelves = 0;
  for (const gen::Entry& e : gen::loadManifest(VENDARO_MANIFEST_DIR, errors)) {
    if (e.str("draw") != "shelf") continue;
    ++shelves;
    const gen::Json& boxes = e.recipe.at("compartments");
    int x0 = e.width, y0 = e.height, y1 = 0;
    for (const auto& b : boxes) {
      x0 = std::min(x0, b[0].get<int>());
      y0 = std::min(y0, b[1].get<int>());
      y1 = std::max(y1, b[3].get<int>());
    }
    Picture p = load(e.output);
    ASSERT_TRUE(p.ok()) << e.output;
    // The sides are as wide as the room left of the compartments.
    const int side = x0;
    int open = 0, first = -1;
    for (int y = y0; y < y1; ++y)
      if (p.coverage(side, y, p.w - side, y + 1, 250) < 1) {
        ++open;
        if (first < 0) first = y;
      }
    EXPECT_EQ(open, 0) << e.output << " shows through in " << open << " rows, the first at y " << first;
  }
  for (const std::string& err : errors) ADD_FAILURE() << err;
  EXPECT_GE(shelves, 9);
}

TEST(Geometry, TheMascotsCartShowsWhatLiesInItsBasket) {
  Picture cart = load("class/character/cart.png");
  ASSERT_TRUE(cart.ok());
  // The basket area the items drop into: mostly see-through mesh.
  double solid = cart.coverage(75, 34, 137, 80, 200);
  EXPECT_LT(solid, 0.5);
  EXPECT_GT(solid, 0.05) << "the mesh is drawn";
  Picture counting = load("images/scene/other/cart.png");
  ASSERT_TRUE(counting.ok());
  EXPECT_LT(counting.coverage(140, 115, 355, 245, 200), 0.5);
}

TEST(Geometry, TheQuestionFrameLeavesRoomForTheMenuAndHoldsItsBulbs) {
  Picture q = load("images/bg/bg_question.png");
  ASSERT_TRUE(q.ok());
  EXPECT_EQ(q.coverage(1445, 0, q.w, q.h, 0), 0) << "the right end is clear for the lesson menu";
  for (int x : {25, 403, 1410}) {
    EXPECT_GT(q.alpha(x, 15), 250) << "bulb socket at " << x;
    EXPECT_GT(q.alpha(x, 104), 250) << "bulb socket at " << x;
  }
}

TEST(Geometry, TheTitleShopHasAnOpenDoorway) {
  Picture house = load("images/title/house.png");
  ASSERT_TRUE(house.ok());
  // The doorway (the door button's 150 x 200 around (420, 248) on screen; the house is centred on (422, 185)).
  EXPECT_EQ(house.coverage(210, 156, 346, 340, 8), 0);
  EXPECT_GT(house.coverage(40, 130, 190, 340), 0.95) << "wall left of the door";
  EXPECT_GT(house.coverage(370, 130, 520, 340), 0.95) << "wall right of the door";
}

TEST(Geometry, TheSplashMaskRevealsFromTheLeft) {
  Picture mask = load("images/publisher/publisher_tolvo_mask.png");
  Picture pic = load("images/publisher/publisher_tolvo.png");
  ASSERT_TRUE(mask.ok() && pic.ok());
  ASSERT_EQ(mask.w, 2 * pic.w);
  // Centred on the picture at offset 0, the white part covers the whole picture.
  int from = mask.w / 2 - pic.w / 2, to = mask.w / 2 + pic.w / 2;
  EXPECT_GT(mask.at(from, mask.h / 2)[0], 250);
  EXPECT_GT(mask.at(to - 1, mask.h / 2)[0], 200);
  // At offset -w the picture lies over black, but for its soft edge over the picture's empty left margin.
  int margin = 0;
  while (margin < pic.w && pic.coverage(margin, 0, margin + 1, pic.h, 0) == 0) ++margin;
  ASSERT_GT(margin, 8);
  EXPECT_LT(mask.at(to + margin, mask.h / 2)[0], 5);
  EXPECT_LT(mask.at(mask.w - 1, mask.h / 2)[0], 5);
}

TEST(Geometry, PicturesTheGameTintsAreWhite) {
  for (const char* path : {"images/letter/upper/A.png", "images/letter/upper/W.png", "images/help/number/7.png",
                           "images/scene/shape/star2_color.png", "images/scene/other/tablecloths/color.png",
                           "images/scene/other/frame_color.png", "images/scene/other/arrow.png"}) {
    Picture p = load(path);
    ASSERT_TRUE(p.ok()) << path;
    EXPECT_GT(meanLightness(p), 0.8) << path;
  }
  Picture capital = load("images/letter/upper/W.png");
  EXPECT_EQ(capital.h, 250);
  EXPECT_LE(capital.w, 180);
}

TEST(Geometry, WordLettersShareOneBaseLine) {
  // The picture bottoms of letters without descenders sit on the base line plus one allowance; letters with
  // descenders reach further down by their drop. So a "g" is its drop taller than an "a" of the same x-height.
  auto height = [](const std::string& set, const char* l) { return load("images/vocabulary/" + set + l + ".png").h; };
  EXPECT_NEAR(height("lower/", "g") - height("lower/", "a"), 52, 6);
  EXPECT_NEAR(height("lower/", "p") - height("lower/", "n"), 52, 6);
  EXPECT_NEAR(height("small/lower/", "q") - height("small/lower/", "o"), 20, 4);
  int capital = height("upper/", "t"), ascender = height("lower/", "l");
  EXPECT_NEAR(capital, ascender, 8) << "capitals and ascenders stand about as high";
  for (char c = 'a'; c <= 'z'; ++c) {
    Picture p = load(std::string("images/vocabulary/lower/") + c + ".png");
    ASSERT_TRUE(p.ok()) << c;
    EXPECT_GT(p.w, 30) << c;
    EXPECT_LT(p.w, 160) << c;
  }
}

TEST(Geometry, FiguresStayInsideTheirPictures) {
  // Nothing is cut off at a picture's edge: the outermost rows and columns stay (nearly) clear.
  for (const char* path : {"images/publisher/publisher_tolvo.png", "images/scene/person/1.png", "images/scene/person/5.png",
                           "images/scene/person/7.png", "class/character/cart.png"}) {
    Picture p = load(path);
    ASSERT_TRUE(p.ok()) << path;
    EXPECT_LT(p.coverage(0, 0, p.w, 1, 16), 0.02) << path << " top";
    EXPECT_LT(p.coverage(0, 0, 1, p.h, 16), 0.02) << path << " left";
    EXPECT_LT(p.coverage(p.w - 1, 0, p.w, p.h, 16), 0.02) << path << " right";
  }
}
