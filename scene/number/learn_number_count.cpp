// Counting foods under a numeral: the numeral brightens for 500 ms + its number's clip; each food fades in for
// 500 ms with hearts around it, then its count is said, and the next food starts 100 ms after that voice. The
// lock stays raised from the tap to the walk.
#include "scene/number/learn_number_count.hpp"

#include <string>

#include "class/classFunction/names.hpp"

const LessonRow LearnNumberCountRow{.scene = "scene.number.learn_number_count",
                                    .solveChild = 3000,
                                    .solveDemo = 3000,
                                    .demoCounts = true};

namespace {

// The laid table.
constexpr double kTableX = 420, kTableY = 310, kClothY = 275;
// The numeral above it, a little faint until the tap, small enough for its top to clear the question bar.
constexpr double kNumeralX = 420, kNumeralY = 170, kNumeralScale = 0.65, kNumeralAlpha = 0.8;
// The foods: up to eight in a row 75 apart at 0.25, nine or ten closer at 0.2 and a little higher.
constexpr int kMaxWide = 8;
constexpr double kFoodCentre = 420;
// Times: the brightening lasts this + the number's clip; a food fades in for kFoodFade; the next food starts
// kAfterCount after its count's voice.
constexpr double kBrighten = 500, kFoodFade = 500, kAfterCount = 100;
constexpr double kFoodBurstDelay = 200;

}  // namespace

LearnNumberCount::LearnNumberCount(std::optional<int> number) : OneNumeralLesson(LearnNumberCountRow, number) {}

LearnNumberCount::Place LearnNumberCount::place(int n, int i) {
  const bool wide = n <= kMaxWide;
  const double step = wide ? 75 : 60;
  return {kFoodCentre - (n - 1) * step / 2 + (i - 1) * step, wide ? 300.0 : 280.0, wide ? 0.25 : 0.2};
}

void LearnNumberCount::build() {
  table = engine::newImage(content.get(), "images/scene/other/table.png");
  table->setPosition(kTableX, kTableY);
  tablecloth = engine::newImage(content.get(), "images/scene/other/tablecloths/bg.png");
  tablecloth->setPosition(kTableX, kClothY);
  tableclothColor = engine::newImage(content.get(), "images/scene/other/tablecloths/color.png");
  tableclothColor->setPosition(kTableX, kClothY);
  tableclothColor->setFillColor(classFunction::getMaterialColor());

  makeNumeral(kNumeralX, kNumeralY, kNumeralScale, kNumeralAlpha, true);

  food = dataImage::getFood();
  for (int i = 1; i <= n && food; ++i) {
    auto p = engine::newImage(content.get(), food->image);
    p->name = "food" + std::to_string(i);
    const Place at = place(n, i);
    p->setPosition(at.x, at.y);
    p->setScale(at.scale);
    p->setAlpha(0);
    foods.push_back(p);
  }

  question.text = "Let's learn this number.";
  question.file = "voice_learn_number_count";
}

void LearnNumberCount::teach(Solver who) {
  const double t = say("numbers", std::to_string(n));
  move(numeral, {.alpha = 1}, {.time = kBrighten + t, .onComplete = [this, who] {
         stopBurst();
         count = 0;
         countFrom(0, who);
       }});
}

void LearnNumberCount::countFrom(size_t i, Solver who) {
  if (count == n || i >= foods.size()) {
    solve(who);
    return;
  }
  burst(foods[i], content, kFoodBurstDelay);
  move(foods[i], {.alpha = 1}, {.time = kFoodFade, .onComplete = [this, i, who] {
         stopBurst();
         ++count;
         const double t2 = say("numbers", std::to_string(count));
         later(t2 + kAfterCount, [this, i, who] { countFrom(i + 1, who); });
       }},
       "transAnswer");
}

void LearnNumberCount::teardown() {
  for (const auto& p : {table, tablecloth, tableclothColor, numeral})
    if (p) p->remove();
  for (const auto& p : foods) p->remove();
}

LessonFrame::Sight LearnNumberCount::sight() const {
  Sight s = OneNumeralLesson::sight();
  s.counted.assign(foods.begin(), foods.end());
  return s;
}

std::unique_ptr<LessonFrame> makeLearnNumberCount() { return std::make_unique<LearnNumberCount>(); }
