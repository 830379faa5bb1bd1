/*
 * Gives the shared SceneChanger an older walk style and forwards the module's calls to it. The
 * style's callback draws the next street one screen to the right, advancing a street count kept
 * apart from the lesson map; inCate goes straight to the live module.
 */
#include "class/older/classGotoScene2.hpp"

#include <array>
#include <span>
#include <memory>
#include <vector>

#include "class/classGotoScene.hpp"
#include "class/init.hpp"
#include "class/lesson/street.hpp"
#include "engine/picture.hpp"
#include "engine/random.hpp"
#include "engine/system_lifetime.hpp"
#include "source/dataMap.hpp"

namespace classGotoScene2 {
namespace {

struct Front {
  int k;
  double x, y;
};
constexpr Front kFirstStreetFront{4, 393, 52};
constexpr std::array<Front, 5> kFronts{{{1, 185, 125}, {2, 600, 155}, {3, 150, 170}, {4, 400, 150}, {5, 370, 90}}};

// The street picture on view, 1 to 3; its own, since the live lessons draw only two street pictures.
int& streetNumber() {
  // Seeded from the lesson map on first use, or 1 without a map; later changes to the map's number
  // do not reach it.
  static engine::PerRuntime<int> number;
  return number.get([] { return std::make_unique<int>(INIT.dataMap ? INIT.dataMap->background.number : 1); });
}

WalkStyle olderStyle() {
  WalkStyle style;
  style.drawNextStreet = [](engine::Group& view) -> std::vector<std::shared_ptr<engine::DisplayObject>> {
    int& number = streetNumber();
    // Cycles 1 to 2, 2 to 3 and 3 back to 1.
    number = number % 3 + 1;
    const std::string& folder = INIT.dataMap->linkImage;
    auto picture = newStreetPicture(view, folder, number, 1200, ".jpg");
    // Puts the new street behind what the view already holds.
    picture->toBack();
    Front f = number == 1 ? kFirstStreetFront
                                 : engine::rng().pick(std::span<const Front>(kFronts));
    auto front = engine::newImage(&view, folder + "bg_view" + std::to_string(f.k) + ".png");
    front->name = "view2";
    // The presets are screen positions, moved 800 right to match the picture, whose 1200 is 800 +
    // 400: 393 becomes 1193.
    front->x = 800 + f.x;
    front->y = f.y;
    return {picture, front};
  };
  style.barUpY = -50;
  style.pushAction = "di";
  style.cartMoves = false;
  style.hidesLock = false;
  style.clearMotherAction = "default";
  return style;
}

SceneChanger& older() {
  // One changer serves all calls, so clear() and changing() act on the walk that gotoScene()
  // started.
  static SceneChanger changer(olderStyle);
  return changer;
}

}  // namespace

void gotoScene() { older().gotoScene(); }
void clear() { older().clear(); }
bool changing() { return older().changing(); }
std::string inCate(const std::string& sceneName) { return classGotoScene::inCate(sceneName); }

}  // namespace classGotoScene2
