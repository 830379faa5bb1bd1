#include "scene/registry.hpp"

#include <memory>

#include "class/lesson/lesson_frame.hpp"
#include "engine/scene_manager.hpp"
#include "scene/achivement.hpp"
#include "scene/entername.hpp"
#include "scene/publisher.hpp"
#include "scene/template.hpp"
#include "scene/title.hpp"

#define LESSON(C)                           \
  extern const LessonRow C##Row;            \
  std::unique_ptr<LessonFrame> make##C();
#include "scene/lessons.inc"
#undef LESSON

const std::vector<std::string>& lessonScenes() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
#define LESSON(C) n.emplace_back(C##Row.scene);
#include "scene/lessons.inc"
#undef LESSON
    return n;
  }();
  return names;
}

const LessonRow& lessonRow(const std::string& scene) {
  static const LessonRow none{};
  (void)scene;
#define LESSON(C) \
  if (scene == C##Row.scene) return C##Row;
#include "scene/lessons.inc"
#undef LESSON
  return none;
}

void registerLessons() {
  auto& sm = engine::scenes();
  (void)sm;
#define LESSON(C) sm.registerScene(std::string(C##Row.scene), [] { return make##C(); });
#include "scene/lessons.inc"
#undef LESSON
}

void registerScenes() {
  registerFrontScenes();
  registerLessons();
}

void registerFrontScenes() {
  auto& sm = engine::scenes();
  sm.registerScene<PublisherScene>("scene.publisher");
  sm.registerScene<PublisherTestScene>("scene.publisherTest");
  sm.registerScene<TitleScene>("scene.title");
  sm.registerScene<AchivementScene>("scene.achivement");
  sm.registerScene<EnterNameScene>("scene.entername");
  sm.registerScene<TemplateScene>(TemplateScene::kName);
}
