/*
 * Runs one scene change at a time as a chain of steps: gotoScene checks the request, then runs the
 * steps at once or hands them to runtime delays, while the helpers hide the old scene, build the
 * new one and clear the changing_ flag. Every scene handler goes through call, which logs it and
 * counts nesting, so a removal asked for inside a handler waits until no handler is on the stack.
 * The instance table owns the scenes by name. Delayed steps check a shared alive flag, since they
 * can outlast the manager.
 */
#include "engine/scene_manager.hpp"

#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/system_lifetime.hpp"

namespace engine {

const char* scenePhaseName(ScenePhase p) { return p == ScenePhase::will ? "will" : "did"; }

SceneEffect sceneEffectFromName(const std::string& name) {
  if (name == "fade") return SceneEffect::fade;
  if (name == "crossFade") return SceneEffect::crossFade;
  return SceneEffect::none;
}

SceneManager::SceneManager() = default;

// Clearing the flag first makes delayed steps still queued in the runtime do nothing; they would
// otherwise call into a dead manager.
SceneManager::~SceneManager() {
  *alive_ = false;
  // The run is ending: views go without their handlers.
  for (auto& [name, inst] : instances_)
    if (inst.scene && inst.scene->view) inst.scene->view->remove();
  // A run that ends in the middle of a change would leave touches refused, and the runtime itself
  // may already be gone.
  if (changing_ && Runtime::exists()) Runtime::current().setRefuseNewTouches(false);
}

void SceneManager::registerScene(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }

Scene* SceneManager::currentScene() const { return instance(current_); }

Scene* SceneManager::instance(const std::string& name) const {
  auto it = instances_.find(name);
  return it == instances_.end() ? nullptr : it->second.scene.get();
}

void SceneManager::record(const std::string& name, const char* event, const char* phase) {
  log_.push_back({runtime().now(), name, event, phase});
}

void SceneManager::call(const std::string& name, const char* event, ScenePhase phase, const std::function<void()>& fn) {
  bool phased = std::string_view(event) == "show" || std::string_view(event) == "hide";
  record(name, event, phased ? scenePhaseName(phase) : "");
  ++handlerDepth_;
  fn();
  --handlerDepth_;
  // Handlers nest when a destroy handler starts a change; only the outermost return, at depth 0,
  // runs the queue.
  if (handlerDepth_ == 0) runDeferred();
}

void SceneManager::runDeferred() {
  // The list is taken out first, because a destroy handler run from this loop can queue further
  // removals, which would otherwise change the vector being walked.
  std::vector<std::string> names = std::move(deferredRemovals_);
  deferredRemovals_.clear();
  for (auto& n : names) removeScene(n);
}

// ---------------------------------------------------------------- a change

bool SceneManager::gotoScene(const std::string& name, GotoOptions options) {
  if (changing_) {
    engine::log("scenes: gotoScene(\"" + name + "\") ignored: a change is under way");
    return false;
  }
  if (!isRegistered(name)) {
    engine::log("scenes: gotoScene(\"" + name + "\") ignored: no scene of that name");
    return false;
  }
  // A fade without a time gets 500 ms, and a time of 0 or less turns it into a plain change, so
  // the fades below have a positive duration.
  double time = options.effect == SceneEffect::none ? 0 : options.time.value_or(500);
  SceneEffect effect = time > 0 ? options.effect : SceneEffect::none;
  // The old instance of a scene cannot stay on screen beside its own rebuild.
  if (effect == SceneEffect::crossFade && name == current_) effect = SceneEffect::fade;
  // Shared by the delayed steps, so the names and params live until the last of them is done. The
  // old name is copied here because bringIn overwrites current_.
  auto change = std::make_shared<Change>(Change{current_, name, effect, time, std::move(options.params)});
  changing_ = true;
  if (effect != SceneEffect::none) runtime().setRefuseNewTouches(true);
  bool hasFrom = !change->from.empty() && instances_.count(change->from);
  if (hasFrom) hideWill(change->from);

  auto later = [alive = alive_](double ms, std::function<void()> fn) {
    runtime().delay(ms, [alive, fn = std::move(fn)](int) {
      if (*alive) fn();
    });
  };

  switch (effect) {
    case SceneEffect::none:
      if (hasFrom) hideDid(change->from);
      bringIn(*change);
      showDid(change->to);
      finishChange();
      break;
    case SceneEffect::fade: {
      // With 500 ms the old scene fades out for 250 ms and the new one fades in for 250 ms; with
      // no scene to leave, only the second half runs and the change takes 250 ms.
      auto fadeIn = [this, change, later] {
        bringIn(*change);
        fadeView(change->to, 0, 1, change->time / 2);
        later(change->time / 2, [this, change] {
          showDid(change->to);
          finishChange();
        });
      };
      if (hasFrom) {
        fadeView(change->from, 1, 0, change->time / 2);
        later(change->time / 2, [this, change, fadeIn] {
          hideDid(change->from);
          fadeIn();
        });
      } else {
        fadeIn();
      }
      break;
    }
    case SceneEffect::crossFade:
      if (hasFrom) fadeView(change->from, 1, 0, change->time);
      // From here the old scene is no longer current while it still fades, so a removal by name is
      // accepted; its hiding flag puts that off until hideDid.
      bringIn(*change);
      fadeView(change->to, 0, 1, change->time);
      later(change->time, [this, change, hasFrom] {
        if (hasFrom) hideDid(change->from);
        showDid(change->to);
        finishChange();
      });
      break;
  }
  return true;
}

void SceneManager::hideWill(const std::string& name) {
  Instance& inst = instances_.at(name);
  // Set before the handler runs, so that a removal of this scene asked for there is put off to
  // hideDid and does not destroy a scene that is still fading.
  inst.hiding = true;
  Scene* s = inst.scene.get();
  call(name, "hide", ScenePhase::will, [s] { s->hide(ScenePhase::will); });
}

void SceneManager::hideDid(const std::string& name) {
  auto it = instances_.find(name);
  if (it == instances_.end()) return;
  Scene* s = it->second.scene.get();
  call(name, "hide", ScenePhase::did, [s] { s->hide(ScenePhase::did); });
  // Looked up again, as the handler and the removals run after it may have changed the map.
  it = instances_.find(name);
  if (it == instances_.end()) return;
  it->second.hiding = false;
  if (auto& view = it->second.scene->view) {
    view->visible = false;
    // Undoes the fade; the visible flag now keeps the view off screen.
    view->setAlpha(1);
  }
  if (it->second.removeAtDidHide) destroyInstance(name);
}

void SceneManager::bringIn(Change& change) {
  previous_ = change.from;
  current_ = change.to;
  // Every visit builds the scene afresh: an instance still waiting for its removal goes now.
  if (instances_.count(change.to)) destroyInstance(change.to);
  // A copy, so an observer may add another without upsetting the loop; the newcomer is first
  // called at the next change.
  auto observers = createObservers_;
  for (auto& fn : observers) fn(change.to);
  std::unique_ptr<Scene> scene = factories_.at(change.to)();
  scene->name_ = change.to;
  scene->view = newGroup(&runtime().sceneLayer());
  scene->view->name = change.to;
  // Starts transparent, so the view does not show at full strength before fadeView takes over.
  if (change.effect != SceneEffect::none) scene->view->setAlpha(0);
  Scene* s = scene.get();
  // Stored before create runs, so that currentScene() and instance() already find the scene from
  // inside its handlers.
  instances_[change.to] = Instance{std::move(scene)};
  const std::any& params = change.params;
  call(change.to, "create", ScenePhase::will, [s, &params] { s->create(params); });
  s->view->toFront();
  call(change.to, "show", ScenePhase::will, [s] { s->show(ScenePhase::will); });
}

void SceneManager::showDid(const std::string& name) {
  Scene* s = instance(name);
  if (!s) return;
  call(name, "show", ScenePhase::did, [s] { s->show(ScenePhase::did); });
  auto observers = didShowObservers_;
  for (auto& fn : observers) fn(name);
}

// Runs after showDid, so a gotoScene from a did-show handler or observer still meets changing_ and
// is ignored.
void SceneManager::finishChange() {
  changing_ = false;
  runtime().setRefuseNewTouches(false);
}

void SceneManager::fadeView(const std::string& name, double from, double to, double ms) {
  Scene* s = instance(name);
  if (!s || !s->view) return;
  s->view->setAlpha(from);
  runtime().tween(s->view, {.alpha = to}, {.time = ms});
}

// ---------------------------------------------------------------- removal

void SceneManager::removeScene(const std::string& name, bool /*recycle: always removed completely*/) {
  auto it = instances_.find(name);
  // The current scene stays, unless it is already on its way out.
  if (it == instances_.end() || (name == current_ && !it->second.hiding)) return;
  // Destroying a scene while its own handler is on the stack would free the object under it. The
  // queued name passes through all these checks again later, so a duplicate finds no instance and
  // does nothing.
  if (handlerDepth_ > 0) {
    deferredRemovals_.push_back(name);
    return;
  }
  if (it->second.hiding) {
    it->second.removeAtDidHide = true;
    return;
  }
  destroyInstance(name);
}

void SceneManager::destroyInstance(const std::string& name) {
  auto it = instances_.find(name);
  if (it == instances_.end()) return;
  // Taken out of the map before the destroy handler runs, so a further removal from there finds
  // nothing and the scene is not destroyed twice. The local pointer keeps the object alive until
  // its view is removed.
  std::unique_ptr<Scene> scene = std::move(it->second.scene);
  instances_.erase(it);
  Scene* s = scene.get();
  call(name, "destroy", ScenePhase::will, [s] { s->destroy(); });
  if (scene->view) scene->view->remove();
}

SceneManager& scenes() {
  static PerRuntime<SceneManager> m;
  return m.get([] { return std::make_unique<SceneManager>(); });
}

}  // namespace engine
