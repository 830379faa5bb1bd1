// A scene: one screen of the game (the splash, the title, a lesson). Its display objects live in its `view`
// group, inside the runtime's scene layer, so they lie below everything made on the stage later (the
// overlays). The scene manager builds a fresh scene object on every visit and calls its handlers:
// create, show "will" / "did", hide "will" / "did", destroy.
#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/display.hpp"

namespace engine {

// "will": before the scene comes on (or goes off) screen; "did": after.
enum class ScenePhase { will, did };
const char* scenePhaseName(ScenePhase p);

class Scene {
 public:
  virtual ~Scene() = default;

  // The scene's display group, made by the manager before create() and removed after destroy().
  std::shared_ptr<Group> view;
  // The name the scene was registered under.
  const std::string& name() const { return name_; }

  // Builds the scene into `view`; params are what gotoScene was given (empty when none).
  virtual void create(const std::any& params) { (void)params; }
  virtual void show(ScenePhase phase) { (void)phase; }
  virtual void hide(ScenePhase phase) { (void)phase; }
  // Called once, before the view is removed.
  virtual void destroy() {}

 private:
  friend class SceneManager;
  std::string name_;
};

}  // namespace engine
