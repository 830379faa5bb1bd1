// The three tile lessons: the draw and the board, the question for one tile and for more, right tiles counted
// aloud and flown to the mascot on every screen shape, wrong tiles hopping back to their cells, taps refused
// while a tile is under way, and the demonstration going on from the child's count.
#include <cmath>
#include <set>

#include "class/classCharacter.hpp"
#include "class/classFunction/names.hpp"
#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "scene/number/choice_quantity_tiles.hpp"
#include "tests/support/lesson_fixture.hpp"

using namespace engine::headless;

namespace {

// The draw and question tests branch on these names, and the part after the last dot becomes the
// suffix of each parameterised test name.
const std::string kColour = "scene.number.choice_quantity_color";
const std::string kShape = "scene.number.choice_quantity_shape";
const std::string kBoth = "scene.number.choice_quantity_color_shape";

// The tests pick a draw with openWhere, tap with tapObject, move the clock with advanceUntil, then
// read the lesson's state and the event logs. Most expectations count events since openWhere, so a
// test that opens the scene another way starts with whatever opening it has logged.
class TilesTest : public LessonTest {
 protected:
  void SetUp() override {
    LessonTest::SetUp();
    soundsOn();
    INIT.options["isAudioMusic"] = false;
  }
  // Looks the lesson up afresh on each call, so it follows openWhere from one seed to the next.
  // Call it only while one of the three tile scenes is the open lesson, because the cast is
  // dereferenced as it comes.
  QuantityTiles& tiles() const { return *dynamic_cast<QuantityTiles*>(lesson()); }
  // Opens the scene with the first seed whose draw pleases pred, and waits until the child may tap.
  void openWhere(const std::string& scene, const std::function<bool(const QuantityTiles&)>& pred) {
    // Seeds are tried in rising order from 1, so a given predicate settles on the same draw in
    // every run as long as the drawing code stays the same. The reseed has to come before open,
    // because the draw is already made when pred looks at it.
    for (uint32_t seed = 1; seed < 2000; ++seed) {
      engine::rng().reseed(seed);
      open(scene);
      if (pred(tiles())) {
        ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::open; }, 5000));
        // Both logs are emptied only once the lesson is open, so that event counts and spoken
        // numbers start with the child's first tap.
        lessonLog().clear();
        engine::audio().clearLog();
        return;
      }
    }
    FAIL() << "no seed gives the draw asked for";
  }
  // Indices come out in rising board order, which lets the tests call front() the lowest numbered
  // right tile. Only right() decides; whether a tile is still visible is not looked at.
  std::vector<size_t> rightTiles() const {
    std::vector<size_t> out;
    for (size_t i = 0; i < tiles().tiles().size(); ++i)
      if (tiles().right(tiles().tiles()[i])) out.push_back(i);
    return out;
  }
  std::vector<size_t> wrongTiles() const {
    std::vector<size_t> out;
    for (size_t i = 0; i < tiles().tiles().size(); ++i)
      if (!tiles().right(tiles().tiles()[i])) out.push_back(i);
    return out;
  }
  // The numbers said on channel 3, in order.
  std::vector<std::string> numbersSaid() const {
    std::vector<std::string> out;
    // rfind with position 0 is a prefix test. The prefix "numbers/" is 8 characters long, so
    // "numbers/3" yields "3".
    for (const auto& e : audioLog(3))
      if (e.event == engine::AudioEvent::play && e.key.rfind("numbers/", 0) == 0) out.push_back(e.key.substr(8));
    return out;
  }
  const std::shared_ptr<engine::Picture>& face(size_t i) const { return tiles().tiles()[i].face; }
};

// ---- the draw

class TilesDraw : public TilesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(TilesDraw, TwentyTilesFillTheGridAndTheFirstNAreOfTheNamedKind) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    engine::rng().reseed(seed);
    open(GetParam());
    const auto& l = tiles();
    ASSERT_GE(l.n(), 1);
    ASSERT_LE(l.n(), 10);
    ASSERT_EQ(l.tiles().size(), 20u);
    // A set drops repeats, so twenty entries at the end mean that no two tiles share a position.
    std::set<std::pair<double, double>> cells;
    for (size_t i = 0; i < 20; ++i) {
      const auto& t = l.tiles()[i];
      EXPECT_EQ(t.base->x, t.face->x);
      EXPECT_EQ(t.base->y, t.face->y);
      cells.insert({t.face->x, t.face->y});
      EXPECT_DOUBLE_EQ(t.face->xScale, 0.3);
      EXPECT_DOUBLE_EQ(t.base->yScale, 0.3);
      // The base lies just below its face.
      EXPECT_EQ(l.content->indexOf(t.base.get()) + 1, l.content->indexOf(t.face.get()));
      EXPECT_EQ(t.base->path(), "images/scene/shape/" + t.shape + "1.png");
      // The shape lesson draws no colour: the face is the "2" picture with a white fill. The other
      // two lessons use the "2_color" picture and tint it with the tile's own colour.
      if (GetParam() == kShape) {
        EXPECT_EQ(t.face->path(), "images/scene/shape/" + t.shape + "2.png");
        EXPECT_EQ(t.face->fill, (engine::Color{1, 1, 1, 1}));
        EXPECT_FALSE(t.colour);
      } else {
        // Fatal, because the colour is dereferenced two lines below.
        ASSERT_TRUE(t.colour);
        EXPECT_EQ(t.face->path(), "images/scene/shape/" + t.shape + "2_color.png");
        EXPECT_EQ(t.face->fill, classFunction::getEducationColor(*t.colour));
      }
      // Right tiles at the first n places guarantee that the lesson can be solved. Nothing is
      // asked of the later ones, since they may be of the named kind by chance.
      if (int(i) < l.n()) {
        EXPECT_TRUE(l.right(t)) << "tile " << i + 1 << " of " << l.n();
      }
    }
    // Every cell once: columns 160..640 by 120, rows 100..370 by 90.
    EXPECT_EQ(cells.size(), 20u);
    for (auto [x, y] : cells) {
      EXPECT_EQ(std::fmod(x - 160, 120), 0);
      EXPECT_EQ(std::fmod(y - 100, 90), 0);
      EXPECT_LE(x, 640);
      EXPECT_LE(y, 370);
    }
  }
}

// Test names may hold only letters, digits and underscores, so the dotted front is cut off:
// "scene.number.choice_quantity_color" becomes "choice_quantity_color".
INSTANTIATE_TEST_SUITE_P(Scenes, TilesDraw, ::testing::Values(kColour, kShape, kBoth),
                         [](const auto& info) { return info.param.substr(info.param.rfind('.') + 1); });

// ---- the question, for one tile and for more

struct QuestionCase {
  std::string scene;
  bool one;
};

class TilesQuestion : public TilesTest, public ::testing::WithParamInterface<QuestionCase> {};

// Only the written text has a singular. With a colour called red, one tile gives "Please tap 1 red
// shape." and three give "Please tap 3 red shapes.", yet both end on the clip learns/shapes. The
// voice checks therefore never look at k.one.
TEST_P(TilesQuestion, TheBarNamesTheCountAndTheKindAndItsVoiceChainIsTheSameForOne) {
  const QuestionCase& k = GetParam();
  // Comparing the two booleans serves both cases: n must be 1 when one is set, and 2 or more when
  // it is not.
  openWhere(k.scene, [&](const QuantityTiles& l) { return (l.n() == 1) == k.one; });
  const auto& l = tiles();
  const std::string n = std::to_string(l.n());
  const auto& bar = *l.bar;
  ASSERT_TRUE(bar.file2);
  EXPECT_EQ(bar.file2->type, "numbers");
  EXPECT_EQ(bar.file2->learn, n);
  if (k.scene == kColour) {
    EXPECT_EQ(bar.text, "Please tap " + n + " " + l.namedColour() + (k.one ? " shape." : " shapes."));
    EXPECT_EQ(bar.file, "voice_choice_quantity_color");
    EXPECT_EQ(bar.file3->type + "/" + bar.file3->learn, "colors/" + l.namedColour());
    EXPECT_EQ(bar.file4->type + "/" + bar.file4->learn, "learns/shapes");
  } else if (k.scene == kShape) {
    EXPECT_EQ(bar.text, "Can you please tap " + n + " " + l.namedShape() + (k.one ? "?" : "s?"));
    EXPECT_EQ(bar.file, "voice_choice_quantity_shape");
    EXPECT_EQ(bar.file3->type + "/" + bar.file3->learn, "shapes/" + l.namedShape());
    // This question has only a number and a shape to fill in, so the chain ends at file3.
    EXPECT_FALSE(bar.file4);
  } else {
    EXPECT_EQ(bar.text,
              "Can you please tap " + n + " " + l.namedColour() + " " + l.namedShape() + (k.one ? "?" : "s?"));
    EXPECT_EQ(bar.file, "voice_choice_quantity_color_shape");
    EXPECT_EQ(bar.file3->type + "/" + bar.file3->learn, "colors/" + l.namedColour());
    EXPECT_EQ(bar.file4->type + "/" + bar.file4->learn, "shapes/" + l.namedShape());
  }
  if (k.one) {
    // One right tap solves.
    tapObject(face(rightTiles().front()));
    ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("count").empty(); }, 10000));
    EXPECT_EQ(INIT.numberPlayedScene, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, TilesQuestion,
                         ::testing::Values(QuestionCase{kColour, true}, QuestionCase{kColour, false},
                                           QuestionCase{kShape, true}, QuestionCase{kShape, false},
                                           QuestionCase{kBoth, true}, QuestionCase{kBoth, false}),
                         [](const auto& info) {
                           return info.param.scene.substr(info.param.scene.rfind('.') + 1) +
                                  (info.param.one ? "_one" : "_more");
                         });

// ---- a right tile reaches the mascot on every screen shape

struct Screen {
  int w, h;
};

class TilesScreens : public TilesTest, public ::testing::WithParamInterface<Screen> {
 public:
  // The size is set in the constructor because the test framework runs SetUp only afterwards.
  TilesScreens() { screen = {GetParam().w, GetParam().h}; }
};

TEST_P(TilesScreens, ARightTileIsCountedAloudAndLandsOnTheMascotsCentre) {
  // With n at least 2 the first right tile does not solve the lesson, so it opens again after the
  // flight and a second right tile is there to say 2.
  openWhere(kColour, [](const QuantityTiles& l) { return l.n() >= 2; });
  size_t first = rightTiles().front();
  double scale = face(first)->xScale;
  tapObject(face(first));
  // All of this is checked before the test moves the clock: the tap itself must lock the lesson,
  // click, start the burst and say the number.
  EXPECT_EQ(lesson()->phase(), LessonPhase::busy);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(lessonEvents("burst").size(), 1u);
  EXPECT_EQ(numbersSaid(), std::vector<std::string>{"1"});
  // In front of every other tile while it flies.
  EXPECT_EQ(lesson()->content->child(lesson()->content->numChildren() - 1), face(first));
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::open; }, 5000));
  EXPECT_FALSE(face(first)->visible);
  EXPECT_DOUBLE_EQ(face(first)->xScale, scale);
  // Both centres are taken in screen coordinates, so the groups the two pictures belong to and the
  // screen's scaling do not matter. The face is hidden by now but keeps the place where it landed.
  engine::Point landed = face(first)->screenBounds().centre();
  engine::Point mascot = INIT.tolvo->screenBounds().centre();
  EXPECT_NEAR(landed.x, mascot.x, 1e-6);
  EXPECT_NEAR(landed.y, mascot.y, 1e-6);
  EXPECT_EQ(lessonEvents("burstStop").size(), 1u);
  EXPECT_EQ(tiles().taken(), 1);
  // Its base stays in the cell, and a tap there does nothing.
  tapObject(tiles().tiles()[first].base);
  EXPECT_EQ(lesson()->phase(), LessonPhase::open);
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  // The next right tile says 2.
  tapObject(face(rightTiles()[1]));
  EXPECT_EQ(numbersSaid(), (std::vector<std::string>{"1", "2"}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TilesScreens, ::testing::Values(Screen{800, 480}, Screen{1024, 768}, Screen{1920, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// ---- wrong tiles

TEST_F(TilesTest, AWrongTileClicksHopsAndGoesBackToItsCellOverTheComfortEveryTime) {
  openWhere(kColour, [](const QuantityTiles&) { return true; });
  ASSERT_FALSE(wrongTiles().empty());
  auto f = face(wrongTiles().front());
  // The home values are read once, before the first tap, so a small drift left by the first hop
  // would still show in the second round.
  const double x = f->x, y = f->y, s = f->xScale;
  // The log is not cleared between rounds, so the round number is also the expected total of
  // clicks and comforts.
  for (int time = 1; time <= 2; ++time) {
    tapObject(f);
    EXPECT_EQ(lessonEvents("click").size(), size_t(time));
    EXPECT_TRUE(lessonEvents("burst").empty());
    ASSERT_EQ(lessonEvents("comfort").size(), size_t(time));
    // The comfort event carries its length in milliseconds as text. It is logged with the tap, so
    // the lesson must open again that long after now, give or take about one frame.
    double d = std::stod(lessonEvents("comfort").back().detail);
    double from = rt->now();
    rt->advance(100);
    EXPECT_NE(f->rotation, 0) << "the tile rocks as it hops";
    ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::open; }, d + 200));
    EXPECT_NEAR(rt->now(), from + d, 17);
    EXPECT_DOUBLE_EQ(f->x, x);
    EXPECT_DOUBLE_EQ(f->y, y);
    EXPECT_DOUBLE_EQ(f->xScale, s);
    EXPECT_DOUBLE_EQ(f->rotation, 0);
    EXPECT_TRUE(f->visible);
    EXPECT_FALSE(INIT.lockScene->visible);
    EXPECT_EQ(tiles().taken(), 0);
  }
  EXPECT_TRUE(lessonEvents("count").empty());
}

TEST_F(TilesTest, ATapDuringAFlightOrAHopDoesNothing) {
  openWhere(kColour, [](const QuantityTiles& l) { return l.n() >= 2; });
  auto right = rightTiles();
  tapObject(face(right[0]));
  // The flight is still under way at this point, so both taps below meet a busy lesson.
  rt->advance(100);
  tapObject(face(right[1]));
  tapObject(face(wrongTiles().front()));
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_TRUE(lessonEvents("comfort").empty());
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::open; }, 5000));
  // The refused tap is not kept for later either: once the flight is over, the second right tile
  // is still untaken and on show.
  EXPECT_EQ(tiles().taken(), 1);
  EXPECT_TRUE(face(right[1])->visible);
}

TEST_F(TilesTest, MoreRightTilesThanAskedForMayLieOnTheBoardAndTheNthSolves) {
  // The draw needs at least one right tile to spare, and a small n keeps the number of flights
  // low.
  openWhere(kColour, [&](const QuantityTiles& l) {
    int right = 0;
    for (const auto& t : l.tiles()) right += l.right(t);
    return right > l.n() && l.n() <= 3;
  });
  auto right = rightTiles();
  const int n = tiles().n();
  // The extra right tiles are taken first, in the other order: any right tile counts.
  for (int k = 0; k < n; ++k) {
    // The wait stands before the tap because the tap that solves the lesson does not lead back to
    // the open phase.
    ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::open; }, 5000));
    // Counts from the back: with right tiles 0, 1, 5 and 9 and n = 2, it taps 9 and then 5, and
    // the last loop of the test finds 0 and 1 still visible.
    tapObject(face(right[right.size() - 1 - size_t(k)]));
  }
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("count").empty(); }, 10000));
  EXPECT_EQ(lessonEvents("praise").size(), 1u);
  EXPECT_EQ(tiles().taken(), n);
  for (size_t k = 0; k < right.size() - size_t(n); ++k) EXPECT_TRUE(face(right[k])->visible);
}

TEST_F(TilesTest, InTheShapeLessonATileOfTheNamedShapeIsRightWhateverItLooksLike) {
  openWhere(kShape, [](const QuantityTiles&) { return true; });
  // Checked both ways: each tile of the named shape is right and each other tile is wrong.
  for (const auto& t : tiles().tiles()) EXPECT_EQ(tiles().right(t), t.shape == tiles().namedShape());
  EXPECT_TRUE(tiles().namedColour().empty());
}

// ---- the demonstration

TEST_F(TilesTest, TheDemonstrationGoesOnFromTheChildsCountWithTheLowestNumberedRightTiles) {
  // With n at least 4, three or more tiles are left for the demonstration after the child's one.
  openWhere(kBoth, [](const QuantityTiles& l) { return l.n() >= 4; });
  auto right = rightTiles();
  const int n = tiles().n();
  // The child takes the second right tile; the demonstration then takes the first, third...
  tapObject(face(right[1]));
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::open; }, 5000));
  ASSERT_TRUE(advanceUntil([&] { return lesson()->phase() == LessonPhase::demonstrating; }, 41000));
  size_t clicks = lessonEvents("click").size();
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 60000));
  EXPECT_EQ(lessonEvents("click").size(), clicks) << "the demonstration does not click";
  std::vector<std::string> expected;
  for (int k = 1; k <= n; ++k) expected.push_back(std::to_string(k));
  // The log still holds the child's own number: for n = 4 the child's tap says 1 and the
  // demonstration goes on with 2, 3 and 4.
  EXPECT_EQ(numbersSaid(), expected);
  std::vector<size_t> taken;
  for (size_t i = 0; i < tiles().tiles().size(); ++i)
    if (!face(i)->visible) taken.push_back(i);
  // The child's tile is one of the first n, so the demonstration fills in the rest. With right
  // tiles 0, 1, 2, 3 and 7 and n = 4, the child takes 1, the demonstration takes 0, 2 and 3, and 7
  // stays.
  std::vector<size_t> lowest(right.begin(), right.begin() + n);
  EXPECT_EQ(taken, lowest);
  // A round finished by the demonstration is not counted as played in this lesson.
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_EQ(INIT.numberPlayedScene, 0);
}

}  // namespace
