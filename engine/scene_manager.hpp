// The scene manager: scenes registered by name, changes between them with an effect, and their removal.
//
// One change from A to B at t0, in order:
//   1. A hide "will".
//   2. A fades out over time / 2; then A hide "did", and A's view is hidden.
//   3. A stale instance of B, if one is left, is destroyed; then a fresh B is made and B create runs.
//   4. B show "will"; B's view is on top of the scene layer.
//   5. B fades in over time / 2; then B show "did".
// Without an effect all five run inside gotoScene. A "crossFade" runs 2 and 5 together over the whole time.
// The current name becomes B, and the previous A, just before step 3. While a change runs, new touches are
// refused and a further gotoScene is ignored (and logged); so is one to a name never registered.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.hpp"

namespace engine {

enum class SceneEffect { none, fade, crossFade };
// "fade", "crossFade"; anything else is none.
SceneEffect sceneEffectFromName(const std::string& name);

struct GotoOptions {
  SceneEffect effect = SceneEffect::none;
  std::optional<double> time;  // ms; a fade given none lasts 500 ms
  std::any params;             // handed to the new scene's create()
};

// One line of the scene log: "create", "show", "hide" or "destroy", with the phase of show and hide.
struct SceneLogEntry {
  double t = 0;
  std::string name;
  std::string event;
  std::string phase;  // "will", "did", or empty
  bool operator==(const SceneLogEntry&) const = default;
};

class SceneManager {
 public:
  using Factory = std::function<std::unique_ptr<Scene>()>;

  SceneManager();
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // Registers (or replaces) the factory that builds the scene of this name.
  void registerScene(const std::string& name, Factory factory);
  template <class T>
  void registerScene(const std::string& name) {
    registerScene(name, [] { return std::make_unique<T>(); });
  }
  bool isRegistered(const std::string& name) const { return factories_.count(name) != 0; }

  // Starts a change to the named scene; false when it was ignored (a change running, unknown name).
  bool gotoScene(const std::string& name, GotoOptions options = {});
  // Destroys the hidden instance of that name, so the next visit builds it afresh. Ignored for the current
  // scene (until its will-hide) and for names without an instance; a scene still fading out goes at its
  // did-hide; called from a scene's handler it runs when that handler returns. recycle is treated as false.
  void removeScene(const std::string& name, bool recycle = false);

  // Empty before the first scene.
  const std::string& currentSceneName() const { return current_; }
  const std::string& previousSceneName() const { return previous_; }
  // The current scene's object, or nullptr.
  Scene* currentScene() const;
  // The live instance of a name (current, or hidden and not yet removed), or nullptr.
  Scene* instance(const std::string& name) const;
  // True while a change runs.
  bool changing() const { return changing_; }

  // Called at every did-show with the scene's name, in the order added (the executable's --screenshots and
  // --autoplay use it).
  void addDidShowObserver(std::function<void(const std::string&)> fn) { didShowObservers_.push_back(std::move(fn)); }
  // Called with the scene's name just before a fresh instance of it is made (the monkey takes what the scene
  // loads from then on as its own).
  void addCreateObserver(std::function<void(const std::string&)> fn) { createObservers_.push_back(std::move(fn)); }

  const std::vector<SceneLogEntry>& log() const { return log_; }
  void clearLog() { log_.clear(); }

 private:
  struct Change {
    std::string from, to;
    SceneEffect effect;
    double time;
    std::any params;
  };
  struct Instance {
    std::unique_ptr<Scene> scene;
    bool hiding = false;          // between will-hide and did-hide
    bool removeAtDidHide = false;
  };

  void record(const std::string& name, const char* event, const char* phase = "");
  void call(const std::string& name, const char* event, ScenePhase phase, const std::function<void()>& fn);
  void hideWill(const std::string& name);
  void hideDid(const std::string& name);
  void bringIn(Change& change);  // steps 3 and 4
  void showDid(const std::string& name);
  void finishChange();
  void destroyInstance(const std::string& name);
  void fadeView(const std::string& name, double from, double to, double ms);
  void runDeferred();

  std::map<std::string, Factory> factories_;
  std::map<std::string, Instance> instances_;
  std::string current_, previous_;
  bool changing_ = false;
  int handlerDepth_ = 0;
  std::vector<std::string> deferredRemovals_;
  std::vector<std::function<void(const std::string&)>> didShowObservers_;
  std::vector<std::function<void(const std::string&)>> createObservers_;
  std::vector<SceneLogEntry> log_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The current runtime's scene manager, made on first use.
SceneManager& scenes();

}  // namespace engine
