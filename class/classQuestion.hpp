// The question bar at the top of every lesson: a frame ringed by 68 chasing light bulbs, the question written
// inside it, and the question spoken from up to four recorded pieces on channel 2 while the mascot talks.
//
// Index: VoicePiece and QuestionOptions · QuestionBar (fields, startLight, stop, removeStory, removeObject,
// getPlayDurationAudio; play and closeStory come with BarBase) · newQuestion · bulb positions.
//
// A lesson builds its bar, inserts it at y -60, slides it to y 0 in 500 ms, unlocks touch and calls play(500);
// it calls removeObject when it is destroyed. While touch is unlocked a tap on the bar says the question again,
// or stops it while it is being said.
//
// The bar speaks only into a quiet channel 2: a start that finds voices off or channel 2 busy says nothing and
// leaves the bar idle, so the child's next tap says the question instead of only stopping a silent bar.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classLearn/voices.hpp"
#include "class/classQuestionBase.hpp"
#include "engine/audio.hpp"
#include "engine/display.hpp"
#include "engine/picture.hpp"
#include "engine/text.hpp"

namespace classQuestion {

// A further voice piece {folder, name}: the clip audioPath + folder + "/" + name + fileNameAudio.
using VoicePiece = classLearn::Piece;

struct QuestionOptions {
  std::string text;                  // the question as written
  std::optional<std::string> file;   // stem of the question's own clip in "questions/"
  std::optional<VoicePiece> file2;   // second piece
  std::optional<VoicePiece> file3;   // third piece, read only with file2
  std::optional<VoicePiece> file4;   // fourth piece, read only with file3
  double fontSize = 25;
  engine::Color color = engine::Color::rgb255(230, 212, 94);
  std::optional<double> textX;       // accepted; the text is always centred at (360, 30)
};

class QuestionBar : public BarBase {
 public:
  // Use newQuestion.
  QuestionBar(const QuestionOptions& options, bool bitmapText);

  // ---- copies of the options
  std::string text;
  std::optional<std::string> file;
  std::optional<VoicePiece> file2, file3, file4;

  // ---- what the bar shows
  std::shared_ptr<engine::Picture> bg;                  // the frame
  std::vector<std::shared_ptr<engine::Picture>> lightOn;  // the frame's 68 bulbs; lightOn[0] is bulb 1
  std::shared_ptr<engine::Text> txt;                    // the question text

  // ---- voice; clips are present only when voices were on at build and the piece was given and loaded
  engine::Sound audio, audio2, audio3, audio4;
  std::optional<double> audioLength;  // all pieces together in ms; set only when voices were on at build

  // Starts the chasing lights: pattern 1, 2 or 3, or a random one of the three when absent; any other value
  // starts nothing. A valid pattern replaces the one running: every bulb goes dark first.
  void startLight(std::optional<int> pattern = std::nullopt);
  // Silences the bar: not playing, the mascot resting, its channel stopped while the bar's own voice plays
  // there, the pending start cancelled. The bitmap-text bar also cancels its bulbs and every delayed start.
  void stop() override;
  // The same end as removeObject.
  void removeStory();
  // The bar's end: the pending start cancelled, its channel stopped while the bar's own voice plays there, its
  // clips freed, its bulbs and timers cancelled and the bar removed. Nothing may be called on it afterwards.
  void removeObject();
  // The length of all pieces together; nothing when voices were off at build.
  std::optional<double> getPlayDurationAudio() const { return audioLength; }
  // The frame's inner panel on the stage, where the question is written.
  engine::Bounds innerFrame() const;

  // Whether this bar was made by the bitmap-text builder.
  bool bitmapText() const { return bitmapText_; }

 private:
  friend std::shared_ptr<QuestionBar> newQuestion(const QuestionOptions& options);
  void build(const QuestionOptions& options);
  void loadVoice();
  void start() override;
  // Plays piece n (1..4) on channel 2; its end plays the next one or ends the chain.
  void playPiece(int n);
  const engine::Sound& piece(int n) const;
  void setBulb(int n, bool on);
  // Stops the bar's channel, only while one of the bar's own pieces plays there.
  void stopOwnVoice();
  // The end of removeObject and removeStory; cancelTables ends the timers and transitions.
  void end(void (*cancelTables)(QuestionBar&));

  bool bitmapText_;
};

// Builds a bar: the frame, the bulbs (a random light pattern running), the text; with voices on, the clips
// loaded and audioLength added up. The first bar of a run fixes the builder: bitmap text on "WinPhone".
std::shared_ptr<QuestionBar> newQuestion(const QuestionOptions& options = {});

// The bar's height on the stage once it has come down (its frame, 0 to 60): what a lesson shows must stand
// below it.
inline constexpr double kBarHeight = 60;

// The frame's inner panel in the bar's units: the question is written inside it, at its usual size where it
// fits, and smaller where it would run past the panel's sides or under the lesson menu's button.
inline constexpr engine::Bounds kInnerFrame{22, 14, 696, 46};
inline constexpr double kTextMargin = 8;
// The size a question is written at: the largest, up to `size`, at which the whole line stays inside the inner
// panel, a margin clear of its sides and of the lesson menu's button (as the menu stands when the bar is built).
double fittedTextSize(const std::string& text, double size);

// Bulb n (1..68) as (X, Y) of the double-size layout; it is centred at (X / 2, (Y - 10) / 2) in the bar.
engine::Point bulbPosition(int n);

}  // namespace classQuestion
