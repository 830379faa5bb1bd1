// The two older question bars, kept beside the live one and loaded by nothing: one writes the question in
// bitmap text (classQuestionBitmapFont), the other shows it as a ready-made picture (classQuestionImage).
//
// Index: OlderQuestionBar (fields, stop, removeStory, getPlayDurationAudio; play and closeStory from BarBase) ·
// classQuestionBitmapFont::newQuestion · classQuestionImage::newQuestion.
//
// Both are the live bar without bulbs and without further pieces: a frame at (400, 25) at its natural size,
// one clip "questions/voice_" + file played on channel 29 with no look at whether that channel is idle, and the
// mascot left alone. A tap plays the question, or stops it while it plays.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "class/classQuestionBase.hpp"
#include "engine/audio.hpp"
#include "engine/display.hpp"
#include "engine/picture.hpp"
#include "engine/text.hpp"

namespace classQuestionOlder {

struct OlderQuestionOptions {
  std::string text;                 // the bitmap bar's text ("" by default); the picture bar ignores it
  std::optional<std::string> file;  // "find_fewer" plays "questions/voice_find_fewer"
};

class OlderQuestionBar : public classQuestion::BarBase {
 public:
  std::optional<std::string> file;
  std::shared_ptr<engine::Picture> bg;  // the frame
  std::shared_ptr<engine::Text> txt;    // the bitmap bar's text
  std::shared_ptr<engine::Picture> text;  // the picture bar's question picture
  engine::Sound audio;                  // present only when voices were on at build
  std::optional<double> audioLength;    // the clip's length, 1000 when it did not load; set with voices on

  // Not playing, its channel (29) stopped once it has sounded, every timer cancelled and fresh lists.
  void stop() override;
  // The bar's end: the pending start cancelled, its channel stopped, its clip freed, its timers and
  // transitions cancelled and the bar removed.
  void removeStory();
  // The clip's length; nothing when voices were off at build.
  std::optional<double> getPlayDurationAudio() const { return audioLength; }

  // The bar's start, for both builders: the file kept and the frame at (400, 25).
  static std::shared_ptr<OlderQuestionBar> framed(const OlderQuestionOptions& o);
  // Loads the clip and its length when voices are on, and makes the bar its own touch listener.
  void finishBuild();

 private:
  void start() override;
};

}  // namespace classQuestionOlder

namespace classQuestionBitmapFont {
// A bar with the question in bitmap text, "RobotoFont" 24, its left edge at x 20 and its middle at y 25.
std::shared_ptr<classQuestionOlder::OlderQuestionBar> newQuestion(const classQuestionOlder::OlderQuestionOptions& o = {});
}  // namespace classQuestionBitmapFont

namespace classQuestionImage {
// A bar with the question as the picture "images/txt/" + file + ".png" centred at (400, 25).
std::shared_ptr<classQuestionOlder::OlderQuestionBar> newQuestion(const classQuestionOlder::OlderQuestionOptions& o = {});
}  // namespace classQuestionImage
