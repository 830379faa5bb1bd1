// The in-game menu of the paged mini-games ("source.layerbutton", whose constructor is newLayerButton): a
// show button at the top left that drops a column of three buttons (home, info, next page) over a strip, and
// pulls them up again. Home leads to the title, next page to the game's next page "scene.game"; info does
// nothing.
//
// Not the lesson menu: the menu above every lesson is ::newLayerButton in class/classLayerButton.hpp. This
// one lives in namespace gameMenu.
#pragma once

#include <memory>

#include "class/classFunction/handle_table.hpp"
#include "engine/display.hpp"
#include "engine/picture.hpp"
#include "engine/widget/button.hpp"

namespace gameMenu {

class GameMenu : public engine::Group {
 public:
  // The dropping view: the strip bg at (50, 240), clear at first, and the three buttons at x 50, waiting at
  // y -100.
  std::shared_ptr<engine::Group> groupView;
  std::shared_ptr<engine::Picture> bg;
  std::shared_ptr<engine::Button> btMenu, btInfoPage, btNextPage;
  // The show button at (50, 50), above the view.
  std::shared_ptr<engine::Button> btShowView;
  // True while the menu is open.
  bool isShow = false;
  // True while it opens (the strip's fade and the drops) or closes (the slide up).
  bool busy() const { return busy_; }

  // The show button's release: opens the closed menu, closes the open one; nothing while busy.
  void showViewReleased();
  // Home and next page act only while the menu is open.
  void menuReleased();
  void nextPageReleased();
  // Stops every sound channel, ends the module's menu transitions and empties their list, and removes the
  // home, info and next-page buttons. The menu group itself is its owner's to remove.
  void removeLayer();

 private:
  void open();
  void close();
  bool busy_ = false;
};

// A new menu, closed; the caller inserts and places it.
std::shared_ptr<GameMenu> newLayerButton();

// The one list of the menus' transitions, shared by every menu the module builds.
classFunction::TransitionTable& transitions();

}  // namespace gameMenu
