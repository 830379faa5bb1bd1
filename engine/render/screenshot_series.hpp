// Numbered screenshots into one folder ("001-scene.title.png", "002-end.png"), as --screenshots saves them.
#pragma once

#include <string>

namespace engine::render {

class ScreenshotSeries {
 public:
  // An empty folder turns the series off; the folder is made when needed.
  explicit ScreenshotSeries(std::string dir) : dir_(std::move(dir)) {}
  bool on() const { return !dir_.empty(); }
  // Saves the stage as it is now under the next number and this name; returns the file, or "" on failure
  // (or when off). Characters other than letters, digits, '.', '-' and '_' become '_'.
  std::string save(const std::string& name);
  int count() const { return count_; }

 private:
  std::string dir_;
  int count_ = 0;
};

}  // namespace engine::render
