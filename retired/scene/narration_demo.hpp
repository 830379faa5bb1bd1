// "scene.narration_demo": a small scene that shows the two narration panels no screen opens, the guide
// balloon over the street and the story strip along the bottom, each reading its narration. It is opened
// only by name (--scene scene.narration_demo).
#pragma once

#include <memory>

#include "engine/scene.hpp"
#include "retired/class/guidegame.hpp"
#include "retired/class/story2.hpp"

class NarrationDemoScene : public engine::Scene {
 public:
  static constexpr const char* kName = "scene.narration_demo";

  void create(const std::any& params) override;
  void show(engine::ScenePhase phase) override;
  void hide(engine::ScenePhase phase) override;

  std::shared_ptr<GuidePanel> guide;
  std::shared_ptr<StoryPanel> story;
};
