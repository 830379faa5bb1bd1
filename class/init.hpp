// The game's one state table INIT, the three debug switches and the print filter.
//
// INIT is made once at start-up (createINIT) and never replaced; the splash fills in its later fields (the
// overlay, the characters, the lesson map). Tests start each case from a fresh table with resetINIT().
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "class/classFunction/handle_table.hpp"
#include "engine/display.hpp"
#include "engine/json.hpp"
#include "engine/log.hpp"

// Built by the splash and the app flow; INIT only holds them.
class DataMap;
class Character;
class MascotCart;
class LayerButton;
class AutoRun;
namespace objectdata {
class ObjectService;
}

// Debug switches, all off in this build. DEBUG turns on console printing, the performance overlay and the
// visible filler picture; CAPTURE saves a screenshot at every idle demonstration and scene change; DEBUGLINE
// draws a red grid over the stage at start-up.
inline bool DEBUG = false;
inline bool CAPTURE = false;
inline bool DEBUGLINE = false;

// The social network's application record: appID is the build's setting VENDARO_FB_APP_ID, the id a caller
// hands to the share buttons (module/cfacebook.hpp, module/mSocial/classSocial.hpp).
struct FbData {
  std::string appID;
};

struct Init {
  // ---- set at start-up, in this order
  std::string projectName = "Vendaro";  // the exit dialog's title and the start of screenshot names
  FbData fbData;
  engine::Json ggData = engine::Json::object();
  // The progress record of "data.txt" and the settings record of "options.txt": empty until the splash has
  // loaded them (so the sound switches read as off). Read them through class/classFunction/records.hpp.
  engine::Json localData = engine::Json::object();
  engine::Json options = engine::Json::object();
  int totalSceen = 0;            // scene changes asked for; only printed
  std::string onSimulator;       // the environment name ("device", "simulator")
  std::string platformName;      // "Android", "WinPhone", "iPhone OS", "Linux"...
  std::string fontName = "GosmickSansBold";  // texts and button labels, on every platform
  int fontSize = 25;
  std::string fileNameAudio = ".mp3";         // ".ogg" on "WinPhone"
  std::string audioPath = "audio/common/";    // "audio/winphone/" on "WinPhone"
  classFunction::SoundCache audio;            // the shared sound cache of the run
  classFunction::TransitionTable transition;  // holds "transArrowGuide"
  classFunction::TimerTable timer;            // nothing uses it
  bool shouldRecycle = false;                 // passed when a scene asks to be removed
  std::string imgEmpty = "images/bg/empty.png";  // transparent filler for touch areas

  // ---- the aspect factors, set when the utility module is first loaded (classFunction::loadAspect)
  double contentScaleX = 1, contentScaleY = 1;

  // ---- filled by the splash (the item catalogue needs no field: it is the namespace dataImage)
  std::shared_ptr<DataMap> dataMap;
  std::shared_ptr<engine::Group> layerControl;  // the overlay group above every scene
  std::shared_ptr<engine::DisplayObject> lockScene;  // the touch lock on top of layerControl
  std::shared_ptr<Character> tolvoMother;
  std::shared_ptr<Character> tolvo;
  std::shared_ptr<MascotCart> cart;
  std::shared_ptr<LayerButton> layerButton;
  std::shared_ptr<engine::DisplayObject> arrowGuide;
  std::shared_ptr<AutoRun> layerAutoRun;
  // Lessons solved since the last reward. Starts at 0 (never unset), so a lesson reached any way counts.
  int numberPlayedScene = 0;

  // ---- read by the retired modules that no screen opens
  // The tile-pair game's highest level; the scene that opens the game sets it to its level table's size.
  std::optional<int> maxLevel;
  // The object-repair game's object data service; loading the object data module installs the built-in one.
  std::shared_ptr<objectdata::ObjectService> objectData;
  // The narration panels' reading mode, set by nothing: "readMode" 3 lights the words without the voice.
  engine::Json optionsData;

  // ---- the session
  // True once this run's play time has been added to onlineTime (by the exit dialog or the exit event).
  bool onlineTimeAdded = false;
};

inline Init INIT;

// Sets the start-up fields of INIT from the platform: names, the sound folder and extension, the filler
// picture; on "Android" the immersive mode; hides the status bar; seeds the random generator with the
// calendar second, or with seed when one is given.
void createINIT(std::optional<uint32_t> seed = std::nullopt);
// A fresh table, as before start-up (tests).
void resetINIT();

namespace detail {
template <class T>
void printOne(std::ostringstream& out, const T& v) {
  out << v;
}
inline void printOne(std::ostringstream& out, bool v) { out << (v ? "true" : "false"); }
}  // namespace detail

// The print filter: joins the arguments with tabs and logs the line, only while DEBUG is on.
template <class... Args>
void print(const Args&... args) {
  if (!DEBUG) return;
  std::ostringstream out;
  bool first = true;
  ((out << (first ? "" : "\t"), detail::printOne(out, args), first = false), ...);
  engine::log(out.str());
}
