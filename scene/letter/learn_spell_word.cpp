// Spelling a word: the cards turn in 250 + 250 ms; 1000 ms after the tap each card in turn grows by 0.1 and
// shrinks back over 200 ms + its letter's clip, played straight from the sound cache on channel 3; then the
// word is said and the praise comes 500 ms after the word's clip.
#include "scene/letter/learn_spell_word.hpp"

#include <algorithm>

#include "engine/random.hpp"

const LessonRow LearnSpellWordRow{.scene = "scene.letter.learn_spell_word",
                                  .removeAllOnHide = true};

namespace {

// Layout, in design coordinates.
constexpr double kPictureX = 440, kPictureY = 140, kPictureScale = 0.6;
constexpr double kRowCentre = 450, kRowWidth = 700, kMaxStep = 100, kCardY = 320;
// The cards are 300 px wide and fill nine tenths of the step.
constexpr double kCardFill = 0.9 / 300;
constexpr double kTurnHalf = 250;
// From the tap to the first letter: the cards have turned.
constexpr double kSpellAfter = 1000;
constexpr double kPulse = 0.1;
// From the word's start to the praise: its clip, then this.
constexpr double kAfterWord = 500;

}  // namespace

LearnSpellWord::LearnSpellWord() : CardLesson(LearnSpellWordRow) {}

LearnSpellWord::CardRow LearnSpellWord::cardRow(size_t letters) {
  const double step = std::min(kRowWidth / double(letters), kMaxStep);
  return {step, kRowCentre - double(letters - 1) * step / 2, step * kCardFill};
}

void LearnSpellWord::build() {
  item = dataImage::getItemFromCate().value_or(dataImage::CatalogueItem{});
  picture = engine::newImage(content.get(), item.image);
  picture->name = "picture";
  picture->setPosition(kPictureX, kPictureY);
  picture->setScale(kPictureScale);

  design = int(engine::random(1, 5));
  const CardRow row = cardRow(item.name.size());
  for (size_t i = 0; i < item.name.size(); ++i) {
    auto card = lessonKit::createLetterCard(item.name[i], design, kTurnHalf);
    card->name = "card" + std::to_string(i + 1);
    content->add(card);
    card->setPosition(row.firstX + double(i) * row.step, kCardY);
    card->setScale(row.scale);
    cards.push_back(card);
  }
  tapToStart();

  question.text = "Let's spell this word.";
  question.file = "voice_learn_spell_word";
}

void LearnSpellWord::run(Solver who) {
  for (const auto& card : cards) card->action();
  later(kSpellAfter, [this, who] {
    stopBurst();
    std::vector<CountStep> steps;
    for (const auto& card : cards) steps.push_back({std::string(1, card->letter), card, CountKind::pulse});
    letters.start(std::move(steps), {.folder = "letters", .grow = kPulse, .onDone = [this, who] {
                                       const double t = say(item.cate.value_or(""), item.name);
                                       later(t + kAfterWord, [this, who] { solve(who); });
                                     }});
  });
}

std::unique_ptr<LessonFrame> makeLearnSpellWord() { return std::make_unique<LearnSpellWord>(); }
