/*
 * Fills the global state table from the platform at start-up and seeds the random generator.
 * createINIT writes field by field and leaves the splash's fields alone, while resetINIT replaces
 * the whole table.
 */
#include "class/init.hpp"

#include "engine/device.hpp"
#include "engine/random.hpp"

#ifndef VENDARO_FB_APP_ID
#define VENDARO_FB_APP_ID ""
#endif

void createINIT(std::optional<uint32_t> seed) {
  Init& s = INIT;
  s.projectName = "Vendaro";
  s.fbData.appID = VENDARO_FB_APP_ID;
  s.ggData = engine::Json::object();
  s.localData = engine::Json::object();
  s.options = engine::Json::object();
  s.totalSceen = 0;
  s.onSimulator = engine::device::environment();
  s.platformName = engine::device::platformName();
  s.fontName = "GosmickSansBold";
  s.fontSize = 25;
  bool winPhone = s.platformName == "WinPhone";
  s.fileNameAudio = winPhone ? ".ogg" : ".mp3";
  s.audioPath = winPhone ? "audio/winphone/" : "audio/common/";
  if (s.platformName == "Android") engine::device::setImmersive();
  engine::device::hideStatusBar();
  s.audio = {};
  s.transition = {};
  s.timer = {};
  // A given seed makes the random sequence repeatable.
  engine::rng().reseed(seed ? *seed : static_cast<uint32_t>(engine::device::calendarSeconds()));
  s.shouldRecycle = false;
  // DEBUG is read once here, so switching it later does not change the picture.
  s.imgEmpty = DEBUG ? "images/bg/emptydebug.png" : "images/bg/empty.png";
}

void resetINIT() { INIT = Init{}; }
