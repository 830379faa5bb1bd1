// The letter and its word: the letter moves aside for 500 ms + its clip while it colours in, then the poster
// fades in and the item's picture moves beside the letter in 500 ms; the three pieces "l", "is for" and the
// item are said and the mascot praises when they end.
#include "scene/letter/learn_letter_word.hpp"

#include "class/classFunction/names.hpp"
#include "class/lesson/tint_steps.hpp"

const LessonRow LearnLetterWordRow{.scene = "scene.letter.learn_letter_word",
                                   .solveChild = 2000,
                                   .solveDemo = 3000};

namespace {

// Layout, in design coordinates.
constexpr double kLetterX = 400, kLetterY = 220;
constexpr double kItemX = 600, kItemY = 170;
constexpr double kPosterX = 400, kPosterY = 360, kPosterScale = 0.8;
// Where the letter and the item end, at 0.7; the demonstration puts the letter a little further left.
constexpr double kLetterEndChild = 250, kLetterEndDemo = 220, kEndY = 160, kItemEndX = 500, kEndScale = 0.7;
constexpr double kComeIn = 500;

}  // namespace

LearnLetterWord::LearnLetterWord() : LessonFrame(LearnLetterWordRow) {}

void LearnLetterWord::build() {
  letter = letterKit::drawLetter(letterKit::itemLetters);
  const dataImage::AlphabetIndex index = dataImage::getAlphabet("all");

  letterPicture = engine::newImage(content.get(), letterKit::bigCapitalPath(letter));
  letterPicture->name = "letter";
  letterPicture->setPosition(kLetterX, kLetterY);
  onTap(letterPicture, [this] {
    acknowledge(letterPicture, {.burstGroup = content});
    stopIdle();
    teach(Solver::child, kLetterEndChild);
  }, [this] { return isClick; });

  // Every item letter has items, so the draw always gives one.
  item = letterKit::drawEntry(index, letter).value_or(dataImage::AlphabetEntry{});
  itemPicture = engine::newImage(content.get(), item.row ? item.row->image : std::string());
  itemPicture->name = "item";
  itemPicture->setPosition(kItemX, kItemY);
  itemPicture->setAlpha(0);

  poster = letterKit::createWordPoster(item.name);
  poster->name = "poster";
  content->add(poster);
  poster->setPosition(kPosterX, kPosterY);
  poster->setScale(kPosterScale);
  poster->setAlpha(0);

  letterKit::askAboutLetter(question, "Let's learn the letter ", "voice_learn_letter_word", letter);
}

void LearnLetterWord::demonstrate() {
  burst(letterPicture, content);
  teach(Solver::demo, kLetterEndDemo);
}

void LearnLetterWord::teach(Solver who, double x) {
  isClick = false;
  const double t = say("letters", std::string(1, letter));
  lessonKit::tintInSteps(letterPicture, classFunction::getMaterialColor(), t, timers);
  move(letterPicture, {.x = x, .y = kEndY, .xScale = kEndScale, .yScale = kEndScale},
       {.time = kComeIn + t, .onComplete = [this, who] {
          stopBurst();
          move(poster, {.alpha = 1}, {.time = kComeIn});
          move(itemPicture, {.x = kItemEndX, .y = kEndY, .xScale = kEndScale, .yScale = kEndScale, .alpha = 1},
               {.time = kComeIn, .onComplete = [this, who] {
                  const double T = say({{"letters", std::string(1, letter)}, {"learns", "is_for"},
                                        {item.cate, item.name}});
                  later(T, [this, who] { solve(who); });
                }});
        }});
}

std::optional<Move> LearnLetterWord::nextMove() const {
  if (!isClick) return std::nullopt;
  return Move{letterPicture, {}};
}

LessonFrame::Sight LearnLetterWord::sight() const {
  Sight s;
  if (poster) s.shown.push_back(poster);
  if (letterPicture) s.shown.push_back(letterPicture);
  return s;
}

std::unique_ptr<LessonFrame> makeLearnLetterWord() { return std::make_unique<LearnLetterWord>(); }
