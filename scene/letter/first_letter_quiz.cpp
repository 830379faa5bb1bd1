// The first-letter quizzes: a tapped answer says its name while it flies onto the gap in 500 ms + that name.
// The right one fills the gap; the answers fade out and the word poster settles lower and smaller, both in
// 1000 ms, while the lesson says the sentence (or the word); the mascot praises when it ends. A wrong answer
// rests on the gap 1000 ms, the mascot comforts, and 1000 ms later it flies home in 500 ms. A tap on the
// item's picture or its word holds the lock for the name + 200 ms. The idle timer is left to the scene changer.
#include "scene/letter/first_letter_quiz.hpp"

#include <string>

#include "class/lesson/answer_row.hpp"
#include "engine/random.hpp"

const LessonRow FindFirstLetterRow{.scene = "scene.letter.find_first_letter",
                                   .fontSize = 26,
                                   .stopIdleOnSolve = false,
                                   .removeAllOnHide = true};
const LessonRow FindLetterRow{.scene = "scene.letter.find_letter",
                              .fontSize = 30,
                              .stopIdleOnSolve = false,
                              .removeAllOnHide = true};
const LessonRow FindItemFirstLetterRow{.scene = "scene.letter.find_item_first_letter",
                                       .fontSize = 26,
                                       .stopIdleOnSolve = false,
                                       .removeAllOnHide = true};

// One class plays all three quizzes, and missing decides what the gap is: the word's first glyph,
// a later glyph or the item's picture. The base class is built from row, so a set must point at
// one.
const FirstLetterQuizSet kFindFirstLetter{.row = &FindFirstLetterRow,
                                          .missing = FirstLetterQuizSet::Missing::firstLetter,
                                          .question = "Tap the first letter for this item.",
                                          .voice = "voice_find_first_letter",
                                          .slots = {260, 460, 660},
                                          .answerY = 405,
                                          .letterPictures = "images/vocabulary/upper/",
                                          .plate = "images/scene/other/bg_choice1.png"};
const FirstLetterQuizSet kFindLetter{.row = &FindLetterRow,
                                     .missing = FirstLetterQuizSet::Missing::laterLetter,
                                     .question = "Find the missing letter for this word.",
                                     .voice = "voice_find_letter",
                                     .slots = {260, 460, 660},
                                     .answerY = 410,
                                     .letterPictures = "images/vocabulary/lower/",
                                     .plate = "images/scene/other/bg_choice1.png"};
// The answers are two items instead of three letters, hence two slots, one on each side of the gap
// at x 400. The question is left open because build() adds the drawn letter and a full stop.
const FirstLetterQuizSet kFindItemFirstLetter{.row = &FindItemFirstLetterRow,
                                              .missing = FirstLetterQuizSet::Missing::item,
                                              .question = "Which item begins with the letter ",
                                              .voice = "voice_find_item_first_letter",
                                              .slots = {250, 550},
                                              .answerY = 180,
                                              .landedScale = 0.5,
                                              .posterAt = {400, 325},
                                              .posterScale = 0.5};

namespace {

// The table, the item's picture over it and, after the right answer, the poster's place, in design coordinates.
constexpr double kTableX = 400, kTableY = 300, kTableXScale = 0.5, kTableYScale = 0.4;
// Same scale as landedScale in kFindItemFirstLetter, so an item that lands on the gap has the size
// of the hidden picture beneath it.
constexpr double kItemX = 400, kItemY = 180, kItemScale = 0.5;
// kFindItemFirstLetter's poster starts with these very values, so its settling move changes
// nothing there.
constexpr double kSolvedPosterX = 400, kSolvedPosterY = 325, kSolvedPosterScale = 0.5;
constexpr double kFaintAlpha = 0.1;
constexpr double kFlight = 500, kSettle = 1000;
const SendBack kSendBack{.rest = 1000, .pause = 1000, .time = 500};
constexpr double kSpeakerMargin = 200;

std::string one(char c) { return std::string(1, c); }

}  // namespace

FirstLetterQuiz::FirstLetterQuiz(const FirstLetterQuizSet& set) : LessonFrame(*set.row), set_(set) {}

// What an answer flies onto. hideNumber is set by buildWord, so the letter quizzes have no gap to
// return before that has run.
std::shared_ptr<engine::DisplayObject> FirstLetterQuiz::gap() const {
  if (asksForItem()) return itemPicture;
  return hideNumber;
}

// The order matters: the item is drawn from the letter, buildWord spells the item's name, and
// buildAnswers reads the poster and faint from buildWord to learn the right letter.
void FirstLetterQuiz::build() {
  letter = letterKit::drawLetter(letterKit::itemLetters);
  // Every item letter has items, so the draw always gives one.
  item = letterKit::drawEntry(dataImage::alphabet(), letter).value_or(dataImage::AlphabetEntry{});

  table = engine::newImage(content.get(), "images/scene/other/table2.png");
  table->setPosition(kTableX, kTableY);
  table->setScale(kTableXScale, kTableYScale);

  // An entry without a row gives an empty path instead of a read through a null pointer.
  itemPicture = engine::newImage(content.get(), item.row ? item.row->image : std::string());
  itemPicture->name = "item";
  itemPicture->setPosition(kItemX, kItemY);
  itemPicture->setScale(kItemScale);
  // In the item quiz the picture keeps its place at alpha 0 as the target gap() returns, and
  // landed() shows it. It gets no speaker there, which is why sideTaps() leaves it out.
  if (asksForItem()) itemPicture->setAlpha(0);
  else speakers.add(itemPicture, item.cate, item.name, kSpeakerMargin);

  buildWord();
  buildAnswers();

  question.text = std::string(set_.question);
  if (asksForItem()) {
    question.text += letterKit::capital(letter) + ".";
    question.file2 = classLearn::Piece("letters", one(letter));
  }
  question.file = std::string(set_.voice);
}

// Puts the item's name on the poster and hides what the quiz asks for. The two letter quizzes end
// with hideNumber at kFaintAlpha; the item quiz returns before that, as its gap is the picture.
void FirstLetterQuiz::buildWord() {
  poster = letterKit::createWordPoster(item.name);
  poster->name = "poster";
  content->add(poster);
  poster->setPosition(set_.posterAt.x, set_.posterAt.y);
  poster->setScale(set_.posterScale);
  speakers.add(poster, item.cate, item.name, kSpeakerMargin);

  auto& glyphs = poster->word->imageChar;
  switch (set_.missing) {
    case FirstLetterQuizSet::Missing::firstLetter:
      // All glyphs go to 0 first and the faint one is raised to 0.1 below, so the rest of the word
      // gives no help.
      for (auto& g : glyphs) g.image->setAlpha(0);
      faint = 0;
      break;
    case FirstLetterQuizSet::Missing::laterLetter: {
      // Never the first letter; a blank is drawn again (the catalogue's words have none).
      const int n = int(glyphs.size());
      // Counts from 2 and takes 1 off: a word of five glyphs gives an index from 1 to 4. The word
      // needs a non-blank glyph after its first, or the loop has nothing to stop on.
      do faint = size_t(engine::random(2, n)) - 1;
      while (glyphs[faint].letter == "_");
      break;
    }
    case FirstLetterQuizSet::Missing::item:
      // Leaves the first glyph showing, the letter the question asks about.
      for (size_t i = 1; i < glyphs.size(); ++i) glyphs[i].image->setAlpha(0);
      return;
  }
  hideNumber = glyphs[faint].image;
  hideNumber->setAlpha(kFaintAlpha);
}

// The right answer must be added first: landed() knows it by idx 1, and demonstrate() and
// nextMove() take answers[0]. Its place on the screen comes separately, from xs. cards and answers
// grow in step, so the same index means the same answer in both.
void FirstLetterQuiz::buildAnswers() {
  std::vector<std::shared_ptr<engine::DisplayObject>> cards;
  auto card = [&](const std::string& picture, const std::string& name) {
    auto g = engine::newGroup();
    g->name = name;
    engine::newImage(g.get(), picture);  // centred on the group's origin
    cards.push_back(g);
    return g;
  };

  if (asksForItem()) {
    // The other item begins with another item letter.
    std::string others(letterKit::itemLetters);
    // Without this the second item could begin with the same letter, and both answers would be
    // right.
    std::erase(others, letter);
    const char otherLetter = letterKit::drawLetter(others);
    const dataImage::AlphabetEntry other =
        letterKit::drawEntry(dataImage::alphabet(), otherLetter).value_or(dataImage::AlphabetEntry{});
    for (const auto& entry : {item, other}) {
      auto g = card(entry.row ? entry.row->image : std::string(), "answer_" + entry.name);
      answers.push_back({.idx = int(answers.size()) + 1, .item = entry, .maxScale = set_.landedScale, .group = g});
    }
  } else {
    // Read from the glyph and not from letter, because in the laterLetter quiz the gap is further
    // along: in "apple" with faint at 2 the right answer is p, not a.
    const char right = poster->word->imageChar[faint].letter.front();
    const std::vector<char> values =
        answerRow::values(right, std::vector<char>(letterKit::allLetters.begin(), letterKit::allLetters.end()));
    for (char v : values) {
      auto g = card(std::string(set_.letterPictures) + one(v) + ".png", "answer_" + one(v));
      answers.push_back({.idx = int(answers.size()) + 1, .value = v, .maxScale = set_.landedScale, .group = g});
    }
  }

  const std::vector<double> xs = answerRow::deal(set_.slots, answers.size());
  // Letters stand in a group at the origin, moved by the content's offset; items in one placed like the content.
  const bool onPlates = !set_.plate.empty();
  answerGroup = sideGroup(onPlates ? SidePlacement::origin : SidePlacement::likeContent);
  const answerRow::Row row =
      answerRow::lay(*answerGroup, cards, xs,
                     {.cardY = set_.answerY, .cardScale = set_.answerScale, .plate = std::string(set_.plate),
                      .plateY = set_.plateY, .plateScale = set_.plateScale, .offset = onPlates});
  bg = row.plates;
  for (size_t a = 0; a < answers.size(); ++a) {
    // Taken after lay() has placed and scaled the cards, since this is where a wrong answer flies
    // back to. Taken earlier, it would not hold the slot.
    answers[a].home = Home::of(*answers[a].group);
    onTap(answers[a].group, [this, a] { chosen(a, Solver::child); }, [this] { return !busy(); });
  }
}

// Shared by the child's tap and the demonstration; who travels through the flight and landed() to
// solve(), which needs it to tell the two apart.
void FirstLetterQuiz::chosen(size_t a, Solver who) {
  const Answer& answer = answers[a];
  // The child's hearts fly over everything; the demonstration's in the answer group, every 200 ms.
  if (who == Solver::child) acknowledge(answer.group, {.burstGroup = stage});
  else burst(answer.group, answerGroup, 0);
  const double t = asksForItem() ? say(answer.item.cate, answer.item.name) : say("letters", one(answer.value));
  // The flight lasts as long as the name and 500 ms more: a name of 700 ms gives 1200 ms, so the
  // answer lands after its name has been said.
  flight.fly(answer.group, {.target = gap(), .time = kFlight + t, .scale = answer.maxScale},
             [this, a, who] { landed(a, who); });
}

void FirstLetterQuiz::landed(size_t a, Solver who) {
  Answer& answer = answers[a];
  // settle() also starts the way back for a wrong answer, so nothing below may run for one.
  if (!flight.settle(answer.idx == 1, answer.group, answer.home, *gap(), kSendBack)) return;
  if (set_.missing == FirstLetterQuizSet::Missing::laterLetter) {
    hideNumber->setAlpha(1);
  } else {
    // The firstLetter quiz hid the whole word and the item quiz hid all but its first glyph and
    // the picture, so both are restored in full. In the laterLetter quiz one glyph was faint.
    for (auto& g : poster->word->imageChar) g.image->setAlpha(1);
    itemPicture->setAlpha(1);
  }
  // The landed answer fades with its group, so the gap under it has to be at full alpha by now.
  move(answerGroup, {.alpha = 0}, {.time = kSettle});
  move(poster, {.x = kSolvedPosterX, .y = kSolvedPosterY, .xScale = kSolvedPosterScale, .yScale = kSolvedPosterScale},
       {.time = kSettle});
  // The missing letter of laterLetter is not the one the word begins with, so that quiz says the
  // word alone. The others join three voices: the letter, "is_for" and the item's name. t is the
  // length of the speech, and the praise waits for it.
  const double t = set_.missing == FirstLetterQuizSet::Missing::laterLetter
                       ? say(item.cate, item.name)
                       : say({{"letters", one(letter)}, {"learns", "is_for"}, {item.cate, item.name}});
  later(t, [this, who] { solve(who); });
}

// Takes the same path as a tap on the right answer, so the landing and the sentence are the same.
void FirstLetterQuiz::demonstrate() { chosen(0, Solver::demo); }

std::optional<Move> FirstLetterQuiz::nextMove() const { return tapWhileOpen(answerRow::cardGroup(answers, 0), gap()); }

std::optional<Move> FirstLetterQuiz::wrongMove() const { return tapWhileOpen(answerRow::cardGroup(answers, 1)); }

// The pictures that were given a speaker, so this list must follow the speakers.add calls in
// build() and buildWord().
std::vector<std::shared_ptr<engine::DisplayObject>> FirstLetterQuiz::sideTaps() const {
  if (asksForItem()) return {poster};
  return {itemPicture, poster};
}

// The poster is tested because it is null until buildWord() has made it; the two lists are simply
// empty before that.
LessonFrame::Sight FirstLetterQuiz::sight() const {
  Sight s;
  if (poster) s.shown.push_back(poster);
  for (const auto& a : answers) s.shown.push_back(a.group);
  s.plates.insert(s.plates.end(), bg.begin(), bg.end());
  return s;
}

std::unique_ptr<LessonFrame> makeFindFirstLetter() { return std::make_unique<FirstLetterQuiz>(kFindFirstLetter); }
std::unique_ptr<LessonFrame> makeFindLetter() { return std::make_unique<FirstLetterQuiz>(kFindLetter); }
std::unique_ptr<LessonFrame> makeFindItemFirstLetter() {
  return std::make_unique<FirstLetterQuiz>(kFindItemFirstLetter);
}
