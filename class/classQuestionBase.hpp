// What every question bar shares, the live one and the two older ones: the delayed start of play, the tap
// that says the question or stops it, the flags, and the bar's own timer and transition lists.
#pragma once

#include <optional>

#include "class/classFunction/handle_table.hpp"
#include "engine/display.hpp"
#include "engine/runtime.hpp"

namespace classQuestion {

class BarBase : public engine::Group {
 public:
  engine::TimerId timerShow;          // the most recent pending delayed start
  std::optional<int> audioChannel;    // the channel the bar last played on, from its first sound on
  bool isPlay = false;                // from a start until its voice ends or stop
  bool isActive = true;               // taps are handled only while true
  bool isTrans = false;               // set by closeStory; read by nothing

  // Runs the start at once (no delay or 0), or after delay ms: the timer is kept in timerShow and appended
  // to the bar's timer list.
  void play(std::optional<double> delay = std::nullopt);
  // Silences the bar.
  virtual void stop() = 0;
  // Marks the bar as closing; nothing reads it.
  void closeStory() { isTrans = true; }

  // The bar's own timers: every delayed start numbered, the live bar's bulb timer under "timerLight".
  const classFunction::TimerTable& timers() const { return timers_; }

 protected:
  // What play and a tap run: says the question unless it is being said.
  virtual void start() = 0;
  // Makes the bar its own touch listener: while isActive a tap on it runs the start when the bar is
  // silent and stop when it plays. Every touch that reaches the bar is consumed.
  void listenForTaps();
  // Cancels the pending start and clears timerShow.
  void cancelPendingStart();

  classFunction::TimerTable timers_;
  classFunction::TransitionTable transitions_;
};

}  // namespace classQuestion
