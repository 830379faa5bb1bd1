/*
 * Builds teaching panels and, where voices are on, starts their speech before handing them back,
 * so a caller reads the panel's time and schedules its next step from it. The circle and the
 * colour card first silence the question and set the mascot talking, then run a sequence of spoken
 * clips whose last step hides the picture and rests the mascot. Outlines and the single clip are
 * handed on to the classLearn helpers. The circle's fade and the outlines are given this module's
 * own transition list, which removeAll empties.
 */
#include "class/classLesson.hpp"

#include "class/classFunction/cleanup.hpp"
#include "class/classLearn/voices.hpp"
#include "engine/audio.hpp"
#include "engine/random.hpp"

namespace classLesson {
namespace {

using namespace classLearn::panels;

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr double kFadeIn = 500;

// Passing this module's list puts the outline's transitions under the removeAll here, not the one
// in classLearn.
std::shared_ptr<TeachingPanel> outline(Shape shape, std::vector<engine::Point> corners) {
  return numberedOutline({.shape = shape, .corners = std::move(corners), .list = &transitions()});
}

}  // namespace

classFunction::TransitionTable& transitions() {
  static classFunction::TransitionTable list;
  return list;
}

classFunction::TimerTable& timers() {
  static classFunction::TimerTable list;
  return list;
}

void removeAll() {
  classFunction::dropAll(transitions(), timers());
  engine::audio().stop(2);
}

std::shared_ptr<TeachingPanel> lessonVoice(std::optional<std::string> name) {
  auto panel = std::make_shared<TeachingPanel>();
  panel->time = classLearn::learnVoice(std::move(name), "lessons").time;
  return panel;
}

std::shared_ptr<TeachingPanel> lessonTriangle(engine::Point A, engine::Point B, engine::Point C) {
  return outline(Shape::triangle, {A, B, C});
}

std::shared_ptr<TeachingPanel> lessonSquare(engine::Point A, engine::Point B, engine::Point C, engine::Point D) {
  return outline(Shape::square, {A, B, C, D});
}

std::shared_ptr<TeachingPanel> lessonRectangle(engine::Point A, engine::Point B, engine::Point C, engine::Point D) {
  return outline(Shape::rectangle, {A, B, C, D});
}

std::shared_ptr<TeachingPanel> lessonCircle(engine::Point centre, double diameter) {
  auto panel = std::make_shared<TeachingPanel>();
  const CirclePicture outline = circlePicture(diameter);
  panel->circle = engine::newImage(panel.get(), outline.path);
  panel->circle->setPosition(centre.x, centre.y);
  panel->circle->setScale(outline.scale);
  // The fade in the sequence raises alpha to 1, so the circle must start at 0; with voices off it
  // stays there.
  panel->circle->setAlpha(0);
  panel->circle->setFillColor(kRed);
  if (!classLearn::voicesOn()) return panel;
  // A fixed length, not added up from the two clips as lessonColor does.
  panel->time = 5500;
  std::weak_ptr<TeachingPanel> weak = panel;
  classLearn::stopQuestionThenTalk();
  runSequence(panel, {say(panel, "lessons/lesson_circle_1"), move(panel->circle, {.alpha = 1}, kFadeIn, transitions()),
                      say(panel, "lessons/lesson_circle_2"), call([weak] {
                        // The mascot is rested outside this check, so it stops talking even when
                        // the panel is already gone.
                        if (auto p = weak.lock()) p->circle->visible = false;
                        classLearn::mascotAction("default");
                      })});
  return panel;
}

std::shared_ptr<TeachingPanel> lessonColor(std::optional<std::string> colour) {
  auto panel = std::make_shared<TeachingPanel>();
  if (!colour || !classLearn::voicesOn()) return panel;
  const std::string& c = *colour;
  classLearn::stopQuestionThenTalk();
  // The variant's range depends on the colour: pink has only 1, black, blue and red have 1 to 2,
  // and the others 1 to 3. "red" with k 2 gives the clip lessons/lesson_red_2 and the picture
  // red_2.png.
  int k = 1;
  if (c == "black" || c == "blue" || c == "red") {
    k = int(engine::random(1, 2));
  } else if (c != "pink") {
    k = int(engine::random(1, 3));
  }
  panel->variant = k;
  const std::string its = "lessons/lesson_color_its", name = "colors2/" + c,
                    line = "lessons/lesson_" + c + "_" + std::to_string(k);
  panel->time = clipLength(its) + clipLength(name) + clipLength(line);
  // Black's card follows its variant, white keeps card 1, and other colours draw a card
  // independently of k.
  int card = 1;
  if (c == "black") {
    card = k == 2 ? 2 : 1;
  } else if (c != "white") {
    card = int(engine::random(1, 2));
  }
  panel->bg = engine::newImage(panel.get(), "images/lesson/bg_color" + std::to_string(card) + ".png");
  panel->image = engine::newImage(panel.get(), "images/lesson/" + c + "_" + std::to_string(k) + ".png");
  panel->image->setScale(0.8);
  panel->bg->setPosition(85, 85);
  panel->image->setPosition(85, 85);
  panel->setPosition(50, 220);
  std::weak_ptr<TeachingPanel> weak = panel;
  runSequence(panel, {say(panel, its), say(panel, name), say(panel, line), call([weak] {
                        if (auto p = weak.lock()) p->visible = false;
                        classLearn::mascotAction("default");
                      })});
  return panel;
}

}  // namespace classLesson
