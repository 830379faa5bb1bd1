// Spelled words: a word of letter pictures that shows its capital, then its other letters 1000 ms later,
// while its name is said on channel 3.
//
// Index: CharImage · SpelledWord (start, show) · createVocabulary · removeAll.
//
// Layout in the word's own units, before its scale of 0.5: the capital "images/vocabulary/upper/" + c + ".png"
// with its top-left corner at (0, 0); each further letter "images/vocabulary/lower/" + c + ".png" (a blank
// "_" is the 50 x 50 "images/bg/empty.png") right after the one before, its bottom on the capital's bottom,
// lowered by the descender drop of j 49, p 52, q 52, y 51.2, g 52. Every letter starts fully transparent, and
// the group is centred on its content.
//
// The letter reveal belongs to this module, not to the scene: the module keeps the most recent one under
// "showCharacter", and a reveal that fires after its word was removed does nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "class/classFunction/handle_table.hpp"
#include "engine/display.hpp"
#include "engine/picture.hpp"

namespace classVocabulary {

// One letter picture and its character in lower case ("_" for a blank).
struct CharImage {
  std::shared_ptr<engine::Picture> image;
  std::string letter;
};

class SpelledWord : public engine::Group {
 public:
  SpelledWord(std::string word, std::string folder) : word_(std::move(word)), folder_(std::move(folder)) {}

  std::vector<CharImage> imageChar;  // in the word's order, one per character
  double time = 0;                   // the spoken name's length in ms; 0 until start

  // Shows the capital, the other letters 1000 ms later, and (voices on) says the name on channel 3 after
  // stopping channel 2, the mascot talking until it has played to its end. time becomes the name's length,
  // or 200 when its clip did not load. The clip is the cached one when it is there.
  void start();
  // Shows every letter at once, silently.
  void show();

  const std::string& word() const { return word_; }
  const std::string& folder() const { return folder_; }

 private:
  friend std::shared_ptr<SpelledWord> createVocabulary(const std::string& word, const std::string& folder);
  void build();

  std::string word_, folder_;
};

// Builds the word's letters, all hidden, centred and at half size; nothing sounds yet. The clip is
// folder + "/" + word, the word as passed; only the picture names are lower-cased.
std::shared_ptr<SpelledWord> createVocabulary(const std::string& word, const std::string& folder = "vocabulary");

// Stops channel 2 and does nothing else.
void removeAll();

// The module's timers: the most recent letter reveal under "showCharacter".
const classFunction::TimerTable& timers();

// The drop below the capital's bottom edge of a lower-case character, in picture pixels.
double descenderDrop(char c);

}  // namespace classVocabulary
