// "scene.letter.write_letter": a small letter to trace with the finger. Once it is traced the letter is said
// and, when an item's name begins with it, flies onto the capital of that name, which then fades in with the
// item's picture while it is said; the mascot praises. Letters that begin no item (q, u, v, x, z) stay where
// they are and are praised once said.
#pragma once

#include <memory>
#include <optional>

#include "class/classCreate/word.hpp"
#include "class/lesson/trace_lesson.hpp"
#include "engine/picture.hpp"
#include "source/dataImage.hpp"

class WriteLetter final : public TraceLesson {
 public:
  // Where the traced letter's centre lands from the word capital's centre on the screen, in pixels: after
  // the child's tracing and after the demonstration's.
  static constexpr engine::Point kChildLanding{-3, -15}, kDemoLanding{-2, -7};

  WriteLetter();

  char letter = 'a';                             // l, lower case, from the whole alphabet
  std::optional<dataImage::AlphabetEntry> item;  // an item that begins with l; none for q, u, v, x, z
  std::shared_ptr<classCreate::LetterWord> word; // its name; the first glyph is the capital of l
  std::shared_ptr<engine::Picture> picture;      // its picture

 protected:
  void build() override;
  void traced() override;
  void demonstrateTrace() override;
  void teardown() override;

 private:
  // Says the letter; then the praise after its clip, or the flight onto the word (t the letter's clip).
  void sayLetter(Solver who);
  void toWord(Solver who, double t, engine::Point landing);
};

extern const LessonRow WriteLetterRow;
std::unique_ptr<LessonFrame> makeWriteLetter();
