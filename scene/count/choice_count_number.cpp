#include "scene/count/choice_count_number.hpp"

#include "class/classFunction/names.hpp"
#include "class/lesson/shelf_fill.hpp"
#include "engine/random.hpp"
#include "scene/count/count_kit.hpp"

const LessonRow ChoiceCountNumberRow{.scene = "scene.count.choice_count_number"};

namespace {

constexpr double kCopyScale = 0.25;
constexpr double kBoardX = 620;
// The copies take slots 1 to 10 at most, the top two levels: the think button stands at the left of the bottom
// one, raised clear of the answer plates that rise into it.
constexpr AnswerCardLesson::HintPlace kHint{.slot = 11, .dy = -26};
// The child's card flies as long as its number is said and this much more.
constexpr double kFlightMargin = 100;

}  // namespace

ChoiceCountNumber::ChoiceCountNumber(std::optional<int> count, std::optional<std::string> foodName)
    : AnswerCardLesson(ChoiceCountNumberRow, kFlightMargin, kHint), fixedCount_(count), fixedFood_(std::move(foodName)) {}

std::string ChoiceCountNumber::questionText(const std::string& name) {
  return "How many " + classFunction::changeSingularPluralName(name) + " do you see?";
}

void ChoiceCountNumber::build() {
  food = fixedFood_ ? dataImage::getFood(*fixedFood_) : dataImage::getItemFromCate("foods");
  k = fixedCount_ ? *fixedCount_ : static_cast<int>(engine::random(1, 10));
  const std::string name = food ? food->name : std::string();

  // The cabinet with the copies standing on slots 1 to k, then the board above it.
  shelf = shelfFill::build(*content, countKit::kCabinet);
  for (int i = 1; i <= k; ++i) {
    auto copy = engine::newImage(nullptr, food ? food->image : std::string());
    copy->name = "copy" + std::to_string(i);
    copy->setScale(kCopyScale);
    if (shelf) shelfFill::standOnSlot(*shelf, copy, i, (food ? food->height : 0) * kCopyScale / 2);
    copies.push_back(copy);
  }
  buildBoard(kBoardX);
  buildCards();

  question.text = questionText(name);
  question.file = "voice_choice_count_number1";
  question.file2 = classLearn::Piece("foods", classFunction::changeSingularPluralNameAudio(name, 2));
  question.file3 = classLearn::Piece("questions", "voice_choice_count_number2");
}

std::vector<engine::Point> ChoiceCountNumber::hintPoints() const {
  std::vector<engine::Point> points;
  for (const auto& c : copies) points.push_back(screenCentre(*c));
  return points;
}

double ChoiceCountNumber::sayForDemonstration(int value) { return say("numbers", std::to_string(value)); }

void ChoiceCountNumber::celebrate(Solver who) {
  const std::string name = food ? food->name : std::string();
  const double s = say(countKit::countSentence(k, {"foods", classFunction::changeSingularPluralNameAudio(name, k)}));
  later(s, [this, who] { solve(who); });
}

void ChoiceCountNumber::teardown() {
  AnswerCardLesson::teardown();
  if (shelf) shelf->removeObject();
  for (auto& c : copies) c->remove();
}

LessonFrame::Sight ChoiceCountNumber::sight() const {
  Sight s = AnswerCardLesson::sight();
  s.counted.insert(s.counted.end(), copies.begin(), copies.end());
  return s;
}

std::unique_ptr<LessonFrame> makeChoiceCountNumber() { return std::make_unique<ChoiceCountNumber>(); }
