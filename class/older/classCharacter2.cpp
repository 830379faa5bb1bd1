/*
 * Adapts Character to the packed sheet and adds a lesson voice list, leaving most reactions to the
 * base class. The reactions that return nothing hide Character's own instead of overriding them,
 * so a call through a Character pointer runs the base version.
 */
#include "class/older/classCharacter2.hpp"

#include "class/character/tolvo.hpp"
#include "class/classFunction/sound.hpp"
#include "class/init.hpp"
#include "engine/random.hpp"

Character2::Character2(const CharacterOptions& options)
    : Character(options), voicesLesson_(loadVoices(options.voicesLesson, "lessons/")) {}

std::shared_ptr<engine::ImageSheet> Character2::makeSheet(const CharacterOptions&) const {
  const tolvo::PackedSheet& s = tolvo::getSheet();
  return engine::ImageSheet::frames("class/character/tolvo.png", s.frames, s.sheetContentWidth, s.sheetContentHeight);
}

void Character2::activeVoiceIncorrect(Which which) { Character::activeVoiceIncorrect(std::move(which)); }

void Character2::activeVoiceLesson(Which) {}

int Character2::getDurationVoiceLesson(Which which) const { return durationOf(voicesLesson_, which); }

void Character2::activeCorrect(Which) { Character::activeCorrect(); }

void Character2::activeIncorrect() {
  stopChannel2();
  std::string buzz = "au_e_wrong" + std::to_string(engine::random(1, 2)) + INIT.fileNameAudio;
  classFunction::playAudioEffect(INIT.audio, buzz);
  action(std::string("lacdau"));
  Character::activeVoiceIncorrect();
}

void Character2::activeAchivement() {
  cheer([] {
    // A line absent from the cache becomes an empty Sound, so the null pointer is not
    // dereferenced.
    const engine::Sound* line = INIT.audio.find("au_achi_" + std::to_string(engine::random(1, 2)));
    return line ? *line : engine::Sound{};
  });
}

void Character2::removeCharacter() {
  // The wait is cancelled even when the sprite stays.
  cancelSilentWait();
  if (!options_.imageCharacter.empty()) removeSprite();
}

namespace classCharacter2 {

std::shared_ptr<Character2> newCharacter(const CharacterOptions& options) {
  auto c = std::make_shared<Character2>(options);
  // Called once the object is complete, so virtual calls made by start() reach the overrides of
  // Character2.
  c->start();
  return c;
}

}  // namespace classCharacter2
