/*
 * Turns a caller's label into a tame, numbered file name and hands it to saveScreenshot.
 */
#include "engine/render/screenshot_series.hpp"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "engine/render/renderer.hpp"

namespace engine::render {

std::string ScreenshotSeries::save(const std::string& name) {
  if (!on()) return "";
  std::string safe = name.empty() ? "shot" : name;
  for (char& c : safe)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') c = '_';
  char number[16];
  // The number is spent even if saving then fails, so numbers can skip; 7 gives "007-".
  std::snprintf(number, sizeof number, "%03d-", ++count_);
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  std::string file = (std::filesystem::path(dir_) / (number + safe + ".png")).string();
  return saveScreenshot(file) ? file : "";
}

}  // namespace engine::render
