#include "class/classQuestion.hpp"

#include <algorithm>
#include <cmath>

#include "class/classFunction/cleanup.hpp"
#include "class/classFunction/sound.hpp"
#include "class/classLayerButton.hpp"
#include "class/classLearn/voices.hpp"
#include "class/init.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"

namespace classQuestion {

namespace {

constexpr int kBulbs = 68;
constexpr int kVoiceChannel = 2;
constexpr double kLightTick = 100;
constexpr double kMissingQuestionLength = 1000;
// The question is written centred here, and never smaller than the smallest size.
constexpr double kTextX = 360, kTextY = 30, kSmallestText = 12;

// X of bulbs 1..33 along the top, left to right.
constexpr std::array<double, 33> kTopX{25,  58,  101, 143, 189, 232, 274,  319,  362,  403,  453,
                                       497, 538, 584, 627, 669, 714, 758,  799,  849,  892,  933,
                                       980, 1023, 1064, 1109, 1152, 1194, 1244, 1287, 1329, 1375, 1410};

// The builder the run's first bar chose, for the runtime now in use.
struct Binding {
  uint64_t runtime = 0;
  bool bitmapText = false;
};

bool bindBuilder() {
  static Binding b;
  uint64_t current = engine::runtime().serial();
  if (b.runtime != current) b = {current, INIT.platformName == "WinPhone"};
  return b.bitmapText;
}


engine::Sound loadClip(const std::string& folderAndName) {
  return engine::audio().load(INIT.audioPath + folderAndName + INIT.fileNameAudio);
}

double lengthOf(engine::Sound s) { return static_cast<double>(engine::audio().duration(s)); }

}  // namespace

engine::Point bulbPosition(int n) {
  if (n >= 1 && n <= 33) return {kTopX[static_cast<size_t>(n - 1)], 25};
  if (n == 34) return {1410, 69};
  if (n == 35) return {1410, 110};
  if (n >= 36 && n <= 66) return {kTopX[static_cast<size_t>(32 - (n - 36) - 1)], 114};
  if (n == 67) return {25, 110};
  if (n == 68) return {25, 69};
  return {0, 0};
}

QuestionBar::QuestionBar(const QuestionOptions& options, bool bitmapText)
    : text(options.text),
      file(options.file),
      file2(options.file2),
      file3(options.file2 ? options.file3 : std::nullopt),
      file4(options.file2 && options.file3 ? options.file4 : std::nullopt),
      bitmapText_(bitmapText) {}

std::shared_ptr<QuestionBar> newQuestion(const QuestionOptions& options) {
  auto bar = std::make_shared<QuestionBar>(options, bindBuilder());
  bar->build(options);
  bar->startLight();
  if (classLearn::voicesOn()) bar->loadVoice();
  bar->isActive = true;
  bar->isPlay = false;
  bar->listenForTaps();
  return bar;
}

void QuestionBar::build(const QuestionOptions& options) {
  bg = engine::newImage(this, "images/bg/bg_question.png");
  bg->setPosition(400, 30);
  bg->setScale(0.5);
  for (int n = 1; n <= kBulbs; ++n) {
    auto bulb = engine::newImage(this, "images/bg/bg_question_light.png");
    engine::Point p = bulbPosition(n);
    bulb->setPosition(p.x / 2, (p.y - 10) / 2);
    bulb->setScale(0.25 * INIT.contentScaleX, 0.25 * INIT.contentScaleY);
    bulb->visible = false;
    lightOn.push_back(bulb);
  }
  // The bitmap-text builder makes the same text object: one font name, size, colour and place.
  txt = engine::newText(this, options.text, kTextX, kTextY, INIT.fontName,
                        fittedTextSize(options.text, options.fontSize));
  txt->setFillColor(options.color);
}

engine::Bounds QuestionBar::innerFrame() const { return stageTransform().map(kInnerFrame); }

double fittedTextSize(const std::string& text, double size) {
  // The bar stands at x 0 on the stage, so the menu's button is in the bar's units as it is on the stage.
  double right = kInnerFrame.xMax;
  if (INIT.layerButton && INIT.layerButton->btShowView)
    right = std::min(right, INIT.layerButton->btShowView->screenBounds().xMin);
  // The line is centred: the nearer side sets the room.
  const double room = 2 * std::min(kTextX - kInnerFrame.xMin, right - kTextX) - 2 * kTextMargin;
  while (size > kSmallestText && engine::Text(text, INIT.fontName, size).width() > room) size = std::floor(size - 1);
  return size;
}

void QuestionBar::loadVoice() {
  audio = loadClip("questions/" + file.value_or(""));
  double length = audio ? lengthOf(audio) : kMissingQuestionLength;
  const std::optional<VoicePiece>* pieces[] = {&file2, &file3, &file4};
  engine::Sound* clips[] = {&audio2, &audio3, &audio4};
  for (size_t i = 0; i < 3; ++i) {
    if (!*pieces[i]) break;
    const VoicePiece& p = **pieces[i];
    *clips[i] = loadClip(p.type + "/" + p.learn);
    length += lengthOf(*clips[i]);
  }
  audioLength = length;
}

void QuestionBar::setBulb(int n, bool on) { lightOn[static_cast<size_t>(n - 1)]->visible = on; }

void QuestionBar::startLight(std::optional<int> pattern) {
  int p = pattern ? *pattern : static_cast<int>(engine::random(1, 3));
  if (p < 1 || p > 3) return;
  if (const engine::TimerId* running = timers_.find("timerLight")) engine::cancel(*running);
  for (int n = 1; n <= kBulbs; ++n) setBulb(n, false);

  std::weak_ptr<QuestionBar> weak = std::static_pointer_cast<QuestionBar>(shared_from_this());
  // The runs' ends live outside the timer's callback, which the runtime copies at every firing.
  auto run = std::make_shared<std::array<int, 4>>();
  std::function<void(int)> tick;
  if (p == 1) {
    // A run of four bulbs goes round the whole ring, one bulb per tick.
    for (int n = 1; n <= 4; ++n) setBulb(n, true);
    *run = {1, 5, 0, 0};  // tail, head
    tick = [weak, run](int) {
      auto self = weak.lock();
      if (!self) return;
      auto& [tail, head, unusedA, unusedB] = *run;
      self->setBulb(tail, false);
      tail = tail % kBulbs + 1;
      self->setBulb(head, true);
      head = head % kBulbs + 1;
    };
  } else if (p == 2) {
    // The two halves take turns, starting dark; the first tick lights bulbs 1 to 34.
    tick = [weak](int count) {
      auto self = weak.lock();
      if (!self) return;
      bool firstHalf = count % 2 == 1;
      for (int n = 1; n <= kBulbs; ++n) self->setBulb(n, (n <= kBulbs / 2) == firstHalf);
    };
  } else {
    // Two runs of five, each kept within its own half of the ring.
    for (int n = 1; n <= 5; ++n) {
      setBulb(n, true);
      setBulb(n + 34, true);
    }
    *run = {1, 6, 35, 40};  // tail and head of run A, tail and head of run B
    tick = [weak, run](int) {
      auto self = weak.lock();
      if (!self) return;
      auto& [tailA, headA, tailB, headB] = *run;
      auto nextA = [](int n) { return n == 34 ? 1 : n + 1; };
      auto nextB = [](int n) { return n == 68 ? 35 : n + 1; };
      self->setBulb(tailA, false);
      tailA = nextA(tailA);
      self->setBulb(headA, true);
      headA = nextA(headA);
      self->setBulb(tailB, false);
      tailB = nextB(tailB);
      self->setBulb(headB, true);
      headB = nextB(headB);
    };
  }
  timers_.set("timerLight", engine::delay(kLightTick, std::move(tick), 0, weak));
}

void QuestionBar::start() {
  if (isPlay) return;
  // Only a quiet channel 2 takes the question; otherwise the bar stays idle, ready for the next try.
  if (!classLearn::voicesOn() || engine::audio().isPlaying(kVoiceChannel)) return;
  isPlay = true;
  classLearn::mascotAction("noichuyen");
  playPiece(1);
}

const engine::Sound& QuestionBar::piece(int n) const {
  static const engine::Sound none;
  switch (n) {
    case 1: return audio;
    case 2: return audio2;
    case 3: return audio3;
    case 4: return audio4;
    default: return none;
  }
}

void QuestionBar::playPiece(int n) {
  std::weak_ptr<QuestionBar> weak = std::static_pointer_cast<QuestionBar>(shared_from_this());
  engine::PlayOptions o;
  o.channel = kVoiceChannel;
  // Not owned by the bar: a report after removeObject must still return the mascot to rest.
  o.onComplete = [weak, n](const engine::AudioCompletion& c) {
    auto self = weak.lock();
    if (!self || self->removed()) {
      classLearn::mascotAction("default");
      return;
    }
    if (c.completed && n < 4 && self->piece(n + 1)) {
      self->playPiece(n + 1);
      return;
    }
    self->isPlay = false;
    classLearn::mascotAction("default");
  };
  audioChannel = kVoiceChannel;
  engine::audio().play(piece(n), std::move(o));
}

void QuestionBar::stopOwnVoice() {
  // Channel 2 is shared: once the bar's voice has ended, it may carry the voice of the scene that came after.
  if (audioChannel) classFunction::stopOwnSound(*audioChannel, {audio, audio2, audio3, audio4});
}

void QuestionBar::stop() {
  isPlay = false;
  classLearn::mascotAction("default");
  stopOwnVoice();
  if (bitmapText_) {
    // This builder cancels every timer of the bar, bulbs included, and starts with fresh lists.
    classFunction::cancelAllTimers(timers_);
    timers_ = {};
    transitions_ = {};
  }
  cancelPendingStart();
}

void QuestionBar::end(void (*cancelTables)(QuestionBar&)) {
  if (removed()) return;
  cancelPendingStart();
  stopOwnVoice();
  for (engine::Sound* s : {&audio, &audio2, &audio3, &audio4})
    if (*s) engine::audio().dispose(*s);
  cancelTables(*this);
  timers_ = {};
  transitions_ = {};
  remove();
}

void QuestionBar::removeObject() {
  end([](QuestionBar& bar) {
    classFunction::clearTimer(bar.timers_);
    classFunction::clearTransition(bar.transitions_);
  });
}

void QuestionBar::removeStory() {
  end([](QuestionBar& bar) {
    classFunction::cancelAllTimers(bar.timers_);
    classFunction::cancelAllTransitions(bar.transitions_);
  });
}

}  // namespace classQuestion
