// The height and size quizzes: the things fade in over 1000 ms once the scene is on screen. A tap locks,
// clicks, bursts every 500 ms and says what the thing is (T); T later the burst stops and the tap is judged: a
// right one dims the other to 0.5 in 500 ms and the mascot praises, a wrong one is comforted and the lesson
// opens again when the comfort ends. The demonstration explains the right thing without the click and, 500 + T
// later, fades the other out and praises; it never counts.
#include "scene/size/find_size.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "class/lesson/draw.hpp"
#include "engine/random.hpp"

namespace {

constexpr LessonRow sizeQuizRow(std::string_view scene) {
  return {.scene = scene, .solveChild = 1500, .solveDemo = 1500};
}

constexpr double kFadeIn = 1000, kDim = 0.5, kDimTime = 500, kDemoPause = 500;
constexpr double kBaseLine = 420, kCentreY = 280;
constexpr double kSmall = 0.5, kBig = 0.7;
// The longer side of a thing's box is never drawn above this: two things 300 apart stay apart, under the bar.
constexpr double kLargestSide = 250;
const std::vector<double> kPlaces{250, 550};
const std::vector<std::string> kSizeCategories{"clothes", "toys"};

// The scale of an item of size class c (1 to 3, or a half more) beside another.
double classScale(double c) { return 0.2 + 0.2 * c; }

}  // namespace

const LessonRow FindTallerShorterRow = sizeQuizRow("scene.size.find_taller_shorter");
const LessonRow FindMoreTallerShorterRow = sizeQuizRow("scene.size.find_more_taller_shorter");
const LessonRow FindSmallerBiggerRow = sizeQuizRow("scene.size.find_smaller_bigger");
const LessonRow FindMoreSmallerBiggerRow = sizeQuizRow("scene.size.find_more_smaller_bigger");

const FindSizeSet kFindTallerShorter{
    .row = &FindTallerShorterRow, .height = true, .different = false,
    .asks = {{{"taller", "Which item is taller?", "voice_find_taller_shorter1"},
              {"shorter", "Which item is shorter?", "voice_find_taller_shorter2"}}}};
const FindSizeSet kFindMoreTallerShorter{
    .row = &FindMoreTallerShorterRow, .height = true, .different = true,
    .asks = {{{"taller", "Touch the taller item.", "voice_find_more_taller_shorter1"},
              {"shorter", "Touch the shorter item.", "voice_find_more_taller_shorter2"}}}};
// The size quizzes ask for the smaller with their second clip and for the bigger with their first.
const FindSizeSet kFindSmallerBigger{
    .row = &FindSmallerBiggerRow, .height = false, .different = false,
    .asks = {{{"smaller", "Which one is smaller?", "voice_find_smaller_bigger2"},
              {"bigger", "Which one is bigger?", "voice_find_smaller_bigger1"}}}};
const FindSizeSet kFindMoreSmallerBigger{
    .row = &FindMoreSmallerBiggerRow, .height = false, .different = true,
    .asks = {{{"smaller", "Please find the smaller item.", "voice_find_more_smaller_bigger2"},
              {"bigger", "Please find the bigger item.", "voice_find_more_smaller_bigger1"}}}};

FindSize::FindSize(const FindSizeSet& set, std::optional<int> asked)
    : LessonFrame(*set.row), set_(set), fixedAsk_(asked) {}

void FindSize::build() {
  drawThings();
  asked = int(engine::random(1, 2));
  if (fixedAsk_) asked = *fixedAsk_;
  const FindSizeSet::Ask& ask = set_.asks[size_t(asked) - 1];
  for (size_t i = 0; i < things.size(); ++i) {
    things[i].isCorrect = things[i].learn == ask.word;
    things[i].object->setAlpha(0);
    onTap(things[i].object, [this, i] { tapped(i); });
  }
  question.text = std::string(ask.text);
  question.file = std::string(ask.file);
}

void FindSize::drawThings() {
  std::vector<double> places = kPlaces;
  const double x1 = lessonDraw::takeRandom(places), x2 = places.front();
  if (set_.height) {
    std::vector<sizeThings::HeightKind> kinds = sizeThings::heightKinds();
    const sizeThings::HeightKind a = lessonDraw::takeRandom(kinds);
    const sizeThings::HeightKind b = set_.different ? lessonDraw::takeRandom(kinds) : a;
    things[0] = sizeThings::newHeightPicture(*content, a, true, x1, kBaseLine);
    things[0].learn = "taller";
    things[1] = sizeThings::newHeightPicture(*content, b, false, x2, kBaseLine);
    things[1].learn = "shorter";
    return;
  }
  std::vector<std::string> categories = kSizeCategories;
  const std::string cate = lessonDraw::takeRandom(categories);
  dataImage::CatalogueItem a = *dataImage::getItemFromCate(cate);
  if (!set_.different) {
    things[0] = sizeThings::newSizeCopy(*content, a, kSmall, x1, kCentreY);
    things[0].learn = "smaller";
    things[1] = sizeThings::newSizeCopy(*content, a, kBig, x2, kCentreY);
    things[1].learn = "bigger";
    return;
  }
  dataImage::CatalogueItem b = *dataImage::getItemFromCateExcept(cate, a.name);
  // Two of one size class: the second is drawn larger, and is the bigger.
  if (b.size == a.size) b.size = a.size + 0.5;
  const bool firstBigger = a.size > b.size;
  const dataImage::CatalogueItem& bigger = firstBigger ? a : b;
  const dataImage::CatalogueItem& smaller = firstBigger ? b : a;
  // Drawn by their classes, a full box can still outweigh a bigger one that is mostly clear (a pair of shorts
  // beside the jeans): then the bigger grows, up to the largest a thing is drawn here, and the smaller shrinks,
  // until the bigger plainly covers more.
  const sizeThings::Scales scales = sizeThings::drawnApart(
      bigger.image, smaller.image, {classScale(bigger.size), classScale(smaller.size)}, sizeThings::kClearlyBigger,
      kLargestSide / std::max(bigger.width, bigger.height));
  things[0] = sizeThings::newSizeCopy(*content, a, firstBigger ? scales.bigger : scales.smaller, x1, kCentreY);
  things[1] = sizeThings::newSizeCopy(*content, b, firstBigger ? scales.smaller : scales.bigger, x2, kCentreY);
  things[0].learn = firstBigger ? "bigger" : "smaller";
  things[1].learn = firstBigger ? "smaller" : "bigger";
  for (auto& t : things) t.cate = cate;
}

void FindSize::entrance(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::did) return;
  for (const auto& t : things) move(t.object, {.alpha = 1}, {.time = kFadeIn});
}

double FindSize::explain(size_t i) {
  sentence = say(set_.different ? sizeThings::namedSentence(things[i]) : sizeThings::copySentence(things[i]));
  return sentence;
}

void FindSize::tapped(size_t i) {
  acknowledge(things[i].object, {.burstGroup = stage});
  judgeAfter(explain(i), things[i].isCorrect,
             [this, i] { move(things[1 - i].object, {.alpha = kDim}, {.time = kDimTime}); });
}

void FindSize::demonstrate() {
  const size_t i = right();
  burst(things[i].object, stage);
  answerAfter(kDemoPause + explain(i), [this, i] { move(things[1 - i].object, {.alpha = 0}, {.time = kDimTime}); });
}

void FindSize::teardown() {
  for (auto& t : things)
    if (t.object) t.object->remove();
}

std::optional<Move> FindSize::nextMove() const { return tapWhileOpen(things[right()].object); }

std::optional<Move> FindSize::wrongMove() const { return tapWhileOpen(things[1 - right()].object); }

std::unique_ptr<LessonFrame> makeFindTallerShorter() { return std::make_unique<FindSize>(kFindTallerShorter); }
std::unique_ptr<LessonFrame> makeFindMoreTallerShorter() {
  return std::make_unique<FindSize>(kFindMoreTallerShorter);
}
std::unique_ptr<LessonFrame> makeFindSmallerBigger() { return std::make_unique<FindSize>(kFindSmallerBigger); }
std::unique_ptr<LessonFrame> makeFindMoreSmallerBigger() {
  return std::make_unique<FindSize>(kFindMoreSmallerBigger);
}
