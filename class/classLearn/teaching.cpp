/*
 * Builds small teaching panels and explains them by voice. Shapes come in two forms:
 * numberedOutline grows the sides one by one with their numbers, while flash shows a finished
 * shape during one clip and then hides it. These and the colour card hand a list of steps to
 * runSequence, and each step gets a function that starts the following one, so the step decides
 * whether to wait for its clip or transition. A removed panel ends the run. With voices off no
 * steps run and the panel's time is 0.
 */
#include "class/classLearn/teaching.hpp"

#include <algorithm>
#include <cmath>

#include "class/classFunction/aspect.hpp"
#include "class/classFunction/names.hpp"
#include "class/classFunction/sound.hpp"
#include "class/classLearn/voices.hpp"
#include "class/init.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"

namespace classLearn {
namespace {

const std::string kLine = "images/lesson/line.png";
// A side picture is 500 px long at scale 1.
constexpr double kLineLength = 500;

}  // namespace

namespace panels {
namespace {

constexpr engine::Color kRed{1, 0, 0, 1};
// Sides start invisible at this scale and grow in 500 ms.
constexpr double kHiddenScale = 0.001, kGrow = 500;
// Numbers are drawn at 0.6, 10 px outside their side, and fade in in 500 ms.
constexpr double kNumberScale = 0.6, kNumberGap = 10, kFadeIn = 500;

// Held by the callbacks of the step under way, so it lives as long as something can still continue
// it. The panel is held weakly, so the run itself does not keep it alive.
struct Run {
  std::weak_ptr<TeachingPanel> panel;
  std::vector<Step> steps;
  size_t next = 0;
};

void advance(const std::shared_ptr<Run>& run) {
  auto panel = run->panel.lock();
  // A panel removed early also loses its closing step, so the mascot is not put to rest from here.
  if (!panel || panel->removed() || run->next == run->steps.size()) return;
  // The index moves on before the step is called, because a step may continue at once and re-enter
  // advance; counting afterwards would start the same step again without end.
  const Step& step = run->steps[run->next++];
  step([run] { advance(run); });
}

std::shared_ptr<engine::Picture> numberPicture(TeachingPanel& panel, int n) {
  auto p = engine::newImage(&panel, "images/lesson/" + std::to_string(n) + ".png");
  p->setScale(kNumberScale);
  p->setAlpha(0);
  return p;
}

// Where a number stands beside a point: above, to the right, below or to the left of it.
enum class Beside { above, right, below, left };
// Works from the drawn size, so the number must already have its scale. A picture 50 px high is
// drawn 30 high at 0.6; above a point at y 200 its centre goes to 200 - 10 - 15 = 175.
void placeBeside(engine::Picture& number, engine::Point p, Beside where) {
  const double w = number.width() * number.xScale, h = number.height() * number.yScale;
  switch (where) {
    case Beside::above: number.setPosition(p.x, p.y - kNumberGap - h / 2); break;
    case Beside::right: number.setPosition(p.x + kNumberGap + w / 2, p.y); break;
    case Beside::below: number.setPosition(p.x, p.y + kNumberGap + h / 2); break;
    case Beside::left: number.setPosition(p.x - kNumberGap - w / 2, p.y); break;
  }
}

// A side starting at `from`, anchored at its start (anchorX 0) or its end (1), turned by `rotation`.
Side sidePicture(TeachingPanel& panel, engine::Point from, double anchorX, double rotation, double maxScale,
                 std::optional<engine::Color> tint) {
  auto p = engine::newImage(&panel, kLine);
  p->anchorX = anchorX;
  p->setPosition(from.x, from.y);
  p->rotation = rotation;
  // Shrinking x alone keeps the line's thickness and makes the side grow along its length, away
  // from the anchor.
  p->xScale = kHiddenScale;
  if (tint) p->setFillColor(*tint);
  return {p, maxScale};
}

}  // namespace

double length(engine::Point p, engine::Point q) { return std::hypot(q.x - p.x, q.y - p.y); }
double direction(engine::Point p, engine::Point q) { return std::atan2(q.y - p.y, q.x - p.x) * 180.0 / M_PI; }
engine::Point midpoint(engine::Point p, engine::Point q) { return {(p.x + q.x) / 2, (p.y + q.y) / 2}; }

// The pictures count as 100, 200 and 300 px across: a diameter of 120 gives circle_1 at 1.2, 150
// gives circle_2 at 0.75, and 300 gives circle_3 at 1.
CirclePicture circlePicture(double d) {
  if (d < 150) return {"images/lesson/circle_1.png", d / 100};
  if (d < 250) return {"images/lesson/circle_2.png", d / 200};
  return {"images/lesson/circle_3.png", d / 300};
}

// The first step starts before this returns; an empty list does nothing.
void runSequence(const std::shared_ptr<TeachingPanel>& panel, std::vector<Step> steps) {
  advance(std::make_shared<Run>(Run{panel, std::move(steps)}));
}

Step say(const std::shared_ptr<TeachingPanel>& panel, const std::string& key) {
  engine::Owner owner = panel;
  return [owner, key](const Next& next) {
    classFunction::playAudioVoice(INIT.audio, key + INIT.fileNameAudio, {.onComplete = next, .channel = 3, .owner = owner});
  };
}

// Lets the next step overlap the clip: a number fades in while its name is being said.
Step sayAndGoOn(const std::shared_ptr<TeachingPanel>& panel, const std::string& key) {
  engine::Owner owner = panel;
  return [owner, key](const Next& next) {
    classFunction::playAudioVoice(INIT.audio, key + INIT.fileNameAudio, {.channel = 3, .owner = owner});
    next();
  };
}

Step move(const std::shared_ptr<engine::DisplayObject>& target, engine::Props to, double ms,
          classFunction::TransitionTable& list) {
  std::weak_ptr<engine::DisplayObject> weak = target;
  return [weak, to, ms, &list](const Next& next) {
    // If the target is gone, next is never called and the sequence stops here. The list is held by
    // reference and must outlive the step.
    if (auto t = weak.lock()) list.add(engine::tween(t, to, {.time = ms, .onComplete = next}));
  };
}

Step call(std::function<void()> fn) {
  return [fn = std::move(fn)](const Next& next) {
    fn();
    next();
  };
}

double clipLength(const std::string& key) {
  return double(engine::audio().duration(classFunction::cachedSound(INIT.audio, key + INIT.fileNameAudio)));
}

std::shared_ptr<TeachingPanel> numberedOutline(const OutlineOptions& o) {
  auto panel = std::make_shared<TeachingPanel>();
  // The list is needed even with voices off, as it is dereferenced here. Triangles read three
  // corners, the other shapes four.
  classFunction::TransitionTable& list = *o.list;
  const auto& c = o.corners;
  std::vector<Side*> sides;
  std::vector<std::shared_ptr<engine::Picture>> numbers;
  std::vector<std::string> opening;
  bool numberFirst = false;

  if (o.shape == Shape::triangle) {
    const engine::Point A = c[0], B = c[1], C = c[2];
    // Variant 1 puts the numbers at the corners and shows each before its side; variant 2 puts
    // them at the middle of the sides and draws the side first.
    panel->variant = int(engine::random(1, 2));
    const bool one = panel->variant == 1;
    if (o.filled) {
      // The polygon is placed by the centre of its bounding box: corners (100, 100), (300, 200)
      // and (100, 300) put it at 200, 200.
      const double x0 = std::min({A.x, B.x, C.x}), x1 = std::max({A.x, B.x, C.x});
      const double y0 = std::min({A.y, B.y, C.y}), y1 = std::max({A.y, B.y, C.y});
      auto fill = engine::newPolygon(panel.get(), (x0 + x1) / 2, (y0 + y1) / 2, {A, B, C});
      fill->setFillColor(classFunction::getColor());
      panel->rect = fill;
    }
    const std::optional<engine::Color> tint = (o.filled && one) ? std::nullopt : std::optional(kRed);
    panel->lineAB = sidePicture(*panel, one ? engine::Point{A.x - 1, A.y} : A, 0, direction(A, B),
                                length(A, B) / kLineLength, tint);
    panel->lineBC = sidePicture(*panel, one ? engine::Point{B.x, B.y - 1} : B, 0, direction(B, C),
                                length(B, C) / kLineLength, tint);
    // Anchored by its end at C and turned a further 180 degrees, the side still grows from C
    // towards A, as the two reversals cancel out.
    panel->lineCA = sidePicture(*panel, C, 1, direction(C, A) + 180, length(C, A) / kLineLength, tint);
    sides = {&panel->lineAB, &panel->lineBC, &panel->lineCA};
    panel->txtA = numberPicture(*panel, 1);
    panel->txtB = numberPicture(*panel, 2);
    panel->txtC = numberPicture(*panel, 3);
    placeBeside(*panel->txtA, one ? A : midpoint(A, B), Beside::above);
    placeBeside(*panel->txtB, one ? B : midpoint(B, C), Beside::right);
    placeBeside(*panel->txtC, one ? C : midpoint(C, A), Beside::below);
    numbers = {panel->txtA, panel->txtB, panel->txtC};
    opening = {"lessons/lesson_triangle_1", one ? "lessons/lesson_8" : "lessons/lesson_triangle_2"};
    numberFirst = one;
    panel->time = one ? 8000 : 9000;
  } else {
    const engine::Point A = c[0], B = c[1], C = c[2], D = c[3];
    // Each side passes both its corners by 2 px, so that the lines meet there: 196 px between
    // corners becomes 200 / 500 = 0.4.
    auto grown = [](engine::Point p, engine::Point q) { return (length(p, q) + 4) / kLineLength; };
    panel->lineAB = sidePicture(*panel, {A.x - 2, A.y}, 0, 0, grown(A, B), kRed);
    panel->lineBC = sidePicture(*panel, {B.x, B.y - 2}, 0, 90, grown(B, C), kRed);
    // With anchor 1 this side runs left from C and the next runs up from D. The fixed 0 and 90
    // degrees need an upright shape with its corners in the order A to D.
    panel->lineCD = sidePicture(*panel, {C.x + 2, C.y}, 1, 0, grown(C, D), kRed);
    panel->lineDA = sidePicture(*panel, {D.x, D.y + 2}, 1, 90, grown(D, A), kRed);
    sides = {&panel->lineAB, &panel->lineBC, &panel->lineCD, &panel->lineDA};
    panel->txtA = numberPicture(*panel, 1);
    panel->txtB = numberPicture(*panel, 2);
    panel->txtC = numberPicture(*panel, 3);
    panel->txtD = numberPicture(*panel, 4);
    placeBeside(*panel->txtA, midpoint(A, B), Beside::above);
    placeBeside(*panel->txtB, midpoint(B, C), Beside::right);
    placeBeside(*panel->txtC, midpoint(C, D), Beside::below);
    placeBeside(*panel->txtD, midpoint(D, A), Beside::left);
    numbers = {panel->txtA, panel->txtB, panel->txtC, panel->txtD};
    const std::string stem = o.shape == Shape::square ? "lessons/lesson_square_" : "lessons/lesson_rectangle_";
    opening = {stem + "1", stem + "2"};
    panel->time = o.shape == Shape::square ? 10000 : 12500;
  }

  // No step runs, so sides and numbers stay in the hidden state they were made in.
  if (!voicesOn()) {
    panel->time = 0;
    return panel;
  }
  std::vector<Step> steps = {call(stopQuestionThenTalk)};
  for (const std::string& clip : opening) steps.push_back(say(panel, clip));
  // With the side first, a round is: grow for 500 ms, start the clip "numbers/1", fade the number
  // in for 500 ms. Four sides take 4000 ms in this way after the opening clips.
  for (size_t i = 0; i < sides.size(); ++i) {
    Step grow = move(sides[i]->picture, {.xScale = sides[i]->maxScale}, kGrow, list);
    std::vector<Step> number = {sayAndGoOn(panel, "numbers/" + std::to_string(i + 1)),
                                move(numbers[i], {.alpha = 1}, kFadeIn, list)};
    if (!numberFirst) steps.push_back(grow);
    steps.insert(steps.end(), number.begin(), number.end());
    if (numberFirst) steps.push_back(grow);
  }
  // The finished outline stays on the panel; this step neither hides nor removes it.
  steps.push_back(call([] { mascotAction("default"); }));
  runSequence(panel, std::move(steps));
  return panel;
}

}  // namespace panels

namespace {

using panels::call;
using panels::clipLength;
using panels::move;
using panels::runSequence;
using panels::say;

constexpr double kFillAlpha = 0.7, kFillFade = 1500;

// The flash outlines: a filled shape and its outline, shown while one clip says its name, then hidden.
std::shared_ptr<TeachingPanel> flash(std::shared_ptr<TeachingPanel> panel, const std::string& clip, double time) {
  if (voicesOn()) {
    panel->time = time;
    std::weak_ptr<TeachingPanel> weak = panel;
    stopQuestionThenTalk();
    // Runs outside the sequence, so the fill fades while the clip plays. The step that hides
    // everything waits for the clip, not for this fade.
    transitions().add(engine::tween(panel->rect, {.alpha = kFillAlpha}, {.time = kFillFade}));
    runSequence(panel, {say(panel, clip), call([weak] {
                          if (auto p = weak.lock()) {
                            // Hidden, not removed: the pictures stay in the panel for whoever
                            // holds it.
                            for (auto& child : p->children()) child->visible = false;
                          }
                          mascotAction("default");
                        })});
  }
  classFunction::changeRatio(panel);
  return panel;
}

std::shared_ptr<TeachingPanel> flashFourSided(engine::Point A, engine::Point B, engine::Point C, engine::Point D,
                                              const std::string& clip, double time) {
  auto panel = std::make_shared<TeachingPanel>();
  const engine::Point centre = panels::midpoint(A, C);
  auto fill = engine::newRect(panel.get(), centre.x, centre.y, (C.x - A.x) / INIT.contentScaleX,
                              (C.y - A.y) / INIT.contentScaleY);
  fill->setFillColor(classFunction::getColor());
  panel->rect = fill;
  // These sides are complete from the start, set by their middle and scaled on both axes, so a
  // longer side also has a thicker line: 196 px gives 0.4 of the picture each way.
  auto side = [&](engine::Point p, engine::Point q, double rotation) {
    const engine::Point m = panels::midpoint(p, q);
    auto pic = engine::newImage(panel.get(), kLine);
    pic->setPosition(m.x, m.y);
    pic->rotation = rotation;
    const double s = (panels::length(p, q) + 4) / kLineLength;
    pic->setScale(s);
    return Side{pic, s};
  };
  panel->lineAB = side(A, B, 0);
  panel->lineBC = side(B, C, 90);
  panel->lineCD = side(C, D, 0);
  panel->lineDA = side(D, A, 90);
  return flash(panel, clip, time);
}

}  // namespace

std::shared_ptr<TeachingPanel> learnTriangle(engine::Point A, engine::Point B, engine::Point C) {
  auto panel = panels::numberedOutline({.shape = panels::Shape::triangle, .corners = {A, B, C}, .filled = true,
                                        .list = &transitions()});
  classFunction::changeRatio(panel);
  return panel;
}

std::shared_ptr<TeachingPanel> learnSquare(engine::Point A, engine::Point B, engine::Point C, engine::Point D) {
  return flashFourSided(A, B, C, D, "lessons/lesson_square_1", 2000);
}

std::shared_ptr<TeachingPanel> learnRectangle(engine::Point A, engine::Point B, engine::Point C, engine::Point D) {
  return flashFourSided(A, B, C, D, "lessons/lesson_rectangle_1", 2350);
}

std::shared_ptr<TeachingPanel> learnCircle(engine::Point centre, double diameter) {
  auto panel = std::make_shared<TeachingPanel>();
  // The extra 2 px also count when the outline is chosen: a diameter of 148 becomes 150 and takes
  // circle_2 at 0.75, over a fill of radius 75.
  const double d = diameter + 2;
  auto fill = engine::newCircle(panel.get(), centre.x, centre.y, d / 2);
  fill->setFillColor(classFunction::getColor());
  panel->rect = fill;
  const panels::CirclePicture outline = panels::circlePicture(d);
  panel->circle = engine::newImage(panel.get(), outline.path);
  panel->circle->setPosition(centre.x, centre.y);
  panel->circle->setScale(outline.scale);
  return flash(panel, "lessons/lesson_circle_1", 2200);
}

std::shared_ptr<TeachingPanel> learnColor(std::optional<std::string> colour) {
  auto panel = std::make_shared<TeachingPanel>();
  if (!colour) return panel;
  static const std::vector<std::string> kDarkCard = {"black", "red", "pink", "purple", "blue"};
  const bool dark = std::find(kDarkCard.begin(), kDarkCard.end(), *colour) != kDarkCard.end();
  panel->bg = engine::newImage(panel.get(), dark ? "images/lesson/bg_color2.png" : "images/lesson/bg_color1.png");
  panel->image = engine::newImage(panel.get(), "images/learn/colors/" + *colour + ".png");
  panel->image->setScale(0.9);
  for (auto* p : {panel->bg.get(), panel->image.get()}) {
    p->setPosition(115, 295);
    classFunction::changePosition(p);
  }
  if (!voicesOn()) return panel;
  const std::string its = "lessons/lesson_color_its", name = "colors/" + *colour;
  // The two clips are said one after the other, so their lengths add up: 800 and 600 ms give 1400.
  panel->time = clipLength(its) + clipLength(name);
  std::weak_ptr<TeachingPanel> weak = panel;
  stopQuestionThenTalk();
  runSequence(panel, {say(panel, its), say(panel, name), call([weak] {
                        // This has to be the last step: once the card is removed, advance starts
                        // no more of them.
                        if (auto p = weak.lock()) p->remove();
                        mascotAction("default");
                      })});
  return panel;
}

}  // namespace classLearn
