/*
 * Plays an animated character's named sprite sequences, starts its voice clips and answers touches
 * on it. Building takes two steps: the constructor loads clips and flags, then start does what
 * needs a shared pointer to the object. Voices from the lists pass through startVoice, which
 * refuses while the character is busy, to speak, which marks it busy until endVoice frees it. The
 * reactions combine a sound, a sequence and a voice, and return how long to wait. Callbacks from
 * clips, timers and tweens hold weak pointers, so a late one on a destroyed character does
 * nothing.
 */
#include "class/classCharacter.hpp"

#include <algorithm>
#include <cmath>

#include "class/character/mother_tolvo.hpp"
#include "class/character/tolvo230x259.hpp"
#include "class/classFunction/records.hpp"
#include "class/classFunction/sound.hpp"
#include "class/init.hpp"
#include "engine/random.hpp"
#include "engine/shapes.hpp"

namespace {

// One channel serves every character, so stopChannel2 also cuts off a clip that another character
// is playing.
constexpr int kVoiceChannel = 2;
// Used twice: as the length of the wait that replaces a clip, and as the margin the reactions add
// to a clip's length.
constexpr int kSilentWait = 500;
constexpr double kTapTolerance = 50;
constexpr const char* kRewardLine = "reward_collect_as_many_items_as_you_can";

bool voicesOn() { return classFunction::isSwitchOn(INIT.options, "isAudioVoice"); }

}  // namespace

// ---------------------------------------------------------------- building

Character::Character(const CharacterOptions& options) : options_(options) {
  isActive = true;
  flick = options.flick;
  clickNoAction = options.clickNoAction;
  clickNoVoice = options.clickNoVoice;
  clickNoSound = options.clickNoSound;
  isClick = options.isClick;
  // Characters given the same holder are busy together, because busy() reads isPlay from it.
  dialogue = options.dialogue ? options.dialogue : std::make_shared<Dialogue>();
  dialogue->isPlay = false;
  name = options.name;
  voicesCorrect_ = loadVoices(options.voicesCorrect, "answers/");
  voicesIncorrect_ = loadVoices(options.voicesIncorrect, "answers/");
  voicesHint_ = loadVoices(options.voicesHint, "hints/");
  sequences_ = options.actions;
  autodefault_ = options.autodefault;
  characterFunction = options.characterFunction;
}

std::shared_ptr<engine::ImageSheet> Character::makeSheet(const CharacterOptions& o) const {
  const classCharacter::SheetInfo& s = o.sheetInfo;
  return engine::ImageSheet::grid(o.imageCharacter, s.width, s.height, s.numFrames, s.sheetContentWidth,
                                  s.sheetContentHeight);
}

// Needs an object already owned by a shared_ptr, since shared_from_this fails without one; the
// constructor therefore cannot do this work.
void Character::start() {
  sprite = std::make_shared<engine::Sprite>(makeSheet(options_), sequences_);
  // The character owns the sprite and the sprite holds the listener, so a strong pointer here
  // would form a cycle and keep both alive.
  std::weak_ptr<Character> weak = std::static_pointer_cast<Character>(shared_from_this());
  sprite->setSpriteListener([weak](const engine::SpriteEvent& e) {
    if (auto me = weak.lock()) me->onSpriteEvent(e);
  });
  action(std::string("default"));
  add(sprite);
  // Read once for installing the listener, but touch checks isClick again on each event. Clearing
  // it later silences the character; setting it later installs nothing.
  if (isClick)
    setTouchListener([weak](const engine::TouchEvent& e) {
      auto me = weak.lock();
      return me ? me->touch(e) : false;
    });
  if (options_.groupParent) options_.groupParent->add(shared_from_this());
  options_.groupParent = nullptr;  // not kept: the parent holds the character, not the reverse
  if (options_.x) x = *options_.x;
  if (options_.y) y = *options_.y;
  if (DEBUG) {
    auto guide = engine::newRect(this, x, y, 230, 259);
    guide->setFillColor({0, 1, 0, 1});
    guide->setAlpha(0.4);
  }
}

Character::VoiceList Character::loadVoices(const std::vector<std::string>& stems, const std::string& folder) {
  VoiceList list;
  for (const std::string& stem : stems)
    list.push_back({stem, engine::audio().load(classCharacter::voicePath(folder, stem))});
  return list;
}

// ---------------------------------------------------------------- voices

int Character::resolve(const VoiceList& list, const Which& which) {
  if (std::holds_alternative<int>(which)) return std::get<int>(which);
  if (const auto* stem = std::get_if<std::string>(&which)) {
    int found = 0;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].stem == *stem) found = int(i) + 1;
    return found;
  }
  return static_cast<int>(engine::random(1, static_cast<int64_t>(list.size())));
}

int Character::durationOf(const VoiceList& list, const Which& which) {
  // With no voice named the answer is 0, as a fresh random draw here would not tell which clip
  // startVoice picks.
  if (list.empty() || std::holds_alternative<std::monostate>(which)) return 0;
  int i = resolve(list, which);
  if (i < 1 || i > int(list.size())) return 0;
  return static_cast<int>(engine::audio().duration(list[size_t(i - 1)].clip));
}

int Character::startVoice(const VoiceList& list, const Which& which) {
  if (list.empty() || busy()) return 0;
  int i = resolve(list, which);
  // An unknown stem or number is not refused: speak then runs the silent wait, and the character
  // is busy for 500 ms as if it had spoken.
  bool known = i >= 1 && i <= int(list.size());
  return speak(known ? list[size_t(i - 1)].clip : engine::Sound{}, known);
}

int Character::speak(engine::Sound clip, bool known) {
  dialogue->isPlay = true;
  isActive = false;
  // Each start takes a new token and its end callback carries it. If voice 4 reports its end after
  // voice 5 has begun, endVoice sees 4 against 5 and leaves the character busy.
  uint64_t token = ++voiceToken_;
  std::weak_ptr<Character> weak = std::static_pointer_cast<Character>(shared_from_this());
  if (known && voicesOn()) {
    engine::PlayOptions o;
    o.channel = kVoiceChannel;
    o.owner = weak;
    o.onComplete = [weak, token](const engine::AudioCompletion&) {
      if (auto me = weak.lock()) me->endVoice(token);
    };
    engine::audio().play(clip, std::move(o));
    return static_cast<int>(engine::audio().duration(clip));
  }
  // Only one silent wait is pending at a time; an earlier one is cancelled before its id is
  // overwritten.
  engine::cancel(release_);
  release_ = engine::after(
      kSilentWait,
      [weak, token] {
        if (auto me = weak.lock()) me->endVoice(token);
      },
      weak);
  return 0;
}

void Character::endVoice(uint64_t token) {
  if (token != voiceToken_) return;
  isActive = true;
  dialogue->isPlay = false;
}

int Character::activeVoiceCorrect(Which which) { return startVoice(voicesCorrect_, which); }
int Character::getDurationVoiceCorrect(Which which) const { return durationOf(voicesCorrect_, which); }
int Character::activeVoiceIncorrect(Which which) { return startVoice(voicesIncorrect_, which); }
int Character::getDurationVoiceIncorrect(Which which) const { return durationOf(voicesIncorrect_, which); }
void Character::activeVoiceHint() { startVoice(voicesHint_, {}); }
int Character::getDurationVoiceHint(Which which) const { return durationOf(voicesHint_, which); }

// ---------------------------------------------------------------- sequences

void Character::action(Which which) {
  if (!sprite) return;
  int n = int(sequences_.size());
  int index = 0;
  if (const auto* name = std::get_if<std::string>(&which)) {
    for (int i = 0; i < n; ++i)
      if (sequences_[size_t(i)].name == *name) index = i + 1;
    if (index == 0) return;  // a name the character does not have
  } else {
    index = std::holds_alternative<int>(which) ? std::get<int>(which) : 0;
    if (index < 1 || index > n) {
      // Without a second sequence the draw from 2..n would have an empty range.
      if (n < 2) return;
      index = static_cast<int>(engine::random(2, n));
    }
  }
  const engine::Sequence& seq = sequences_[size_t(index - 1)];
  sprite->setSequence(index);
  sprite->play();
  // Only an endless sequence can become home, since a finite one would end and restart itself
  // without stopping.
  if (!autodefault_ && seq.loopCount == 0) home_ = seq.name;
}

// Endless sequences stay until the next action; a finite one hands over to the home sequence here.
void Character::onSpriteEvent(const engine::SpriteEvent& e) {
  if (e.phase != "ended" || !sprite) return;
  sprite->setSequence(home_);
  sprite->play();
}

void Character::pause() {
  if (sprite) sprite->pause();
}

// The cancelled wait no longer reaches endVoice, so isActive and isPlay keep their busy values.
void Character::cancelSilentWait() {
  engine::cancel(release_);
  release_ = {};
}

void Character::removeSprite() {
  if (sprite) sprite->remove();
  sprite = nullptr;
}

void Character::removeCharacter() {
  cancelSilentWait();
  removeSprite();
}

// ---------------------------------------------------------------- reactions

void Character::stopChannel2() {
  if (engine::audio().isPlaying(kVoiceChannel)) engine::audio().stop(kVoiceChannel);
}

void Character::playChime() {
  std::string chime = "au_e_correct" + std::to_string(engine::random(1, 2)) + INIT.fileNameAudio;
  classFunction::playAudioEffect(INIT.audio, chime);
}

// The stop comes first because a clip of the character's own still running keeps it busy, and
// startVoice would start nothing. During a hop the chime and jump still happen, but no voice
// starts and the result is 500. With a clip of 1200 ms it is 1700.
int Character::activeCorrect() {
  stopChannel2();
  playChime();
  action(std::string("nhaylen"));
  return activeVoiceCorrect() + kSilentWait;
}

int Character::activeIncorrect() {
  stopChannel2();
  int d = 0;
  // Only this branch can add a clip length; the buzz leaves d at 0, so the caller waits 500 ms.
  if (engine::random(1, 3) == 3) {
    action(std::string("lacdau"));
    d = activeVoiceIncorrect();
  } else {
    std::string buzz = "au_e_wrong" + std::to_string(engine::random(1, 2)) + INIT.fileNameAudio;
    classFunction::playAudioVoice(INIT.audio, buzz);
  }
  return d + kSilentWait;
}

// Calls speak directly, passing by the busy check of startVoice, so that a hop does not silence
// the line.
int Character::cheer(const std::function<engine::Sound()>& line) {
  stopChannel2();
  playChime();
  action(std::string("nhaylen"));
  // Only the mascot's own voice counts here, not whether it is active (it may be hopping).
  return dialogue->isPlay ? 0 : speak(line(), true);
}

int Character::activeAchivement() {
  return cheer([] {
           const engine::Sound* line = INIT.audio.find(kRewardLine);
           return line ? *line : engine::Sound{};
         }) +
         kSilentWait;
}

// ---------------------------------------------------------------- touch

bool Character::touch(const engine::TouchEvent& e) {
  auto held = std::find(pressed_.begin(), pressed_.end(), e.id);
  bool ending = e.phase == engine::Phase::ended || e.phase == engine::Phase::cancelled;
  if (ending && held != pressed_.end()) {
    // The focus always goes back when a touch the character holds ends, even while it is busy.
    pressed_.erase(held);
    engine::runtime().releaseFocus(e.id);
    if (busy() || !isClick) return false;
    if (e.phase == engine::Phase::cancelled) return true;
  } else {
    if (busy() || !isClick) return false;
    if (e.phase == engine::Phase::began) {
      pressed_.push_back(e.id);
      engine::runtime().takeFocus(shared_from_this(), e.id);
    }
    return true;  // a move, or the end of a touch pressed elsewhere
  }

  // A release of a touch pressed on the character.
  std::optional<std::string> kind;
  double dx = e.x - e.xStart, dy = e.y - e.yStart;
  // Both axes must stay within 50 px: a move of (30, -50) is a tap, (30, -51) is not.
  if (std::abs(dx) <= kTapTolerance && std::abs(dy) <= kTapTolerance) {
    action(engine::rng().pick(tapSequences()));
    stopChannel2();
    kind = "click";
  } else if (flick && e.y <= e.yStart) {
    engine::Point c = screenBounds().centre();
    double ax = std::abs(e.x - c.x), ay = std::abs(e.y - c.y);
    // The angle runs from the character's centre to the release point, not along the finger's
    // path. A release 60 px aside and 80 px above gives about 53 degrees and a hop; 80 aside and
    // 60 above gives about 37 and none.
    double angle = ax == 0 ? 90 : std::atan2(ay, ax) * 180 / M_PI;
    if (angle >= 45) {
      hop();
      kind = "flick";
    }
  }
  // Runs last, so after a flick the callback finds the character already busy with its hop. A drag
  // that is neither tap nor hop arrives with an empty kind.
  if (characterFunction) characterFunction(*this, kind);
  return true;
}

void Character::hop() {
  // Blocks touches for the 600 ms of the hop; a second hop begun in mid-air would take a raised y
  // as its ground level.
  isActive = false;
  double y0 = y;
  auto self = std::static_pointer_cast<Character>(shared_from_this());
  std::weak_ptr<Character> weak = self;
  engine::TweenOptions up;
  up.time = 300;
  up.easing = engine::Ease::outQuad;
  up.onComplete = [weak, y0] {
    auto me = weak.lock();
    if (!me) return;
    engine::TweenOptions down;
    down.time = 300;
    down.easing = engine::Ease::inQuad;
    down.onComplete = [weak] {
      if (auto m = weak.lock()) m->isActive = true;
    };
    // Returns to the saved y0 rather than moving down by 50, so repeated hops do not drift.
    engine::tween(me, {.y = y0}, std::move(down));
  };
  engine::tween(self, {.y = y0 - 50}, std::move(up));
}

// ---------------------------------------------------------------- the module

namespace classCharacter {

std::string voicePath(const std::string& folder, const std::string& stem) {
  return INIT.audioPath + folder + stem + INIT.fileNameAudio;
}

std::shared_ptr<Character> newCharacter(const CharacterOptions& options) {
  auto c = std::make_shared<Character>(options);
  c->start();
  return c;
}

CharacterOptions mascotOptions() {
  CharacterOptions o;
  o.imageCharacter = "class/character/tolvo230x259.png";
  o.sheetInfo = tolvo230x259::getSheet();
  // The order matters: tapSequences picks by number, so 2, 3, 8 and 9 mean "vaytay", "gaidau",
  // "cuoi" and "dachan" here. Inserting a sequence before them changes what a tap plays.
  o.actions = {
      {"default", {1}, 500, 0},
      {"vaytay", {2, 3, 4, 5, 6, 7, 8}, 1500, 1},
      {"gaidau", {9, 10, 11, 12}, 1500, 1},
      {"nhaylen", {1, 13, 14, 15, 16, 15, 14, 13, 1, 13, 14, 15, 16, 15, 14, 13, 1}, 2000, 1},
      {"lacdau", {17, 18, 19, 20}, 1500, 1},
      {"di", {21, 22, 23, 24, 25, 24, 23, 22}, 1500, 0},
      {"noichuyen", {27, 28, 29, 30}, 1000, 0},
      {"cuoi", {31, 32, 33, 34, 35, 36, 37}, 1500, 1},
      {"dachan", {38, 39, 40, 41, 42, 43, 44, 45}, 1500, 1},
      {"dayxe", {46, 48, 49, 50, 47, 50, 49, 48}, 1500, 0},
  };
  o.voicesCorrect = {"correct_cool",  "correct_good_job", "correct_great",     "correct_smart",
                     "correct_way_to_go", "correct_well_done", "correct_wonderfull"};
  o.voicesIncorrect = {"wrong_oops", "wrong_please_try_another_answer", "wrong_sorry", "wrong_try_again"};
  o.isClick = true;
  o.flick = true;
  o.name = "tolvo";
  return o;
}

CharacterOptions motherOptions() {
  CharacterOptions o;
  o.imageCharacter = "class/character/mother_tolvo.png";
  o.sheetInfo = mother_tolvo::getSheet();
  // Without "nhaylen" or voices, activeCorrect only sounds the chime, keeps the current sequence
  // and returns 500.
  o.actions = {{"default", {1, 2, 3, 4}, 2000, 0}, {"di", {5, 6, 7, 8, 9}, 1500, 0}};
  o.isClick = false;
  o.flick = true;
  o.name = "tolvoMother";
  return o;
}

CharacterOptions titleMascotOptions() {
  CharacterOptions o;
  o.imageCharacter = "class/character/tolvo_menu.png";
  o.sheetInfo = {276, 306, 8, 1104, 612};
  // With two sequences, tap numbers 3, 8 and 9 are out of range and fall back to a draw from 2..2,
  // so each tap plays "divao".
  o.actions = {{"default", {1, 2, 3, 4}, 1500, 0}, {"divao", {5, 6, 7, 8}, 1000, 0}};
  o.isClick = true;
  o.flick = true;
  o.clickNoAction = true;
  o.name = "tolvoMenu";
  return o;
}

}  // namespace classCharacter
