/*
 * Builds, plays and takes down a bar with one voice clip. A builder calls framed, adds its
 * question and ends with finishBuild; start and stop then share isPlay and audioChannel, and
 * removeStory releases what the bar holds.
 */
#include "class/older/classQuestionOlder.hpp"

#include "class/classFunction/cleanup.hpp"
#include "class/classLearn/voices.hpp"
#include "class/init.hpp"
#include "engine/runtime.hpp"

namespace classQuestionOlder {

namespace {
constexpr int kChannel = 29;
constexpr double kMissingLength = 1000;

}  // namespace

void OlderQuestionBar::finishBuild() {
  if (classLearn::voicesOn()) {
    audio = engine::audio().load(INIT.audioPath + "questions/voice_" + file.value_or("") + INIT.fileNameAudio);
    audioLength = audio ? static_cast<double>(engine::audio().duration(audio)) : kMissingLength;
  }
  listenForTaps();
}

void OlderQuestionBar::start() {
  if (isPlay) return;
  isPlay = true;
  if (!classLearn::voicesOn()) return;
  // The completion callback holds the bar weakly, so a clip still sounding does not keep a
  // discarded bar alive.
  std::weak_ptr<OlderQuestionBar> weak = std::static_pointer_cast<OlderQuestionBar>(shared_from_this());
  engine::PlayOptions o;
  o.channel = kChannel;
  o.onComplete = [weak](const engine::AudioCompletion&) {
    if (auto self = weak.lock()) self->isPlay = false;
  };
  // Empty until a clip has been played, so stop and removeStory leave the channel alone before
  // that.
  audioChannel = kChannel;
  engine::audio().play(audio, std::move(o));
}

void OlderQuestionBar::stop() {
  isPlay = false;
  if (audioChannel) engine::audio().stop(*audioChannel);
  classFunction::cancelAllTimers(timers_);
  timers_ = {};
  transitions_ = {};
}

void OlderQuestionBar::removeStory() {
  // A second call returns here, so the clip is disposed of only once; its channel is stopped
  // before the clip is freed.
  if (removed()) return;
  cancelPendingStart();
  if (audioChannel) engine::audio().stop(*audioChannel);
  if (audio) engine::audio().dispose(audio);
  classFunction::cancelAllTimers(timers_);
  classFunction::cancelAllTransitions(transitions_);
  timers_ = {};
  transitions_ = {};
  remove();
}

std::shared_ptr<OlderQuestionBar> OlderQuestionBar::framed(const OlderQuestionOptions& o) {
  auto bar = std::make_shared<OlderQuestionBar>();
  bar->file = o.file;
  bar->bg = engine::newImage(bar.get(), "images/bg/bg_question.png");
  bar->bg->setPosition(400, 25);
  return bar;
}

}  // namespace classQuestionOlder
