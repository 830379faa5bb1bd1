// Letter words: a word laid out as a row of letter pictures, a capital and then small letters, for the
// letter and word lessons. Two sizes: createWord (large letters) and createWordSmall (small letters).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display.hpp"
#include "engine/picture.hpp"

namespace classCreate {

// One letter picture of a word: the character in lower case, or "_" for a blank.
struct WordLetter {
  std::shared_ptr<engine::Picture> image;
  std::string letter;
};

// A word of letter pictures, centred on its position. Callers add fields of their own in their own records.
class LetterWord : public engine::Group {
 public:
  // The letter pictures in the word's order, one per character.
  std::vector<WordLetter> imageChar;
  // Always 0.
  double time = 0;
};

// The word in the large letters: the capital from "images/vocabulary/upper/", the others from
// "images/vocabulary/lower/", bottoms on the capital's bottom, with descenders and kerning after the capital.
// word holds lower-case letters, "-" and the blank "_".
std::shared_ptr<LetterWord> createWord(std::string_view word);
// The same in the small letters ("images/vocabulary/small/..."), 5 px after every letter, no kerning.
std::shared_ptr<LetterWord> createWordSmall(std::string_view word);

}  // namespace classCreate
