/*
 * Checks how a shelf is made, cut into numbered slots and filled. getShelf picks a type and its
 * compartments, scale and position carry those compartments onto the stage, and createSlot divides
 * them into cells. setObject then stands an object by a slot's record and marks that record set,
 * while clearObject marks it free again. Cutting has to follow scaling and placing, because slots
 * keep the coordinates they had when cut. Slot numbers start at 1, and a request that can't be met
 * gives null or an empty optional and leaves the object alone.
 */
#include "class/classShelf.hpp"

#include <string>
#include <vector>

#include "class/init.hpp"
#include "engine/log.hpp"
#include "engine/picture.hpp"
#include "tests/support/engine_fixture.hpp"

using classShelf::getShelf;
using classShelf::Shelf;
using engine::Bounds;

namespace {

// The lesson group sits unmoved on the stage, so its coordinates equal stage coordinates and the
// expected numbers below can be read as stage px.
class ShelfTest : public EngineTest {
 protected:
  // A shelf inserted into a lesson group at the stage origin, scaled, placed and cut as lessons do.
  std::shared_ptr<Shelf> build(int type, std::optional<int> dividers, double sx, double sy, double x, double y,
                               double w, double h) {
    auto shelf = getShelf(type, dividers);
    // An unknown type gives null here too, so a test that dereferences the result straight away
    // must pass a type getShelf knows.
    if (!shelf) return nullptr;
    lesson->add(shelf);
    shelf->setShelfScale(sx, sy);
    shelf->setShelfPosition(x, y);
    shelf->createSlot(w, h);
    return shelf;
  }
  std::shared_ptr<engine::Rect> item(double w, double h) { return std::make_shared<engine::Rect>(w, h); }

  void SetUp() override {
    // The base set-up has to run first, because the lesson group is hung on the stage that rt
    // provides.
    EngineTest::SetUp();
    lesson = engine::newGroup(&rt->stage());
  }

  std::shared_ptr<engine::Group> lesson;
};

// Compares within 1e-9 because scales such as 0.45 have no exact binary form. The text in what
// tells apart several calls made from one test.
void expectBounds(const Bounds& got, const Bounds& want, const std::string& what) {
  EXPECT_NEAR(got.xMin, want.xMin, 1e-9) << what;
  EXPECT_NEAR(got.yMin, want.yMin, 1e-9) << what;
  EXPECT_NEAR(got.xMax, want.xMax, 1e-9) << what;
  EXPECT_NEAR(got.yMax, want.yMax, 1e-9) << what;
}

// A slot number with the expected centre of its cell, not its corner: a 62 wide cell starting at x
// 32.5 has x 63.5.
struct SlotAt {
  int n;
  double x, y;
};
// One cut and its expected outcome. An empty samples list means that just the slot count is
// checked.
struct LayoutCase {
  const char* what;
  int type;
  std::optional<int> dividers;
  double sx, sy, x, y, w, h;
  size_t slots;
  std::vector<SlotAt> samples;
};

}  // namespace

TEST_F(ShelfTest, EveryLessonShelfCutsItsSlotsWhereTheyBelong) {
  // Several sizes sit right at a limit. At 0.43 the cabinet is 700 * 0.43 = 301 wide, exactly five
  // cells of 60.2, so rounding in the division must not cost the fifth cell. In the 1400 cabinet
  // at 0.5, 650 / 65 is exactly 10, while 650 / 81 is just over 8.
  const std::vector<LayoutCase> cases = {
      {"cabinet 800, two dividers, 0.45", 800, 2, 0.45, 0.45, 190, 240, 62, 55, 15,
       {{1, 63.5, 142.75}, {5, 311.5, 142.75}, {6, 63.5, 239.5}, {15, 311.5, 336.25}}},
      {"shelf 10, 0.5 by 0.45", 10, std::nullopt, 0.5, 0.45, 400, 240, 122, 80, 10,
       {{1, 147.5, 119}, {5, 635.5, 119}, {6, 147.5, 240.5}}},
      {"cabinet 800, one divider, 0.5", 800, 1, 0.5, 0.5, 430, 230, 115, 110, 6,
       {{1, 312.5, 152.5}, {3, 542.5, 152.5}, {4, 312.5, 312.5}}},
      // A compartment exactly two cells wide keeps both cells.
      {"cabinet 800, one divider, 0.4", 800, 1, 0.4, 0.4, 430, 230, 140, 110, 4, {{1, 360, 157}, {2, 500, 157}}},
      {"cabinet 800 at 0.43, five cells across exactly", 800, std::nullopt, 0.43, 0.43, 430, 240, 60.2, 100, 10,
       {{5, 550.4, 308.25}}},
      {"cabinet 800, one divider, 175 wide cells", 800, 1, 0.5, 0.5, 430, 240, 175, 110, 4, {}},
      {"cabinet 1400, one divider, 0.45 by 0.5", 1400, 1, 0.45, 0.5, 430, 240, 145, 110, 8, {}},
      {"cabinet 800, two dividers, 0.45 by 0.5", 800, 2, 0.45, 0.5, 610, 240, 60, 50, 15, {}},
      {"cabinet 1400, two dividers, 70 x 75", 1400, 2, 0.5, 0.5, 420, 230, 70, 75, 27, {}},
      {"cabinet 1400, two dividers, 65 x 70", 1400, 2, 0.5, 0.5, 440, 230, 65, 70, 30, {}},
      {"cabinet 1400, one divider, 90 x 110", 1400, 1, 0.5, 0.5, 430, 240, 90, 110, 14,
       {{1, 150, 162.5}, {7, 690, 162.5}, {8, 150, 322.5}, {14, 690, 322.5}}},
      {"cabinet 1400, two dividers, 81 x 75", 1400, 2, 0.5, 0.5, 420, 240, 81, 75, 24,
       {{1, 135.5, 125}, {8, 702.5, 125}, {9, 135.5, 232.5}, {17, 135.5, 340}, {24, 702.5, 340}}},
  };
  for (const LayoutCase& c : cases) {
    auto shelf = build(c.type, c.dividers, c.sx, c.sy, c.x, c.y, c.w, c.h);
    // Fatal, since the lines below dereference both the shelf and its slot list.
    ASSERT_TRUE(shelf && shelf->slot) << c.what;
    EXPECT_EQ(shelf->slot->size(), c.slots) << c.what;
    for (const SlotAt& s : c.samples) {
      const classShelf::ShelfSlot* got = shelf->getSlotXY(s.n);
      ASSERT_NE(got, nullptr) << c.what << " slot " << s.n;
      EXPECT_NEAR(got->x, s.x, 1e-9) << c.what << " slot " << s.n;
      EXPECT_NEAR(got->y, s.y, 1e-9) << c.what << " slot " << s.n;
      EXPECT_FALSE(got->isSet);
    }
    // Takes the shelf off the lesson so that shelves don't pile up there from case to case.
    shelf->removeObject();
  }
}

// Bounds are the table's compartment edges, taken from the picture's centre, scaled and then
// moved. For the 800 cabinet the centre is (400, 375), so the left edge 50 becomes 190 + (50 -
// 400) * 0.45 = 32.5 and the top edge 40 becomes 240 + (40 - 375) * 0.45 = 89.25. The gaps between
// compartments, such as 170.25 to 188.25, are where the dividers lie.
TEST_F(ShelfTest, CabinetCompartmentsFollowTheDividers) {
  auto two = build(800, 2, 0.45, 0.45, 190, 240, 62, 55);
  ASSERT_EQ(two->bounds.size(), 3u);
  expectBounds(two->bounds[0], {32.5, 89.25, 347.5, 170.25}, "top");
  expectBounds(two->bounds[1], {32.5, 188.25, 347.5, 267}, "middle");
  expectBounds(two->bounds[2], {32.5, 285, 347.5, 363.75}, "bottom");

  auto one = build(800, 1, 0.5, 0.5, 430, 230, 115, 110);
  ASSERT_EQ(one->bounds.size(), 2u);
  expectBounds(one->bounds[0], {255, 62.5, 605, 207.5}, "upper");
  expectBounds(one->bounds[1], {255, 227.5, 605, 367.5}, "lower");

  // Without a divider count, or with one the cabinets do not have, there is one compartment from 40 to 650.
  for (std::optional<int> n : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{3}}) {
    // Made without build, so nothing has been scaled or moved and the bounds are still relative to
    // the centre (700, 375).
    auto none = getShelf(1400, n);
    ASSERT_EQ(none->bounds.size(), 1u);
    expectBounds(none->bounds[0], {50 - 700, 40 - 375, 1350 - 700, 650 - 375}, "single");
    EXPECT_EQ(none->compartments1, nullptr);
    EXPECT_EQ(none->compartments2, nullptr);
  }
}

TEST_F(ShelfTest, TheCabinetBodyAndDividersStandOnThePicturePosition) {
  auto shelf = build(1400, 2, 0.5, 0.4, 420, 230, 70, 75);
  ASSERT_TRUE(shelf->body && shelf->compartments1 && shelf->compartments2);
  EXPECT_EQ(shelf->body->path(), "images/shelf/shelf1400_1.png");
  EXPECT_EQ(shelf->compartments1->path(), "images/shelf/shelf1400_2.png");
  // The body's centre lands on the picture's position whatever size its file has; the dividers lie at
  // y 245 and 460 of the body, on its centre line.
  auto centreOf = [](const engine::DisplayObject& o) { return o.toStage({0, 0}); };
  EXPECT_EQ(centreOf(*shelf->body), (engine::Point{420, 230}));
  // The two scales differ so that a mix-up of x and y would show. The first divider belongs at 230
  // - 130 * 0.4 = 178, the second at 230 + 85 * 0.4 = 264.
  EXPECT_NEAR(centreOf(*shelf->compartments1).x, 420, 1e-9);
  EXPECT_NEAR(centreOf(*shelf->compartments1).y, 230 + (245 - 375) * 0.4, 1e-9);
  EXPECT_NEAR(centreOf(*shelf->compartments2).y, 230 + (460 - 375) * 0.4, 1e-9);
  // Back to front: the picture, then the content group.
  ASSERT_EQ(shelf->numChildren(), 2u);
  EXPECT_EQ(shelf->child(0), shelf->image);
  EXPECT_EQ(shelf->child(1), shelf->contentGroup);
  // The shelf group itself stays at the origin, unscaled.
  EXPECT_EQ(shelf->x, 0);
  EXPECT_EQ(shelf->xScale, 1);
}

TEST_F(ShelfTest, PlainShelvesShowTheirRowsPicture) {
  const std::vector<std::pair<int, std::string>> pictures = {
      {1, "shelf1"}, {2, "shelf2"}, {5, "shelf5"}, {6, "shelf6"}, {7, "shelf6"}, {8, "shelf8"}, {10, "shelf10"}};
  for (const auto& [type, stem] : pictures) {
    auto shelf = getShelf(type);
    ASSERT_NE(shelf, nullptr) << type;
    auto picture = std::dynamic_pointer_cast<engine::Picture>(shelf->image);
    ASSERT_NE(picture, nullptr) << type;
    EXPECT_EQ(picture->path(), "images/shelf/" + stem + ".png");
    // A plain shelf is a single picture held in image; body is filled for cabinets and stays null
    // here.
    EXPECT_EQ(shelf->body, nullptr);
  }
  // Shelf 7 is shelf 6 in every field, its compartments included.
  auto seven = getShelf(7), six = getShelf(6);
  ASSERT_EQ(seven->bounds.size(), six->bounds.size());
  for (size_t i = 0; i < six->bounds.size(); ++i) expectBounds(seven->bounds[i], six->bounds[i], "shelf 7");
  // The row found for type 7 reports type 6, so code that reads row().type can't tell the two
  // apart.
  EXPECT_EQ(seven->row().type, 6);
  // Before any scale or move the compartments are the table's, about the picture's centre.
  expectBounds(getShelf(1)->bounds[1], {55 - 607, 297 - 355, 1150 - 607, 467 - 355}, "shelf 1");
}

TEST_F(ShelfTest, AnUnknownTypeIsRefused) {
  // These lie just outside the known types, on both sides of the plain range and just below the
  // first cabinet.
  for (int type : {0, 11, 799, -1}) EXPECT_EQ(getShelf(type), nullptr) << type;
}

// At scale 1 and this position the compartment runs from 50 to 750 and from 40 to 650, which holds
// exactly two cells of 350 by two of 305. Slots 1 and 2 are centred at 650 - 152.5 = 497.5, and
// the row above them is 305 higher.
TEST_F(ShelfTest, ATwoCellHighCompartmentFillsItsBottomRowFirst) {
  auto shelf = build(800, std::nullopt, 1, 1, 400, 375, 350, 305);
  ASSERT_EQ(shelf->slot->size(), 4u);
  const std::vector<SlotAt> want = {{1, 225, 497.5}, {2, 575, 497.5}, {3, 225, 192.5}, {4, 575, 192.5}};
  for (const SlotAt& s : want) {
    EXPECT_EQ(shelf->getSlotXY(s.n)->x, s.x) << s.n;
    EXPECT_EQ(shelf->getSlotXY(s.n)->y, s.y) << s.n;
  }
  // A cell larger than the compartment fits nowhere.
  shelf->createSlot(701, 100);
  EXPECT_TRUE(shelf->slot->empty());
  EXPECT_EQ(shelf->getIdx(), std::nullopt);
}

TEST_F(ShelfTest, ACellSizeThatIsNotPositiveCutsNoSlots) {
  auto shelf = build(800, 1, 0.5, 0.5, 400, 240, 0, 50);
  // The list exists but is empty, unlike a shelf that was never cut. A zero width has to be caught
  // before the compartment's width is divided by it.
  ASSERT_TRUE(shelf->slot);
  EXPECT_TRUE(shelf->slot->empty());
  shelf->createSlot(50, -1);
  EXPECT_TRUE(shelf->slot->empty());
}

TEST_F(ShelfTest, TheFirstFreeSlotFollowsSettingAndClearing) {
  auto shelf = build(800, 1, 0.5, 0.5, 430, 230, 115, 110);
  std::vector<std::shared_ptr<engine::Rect>> items;
  for (int n = 1; n <= 6; ++n) {
    // getIdx just looks: slot n remains the first free one until setObject marks it.
    EXPECT_EQ(shelf->getIdx(), n);
    items.push_back(item(20, 20));
    EXPECT_EQ(shelf->setObject(items.back(), classShelf::SetOptions{}), n);
  }
  EXPECT_EQ(shelf->getIdx(), std::nullopt);
  // Without a number getSlotXY means the first free slot, so a full shelf gives null and callers
  // must check.
  EXPECT_EQ(shelf->getSlotXY(), nullptr);
  shelf->clearObject(3);
  EXPECT_EQ(shelf->getIdx(), 3);
  EXPECT_EQ(shelf->getSlotXY(), shelf->getSlotXY(3));
  // The object is left where it stands and keeps its slot number.
  EXPECT_EQ(items[2]->parent(), shelf->contentGroup.get());
  EXPECT_EQ(items[2]->x, shelf->getSlotXY(3)->x);
  EXPECT_EQ(shelf->isShelfSlot(*items[2]), 3);
  // Without a number every slot is freed.
  shelf->clearObject();
  EXPECT_EQ(shelf->getIdx(), 1);
  for (int n = 1; n <= 6; ++n) EXPECT_FALSE(shelf->getSlotXY(n)->isSet);
}

TEST_F(ShelfTest, PlacementsStandTheObjectAgainstTheCellsSides) {
  auto shelf = build(800, 1, 0.5, 0.5, 430, 230, 100, 60);
  // The returned pointer is the shelf's own record. Moving it to (100, 200) gives round numbers,
  // and the cell still measures 100 by 60.
  classShelf::ShelfSlot* s = shelf->getSlotXY(2);
  s->x = 100;
  s->y = 200;
  struct Case {
    const char* pos;
    std::optional<double> px;
    double x, y;
  };
  // The object is 40 x 30 at scale 0.5 x 2: 20 wide and 60 high as drawn.
  const std::vector<Case> cases = {
      {"center", std::nullopt, 100, 200}, {"center", 20, 100, 200},
      {"bottom", 20, 100, 210},           {"bottom", std::nullopt, 100, 200},
      {"top", 20, 100, 190},              {"top", std::nullopt, 100, 200},
      {"left", 5, 55, 200},               {"left", std::nullopt, 60, 200},
      {"right", 5, 145, 200},             {"right", std::nullopt, 140, 200},
  };
  for (const Case& c : cases) {
    auto obj = item(40, 30);
    obj->setScale(0.5, 2);
    obj->setPosition(-7, -9);
    // Slot 2 is set again for each case without being cleared; setObject does not refuse an
    // occupied slot when its number is given.
    EXPECT_EQ(shelf->setObject(obj, 2, c.pos, c.px), 2) << c.pos;
    EXPECT_DOUBLE_EQ(obj->x, c.x) << c.pos;
    EXPECT_DOUBLE_EQ(obj->y, c.y) << c.pos;
  }
  // Any other placement leaves the position as it was, but still sets the slot.
  shelf->clearObject();
  auto odd = item(10, 10);
  odd->setPosition(-7, -9);
  EXPECT_EQ(shelf->setObject(odd, 2, "middle"), 2);
  EXPECT_EQ(odd->x, -7);
  EXPECT_EQ(odd->y, -9);
  EXPECT_TRUE(shelf->getSlotXY(2)->isSet);
  EXPECT_EQ(odd->parent(), shelf->contentGroup.get());
}

TEST_F(ShelfTest, TheRecordFormDefaultsToTheFirstFreeSlotAndTheCentre) {
  auto shelf = build(800, 1, 0.5, 0.5, 430, 230, 115, 110);
  shelf->setObject(item(10, 10), 1);
  auto obj = item(10, 40);
  EXPECT_EQ(shelf->setObject(obj, classShelf::SetOptions{}), 2);
  EXPECT_EQ(obj->x, shelf->getSlotXY(2)->x);
  EXPECT_EQ(obj->y, shelf->getSlotXY(2)->y);
  EXPECT_EQ(shelf->setObject(obj, {.idx = 5, .pos = "bottom"}), 5);
  // Half the 110 high cell reaches its bottom edge, and half the 40 high object brings the centre
  // back up: 55 - 20.
  EXPECT_EQ(obj->y, shelf->getSlotXY(5)->y + 55 - 20);
  EXPECT_EQ(shelf->isShelfSlot(*obj), 5);
}

TEST_F(ShelfTest, ChangingASlotRecordMovesLaterPlacements) {
  auto shelf = build(800, 2, 0.45, 0.45, 190, 240, 62, 55);
  const double before = shelf->getSlotXY(2)->x;
  shelf->getSlotXY(2)->x += 10;
  auto obj = item(10, 10);
  shelf->setObject(obj, 2);
  EXPECT_DOUBLE_EQ(obj->x, before + 10);
}

TEST_F(ShelfTest, SetObjectTakesTheObjectFromItsGroupAndDoesNotCheckTheSlot) {
  auto left = build(800, 2, 0.45, 0.5, 190, 240, 60, 50);
  auto right = build(800, 2, 0.45, 0.5, 610, 240, 60, 50);
  auto obj = item(10, 10);
  left->setObject(obj, 4, "bottom", 5);
  EXPECT_EQ(obj->parent(), left->contentGroup.get());
  // An item moved across: the lesson frees its old slot by the number the shelf gave it.
  left->clearObject(left->isShelfSlot(*obj));
  right->setObject(obj, 1, "bottom", 5);
  EXPECT_EQ(obj->parent(), right->contentGroup.get());
  EXPECT_EQ(left->contentGroup->numChildren(), 0u);
  EXPECT_FALSE(left->getSlotXY(4)->isSet);
  EXPECT_EQ(right->isShelfSlot(*obj), 1);
  // Both shelves share the lesson's coordinates: the item stands at the right shelf's slot in the lesson.
  EXPECT_EQ(obj->toStage({0, 0}).x, right->getSlotXY(1)->x);
  // A set slot can be set again.
  auto other = item(10, 10);
  EXPECT_EQ(right->setObject(other, 1), 1);
  EXPECT_EQ(right->contentGroup->numChildren(), 2u);
}

TEST_F(ShelfTest, ASlotThatDoesNotExistPlacesNothing) {
  auto shelf = getShelf(10);
  lesson->add(shelf);
  auto obj = item(10, 10);
  lesson->add(obj);
  obj->setPosition(3, 4);
  // Before any slots are cut.
  EXPECT_EQ(shelf->setObject(obj, 1), std::nullopt);
  EXPECT_EQ(shelf->setObject(obj, classShelf::SetOptions{}), std::nullopt);
  EXPECT_EQ(shelf->getIdx(), std::nullopt);
  shelf->clearObject(1);
  shelf->setShelfScale(0.5, 0.45);
  shelf->setShelfPosition(400, 240);
  shelf->createSlot(122, 80);
  // Past the last slot, before the first, and with every slot set.
  EXPECT_EQ(shelf->setObject(obj, 11), std::nullopt);
  EXPECT_EQ(shelf->setObject(obj, 0), std::nullopt);
  EXPECT_EQ(shelf->getSlotXY(11), nullptr);
  EXPECT_EQ(shelf->getSlotXY(0), nullptr);
  // Fills all ten slots, so the call that names no slot has nothing left to choose.
  for (int n = 1; n <= 10; ++n) shelf->setObject(item(5, 5), n);
  EXPECT_EQ(shelf->setObject(obj, classShelf::SetOptions{}), std::nullopt);
  EXPECT_EQ(shelf->setObject(nullptr, 1), std::nullopt);
  // The object is where it was, in its own group, with no slot number.
  EXPECT_EQ(obj->parent(), lesson.get());
  EXPECT_EQ(obj->x, 3);
  EXPECT_EQ(obj->y, 4);
  EXPECT_EQ(shelf->isShelfSlot(*obj), std::nullopt);
  shelf->clearObject(42);  // no such slot: nothing changes
  EXPECT_EQ(shelf->getIdx(), std::nullopt);
}

TEST_F(ShelfTest, AMissingSlotIsReportedOnlyToTheDebugConsole) {
  std::vector<std::string> lines;
  // The sink holds a reference to the local lines, so it must be taken out before this test ends.
  engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
  auto shelf = build(10, std::nullopt, 0.5, 0.45, 400, 240, 122, 80);
  shelf->setObject(item(5, 5), 12);
  EXPECT_TRUE(lines.empty());
  DEBUG = true;
  shelf->setObject(item(5, 5), 12);
  // Ten successful placements add no line. They fill the shelf so that the next call reports that
  // no slot is free.
  for (int n = 1; n <= 10; ++n) shelf->setObject(item(5, 5), n);
  shelf->setObject(item(5, 5), classShelf::SetOptions{});
  EXPECT_EQ(getShelf(99), nullptr);
  // DEBUG and the sink outlive the test, so both are reset before the fatal assertion, which could
  // return early.
  DEBUG = false;
  engine::setLogSink({});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("slot 12"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("no free slot"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("99"), std::string::npos) << lines[2];
}

TEST_F(ShelfTest, MovingThePictureAfterCuttingLeavesSlotsAndObjects) {
  auto shelf = build(800, 1, 0.5, 0.5, 430, 230, 115, 110);
  auto obj = item(10, 10);
  shelf->setObject(obj, 1);
  const double slotX = shelf->getSlotXY(1)->x, objX = obj->x;
  // One argument scales both axes.
  shelf->setShelfScale(0.4);
  shelf->setShelfPosition(300, 200);
  EXPECT_EQ(shelf->image->xScale, 0.4);
  EXPECT_EQ(shelf->image->yScale, 0.4);
  // The bounds follow the picture even though the slots don't: half the width is 350 * 0.4 = 140,
  // and the upper compartment runs from -335 * 0.4 = -134 to -45 * 0.4 = -18 about the new centre.
  expectBounds(shelf->bounds[0], {300 - 140, 200 - 134, 300 + 140, 200 - 18}, "moved");
  EXPECT_EQ(shelf->getSlotXY(1)->x, slotX);
  EXPECT_EQ(obj->x, objX);
  // A second cut replaces every slot with a free one.
  shelf->createSlot(140, 110);
  EXPECT_EQ(shelf->slot->size(), 4u);
  EXPECT_EQ(shelf->getIdx(), 1);
  EXPECT_EQ(shelf->slotWidth, 140);
  EXPECT_EQ(shelf->slotHeight, 110);
}

TEST_F(ShelfTest, RemovingTheShelfTakesEverythingOnIt) {
  auto shelf = build(1400, 2, 0.5, 0.5, 420, 230, 70, 75);
  auto obj = item(10, 10);
  shelf->setObject(obj, 1);
  // Own references, taken before the removal, so the parts can still be asked whether they were
  // removed.
  auto body = shelf->body, divider = shelf->compartments2;
  shelf->removeObject();
  EXPECT_TRUE(shelf->removed());
  EXPECT_TRUE(obj->removed());
  EXPECT_TRUE(body->removed());
  EXPECT_TRUE(divider->removed());
  EXPECT_TRUE(shelf->contentGroup->removed());
  EXPECT_EQ(lesson->numChildren(), 0u);
  shelf->removeObject();  // a second time does nothing
}
