/*
 * Builds light boards and small-game scenery from pictures placed in groups. The board factories
 * fill the lists and start the timer; from then on its callback works from lightOn, first and
 * runLength alone, so the order of lightOn is the path the light takes. The scenery factory fills
 * img in the order action relies on: the turning pieces sit at indexes 1 and 2.
 */
#include "class/classCreate/board.hpp"

#include <cmath>
#include <string>

#include "class/classCreate/place.hpp"

namespace classCreate {
namespace {

// Listed clockwise from the left end of the top edge; the last of the 41 points lies next to the
// first, so the run wraps without a jump.
const std::vector<engine::Point> kBoard3Points = {
    {163, 285}, {219, 285}, {277, 285}, {337, 285}, {393, 285}, {453, 285}, {511, 285}, {567, 285}, {627, 285},
    {683, 285}, {741, 285}, {799, 285}, {845, 319}, {873, 367}, {871, 425}, {863, 481}, {853, 537}, {843, 595},
    {837, 651}, {827, 709}, {801, 759}, {755, 791}, {699, 797}, {641, 797}, {583, 797}, {525, 797}, {467, 797},
    {409, 797}, {351, 797}, {293, 797}, {237, 797}, {181, 785}, {130, 747}, {110, 693}, {103, 635}, {95, 579},
    {83, 523},  {73, 465},  {65, 409},  {69, 355},  {100, 311}};

// Ten points down the left side, two round the corner, twelve along the bottom: 24, in chase
// order.
std::vector<engine::Point> board4Points() {
  std::vector<engine::Point> p;
  for (double y = 230; y <= 590; y += 40) p.push_back({33, y});
  p.push_back({50, 625});
  p.push_back({86, 639});
  for (double x = 130; x <= 570; x += 40) p.push_back({x, 641});
  return p;
}

// A board with an off picture and a hidden on picture at every point.
std::shared_ptr<SignBoard> pairedBoard(const std::string& stem, engine::Point at, std::vector<engine::Point> points) {
  auto board = std::make_shared<SignBoard>();
  const std::string dir = "images/scene/board/";
  board->image = pictureAt(board.get(), dir + stem + ".png", at);
  board->lightPos = std::move(points);
  for (engine::Point p : board->lightPos) {
    board->lightOff.push_back(pictureAt(board.get(), dir + stem + "_light_off.png", p));
    auto on = pictureAt(board.get(), dir + stem + "_light_on.png", p);
    on->visible = false;
    board->lightOn.push_back(on);
  }
  board->startLight();
  board->centreOnContent();
  return board;
}

}  // namespace

void SignBoard::startLight() {
  engine::cancel(timerLight);
  // Held weakly, so a running timer does not keep the board alive.
  std::weak_ptr<SignBoard> self = std::static_pointer_cast<SignBoard>(shared_from_this());
  timerLight = engine::delay(
      tick,
      [self](int) {
        auto b = self.lock();
        if (!b || b->lightOn.empty()) return;
        const int n = int(b->lightOn.size());
        // The old run goes dark before first moves, since its indexes come from first. With 41
        // lights and first at 39, lights 39, 40 and 0 go out, then 40, 0 and 1 come on.
        for (int i = 0; i < b->runLength; ++i) b->lightOn[size_t((b->first + i) % n)]->visible = false;
        b->first = (b->first + 1) % n;
        for (int i = 0; i < b->runLength; ++i) b->lightOn[size_t((b->first + i) % n)]->visible = true;
      },
      0, self);
}

void SignBoard::stopLight() { engine::cancel(timerLight); }

std::shared_ptr<SignBoard> createBoard3() { return pairedBoard("board3", {469, 433.5}, kBoard3Points); }
std::shared_ptr<SignBoard> createBoard4() { return pairedBoard("board4", {330, 356}, board4Points()); }

std::shared_ptr<SignBoard> createBoard5() {
  auto board = std::make_shared<SignBoard>();
  const std::string dir = "images/scene/board/";
  board->image = pictureAt(board.get(), dir + "board5.png", {377.5, 464.5});
  // Set before startLight, which passes tick to the timer. The four pictures share one point, so
  // each step shows two together: 2 and 3, then 3 and 4, then 4 and 1.
  board->tick = 250;
  board->runLength = 2;
  for (int i = 1; i <= 4; ++i) {
    board->lightPos.push_back({377.5, 328});
    auto on = pictureAt(board.get(), dir + "board5_light" + std::to_string(i) + ".png", {377.5, 328});
    on->visible = false;
    board->lightOn.push_back(on);
  }
  board->startLight();
  board->centreOnContent();
  return board;
}

void GameScenery::action(const RollOptions& options) {
  if ((type != 1 && type != 2) || img.size() < 3) return;
  // The diameter as drawn, positive even for a mirrored picture. At 50 px and dx 100, type 1 turns
  // to about 229 degrees, type 2 to half that.
  const double h = img[1]->height() * std::abs(img[1]->yScale);
  rollPair(img[1], img[2], h, type == 1 ? 360 : 180, options);
}

std::shared_ptr<GameScenery> createBackgroundGame(std::optional<int> type) {
  auto g = std::make_shared<GameScenery>();
  g->type = type.value_or(0);
  const std::string dir = "images/scene/bg_game/";
  if (g->type == 1) {
    g->img.push_back(pictureAt(g.get(), dir + "wood.png", {329, 89}));
    g->img.push_back(pictureAt(g.get(), dir + "wood_left.png", {479, 89}));
    g->img.push_back(pictureAt(g.get(), dir + "wood_right.png", {166, 89}));
  } else if (g->type == 2) {
    g->img.push_back(pictureAt(g.get(), dir + "car2_other.png", {671, 312}));
    g->img.push_back(pictureAt(g.get(), dir + "car2_left.png", {116, 328}));
    g->img.push_back(pictureAt(g.get(), dir + "car2_right.png", {669, 328}));
    g->img.push_back(pictureAt(g.get(), dir + "car2.png", {389.5, 190}));
  }
  g->centreOnContent();
  return g;
}

}  // namespace classCreate
