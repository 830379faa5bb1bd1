// The bookcase in front of a house, the quiz and the teaching scene built but never played: the house (its
// front with the door closed, or its inside after a scene in a house), the five things on the bookcase (books
// of palette colours or toys, which may repeat); the quiz's tap that says the place, bobs and is judged by the
// place alone, and its demonstration; the teaching scene's panel of all five places, each thing once, the
// lock that goes at the praise, and a demonstration after two things heard.
#include <set>

#include "class/classFunction/aspect.hpp"
#include "class/classFunction/names.hpp"
#include "class/init.hpp"
#include "scene/position/find_position.hpp"
#include "scene/position/learn_position.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

const char* kWords[] = {"left", "right", "top", "bottom", "middle"};

class BookcaseTest : public SingleLessonTest {
 protected:
  FindPosition* openQuiz(int asked, uint32_t seed = 1) {
    const std::string scene(kFindBookcasePosition.row->scene);
    engine::scenes().registerScene(scene, [asked] { return std::make_unique<FindPosition>(kFindBookcasePosition, asked); });
    return openSeeded<FindPosition>(scene, seed);
  }
  LearnPosition* openTeaching(uint32_t seed = 1) {
    return openSeeded<LearnPosition>(std::string(kLearnBookcasePosition.row->scene), seed);
  }
  // Every place's word lasts ms, and every teaching sentence as long.
  void placeClips(double ms) {
    for (const char* w : kWords) {
      setSoundLength(std::string("position/") + w, ms);
      setSoundLength(std::string("learns/") + (std::string(w) == "middle" ? "this_is_in_the_" : "this_is_on_the_") + w, ms);
    }
  }
  // The pictures the backdrop draws, in order.
  static std::vector<std::string> backdropPictures(const LessonFrame& l) {
    std::vector<std::string> out;
    for (const auto& c : l.backdrop->children())
      if (auto p = std::dynamic_pointer_cast<engine::Picture>(c)) out.push_back(p->path());
    return out;
  }
  static constexpr double kT = 800;
};

}  // namespace

TEST_F(BookcaseTest, TheFiveThingsStandOnTheBookcaseInFrontOfTheHousesClosedDoor) {
  bool books = false, toys = false, repeated = false;
  for (uint32_t seed = 1; seed <= 12 && !(books && toys && repeated); ++seed) {
    auto* l = openQuiz(1, seed);
    ASSERT_NE(l, nullptr);
    // The street picture at full size, the house front half off the screen and its door: no shop fronts.
    EXPECT_EQ(backdropPictures(*l), (std::vector<std::string>{"images/bg/map1/bg_map" +
                                                                  std::to_string(INIT.dataMap->background.number) + ".png",
                                                              "images/bg/map1/house2.png",
                                                              "images/bg/map1/house_closedoor1.png"}));
    const auto& kids = l->backdrop->children();
    EXPECT_DOUBLE_EQ(kids[0]->xScale, 1);
    EXPECT_DOUBLE_EQ(kids[1]->x, 800);
    EXPECT_DOUBLE_EQ(kids[2]->x, 85);
    EXPECT_EQ(l->scenery.bookcase->path(), "images/game/bookcase/bookcase.png");
    EXPECT_DOUBLE_EQ(l->scenery.bookcase->x, 500);
    EXPECT_DOUBLE_EQ(l->scenery.bookcase->y, 260);
    ASSERT_EQ(l->scenery.things.size(), 5u);
    const auto& places = l->spec().places;
    std::set<std::string> pictures;
    for (size_t i = 0; i < 5; ++i) {
      const auto& t = l->scenery.things[i];
      EXPECT_EQ(t.learn, kWords[i]);
      EXPECT_DOUBLE_EQ(t.object->alpha(), 0);
      auto p = std::dynamic_pointer_cast<engine::Picture>(t.object);
      ASSERT_NE(p, nullptr);
      if (l->scenery.kind == "book") {
        books = true;
        EXPECT_EQ(p->path(), "images/game/bookcase/book.png");
        EXPECT_DOUBLE_EQ(p->x, places[i].book.x);
        EXPECT_DOUBLE_EQ(p->y, places[i].book.y);
        EXPECT_DOUBLE_EQ(p->xScale, places[i].bookScale);
        bool inPalette = false;
        for (int k = 1; k <= 12; ++k) inPalette |= p->fill == classFunction::getColor(k);
        EXPECT_TRUE(inPalette) << "a book not in a colour of the palette";
      } else {
        toys = true;
        EXPECT_EQ(p->path().rfind("images/achi/", 0), 0u) << p->path();
        EXPECT_DOUBLE_EQ(p->x, places[i].toy.x);
        EXPECT_DOUBLE_EQ(p->y, places[i].toy.y);
        EXPECT_DOUBLE_EQ(p->xScale, 1);
        repeated |= !pictures.insert(p->path()).second;
      }
      // Every thing stands inside the bookcase.
      const auto box = t.object->screenBounds(), shelf = l->scenery.bookcase->screenBounds();
      EXPECT_GE(box.xMin, shelf.xMin);
      EXPECT_LE(box.xMax, shelf.xMax);
      EXPECT_GE(box.yMin, shelf.yMin);
      EXPECT_LE(box.yMax, shelf.yMax);
    }
    leaveLesson();
  }
  EXPECT_TRUE(books && toys && repeated) << "a dozen visits never showed books, toys, or one toy twice";
}

TEST_F(BookcaseTest, AfterAVisitInsideTheHouseTheBookcaseStandsInsideIt) {
  // A scene whose name is one of the house's rooms.
  engine::scenes().registerScene("scene.lesson_bookcase", [] { return std::make_unique<engine::Scene>(); });
  engine::scenes().gotoScene("scene.lesson_bookcase");
  rt->advance(100);
  auto* l = openQuiz(1);
  ASSERT_NE(l, nullptr);
  const auto pictures = backdropPictures(*l);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[1], "images/bg/map1/house_bg2.png");
  EXPECT_DOUBLE_EQ(l->backdrop->children()[1]->x, 400);
}

TEST_F(BookcaseTest, TheQuizSaysThePlaceOfTheTappedThingAndJudgesByThePlaceAlone) {
  placeClips(kT);
  comfortsLast(600);
  // Toys, and two of them the same picture: the asked one is told by where it stands.
  auto* l = openQuiz(5);
  for (uint32_t seed = 2; l && !(l->scenery.kind == "tools" && l->scenery.things[4].tools->path() ==
                                                                     l->scenery.things[0].tools->path());
       ++seed) {
    ASSERT_LT(seed, 400u);
    leaveLesson();
    l = openQuiz(5, seed);
  }
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->bar->text, "Which one is in the middle?");
  EXPECT_EQ(l->bar->file, std::optional<std::string>("voice_exam_middle"));
  untilOpen();
  rt->setFrameStep(1);
  // The left one, of the same picture: said to be on the left, bobbing, hearts every 200 ms; comforted.
  const auto& left = l->scenery.things[0];
  const double rest = left.tools->y, tapped = rt->now();
  tapObject(left.object);
  EXPECT_EQ(playedSince(3, tapped), (std::vector<std::string>{"position/left"}));
  rt->advanceTo(tapped + kT / 16);
  EXPECT_NEAR(left.tools->y, rest - 10, 0.5);
  rt->advanceTo(tapped + 450);
  EXPECT_EQ(lessonEvents("burst").size(), 1u);
  EXPECT_EQ(hearts(*l->stage).size(), 15u) << "hearts every 200 ms";
  rt->advanceTo(tapped + kT + 1);
  ASSERT_EQ(lessonEvents("comfort").size(), 1u);
  expectComfortedAt(tapped + kT);
  EXPECT_TRUE(lessonEvents("count").empty());
  // The middle one: the others dim to 0.5, counted at the praise's end, and the walk 1500 ms later.
  const double again = rt->now();
  tapObject(l->scenery.things[4].object);
  rt->advanceTo(again + kT + 500 + 1);
  for (size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(l->scenery.things[i].object->alpha(), 0.5);
  EXPECT_DOUBLE_EQ(l->scenery.things[4].object->alpha(), 1);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
  ASSERT_FALSE(lessonEvents("praise").empty());
  const auto praise = lessonEvents("praise").back();
  EXPECT_NEAR(praise.t, again + kT, 1);
  ASSERT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_NEAR(lessonEvents("count")[0].t, endOf(praise), 1);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise) + 1500, 1);
}

TEST_F(BookcaseTest, TheQuizsDemonstrationClicksAndSaysTheAskedPlaceWithoutMovingIt) {
  placeClips(kT);
  auto* l = openQuiz(3);
  ASSERT_NE(l, nullptr);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  const double start = rt->now();
  const auto& top = l->scenery.things[2];
  const double rest = top.tools->y;
  EXPECT_EQ(lessonEvents("click").size(), 1u);
  EXPECT_EQ(playedSince(3, start), (std::vector<std::string>{"position/top"}));
  rt->advance(200);
  EXPECT_DOUBLE_EQ(top.tools->y, rest);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
  EXPECT_NEAR(lessonEvents("praise")[0].t, start + 500 + kT, 17);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(lessonEvents("praise")[0]) + 1500, 1);
  EXPECT_TRUE(lessonEvents("count").empty());
}

TEST_F(BookcaseTest, TeachingShowsAllFivePlacesOnceEachAndTheLockGoesAtThePraise) {
  placeClips(kT);
  auto* l = openTeaching();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->bar->file, std::optional<std::string>("voice_learn_position_1"));
  ASSERT_TRUE(advanceUntil([&] { return sceneEventTime(l->name(), "show", "did") >= 0; }, 2000));
  rt->advance(1000 + 17);
  for (const auto& t : l->scenery.things) EXPECT_DOUBLE_EQ(t.object->alpha(), 0.6);
  untilOpen();
  for (size_t i : {3, 0, 4, 1, 2}) {
    const double tapped = rt->now();
    tapObject(l->scenery.things[i].object);
    ASSERT_NE(l->panel, nullptr);
    // The whole panel at (250, 240), the thing's place lit.
    for (size_t k = 0; k < 5; ++k) ASSERT_NE(l->panel->bg[k], nullptr);
    EXPECT_DOUBLE_EQ(l->panel->bg[4]->x, 250);
    EXPECT_DOUBLE_EQ(l->panel->bg[4]->y, 240);
    EXPECT_EQ(l->panel->choice->path(), std::string("images/learn/position/") + kWords[i] + "2.png");
    ASSERT_TRUE(advanceUntil([&] { return l->phase() != LessonPhase::busy; }, 5000));
    EXPECT_NEAR(rt->now(), tapped + 500 + kT, 17);
    EXPECT_DOUBLE_EQ(l->scenery.things[i].object->alpha(), 1);
    // Heard once: a second tap does nothing.
    if (l->phase() == LessonPhase::open) {
      const size_t clicks = lessonEvents("click").size();
      tapObject(l->scenery.things[i].object);
      EXPECT_EQ(lessonEvents("click").size(), clicks);
    }
  }
  EXPECT_EQ(l->phase(), LessonPhase::celebrating);
  EXPECT_FALSE(INIT.lockScene->visible) << "the lesson menu should be open to the child while the mascot praises";
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
  EXPECT_EQ(lessonEvents("count").size(), 1u);
  ASSERT_EQ(lessonEvents("praise").size(), 1u);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(lessonEvents("praise")[0]) + 1500, 1);
}

class BookcaseWide : public BookcaseTest {
 protected:
  BookcaseWide() { screen = {1024, 768}; }
};

TEST_F(BookcaseWide, TheTeachingDemonstrationPlaysOnlyTheThingsNotHeardWithItsPanelsInTheMargins) {
  placeClips(kT);
  auto* l = openTeaching();
  ASSERT_NE(l, nullptr);
  untilOpen();
  for (size_t i : {1, 3}) {
    tapObject(l->scenery.things[i].object);
    ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 5000));
  }
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  const double start = rt->now();
  std::vector<std::string> heard;
  ASSERT_TRUE(advanceUntil([&] {
    if (l->panel && (heard.empty() || heard.back() != l->panel->choice->path())) {
      heard.push_back(l->panel->choice->path());
      EXPECT_DOUBLE_EQ(l->panel->bg[4]->x, 250 + classFunction::dxPosition);
      EXPECT_DOUBLE_EQ(l->panel->bg[4]->y, 240 + classFunction::dyPosition);
    }
    return !lessonEvents("praise").empty();
  }, 20000));
  EXPECT_NE(classFunction::dyPosition, 0);
  EXPECT_EQ(heard, (std::vector<std::string>{"images/learn/position/left2.png", "images/learn/position/top2.png",
                                             "images/learn/position/middle2.png"}));
  // Chained, each with its click: three steps of 500 + t.
  EXPECT_NEAR(lessonEvents("praise")[0].t, start + 3 * (500 + kT), 17 * 3);
  EXPECT_EQ(lessonEvents("click").size(), 2u + 3u);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 10000));
  EXPECT_TRUE(lessonEvents("count").empty());
  EXPECT_TRUE(INIT.lockScene->visible);
}
