/*
 * Sets up and clears the game's global state around each test. SetUp makes the runtime first and
 * then points the folders, device name, log sink, INIT and aspect factors at the test's own
 * settings; TearDown drops the script and INIT while the runtime still exists. The helpers expect
 * SetUp to have run: they change INIT, the stage or the virtual audio in place, while the log
 * readers return copies.
 */
#include "tests/support/game_fixture.hpp"

#include <fstream>

#include "class/classFunction/aspect.hpp"
#include "class/init.hpp"
#include "class/script.hpp"
#include "engine/device.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/picture.hpp"
#include "engine/resources.hpp"

engine::RuntimeOptions GameTest::runtimeOptions() {
  engine::RuntimeOptions o;
  o.seed = 1;
  o.pixelWidth = screen.width;
  o.pixelHeight = screen.height;
  return o;
}

void GameTest::SetUp() {
  engine::RuntimeOptions o = runtimeOptions();
  rt = std::make_unique<engine::Runtime>(o);
  // Folder and device settings made while the runtime lives are undone when it shuts down.
  engine::files::setFolder(engine::files::Base::documents, documents.path());
  engine::files::setFolder(engine::files::Base::resources, resources.path());
  engine::setResourceDir(resources.path().string());
  engine::device::setPlatformName(platform());
  // The sink shares ownership of the lines, so it never points at a vector that has gone with its
  // test.
  engine::setLogSink([lines = logLines_](const std::string& l) { lines->push_back(l); });
  resetINIT();
  resetScript();
  // INIT gets the runtime's own seed, so an override of runtimeOptions() reaches both.
  createINIT(o.seed);
  classFunction::loadAspect();
  engine::audio();
}

void GameTest::TearDown() {
  // INIT can hold objects made on the stage, such as layerControl and lockScene, so it is reset
  // before the runtime goes.
  resetScript();
  resetINIT();
  DEBUG = CAPTURE = DEBUGLINE = false;
  rt.reset();
  // Set back by hand after the runtime has gone, so lines logged during its shutdown are still
  // collected.
  engine::setResourceDir("");
  engine::setLogSink({});
}

void GameTest::useGeneratedTree() {
  // SetUp pointed both settings at the temporary folder, so both must move together.
  engine::files::setFolder(engine::files::Base::resources, VENDARO_TEST_ASSETS);
  engine::setResourceDir(VENDARO_TEST_ASSETS);
}

void GameTest::soundsOn() {
  INIT.options["isAudioMusic"] = true;
  INIT.options["isAudioEffect"] = true;
  INIT.options["isAudioVoice"] = true;
  // An onlineTime already in the options is kept; a missing one starts at 0.
  if (!INIT.options.contains("onlineTime")) INIT.options["onlineTime"] = 0;
}

void GameTest::audioLikeSplash() {
  audio().reserveChannels(4);
  audio().setVolume(0.3, 1);
}

void GameTest::overlayLikeSplash() {
  INIT.layerControl = engine::newGroup(&rt->stage());
  INIT.layerControl->name = "layerControl";
  INIT.layerControl->visible = false;
  // The lock picture covers the whole 800 x 480 screen (sized here, as the test folder holds no pictures).
  auto lock = engine::newImageRect(INIT.layerControl.get(), "images/bg/lockscene.png", 800, 480);
  lock->name = "lockScene";
  lock->setPosition(400, 240);
  lock->setTouchListener([](const engine::TouchEvent&) { return true; });
  lock->visible = false;
  INIT.lockScene = lock;
}

void GameTest::setSoundLength(const std::string& name, double ms) {
  engine::audio().setDuration(INIT.audioPath + name, ms);
}

std::vector<engine::AudioLogEntry> GameTest::audioLog(int channel) const {
  std::vector<engine::AudioLogEntry> out;
  // Each entry is taken by value, because its key may be shortened and the engine's own log must
  // stay as it is.
  for (engine::AudioLogEntry e : engine::audio().log()) {
    if (channel != 0 && e.channel != channel) continue;
    if (e.key.rfind(INIT.audioPath, 0) == 0) e.key = e.key.substr(INIT.audioPath.size());
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<std::string> GameTest::audioLines(int channel) const {
  std::vector<std::string> out;
  for (const engine::AudioLogEntry& e : audioLog(channel)) {
    char t[32];
    // %g keeps six significant digits: 1000.0 gives "1000", but 1234567 gives "1.23457e+06".
    std::snprintf(t, sizeof t, "%g", e.t);
    out.push_back(std::string(engine::audioEventName(e.event)) + " ch" + std::to_string(e.channel) + " " + e.key +
                  " @" + t);
  }
  return out;
}

std::optional<engine::Json> GameTest::readDocument(const std::string& name) const {
  return engine::readJson(name, engine::files::Base::documents);
}

void GameTest::writeDocument(const std::string& name, const std::string& text) const {
  // The temporary stream closes at the end of the statement, so the text is written out before the
  // caller goes on.
  std::ofstream(documents / name, std::ios::binary) << text;
}
