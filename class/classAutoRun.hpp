// The idle demonstration timer: once a lesson arms it, every touch-down anywhere restarts a countdown; when
// the countdown runs out, the lesson demonstrates its own solution.
//
// It is a full-screen, see-through group above everything (the touch lock included) that never consumes a
// touch, so the touch goes on to whatever lies below.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/display.hpp"
#include "engine/runtime.hpp"

class AutoRun : public engine::Group {
 public:
  // The countdown length in ms (60000 when none is given).
  explicit AutoRun(double delay = 60000);
  ~AutoRun() override;

  // Stores the callback, cancels a pending countdown and arms a new one of the full delay.
  void startAutoRun(std::function<void()> callback);
  // Cancels the countdown and disarms the timer; touches no longer restart it. Nothing when disarmed.
  void stopAutoRun();

  // A touch-down anywhere: restarts an armed countdown with the stored callback.
  void touchDown() {
    if (armed_) arm(false);
  }

  // Armed from startAutoRun until stopAutoRun, also after the countdown has fired.
  bool armed() const { return armed_; }
  double delay() const { return delay_; }
  // When the pending countdown fires, if one is pending.
  std::optional<double> dueAt() const;

  // True when the pending countdown is the one startAutoRun armed, not one a touch restarted.
  bool armedByStart() const { return byStart_; }

 private:
  // Starts the full countdown; byStart tells whether startAutoRun asked for it.
  void arm(bool byStart);

  double delay_;
  std::function<void()> callback_;
  engine::TimerId countdown_;
  double armedAt_ = 0;
  bool armed_ = false;
  bool byStart_ = false;
};

// Builds the timer with its full-screen touch area "images/bg/lockscene.png" at (400, 240).
std::shared_ptr<AutoRun> newAutoRun(double delay = 60000);
