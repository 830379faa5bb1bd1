// The number name cards: the numeral slides in from the left; one tap turns all the cards (500 + 500 ms)
// while the number is said, and the praise follows 500 ms after the number's clip.
#include "scene/number/learn_card_number_name.hpp"

#include "engine/random.hpp"

const LessonRow LearnCardNumberNameRow{.scene = "scene.number.learn_card_number_name",
                                       .removeAllOnHide = true};

namespace {

// Layout, in design coordinates; the numeral's top stands clear of the question bar.
constexpr double kNumeralX = 400, kNumeralY = 161, kNumeralScale = 0.6;
constexpr double kCardY = 350, kCardScale = 0.4, kCardStep = 135;
// Each half of a card's turn.
constexpr double kTurnHalf = 500;
// From the number's start to the praise: the clip, then this.
constexpr double kAfterNumber = 500;

}  // namespace

LearnCardNumberName::LearnCardNumberName() : CardLesson(LearnCardNumberNameRow) {}

double LearnCardNumberName::cardX(size_t m, size_t i) {
  return kNumeralX - double(m - 1) * kCardStep / 2 + double(i) * kCardStep;
}

void LearnCardNumberName::build() {
  number = int(engine::random(0, 10));
  numberCharacter = kNames[size_t(number)];

  picture = engine::newImage(content.get(), "images/number/" + std::to_string(number) + ".png");
  picture->name = "numeral";
  picture->setPosition(kNumeralX, kNumeralY);
  picture->setScale(kNumeralScale);

  design = int(engine::random(1, 5));
  const size_t m = numberCharacter.size();
  for (size_t i = 0; i < m; ++i) {
    auto card = lessonKit::createLetterCard(numberCharacter[i], design, kTurnHalf);
    card->name = "card" + std::to_string(i + 1);
    content->add(card);
    card->setPosition(cardX(m, i), kCardY);
    card->setScale(kCardScale);
    cards.push_back(card);
  }
  tapToStart();

  question.text = "Tap the cards to learn the number name.";
  question.file = "voice_learn_card_number_name";
}

void LearnCardNumberName::run(Solver who) {
  const double t = say("numbers", std::to_string(number));
  for (const auto& card : cards) card->action();
  later(kAfterNumber + t, [this, who] {
    stopBurst();
    solve(who);
  });
}

std::unique_ptr<LessonFrame> makeLearnCardNumberName() { return std::make_unique<LearnCardNumberName>(); }
