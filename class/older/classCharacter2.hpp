// The older character module: the same character drawn always from the packed mascot sheet
// "class/character/tolvo.png" (class/character/tolvo.hpp), with a fourth voice list for lesson voices and
// reactions that return nothing. Nothing in the game builds one.
//
// Differences from Character: the sheet; activeVoiceIncorrect, activeCorrect, activeIncorrect and
// activeAchivement return nothing; activeIncorrect always plays the buzz as a sound effect, the head shake
// and a comfort voice; the cheer's line is "au_achi_1" or "au_achi_2" of the shared cache; a tap plays one
// of the sequences 2, 3, 7, 8 and 9; removeCharacter takes the sprite out only when imageCharacter was given.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "class/classCharacter.hpp"

class Character2 : public Character {
 public:
  // Also loads options.voicesLesson from "lessons/".
  explicit Character2(const CharacterOptions& options);

  // Starts the comfort voice as Character does; returns nothing.
  void activeVoiceIncorrect(Which which = {});
  // Plays nothing: no lesson of the game carries a lesson number to choose by.
  void activeVoiceLesson(Which which = {});
  // The length of the lesson clip named or numbered; 0 when none.
  int getDurationVoiceLesson(Which which = {}) const;
  // Stops channel 2, a chime, "nhaylen" and a random praise voice; returns nothing.
  void activeCorrect(Which which = {});
  // Stops channel 2, then the buzz through the effect player, "lacdau" and a random comfort voice.
  void activeIncorrect();
  // The cheer with the line "au_achi_1" or "au_achi_2" of the shared cache; returns nothing.
  void activeAchivement();
  // Cancels the silent wait; takes the sprite out only when imageCharacter was given.
  void removeCharacter();

 protected:
  std::vector<int> tapSequences() const override { return {2, 3, 7, 8, 9}; }
  std::shared_ptr<engine::ImageSheet> makeSheet(const CharacterOptions& options) const override;

 private:
  VoiceList voicesLesson_;
};

namespace classCharacter2 {

// Builds a character of the older module (see classCharacter::newCharacter for the steps).
std::shared_ptr<Character2> newCharacter(const CharacterOptions& options);

}  // namespace classCharacter2
