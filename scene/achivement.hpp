// The reward shelf "scene.achivement". In reward mode (opened by the scene changer after every ten solved
// lessons) the child wins one of ten reward items, by tapping the gift box or an item on the shelf; the item
// flies to its place, its count rises and is saved, the mascot cheers, and 3 s later the walk goes on. In view
// mode (the title's achievements button) it only shows the shelf and the counts, with a home button.
#pragma once

#include <array>
#include <memory>

#include "class/classFunction/handle_table.hpp"
#include "class/lesson/street.hpp"
#include "engine/text.hpp"
#include "engine/widget/button.hpp"

namespace classEffect {
class Emitter;
}

class AchivementScene : public StreetScene {
 public:
  // params: `true` (the title's isView) opens view mode; nothing opens reward mode.
  void create(const std::any& params) override;
  void show(engine::ScenePhase phase) override;
  void hide(engine::ScenePhase phase) override;
  void destroy() override;

  bool viewMode() const { return isView_; }
  // The reward now flying or won, 1..10 (the box's item from the start).
  int wonItem() const { return flyingNumber_; }
  bool busy() const { return isTrans_; }

  std::shared_ptr<engine::Group> root, content, shelfGroup, giftBox;
  std::array<std::shared_ptr<engine::DisplayObject>, 10> items;
  std::array<std::shared_ptr<engine::Text>, 10> counts;
  std::shared_ptr<engine::DisplayObject> flying;
  std::shared_ptr<engine::Button> btHome;

 private:
  void makeFlying(int number, double x, double y);
  void onPrize(const std::shared_ptr<engine::DisplayObject>& o, int shelfItem);
  void win(int shelfItem);
  void demonstrate();
  void openGiftBox();
  void land(bool keepVisible);
  engine::Point targetOf(int number) const;
  void voices();
  // Stops the greeting, or its second line, while it still plays.
  void silenceGreeting();
  void popItem(size_t i);

  bool isView_ = false;
  bool isTrans_ = false;
  int flyingNumber_ = 1;
  std::shared_ptr<engine::DisplayObject> lid_, light_;
  std::shared_ptr<classEffect::Emitter> emitter_;
  classFunction::TimerTable timers_;
  classFunction::TransitionTable transitions_;
  classFunction::AudioTable sounds_;
};
