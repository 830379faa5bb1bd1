// The game's animated characters: the mascot tolvo, its mother and the title's walking-in mascot. Each is a
// group holding one sprite played through named sequences, with a touch reaction of its own (a tap makes a
// gesture, an upward flick a hop) and, for the mascot, praise and comfort whose length the caller waits.
//
// Index: Which · Dialogue · CharacterOptions · Character (fields, voices, sequences, reactions, touch) ·
// classCharacter (newCharacter, the three characters' options).
//
// Sounds: the character's own clips (answers/ and hints/) play on channel 2; the chimes "au_e_correct1" and
// "au_e_correct2" go through the effect player, the buzzes "au_e_wrong1" and "au_e_wrong2" through the voice
// player, and the reward line is the shared cache's "reward_collect_as_many_items_as_you_can". The voice switch
// is read at each start of a voice.
//
// Busy: a character is busy while isActive is false or its dialogue's isPlay is true: from the start of one of
// its own voices (or of the 500 ms silent wait) until that voice ends or is stopped, and during a hop.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "class/character/sheet.hpp"
#include "engine/audio.hpp"
#include "engine/display.hpp"
#include "engine/input.hpp"
#include "engine/runtime.hpp"
#include "engine/sprite.hpp"

// Which voice or sequence: none (a random one), a name (stem), or a number from 1.
using Which = std::variant<std::monostate, std::string, int>;

// The voice-state holder the caller gives each character; isPlay is true while one of its voices (or its
// silent wait) runs.
struct Dialogue {
  bool isPlay = false;
};

class Character;

struct CharacterOptions {
  std::string imageCharacter;             // the sheet picture
  classCharacter::SheetInfo sheetInfo;    // its grid
  std::vector<engine::Sequence> actions;  // "default" first
  std::vector<std::string> voicesCorrect;    // praise stems, under "answers/"
  std::vector<std::string> voicesIncorrect;  // comfort stems, under "answers/"
  std::vector<std::string> voicesHint;       // hint stems, under "hints/"
  std::vector<std::string> voicesLesson;     // lesson stems, under "lessons/" (the older module only)
  std::shared_ptr<Dialogue> dialogue;        // a fresh one is made when none is given
  bool isClick = true;   // false: no touch reaction; touches pass to what lies below
  bool flick = false;    // an upward flick makes it hop
  bool autodefault = true;  // false: an endless sequence started by action becomes the home sequence
  // Called after each release the character handled, with the kind: "click", "flick" or none.
  std::function<void(Character&, std::optional<std::string>)> characterFunction;
  bool clickNoAction = false, clickNoVoice = false, clickNoSound = false;  // stored; nothing reads them
  std::string name;
  engine::Group* groupParent = nullptr;  // the character is inserted into it
  std::optional<double> x, y;
};

class Character : public engine::Group {
 public:
  // Loads the clips and takes the flags; make it with classCharacter::newCharacter.
  explicit Character(const CharacterOptions& options);
  // The rest of building, once the object is shared: the sprite playing "default", the touch reaction, the
  // parent and position, the debug frame guide.
  void start();

  bool isActive = true;
  bool isClick = true;
  bool flick = false;
  bool clickNoAction = false, clickNoVoice = false, clickNoSound = false;
  std::shared_ptr<Dialogue> dialogue;
  std::shared_ptr<engine::Sprite> sprite;
  std::function<void(Character&, std::optional<std::string>)> characterFunction;

  // ---- voices; each start returns the clip's length in ms (0 when nothing plays)
  // Starts a praise voice: a stem, a number, or a random one; nothing while busy or with an empty list.
  int activeVoiceCorrect(Which which = {});
  // The length of the praise clip named or numbered; 0 for none, an unknown stem or a number outside the list.
  int getDurationVoiceCorrect(Which which = {}) const;
  int activeVoiceIncorrect(Which which = {});
  int getDurationVoiceIncorrect(Which which = {}) const;
  // Starts nothing while the hint list is empty (as it is for every character of the game).
  void activeVoiceHint();
  int getDurationVoiceHint(Which which = {}) const;

  // ---- sequences
  // Restarts the sprite on the sequence named or numbered; with none, or a number outside 1..n, on a random
  // one of 2..n (nothing when there is only one). An unknown name changes nothing.
  void action(Which which = {});
  // The sequence a finite sequence returns to when it ends ("default" unless autodefault is off).
  const std::string& homeSequence() const { return home_; }

  // ---- reactions; each returns the ms the caller waits: the voice's length + 500, or 500 when none started
  // Praise: stops channel 2, a chime, the jump "nhaylen" and a random praise voice.
  int activeCorrect();
  // Comfort: stops channel 2; one time in three the head shake "lacdau" and a random comfort voice, otherwise
  // the buzz through the voice player (the sequence and the busy state unchanged).
  int activeIncorrect();
  // Reward cheer: stops channel 2, a chime, "nhaylen" and the reward line when no voice of its own plays.
  int activeAchivement();

  // Holds the sprite on its current frame.
  void pause();
  // Cancels the silent wait and takes the sprite out; the group, its touch reaction and its clips stay.
  void removeCharacter();

  // True while isActive is false or the dialogue's isPlay is true.
  bool busy() const { return !isActive || (dialogue && dialogue->isPlay); }
  // The character's own touch reaction (in the touch slot unless isClick is false).
  bool touch(const engine::TouchEvent& e);

 protected:
  struct Voice {
    std::string stem;
    engine::Sound clip;
  };
  using VoiceList = std::vector<Voice>;

  // Loads stems from audioPath + folder + stem + fileNameAudio, in list order.
  static VoiceList loadVoices(const std::vector<std::string>& stems, const std::string& folder);
  // The index (from 1) that which names in the list: a random one when none, the last entry with the stem,
  // or the number itself; 0 for an unknown stem.
  static int resolve(const VoiceList& list, const Which& which);
  static int durationOf(const VoiceList& list, const Which& which);
  // Starting a character voice on channel 2, or the silent wait (see activeVoiceCorrect).
  int startVoice(const VoiceList& list, const Which& which);
  // Makes the character busy and plays clip on channel 2 when it is a known voice and voices are on (its
  // length), else starts the silent wait (0). It is free again when the clip ends or is stopped, or the wait
  // is over.
  int speak(engine::Sound clip, bool known);
  // Stops channel 2 when something plays on it.
  static void stopChannel2();
  // Plays "au_e_correct1" or "au_e_correct2", drawn uniformly, through the effect player.
  static void playChime();
  // The sequences a tap chooses from, uniformly, through action.
  virtual std::vector<int> tapSequences() const { return {2, 3, 8, 9}; }
  // The sheet the sprite is cut from.
  virtual std::shared_ptr<engine::ImageSheet> makeSheet(const CharacterOptions& options) const;
  // Rises 50 px in 300 ms (outQuad), then returns in 300 ms (inQuad); busy while it hops.
  void hop();
  // Ends the silent wait without freeing the character.
  void cancelSilentWait();
  // Takes the sprite out of the character.
  void removeSprite();
  // The cheer: stops channel 2, a chime, "nhaylen", and the line (fetched only then) when no voice of the
  // character plays; the line's length, or 0.
  int cheer(const std::function<engine::Sound()>& line);

  VoiceList voicesCorrect_, voicesIncorrect_, voicesHint_;
  CharacterOptions options_;

 private:
  void onSpriteEvent(const engine::SpriteEvent& e);
  void endVoice(uint64_t token);

  std::vector<engine::Sequence> sequences_;
  std::string home_ = "default";
  bool autodefault_ = true;
  engine::TimerId release_;  // the silent wait
  uint64_t voiceToken_ = 0;  // the voice or wait now running; an older one's end changes nothing
  std::vector<int> pressed_;  // touches pressed on the character and not yet released
};

namespace classCharacter {

// Builds a character: its clips loaded, its sprite playing "default", its touch reaction installed (unless
// isClick is false), inserted into groupParent at x, y when given. With DEBUG on, a green 230 x 259 frame guide
// at opacity 0.4 is added inside it at its own x, y.
std::shared_ptr<Character> newCharacter(const CharacterOptions& options);

// The voice path of a stem under a folder of the sound tree: audioPath + folder + stem + fileNameAudio.
std::string voicePath(const std::string& folder, const std::string& stem);

// The options of the three characters of the game (sheet, sequences, voices, touch flags); the caller adds
// the parent and position.
CharacterOptions mascotOptions();
CharacterOptions motherOptions();
CharacterOptions titleMascotOptions();

}  // namespace classCharacter
