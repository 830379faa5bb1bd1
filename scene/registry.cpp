/*
 * Expands the two lesson lists, lessons.inc and drafts.inc, into tables that pair each lesson's
 * row with its maker function. The scene names, the row lookup and the registration all read these
 * tables, so they agree on which lessons exist and in what order. The front and retired scenes are
 * registered by separate calls.
 */
#include "scene/registry.hpp"

#include <memory>

#include "class/lesson/lesson_frame.hpp"
#include "engine/scene_manager.hpp"
#include "module/mMoreApps/mMoreApps.hpp"
#include "scene/achivement.hpp"
#include "scene/entername.hpp"
#include "scene/publisher.hpp"
#include "scene/template.hpp"
#include "scene/title.hpp"

// LESSON(ChoiceShape) would declare ChoiceShapeRow and makeChoiceShape(). These stand outside the
// unnamed namespace below, where they would get internal linkage and no longer refer to the
// lessons' own definitions.
#define LESSON(C)                           \
  extern const LessonRow C##Row;            \
  std::unique_ptr<LessonFrame> make##C();
#include "scene/lessons.inc"
#include "scene/drafts.inc"
#undef LESSON

namespace {

// A lesson's row and the function that builds a visit of it.
struct LessonMaker {
  // Only the address is kept, so a table can be built before the row itself is initialised;
  // reading the scene name needs the finished row.
  const LessonRow* row;
  std::unique_ptr<LessonFrame> (*make)();
};

const std::vector<LessonMaker>& played() {
  static const std::vector<LessonMaker> m = {
#define LESSON(C) {&C##Row, &make##C},
#include "scene/lessons.inc"
#undef LESSON
  };
  return m;
}

const std::vector<LessonMaker>& drafts() {
  static const std::vector<LessonMaker> m = {
#define LESSON(C) {&C##Row, &make##C},
#include "scene/drafts.inc"
#undef LESSON
  };
  return m;
}

std::vector<std::string> namesOf(const std::vector<LessonMaker>& makers) {
  std::vector<std::string> n;
  for (const auto& m : makers) n.emplace_back(m.row->scene);
  return n;
}

}  // namespace

const std::vector<std::string>& lessonScenes() {
  static const std::vector<std::string> names = namesOf(played());
  return names;
}

const std::vector<std::string>& draftScenes() {
  static const std::vector<std::string> names = namesOf(drafts());
  return names;
}

const LessonRow& lessonRow(const std::string& scene) {
  // Static because the function returns a reference, which must outlive the call.
  static const LessonRow none{};
  // The played list is searched first, so its row wins if a name stands in both.
  for (const auto* list : {&played(), &drafts()})
    for (const auto& m : *list)
      if (scene == m.row->scene) return *m.row;
  return none;
}

void registerLessons() {
  auto& sm = engine::scenes();
  for (const auto* list : {&played(), &drafts()})
    for (const auto& m : *list) sm.registerScene(std::string(m.row->scene), m.make);
}

void registerScenes() {
  registerFrontScenes();
  registerLessons();
  registerRetiredScenes();
}

void registerFrontScenes() {
  auto& sm = engine::scenes();
  sm.registerScene<PublisherScene>("scene.publisher");
  sm.registerScene<PublisherTestScene>("scene.publisherTest");
  sm.registerScene<TitleScene>("scene.title");
  sm.registerScene<AchivementScene>("scene.achivement");
  sm.registerScene<EnterNameScene>("scene.entername");
  sm.registerScene<TemplateScene>(TemplateScene::kName);
  sm.registerScene<mMoreApps::MoreAppsScene>(mMoreApps::kSceneName);
}
