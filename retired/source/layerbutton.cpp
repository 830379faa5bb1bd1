/*
 * Builds a drop-down menu and moves it between closed and open under two flags, isShow and busy_.
 * A release of the show button sets busy_ and starts open or close, and the end of the last tween
 * clears it, so releases in between are dropped. Button and tween callbacks hold the menu weakly
 * and do nothing once it is gone. The tweens go into one list shared by the menus of a run, which
 * removeLayer cancels as a whole.
 */
#include "retired/source/layerbutton.hpp"

#include "class/classFunction/cleanup.hpp"
#include "class/init.hpp"
#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_manager.hpp"

namespace gameMenu {
namespace {

constexpr double kX = 50;
constexpr double kWaitingY = -100;
constexpr double kFade = 400;
// Where each button lands and how long its drop takes: home, info, next page.
constexpr double kDropY[] = {150, 250, 350};
constexpr double kDropTime[] = {1000, 1100, 1200};
constexpr double kSlideUp = 500;
constexpr double kAwayY = -480;
// The button pictures are the lesson menu's, drawn for a wider rhythm than this menu's 100 px.
constexpr double kButtonScale = 0.8;

// act is the menu method a release calls. With null, as for the info button, the button still
// shows its pressed picture but its release does nothing.
std::shared_ptr<engine::Button> button(engine::Group* parent, const std::string& id, const std::string& file,
                                       double y, void (GameMenu::*act)(), const std::weak_ptr<GameMenu>& menu) {
  auto b = engine::newButton(parent, kX, y,
                             {.defaultFile = "images/bt/" + file + ".png",
                              .overFile = "images/bt/" + file + "Over.png",
                              .font = INIT.fontName,
                              .id = id,
                              .onRelease = [menu, act](const engine::TouchEvent&) {
                                if (!act) return;
                                if (auto m = menu.lock()) ((*m).*act)();
                              }});
  b->name = id;
  b->setScale(kButtonScale);
  return b;
}

}  // namespace

classFunction::TransitionTable& transitions() {
  struct Shared {
    uint64_t runtime = 0;
    classFunction::TransitionTable list;
  };
  static Shared s;
  // The list belongs to one runtime: when the serial differs from the stored one, it is replaced
  // by an empty list, so handles of an earlier runtime are not kept.
  if (s.runtime != engine::runtime().serial()) s = Shared{engine::runtime().serial(), {}};
  return s.list;
}

void GameMenu::showViewReleased() {
  if (busy_) return;
  busy_ = true;
  if (isShow) close();
  else open();
}

// Resets the view first, since close leaves it at y -480 with the buttons landed. The strip fades
// in for 400 ms and only then do the buttons drop, so opening takes 400 + 1200 = 1600 ms.
void GameMenu::open() {
  btShowView->yScale = -1;
  groupView->y = 0;
  bg->y = 240;
  bg->setAlpha(0);
  for (auto* b : {&btMenu, &btInfoPage, &btNextPage}) (*b)->y = kWaitingY;
  std::weak_ptr<GameMenu> self = std::static_pointer_cast<GameMenu>(shared_from_this());
  transitions().add(engine::tween(bg, {.alpha = 1}, {.time = kFade, .onComplete = [self] {
    auto me = self.lock();
    if (!me) return;
    std::shared_ptr<engine::Button> buttons[] = {me->btMenu, me->btInfoPage, me->btNextPage};
    for (int k = 0; k < 3; ++k) {
      engine::TweenOptions o{.time = kDropTime[k], .easing = engine::Ease::outBounce};
      // The third drop is the longest, 1200 ms against 1000 and 1100, so its end means the others
      // have landed. If kDropTime changes, the longest must stay last.
      if (k == 2)
        o.onComplete = [self] {
          if (auto m = self.lock()) {
            m->isShow = true;
            m->busy_ = false;
          }
        };
      transitions().add(engine::tween(buttons[k], {.y = kDropY[k]}, o));
    }
  }}));
}

void GameMenu::close() {
  // Cleared before the slide starts, so home and next page stop acting at once.
  isShow = false;
  btShowView->yScale = 1;
  std::weak_ptr<GameMenu> self = std::static_pointer_cast<GameMenu>(shared_from_this());
  transitions().add(engine::tween(groupView, {.y = kAwayY}, {.time = kSlideUp, .onComplete = [self] {
    if (auto me = self.lock()) me->busy_ = false;
  }}));
}

void GameMenu::menuReleased() {
  if (isShow) engine::scenes().gotoScene("scene.title", {.effect = engine::SceneEffect::fade});
}

void GameMenu::nextPageReleased() {
  if (isShow) engine::scenes().gotoScene("scene.game", {.effect = engine::SceneEffect::fade});
}

void GameMenu::removeLayer() {
  engine::audio().stopAll();
  classFunction::TransitionTable& list = transitions();
  // The handles are needed for cancelling, so this comes before the list is emptied. It also ends
  // the tweens of other menus, as they share the list.
  classFunction::cancelAllTransitions(list);
  list = {};
  for (auto* b : {&btMenu, &btInfoPage, &btNextPage})
    if (*b) (*b)->remove();
}

std::shared_ptr<GameMenu> newLayerButton() {
  auto menu = std::make_shared<GameMenu>();
  menu->name = "gameMenu";
  std::weak_ptr<GameMenu> weak = menu;
  menu->groupView = engine::newGroup(menu.get());
  menu->groupView->name = "groupView";
  menu->bg = engine::newImage(menu->groupView.get(), "images/bg/bg_layerbutton.png");
  menu->bg->name = "bg";
  menu->bg->setPosition(kX, 240);
  menu->bg->setAlpha(0);
  menu->btMenu = button(menu->groupView.get(), "btMenu", "bt_home", kWaitingY, &GameMenu::menuReleased, weak);
  menu->btInfoPage = button(menu->groupView.get(), "btInfoPage", "bt_info", kWaitingY, nullptr, weak);
  menu->btNextPage =
      button(menu->groupView.get(), "btNextPage", "bt_next_page", kWaitingY, &GameMenu::nextPageReleased, weak);
  // A child of the menu and not of groupView, so it stays in place when the view slides away.
  menu->btShowView = button(menu.get(), "btShowView", "bt_show_menu", 50, &GameMenu::showViewReleased, weak);
  menu->btShowView->x = kX;
  return menu;
}

}  // namespace gameMenu
