// The title "scene.title": the shop front after the splash and whenever the child goes home. From here the
// child starts play (the title mascot walks into the shop and the first lesson fades in), switches music and
// sound effects, opens the reward shelf, and taps the item board to hear the name of the item on it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "class/classFunction/handle_table.hpp"
#include "engine/scene.hpp"
#include "engine/widget/button.hpp"

class Character;
namespace cdisplay {
class CheckBox;
}

class TitleScene : public engine::Scene {
 public:
  // Where Play's walk-in leaves the overlay's mother and mascot (x of their centres) and the cart (x of its left
  // edge): where they stand beside every lesson.
  static constexpr double kShopMotherX = 60, kShopMascotX = 60, kShopCartLeft = 110;
  // The x of the cart's centre, its left edge at kShopCartLeft.
  static double shopCartX(const engine::DisplayObject& cart) { return kShopCartLeft + cart.width() * cart.xScale / 2; }

  void create(const std::any& params) override;
  void show(engine::ScenePhase phase) override;
  void hide(engine::ScenePhase phase) override;
  void destroy() override;

  // For tests and the headless run.
  std::shared_ptr<engine::Button> btPlay, btPlay2, btAchivement;
  std::shared_ptr<cdisplay::CheckBox> btMusic, btSoundEffect;
  std::shared_ptr<Character> mascot;
  std::shared_ptr<engine::DisplayObject> glass, boardItem, notice;
  bool playStarted() const { return isTrans_; }
  // The handler for other apps, which no control of the title is bound to: behind the parental gate it goes
  // to the other-apps catalogue with a fade, or on "WinPhone" opens the maker's web site.
  void otherApps();

 private:
  void startPlay();
  void driftCloud(const std::shared_ptr<engine::DisplayObject>& cloud, int maxSeconds);
  void changeBoardItem();
  void placeBoardItem(double scale);
  void showNotice(int n);
  void musicSwitched(bool on);
  void soundSwitched(bool on);

  std::shared_ptr<engine::Group> sceneGroup_, controls_, shop_, board_, inside_;
  std::shared_ptr<engine::DisplayObject> doorLeft_, doorRight_, clouds_[2];
  std::string itemName_, itemCate_;
  bool isTrans_ = false;
  classFunction::TimerTable timers_;
  classFunction::TransitionTable transitions_;
  classFunction::AudioTable sounds_;
  engine::TimerId noticeTimer_;
  engine::TweenId noticeFade_;
};
