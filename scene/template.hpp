// The lesson template "scene.template": the skeleton of a lesson scene, with the steps every lesson takes
// when it is created, shown, hidden and destroyed, around one unfinished exercise (a random number of one
// fruit on a shelf, answers that fly to a drop target, then a colour card and a spelled word). Nothing in
// the game opens it; a lesson built from it fills in its answers, its drop target, the colour of the card
// and the question text.
//
// Within the scene it calls itself "scene.demo_1".
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classFunction/handle_table.hpp"
#include "class/lesson/street.hpp"

namespace classEffect {
class Emitter;
}
namespace classQuestion {
class QuestionBar;
}
namespace engine {
class Picture;
}

// An answer of the exercise: the object, 1 for the right answer, its scale at the target and its offsets
// there, and the place and scale it flies back to.
struct TemplateAnswer {
  std::shared_ptr<engine::DisplayObject> object;
  int idx = 0;
  double maxScale = 1;
  double newX = 0, newY = 0;
  engine::Point home;
  double homeScale = 1;
};

class TemplateScene : public StreetScene {
 public:
  static constexpr const char* kName = "scene.template";
  static constexpr const char* kOwnName = "scene.demo_1";

  void create(const std::any& params) override;
  void show(engine::ScenePhase phase) override;
  void hide(engine::ScenePhase phase) override;
  void destroy() override;

  // Makes the object an answer: a tap that ends on it, while no answer is on its way, sends it to the target.
  void addAnswer(TemplateAnswer answer);
  // The idle demonstration: the first answer takes the right answer's road (nothing without answers).
  void demonstrate();

  // From the back: the zoom group; in it the street, then the container with the content (shelf and fruit),
  // the control group (answers and drop target) and the question bar.
  std::shared_ptr<engine::Group> zoom, background, container, content, control;
  std::shared_ptr<classQuestion::QuestionBar> bar;
  std::shared_ptr<classEffect::Emitter> emitter;
  std::vector<std::shared_ptr<engine::Picture>> fruit;
  std::vector<TemplateAnswer> answers;
  // The drop target; nothing makes it in the skeleton.
  std::shared_ptr<engine::DisplayObject> miss;
  // While an answer is on its way no tap acts.
  bool isTrans = false;
  // The colour card's colour; nothing sets it in the skeleton (the card is then empty).
  std::optional<std::string> colour;

  classFunction::TimerTable timers;
  classFunction::TransitionTable transitions;
  classFunction::AudioTable sounds;

 private:
  void choose(size_t i, bool byChild);
  void arrive(size_t i, bool byChild);
  void right(size_t i);
  void wrong(size_t i);
  void keep(const std::string& name, engine::TimerId id);
  void keep(const std::string& name, engine::TweenId id);
  void showLock(bool shown);
};
