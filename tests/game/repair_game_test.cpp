// The object-repair game over a scripted object service: "fix" (a tap sends a candidate to the gap) and
// "match" (each candidate dragged onto its own gap), the lock while a candidate flies, and the next page.
#include "retired/source/library.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "class/init.hpp"
#include "engine/headless/driver.hpp"
#include "engine/scene_manager.hpp"
#include "tests/game/retired_fixture.hpp"

using library::RepairPicture;
using objectdata::RepairObject;

namespace {

// Plays the repair game against an object service whose content each test scripts. The fixture
// installs that service in INIT, writes pictures of known sizes, and start() builds a game from
// one toy and puts its view and its answer bar on the stage. Touches then go in through the
// headless driver, the clock is advanced, and the tests compare candidate places, the isTrans
// lock, the match count and the current scene with worked numbers. The last test needs no running
// game: it checks the built-in object data by itself.
class Scripted : public objectdata::ObjectService {
 public:
  std::vector<RepairObject> objects;
  std::optional<RepairObject> getObject(const std::string& name) override {
    // The first object of that name wins, which matters when a test scripts two toys with the same
    // name.
    for (const auto& o : objects)
      if (o.name == name) return o;
    return std::nullopt;
  }
  std::optional<RepairObject> getRandomObject() override {
    if (objects.empty()) return std::nullopt;
    // The "random" object is the first one, so a game started without a name is predictable.
    return objects.front();
  }
};

class RepairGame : public RetiredTest {
 protected:
  void SetUp() override {
    RetiredTest::SetUp();
    service = std::make_shared<Scripted>();
    // INIT and the fixture share one service, so a test can swap its objects later without
    // installing it again.
    INIT.objectData = service;
    // The object's size fixes each gap: centred on (400, 300), a 300 x 200 picture has its
    // top-left corner at (250, 200), so piece 1 at (60, 50) belongs at (310, 250).
    writePicture("images/object/toy0.png", 300, 200);
    writePicture("images/bg/bg_gameControl.png", 560, 90);
    writePicture("images/object/decoy1.png", 90, 30);
    writePicture("images/object/decoy2.png", 30, 30);
  }
  // A toy of n pieces: piece k is 40 x 40, the first at (60, 50), the others 50 px apart along y 150.
  RepairObject toy(int pieces, std::vector<objectdata::RepairPuzzle> puzzles) {
    RepairObject o{"toy", {}, std::move(puzzles)};
    for (int k = 1; k <= pieces; ++k) {
      writePicture("images/object/toy" + std::to_string(k) + ".png", 40, 40);
      // Piece 2 lies at x 120 and piece 5 at x 270, so even the fifth, 20 px to each side of its
      // centre, stays inside the 300 px object.
      o.partsData.push_back({"piece" + std::to_string(k), k, k == 1 ? 60.0 : 20.0 + 50 * k, k == 1 ? 50.0 : 150.0});
    }
    return o;
  }
  // Decoys are given for piece 1 alone, so this puzzle suits a toy of one piece.
  objectdata::RepairPuzzle fix() {
    return {"fix", {{1, {"images/object/decoy1.png", "images/object/decoy2.png"}}}};
  }
  // Adds new groups without taking away earlier ones; a test that starts a second game removes the
  // old view and control first.
  void start(RepairObject o) {
    service->objects = {std::move(o)};
    auto g = library::newRepairGame("toy");
    ASSERT_TRUE(g);
    game = *g;
    rt->stage().add(game.view);
    game.view->setPosition(400, 300);
    rt->stage().add(game.control);
  }
  // Finds a candidate by idx, not by its slot or list position. In a fix, 1 is the missing piece
  // and 2 and 3 are its decoys, whichever piece is missing; in a match, idx is the piece's own
  // number. Null when there is none.
  std::shared_ptr<RepairPicture> answer(int idx) const {
    for (const auto& a : game.control->answers)
      if (a->idx == idx) return a;
    return nullptr;
  }
  static engine::Point centreOf(const engine::DisplayObject& o) { return o.screenBounds().centre(); }
  // Takes the object by its centre and passes through the midpoint, so finger and centre coincide;
  // the test of off-centre drops sends its own touches for that reason.
  void dragTo(const engine::DisplayObject& o, engine::Point to) {
    engine::Point from = centreOf(o);
    engine::headless::drag({from, {(from.x + to.x) / 2, (from.y + to.y) / 2}, to});
  }
  struct Place {
    double x, y, scale;
    // Equal within the rounding of the frame times.
    bool operator==(const Place& o) const {
      return std::abs(x - o.x) < 1e-6 && std::abs(y - o.y) < 1e-6 && std::abs(scale - o.scale) < 1e-9;
    }
    // GoogleTest calls this to print a Place, so a failed comparison shows the numbers instead of
    // raw bytes.
    friend void PrintTo(const Place& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ") x" << p.scale; }
  };
  // Reads the position within the parent group. The tests compare it with stage points, which
  // works while the answer bar's group sits unscaled at the stage's origin.
  static Place placeOf(const engine::DisplayObject& o) { return {o.x, o.y, o.xScale}; }

  std::shared_ptr<Scripted> service;
  library::RepairGame game;
};

}  // namespace

TEST_F(RepairGame, AFixOffersTheMissingPieceAndItsTwoDecoysInTheThreeSlotsFittedTo70Px) {
  start(toy(1, {fix()}));
  EXPECT_EQ(game.view->miss, std::vector<int>{1});
  EXPECT_FALSE(game.view->parts[0]->visible);
  ASSERT_EQ(game.control->answers.size(), 3u);
  EXPECT_EQ(answer(1)->path(), "images/object/toy1.png");
  EXPECT_EQ(answer(2)->path(), "images/object/decoy1.png");
  EXPECT_EQ(answer(3)->path(), "images/object/decoy2.png");
  // Collected as a set, because which candidate gets which slot is left open; the three slots must
  // still all be used.
  std::set<double> slots;
  for (const auto& a : game.control->answers) {
    slots.insert(a->x);
    EXPECT_DOUBLE_EQ(a->y, 50);
    engine::Bounds b = a->screenBounds();
    // The longer side decides: the 90 x 30 decoy shrinks to 70 wide, while the 30 x 30 one grows
    // to 70.
    EXPECT_NEAR(std::max(b.width(), b.height()), 70, 1e-9);
  }
  EXPECT_EQ(slots, (std::set<double>{200, 400, 600}));
  // The small piece is enlarged in the bar.
  EXPECT_DOUBLE_EQ(answer(1)->xScale, 70.0 / 40);
  // Its gap, by the game's rule: the object's top-left corner on screen plus the piece's centre.
  EXPECT_EQ(library::targetOf(game, 1), (engine::Point{400 - 150 + 60, 300 - 100 + 50}));
}

TEST_F(RepairGame, AnyPieceMayBeTheMissingOneAndItsOwnDecoysAndGapComeWithIt) {
  std::vector<objectdata::RepairPuzzle> puzzles = {{"fix", {}}};
  for (int k = 1; k <= 3; ++k) {
    writePicture("images/object/decoy" + std::to_string(k) + "a.png", 30, 30);
    writePicture("images/object/decoy" + std::to_string(k) + "b.png", 30, 30);
    puzzles[0].decoys[k] = {"images/object/decoy" + std::to_string(k) + "a.png",
                            "images/object/decoy" + std::to_string(k) + "b.png"};
  }
  const RepairObject object = toy(3, puzzles);
  std::set<int> missing;
  // The missing piece is picked at random, so rounds repeat until all three have been seen. With
  // even odds, 60 rounds would miss one of them about once in ten billion runs.
  for (int round = 0; round < 60 && missing.size() < 3; ++round) {
    start(object);
    ASSERT_EQ(game.view->miss.size(), 1u);
    const int k = game.view->miss[0];
    missing.insert(k);
    SCOPED_TRACE(k);
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(game.view->parts[size_t(p) - 1]->visible, p != k);
    const std::string n = std::to_string(k);
    EXPECT_EQ(answer(1)->path(), "images/object/toy" + n + ".png");
    EXPECT_EQ(answer(2)->path(), "images/object/decoy" + n + "a.png");
    EXPECT_EQ(answer(3)->path(), "images/object/decoy" + n + "b.png");
    // The right piece flies to its own gap.
    engine::headless::tapObject(*answer(1));
    // A flight takes 500 ms; the 17 ms more leave room for the frame on which it ends.
    rt->advance(517);
    const engine::Point gap = library::targetOf(this->game, k);
    EXPECT_EQ(placeOf(*answer(1)), (Place{gap.x, gap.y, 1}));
    game.view->remove();
    game.control->remove();
  }
  EXPECT_EQ(missing, (std::set<int>{1, 2, 3}));
}

TEST_F(RepairGame, ADecoyFliesToTheGapAndBackWhileNoOtherCandidateTakesATouch) {
  start(toy(1, {fix()}));
  auto decoy = answer(2), right = answer(1);
  // Homes are noted before the tap, since the flight changes both position and scale.
  const Place decoyHome = placeOf(*decoy), rightHome = placeOf(*right);
  engine::headless::tapObject(*decoy);
  EXPECT_TRUE(game.control->isTrans);
  rt->advance(250);
  engine::headless::tapObject(*right);
  rt->advance(250);
  // At 500 ms the decoy is exactly at the turning point, on the gap and at scale 1. The lock must
  // hold here as well, so the next tap is also ignored.
  EXPECT_EQ(placeOf(*decoy), (Place{310, 250, 1}));
  EXPECT_EQ(placeOf(*right), rightHome);
  EXPECT_TRUE(game.control->isTrans);
  engine::headless::tapObject(*right);
  rt->advance(500);
  EXPECT_EQ(placeOf(*decoy), decoyHome);
  EXPECT_EQ(placeOf(*right), rightHome);
  EXPECT_FALSE(game.control->isTrans);
  // A wrong answer turns no page, so no scene has been opened.
  EXPECT_EQ(engine::scenes().currentSceneName(), "");
}

TEST_F(RepairGame, TheRightPieceStaysInItsGapAtItsOwnSizeAndThePageTurnsASecondLater) {
  start(toy(1, {fix()}));
  auto right = answer(1);
  engine::headless::tapObject(*right);
  rt->advance(517);
  EXPECT_EQ(placeOf(*right), (Place{310, 250, 1}));
  // The lock stays on after the right piece lands, otherwise a decoy could fly onto the solved gap
  // during the wait.
  engine::headless::tapObject(*answer(2));
  EXPECT_TRUE(game.control->isTrans);
  // 517 + 900 = 1417 ms, short of the 500 ms flight plus the 1000 ms wait; the next 700 ms pass
  // that mark.
  rt->advance(900);
  EXPECT_EQ(engine::scenes().currentSceneName(), "");
  rt->advance(700);
  EXPECT_EQ(engine::scenes().currentSceneName(), "scene.game");
  EXPECT_EQ(placeOf(*right), (Place{310, 250, 1}));
}

TEST_F(RepairGame, AMatchHidesTheFirstThreePiecesOrEveryPieceOfASmallerObject) {
  start(toy(5, {{"match", {}}}));
  EXPECT_EQ(game.view->miss, (std::vector<int>{1, 2, 3}));
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(game.view->parts[size_t(k) - 1]->visible, k > 3) << k;
  std::set<int> idx;
  for (const auto& a : game.control->answers) idx.insert(a->idx);
  EXPECT_EQ(idx, (std::set<int>{1, 2, 3}));
  game.view->remove();
  game.control->remove();

  start(toy(2, {{"match", {}}}));
  EXPECT_EQ(game.view->miss, (std::vector<int>{1, 2}));
  ASSERT_EQ(game.control->answers.size(), 2u);
  EXPECT_NE(game.control->answers[0]->x, game.control->answers[1]->x);
}

TEST_F(RepairGame, AMatchPieceFitsOnlyItsOwnGapAndTheLastOneTurnsThePage) {
  start(toy(2, {{"match", {}}}));
  auto first = answer(1), second = answer(2);
  const Place home = placeOf(*first);
  // The hidden parts still report their bounds, so their centres serve as the gaps: (310, 250) and
  // (370, 350).
  const engine::Point gap1 = centreOf(*game.view->parts[0]), gap2 = centreOf(*game.view->parts[1]);
  // On the other piece's gap: back to the bar, and nothing takes a touch on the way.
  dragTo(*first, gap2);
  EXPECT_TRUE(game.control->isTrans);
  const Place secondHome = placeOf(*second);
  dragTo(*second, gap2);
  EXPECT_EQ(placeOf(*second), secondHome);
  rt->advance(500);
  EXPECT_EQ(placeOf(*first), home);
  EXPECT_FALSE(game.control->isTrans);
  // On its own gap: it snaps there at once, at its own size, behind the bar, and takes no more touches.
  dragTo(*first, gap1);
  EXPECT_EQ(placeOf(*first), (Place{310, 250, 1}));
  EXPECT_EQ(game.control->indexOf(first.get()), 0);
  EXPECT_FALSE(first->touchListener());
  // isMatch counts the pieces placed; the page turns when it reaches the number missing, here 2.
  EXPECT_EQ(game.control->isMatch, 1);
  dragTo(*second, gap2);
  EXPECT_EQ(game.control->isMatch, 2);
  // A matching drop snaps without a flight, so the second's wait runs from the drop itself: 900 ms
  // is too early, 1600 ms is past it.
  rt->advance(900);
  EXPECT_EQ(engine::scenes().currentSceneName(), "");
  rt->advance(700);
  EXPECT_EQ(engine::scenes().currentSceneName(), "scene.game");
}

TEST_F(RepairGame, AMatchDropIsJudgedByWhereTheFingerIsNotWhereThePieceIs) {
  start(toy(2, {{"match", {}}}));
  auto piece = answer(1);
  const Place home = placeOf(*piece);
  // Held 30 px right of its centre: the finger and the piece's centre are 30 px apart. Gap 1 spans x 290 to 330.
  auto dropAt = [&](double fingerX) {
    engine::Point from = centreOf(*piece);
    // In the bar the piece is drawn 70 px wide, so a touch 30 px from its centre still lands on
    // it, the edge being at 35.
    engine::headless::touchBegan(4, from.x + 30, from.y);
    engine::headless::touchMoved(4, (from.x + fingerX) / 2, 250);
    engine::headless::touchEnded(4, fingerX, 250);
  };
  // The finger beside the gap, the piece's centre on it: the piece goes back.
  dropAt(350);
  EXPECT_TRUE(game.control->isTrans);
  EXPECT_EQ(game.control->isMatch, 0);
  rt->advance(517);
  EXPECT_EQ(placeOf(*piece), home);
  // The finger on the gap, the piece's centre beside it: the piece snaps into the gap, centred on it.
  dropAt(300);
  EXPECT_EQ(game.control->isMatch, 1);
  EXPECT_EQ(placeOf(*piece), (Place{310, 250, 1}));
}

TEST_F(RepairGame, APieceHeldWhileAnotherFliesBackIsNeitherMovedNorJudgedAndASecondFingerCannotTakeIt) {
  start(toy(2, {{"match", {}}}));
  auto held = answer(1), other = answer(2);
  const engine::Point from = centreOf(*held), gap1 = centreOf(*game.view->parts[0]);
  engine::headless::touchBegan(1, from.x, from.y);
  // A second finger on the held piece takes nothing from the first.
  engine::headless::touchBegan(2, from.x, from.y);
  engine::headless::touchMoved(2, 700, 400);
  engine::headless::touchEnded(2, 700, 400);
  EXPECT_EQ(centreOf(*held), from);
  // The other piece, dropped on no gap, flies back; meanwhile the first finger moves onto its gap and lifts.
  dragTo(*other, {700, 420});
  ASSERT_TRUE(game.control->isTrans);
  // The lock also covers a drag that began before it: the move is ignored, and the lift on the
  // right gap is not judged.
  engine::headless::touchMoved(1, gap1.x, gap1.y);
  engine::headless::touchEnded(1, gap1.x, gap1.y);
  EXPECT_EQ(centreOf(*held), from);
  EXPECT_EQ(game.control->isMatch, 0);
  EXPECT_TRUE(held->touchListener());
  // Once the flight is over, the piece is dragged as before.
  rt->advance(517);
  // The lift during the flight must not leave the piece stuck to the old touch, or this new drag
  // would not count.
  dragTo(*held, gap1);
  EXPECT_EQ(game.control->isMatch, 1);
}

TEST_F(RepairGame, ACancelledDragLeavesThePieceWhereItWasAtItsOwnSizeAndAWrongDropReturnsItThere) {
  start(toy(2, {{"match", {}}}));
  auto piece = answer(1);
  engine::Point from = centreOf(*piece);
  engine::headless::touchBegan(1, from.x, from.y);
  // Taking hold of a piece drops the bar's enlargement of 70 / 40 at once, before any movement.
  EXPECT_DOUBLE_EQ(piece->xScale, 1);
  engine::headless::touchMoved(1, 500, 400);
  engine::headless::touchCancelled(1, 500, 400);
  EXPECT_EQ(placeOf(*piece), (Place{500, 400, 1}));
  // A wrong drop returns the piece to where this drag began, (500, 400), and not to its slot in
  // the bar.
  dragTo(*piece, {700, 420});
  rt->advance(517);
  EXPECT_EQ(placeOf(*piece), (Place{500, 400, 1}));
  EXPECT_FALSE(game.control->isTrans);
}

TEST_F(RepairGame, NoServiceOrAnObjectWithoutPiecesOrPuzzlesBuildsNothing) {
  // Both objects are called "toy", so the lookup by name finds the first, which has a puzzle but
  // no pieces.
  service->objects = {toy(0, {fix()}), toy(1, {})};
  EXPECT_FALSE(library::newRepairGame("toy"));
  service->objects = {toy(1, {})};
  // Without a name the service hands over its first object, here a toy with a piece but no puzzle.
  EXPECT_FALSE(library::newRepairGame());
  INIT.objectData = nullptr;
  EXPECT_FALSE(library::newRepairGame());
  EXPECT_FALSE(library::newRepairGame("house"));
}

TEST_F(RepairGame, LoadingTheObjectDataKeepsAServiceAlreadyInstalled) {
  objectdata::load();
  EXPECT_EQ(INIT.objectData, service);
  INIT.objectData = nullptr;
  objectdata::load();
  ASSERT_TRUE(INIT.objectData);
  EXPECT_TRUE(INIT.objectData->getObject("teapot"));
  // "toy" exists only in the scripted service, so its absence shows that the built-in objects were
  // installed instead.
  EXPECT_FALSE(INIT.objectData->getObject("toy"));
}

TEST(RepairObjects, EveryBuiltInPieceLiesOnItsObjectAndEveryFixOffersTwoDecoysOfOtherObjects) {
  std::set<std::string> pictures;
  // All piece pictures are gathered before any check, since an object may borrow decoys from one
  // that comes later in the list.
  for (const auto& o : objectdata::objects())
    for (size_t k = 1; k <= o.pieces.size(); ++k) pictures.insert(objectdata::piecePicture(o.name, int(k)));
  for (const auto& o : objectdata::objects()) {
    RepairObject r = objectdata::repairObject(o);
    ASSERT_EQ(r.answersData.size(), 2u);
    const auto& fix = r.answersData[0];
    EXPECT_EQ(fix.type, "fix");
    EXPECT_EQ(r.answersData[1].type, "match");
    for (size_t k = 1; k <= o.pieces.size(); ++k) {
      const auto& p = o.pieces[k - 1];
      // x and y are the piece's centre, so half its size is taken off or added to reach the edges.
      EXPECT_GE(p.x - p.width / 2.0, 0) << o.name << k;
      EXPECT_GE(p.y - p.height / 2.0, 0) << o.name << k;
      EXPECT_LE(p.x + p.width / 2.0, o.width) << o.name << k;
      EXPECT_LE(p.y + p.height / 2.0, o.height) << o.name << k;
      ASSERT_EQ(fix.decoys.at(int(k)).size(), 2u) << o.name << k;
      for (const auto& d : fix.decoys.at(int(k))) {
        EXPECT_TRUE(pictures.count(d)) << d;
        // This compares the start of the path. An object whose name begins with another's, as
        // "cart" does with "car", would fail here if "car" took its picture as a decoy.
        EXPECT_EQ(d.find("images/object/" + o.name), std::string::npos) << o.name << " offers its own " << d;
      }
    }
  }
}
