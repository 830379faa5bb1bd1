/*
 * Lays out a word as a row of letter pictures and reveals it in two steps while its name is
 * spoken. createVocabulary makes the word and runs build, which places the letters and hides them;
 * start then shows the first and sets a timer whose callback runs show. The timers live in one
 * module-wide state, kept per runtime, not in the word.
 */
#include "class/classVocabulary.hpp"

#include <cctype>

#include "class/classLearn/voices.hpp"
#include "engine/audio.hpp"
#include "engine/runtime.hpp"

namespace classVocabulary {

namespace {

constexpr double kRevealDelay = 1000;
constexpr double kMissingNameLength = 200;
constexpr double kBlankSize = 50;

// The module's timer list for the runtime now in use.
struct ModuleState {
  uint64_t runtime = 0;
  classFunction::TimerTable timers;
};

ModuleState& state() {
  static ModuleState s;
  uint64_t current = engine::runtime().serial();
  // When the serial differs the whole state is replaced, so timer ids from an earlier runtime are
  // not carried over.
  if (s.runtime != current) s = ModuleState{current, {}};
  return s;
}

// tolower is undefined for most negative values, which a plain char may hold, hence the cast.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

double descenderDrop(char c) {
  switch (c) {
    case 'j': return 49;
    case 'p': return 52;
    case 'q': return 52;
    case 'y': return 51.2;
    case 'g': return 52;
    default: return 0;
  }
}

void SpelledWord::build() {
  if (word_.empty()) return;
  const char first = lower(word_[0]);
  auto capital = engine::newImage(this, std::string("images/vocabulary/upper/") + first + ".png");
  capital->anchorX = capital->anchorY = 0;
  imageChar.push_back({capital, std::string(1, first)});
  const double bottom = capital->height();
  // The pen is the right edge of the letters so far. With a capital 80 wide and 100 high, a
  // following g stands at x 80 with its bottom at 100 + 52 = 152.
  double pen = capital->width();
  for (char raw : word_.substr(1)) {
    const char c = lower(raw);
    std::shared_ptr<engine::Picture> picture =
        c == '_' ? engine::newImageRect(this, "images/bg/empty.png", kBlankSize, kBlankSize)
                 : engine::newImage(this, std::string("images/vocabulary/lower/") + c + ".png");
    // Left edge at the pen, bottom edge on the capital's bottom lowered by the descender.
    picture->anchorX = 0;
    picture->anchorY = 1;
    picture->setPosition(pen, bottom + descenderDrop(c));
    imageChar.push_back({picture, std::string(1, c)});
    pen += picture->width();
  }
  for (CharImage& ci : imageChar) ci.image->setAlpha(0);
  centreOnContent();
  setScale(0.5);
}

std::shared_ptr<SpelledWord> createVocabulary(const std::string& word, const std::string& folder) {
  auto w = std::make_shared<SpelledWord>(word, folder);
  w->build();
  w->time = 0;
  return w;
}

void SpelledWord::start() {
  // An empty word has no pictures, and calling front on an empty list is undefined.
  if (!imageChar.empty()) imageChar.front().image->setAlpha(1);
  std::weak_ptr<SpelledWord> weak = std::static_pointer_cast<SpelledWord>(shared_from_this());
  // The module keeps only the latest reveal; an earlier word's reveal still runs.
  state().timers.set("showCharacter", engine::after(
                                          kRevealDelay,
                                          [weak] {
                                            if (auto self = weak.lock()) self->show();
                                          },
                                          weak));
  // With voices off the reveal still runs, but time keeps its value.
  if (!classLearn::voicesOn()) return;
  time = classLearn::sayVoice(folder_, word_).value_or(kMissingNameLength);
}

void SpelledWord::show() {
  for (CharImage& ci : imageChar) ci.image->setAlpha(1);
}

void removeAll() {
  engine::audio().stop(2);
}

const classFunction::TimerTable& timers() { return state().timers; }

}  // namespace classVocabulary
