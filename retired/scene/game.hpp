// "scene.game": one page of the object-repair game, a new object on every visit, with the in-game menu. A
// solved page and the menu's next-page button both lead to the next page.
#pragma once

#include <optional>

#include "retired/scene/retired_scene.hpp"
#include "retired/source/library.hpp"

class RepairPageScene : public RetiredScene {
 public:
  static constexpr const char* kName = "scene.game";
  void create(const std::any& params) override;
  void hide(engine::ScenePhase phase) override;

  // Nothing when no object could be had.
  std::optional<library::RepairGame> game;
};
