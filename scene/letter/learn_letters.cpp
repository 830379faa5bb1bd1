// Three letters in a row: each letter's step lasts 500 ms + its clip while it colours in; then its item fades
// in over the same time while the item is named, and the step ends with the name. The lock is lowered after
// every step, the last one too, so the menu stays reachable while the mascot praises.
#include "scene/letter/learn_letters.hpp"

#include "class/classFunction/names.hpp"
#include "class/lesson/shelf_fill.hpp"
#include "class/lesson/tint_steps.hpp"
#include "engine/random.hpp"
#include "scene/letter/letter_kit.hpp"

const LessonRow LearnLettersRow{.scene = "scene.letter.learn_letters",
                                .solveChild = 3000,
                                .solveDemo = 3000,
                                .lowerLockAfterSolve = true};

namespace {

// The wide cabinet with one divider: slots 1 to 7 on the upper level, 8 to 14 on the lower. Its top stands
// clear of the question bar.
const shelfFill::ShelfSpec kShelf{.type = 1400, .compartments = 1, .sx = 0.5, .x = 430, .y = 248,
                                  .cellWidth = 90, .cellHeight = 110};
constexpr double kScale = 0.5;
// The letters stand in slots 2, 4, 6 with their centres this far above the floor; the items in 9, 11, 13.
constexpr double kLetterLift = 62.5;
constexpr double kStep = 500;
// The demonstration lifts each letter by this much as it speaks.
constexpr double kDemoRise = 5;

}  // namespace

LearnLetters::LearnLetters() : LessonFrame(LearnLettersRow) {}

void LearnLetters::build() {
  shelf = shelfFill::build(*content, kShelf);
  start = startFor(int(engine::random(1, 26)));
  const dataImage::AlphabetIndex index = dataImage::getAlphabet("all");

  for (size_t i = 0; i < 3; ++i) {
    Letter& l = letters[i];
    l.letter = letterKit::allLetters[size_t(start) - 1 + i];
    l.idx = int(i) + 1;
    l.picture = engine::newImage(nullptr, letterKit::bigCapitalPath(l.letter));
    l.picture->name = std::string("letter_") + l.letter;
    l.picture->setScale(kScale);
    shelfFill::standOnSlot(*shelf, l.picture, 2 * l.idx, kLetterLift);
  }
  for (size_t i = 0; i < 3; ++i) {
    Letter& l = letters[i];
    l.item = letterKit::drawEntry(index, l.letter);
    if (!l.item) continue;
    l.itemPicture = engine::newImage(nullptr, l.item->row->image);
    l.itemPicture->name = "item_" + l.item->name;
    l.itemPicture->setScale(kScale);
    shelfFill::standOnSlot(*shelf, l.itemPicture, 7 + 2 * l.idx, shelfFill::liftAtScale(*l.itemPicture, kScale));
    l.itemPicture->setAlpha(0);
  }

  taps.setOptions({.burstGroup = content,
                   .step = [this](size_t i, Solver who, TapEach::Done done) { return teach(i, who, done); }});
  for (const auto& l : letters) taps.add(l.picture);

  question.text = "Let's learn these letters together.";
  question.file = "voice_learn_letters";
}

double LearnLetters::teach(size_t i, Solver who, TapEach::Done done) {
  Letter& l = letters[i];
  const double t = say("letters", std::string(1, l.letter));
  lessonKit::tintInSteps(l.picture, classFunction::getMaterialColor(), t, timers);
  if (who == Solver::demo) move(l.picture, {.y = l.picture->y - kDemoRise}, {.time = kStep + t});
  later(kStep + t, [this, i, t, done] {
    Letter& l = letters[i];
    if (!l.itemPicture) {
      done(true);
      return;
    }
    move(l.itemPicture, {.alpha = 1}, {.time = kStep + t});
    const double t2 = say(l.item->cate, l.item->name);
    later(t2, [done] { done(true); });
  });
  return t;
}

void LearnLetters::demonstrate() { taps.demonstrate(); }

void LearnLetters::teardown() {
  if (shelf) shelf->removeObject();
}

std::optional<Move> LearnLetters::nextMove() const { return taps.nextMove(); }

LessonFrame::Sight LearnLetters::sight() const {
  Sight s;
  if (shelf) s.shown.push_back(shelf->image);
  return s;
}

std::unique_ptr<LessonFrame> makeLearnLetters() { return std::make_unique<LearnLetters>(); }
