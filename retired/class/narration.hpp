// What the two narration panels share (the guide balloon of guidegame.hpp and the story strip of
// story2.hpp): a narrated text whose words light up one by one while the recorded voice speaks them.
//
// Index: WordTiming and getTiming · NarrationOptions · NarrationPanel (fields, play, stop, the reading, the
// layout, the lists it keeps) · Line.
//
// A narration "name" has two files in the asset tree: its voice, audioPath + name + the sound extension
// ("audio/common/story_market.mp3"), and its word timings, "audio/" + name + ".json", a list of
// {"name", "start", "out", "newLine", "newFrame"} records in reading order, times in seconds from the start
// of the voice. The asset generator writes both from the synthesiser's own timing of each word.
//
// A reading: the voice plays on channel 29 (unless the reading mode of INIT.optionsData is 3, which lights
// the words without it); every word's lit copy is shown from its start to its out; 500 ms after the last
// word's out the reading is over and the panel drops its reading timers still pending.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classFunction/handle_table.hpp"
#include "engine/audio.hpp"
#include "engine/display.hpp"
#include "engine/text.hpp"

namespace narration {

// One word of a narration, as the timing file lists it.
struct WordTiming {
  std::string name;          // as shown, with its punctuation
  double start = 0, out = 0;  // seconds from the start of the voice: lit from start to out
  bool newLine = false;      // begins a new line
  bool newFrame = false;     // the last word of a page (the story strip); the next begins a new page
};

// The word list of the narration "audio." + file, from the resource "audio/" + file + ".json". Nothing when
// file is not a plain name, the file is missing or unreadable, or it is not a list of at least one word with
// a name and two times.
std::optional<std::vector<WordTiming>> getTiming(const std::string& file);

}  // namespace narration

// The options of both panels; an absent one takes the panel's own default.
struct NarrationOptions {
  std::string file;                     // the narration's name (required)
  std::optional<double> fontSize;       // 23
  std::optional<std::string> font;      // INIT.fontName
  std::optional<double> maxWidth;       // the line width limit: 500 for the guide, 700 for the story
  std::array<double, 3> color{255, 255, 255};    // the words, on the 0-255 scale
  std::array<double, 3> colorOver{255, 255, 0};  // the lit words
  std::optional<double> time_autoHide;  // ms after the voice's end before the panel hides: 1000 / 0
};

class NarrationPanel : public engine::Group {
 public:
  // The options as taken.
  std::string file;
  double fontSize = 23;
  std::string fontName;
  double maxWidth = 0;
  std::array<double, 3> color{}, colorOver{};
  double time_autoHide = 0;

  engine::Sound audio;                            // the loaded voice
  std::vector<narration::WordTiming> audioData;   // the word list
  double audioLength = 0;                         // out of the last word, in ms

  // The text: groupView holds the pages (one for the guide) with their background and words; orgText are the
  // words in color, overText a copy of each in colorOver at the same place, above it, transparent until lit;
  // showText is the lit copy shown last.
  std::shared_ptr<engine::Group> groupView;
  std::vector<std::shared_ptr<engine::Group>> view;
  std::vector<std::shared_ptr<engine::Text>> orgText, overText;
  std::shared_ptr<engine::Text> showText;

  bool isShow = true;    // the text is out
  bool isActive = true;  // the text takes touches only while true
  bool isTrans = false;  // the panel or its text is moving; touches on the text wait
  bool isPlay = false;   // a reading runs
  int audioChannel = 29;
  engine::TimerId timerShow, timerHide;  // the delayed start of play; the automatic hide
  double Oy = 400;                       // the resting y

  // After delay ms (at once when absent or 0) the panel fades to full opacity in 500 ms; then a reading
  // starts and the automatic hide is armed.
  void play(std::optional<double> delay = std::nullopt);
  // Ends a reading at once: the voice's channel is stopped, every timer and transition the panel holds is
  // cancelled and its lists emptied, and the lit copy shown last is hidden.
  void stop();
  // audioLength + 1500 ms.
  double getPlayDurationAudio() const { return audioLength + 1500; }

  const classFunction::TimerTable& timers() const { return timers_; }
  const classFunction::TimerTable& wordTimers() const { return wordTimers_; }
  const classFunction::TransitionTable& transitions() const { return transitions_; }

 protected:
  // A line of laid-out words: indexes into audioData, its width (without the gap after its last word) and
  // its height (its tallest word's).
  struct Line {
    std::vector<size_t> words;
    double width = 0, height = 0;
  };
  // The panel standing at y 400, transparent, text out, with its words made (not yet placed) and its voice
  // loaded; false when the narration's timing cannot be read.
  bool setUp(const NarrationOptions& options, double defaultMaxWidth, double defaultAutoHide);
  // Cuts the words into pages of lines no wider than limit: a word begins a new line when it is marked so or
  // would pass the limit, and a page ends after a word marked newFrame when pages is true.
  std::vector<std::vector<Line>> layOut(double limit, bool pages) const;
  // Puts the page's words into page at their places: line i's left edge at lineLeft(line), its top at the
  // line's top, starting at top; plain copies first, the lit copies above them.
  void placeWords(engine::Group& page, const std::vector<Line>& lines, double top,
                  const std::function<double(const Line&)>& lineLeft);

  // Steps 2, 3 and 5 of a reading: the voice, the lighting, the end; pageTurns gives the page turns to time.
  void beginReading(const std::vector<std::pair<double, std::function<void()>>>& pageTurns = {});
  // Moves the panel to y at full opacity in 500 ms while isTrans holds; then runs done.
  void slidePanel(double y, std::function<void()> done = {});
  // A one-shot timer of the panel, in its timer list.
  engine::TimerId later(double ms, std::function<void()> fn);
  // Everything the panel holds ends, the voice released, and the panel removed.
  void removePanel();
  // The reading started by play (after its fade); arms the automatic hide as each panel does.
  virtual void readFromPlay() = 0;

  std::weak_ptr<NarrationPanel> weakSelf() { return std::static_pointer_cast<NarrationPanel>(shared_from_this()); }

  classFunction::TimerTable timers_, wordTimers_;
  classFunction::TransitionTable transitions_;
};
