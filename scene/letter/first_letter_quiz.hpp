// The first-letter quizzes, one flow with three sets of values:
// - "scene.letter.find_first_letter": an item on a table, its word below with only a faint first letter;
//   three capitals wait on plates and the child taps the one the word begins with.
// - "scene.letter.find_letter": the whole word shows but one later letter is faint; three small letters wait
//   on plates and the child taps the missing one.
// - "scene.letter.find_item_first_letter": the poster shows only the word's capital; two items stand above
//   it and the child taps the one whose name begins with it.
// The tapped answer says its name while it flies onto the gap (the faint letter, or the hidden picture over
// the poster). The right one fills it, the word shows whole and the lesson says "<letter> is for <item>" (or
// the word alone, in the missing-letter quiz); a wrong one rests there, the mascot comforts, and it flies home.
// The item's picture and the word say the item's name when tapped.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "class/lesson/flight.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "class/lesson/say_locked.hpp"
#include "engine/picture.hpp"
#include "scene/letter/letter_kit.hpp"
#include "source/dataImage.hpp"

// The values in which the three quizzes differ.
struct FirstLetterQuizSet {
  // What the child supplies: the word's first letter, a later letter of it, or the item itself.
  enum class Missing { firstLetter, laterLetter, item };

  const LessonRow* row = nullptr;
  Missing missing = Missing::firstLetter;
  std::string_view question;  // the bar's text; the item quiz adds the letter and a full stop
  std::string_view voice;     // the bar's clip
  // The answers, in design coordinates: their places, where they stand and how large, how large when landed.
  std::vector<double> slots;
  double answerY = 405, answerScale = 0.4, landedScale = 0.36;
  // The letter pictures of the answers ("images/vocabulary/upper/"...); empty where the answers are items.
  std::string_view letterPictures;
  // The plates under the answers; none when empty.
  std::string_view plate;
  double plateY = 430, plateScale = 0.7;
  // Where the word poster stands at first.
  engine::Point posterAt{400, 300};
  double posterScale = 0.6;
};

class FirstLetterQuiz final : public LessonFrame {
 public:
  struct Answer {
    int idx = 1;                  // 1 is the right one
    char value = 'a';             // the letter shown (letter answers)
    dataImage::AlphabetEntry item;  // the item shown (item answers)
    double maxScale = 0.36;       // its scale when it has landed
    std::shared_ptr<engine::Group> group;  // the picture, centred in it
    Home home;
  };

  explicit FirstLetterQuiz(const FirstLetterQuizSet& set);

  const FirstLetterQuizSet& set() const { return set_; }
  bool asksForItem() const { return set_.missing == FirstLetterQuizSet::Missing::item; }

  char letter = 'a';              // the word's first letter, from the item letters
  dataImage::AlphabetEntry item;  // the word's item
  std::shared_ptr<engine::Picture> table, itemPicture;
  std::shared_ptr<letterKit::WordPoster> poster;
  size_t faint = 0;                            // the glyph of the word left faint (letter quizzes)
  std::shared_ptr<engine::Picture> hideNumber;  // that glyph; none in the item quiz
  std::shared_ptr<engine::Group> answerGroup;
  std::vector<Answer> answers;
  std::vector<std::shared_ptr<engine::Picture>> bg;  // the plates, bg[i] under answers[i]

  // What the answers land on: the faint glyph, or the hidden picture in the item quiz.
  std::shared_ptr<engine::DisplayObject> gap() const;

  std::optional<Move> nextMove() const override;
  // The word poster, the answer cards and their plates.
  Sight sight() const override;
  std::optional<Move> wrongMove() const override;
  std::vector<std::shared_ptr<engine::DisplayObject>> sideTaps() const override;

 protected:
  void build() override;
  void demonstrate() override;

 private:
  void buildWord();
  void buildAnswers();
  void chosen(size_t a, Solver who);
  void landed(size_t a, Solver who);

  const FirstLetterQuizSet& set_;
  Flight flight{*this};
  SayLocked speakers{*this};
};

extern const LessonRow FindFirstLetterRow, FindLetterRow, FindItemFirstLetterRow;
extern const FirstLetterQuizSet kFindFirstLetter, kFindLetter, kFindItemFirstLetter;
std::unique_ptr<LessonFrame> makeFindFirstLetter();
std::unique_ptr<LessonFrame> makeFindLetter();
std::unique_ptr<LessonFrame> makeFindItemFirstLetter();
