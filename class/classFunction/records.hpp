// The two saved records: the settings ("options.txt") and the progress ("data.txt").
//
// Index: file names and defaults · completing a loaded record · loading · typed readers · the session's
// play time.
//
// Both files are edited outside the game's control, so a loaded value is trusted only as far as its type:
// a known key that is missing or of the wrong type reads as its default (and gets it in memory), unknown
// keys are kept untouched, and a file that holds anything but a record counts as missing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json.hpp"

namespace classFunction {

inline constexpr const char* kOptionsFile = "options.txt";
inline constexpr const char* kDataFile = "data.txt";
// The progress record keeps the reward counts achi1 .. achi10 under "achivement".
inline constexpr int kAchivements = 10;

// {isAudioMusic true, isAudioEffect true, isAudioVoice true, onlineTime 0}.
engine::Json defaultOptions();
// {level 1, loginGG false, highScore 0, achivement {achi1 0 .. achi10 0}}.
engine::Json defaultLocalData();

// Gives every known key of a settings record that is missing or of the wrong type its default, in place;
// playerName and unknown keys stay as they are. Returns how many keys were defaulted. A value that is not
// a record becomes the defaults.
int completeOptions(engine::Json& record);
// The same for a progress record; inside "achivement" each achiN must be a number of 0 or more.
int completeLocalData(engine::Json& record);

// A record read from its file and completed with the defaults.
struct LoadedRecord {
  engine::Json record;
  // False when the file was missing or unusable: record then holds the defaults and the caller saves it
  // as a new file.
  bool fromFile = false;
};
// Reads and completes "options.txt".
LoadedRecord loadOptions();
// Reads and completes "data.txt".
LoadedRecord loadLocalData();

// ---- typed readers; a missing or wrong-typed key reads as its default
// A sound switch (isAudioMusic, isAudioEffect, isAudioVoice) is on only when it is exactly true.
bool isSwitchOn(const engine::Json& options, std::string_view key);
// The play time of every run so far, in seconds (0 when absent).
double onlineTime(const engine::Json& options);
// The player's name, when one is stored as text.
std::optional<std::string> playerName(const engine::Json& options);
double level(const engine::Json& localData);
bool loginGG(const engine::Json& localData);
double highScore(const engine::Json& localData);
// The count of reward n (1..10); 0 when absent, wrong-typed or out of range.
double achivementCount(const engine::Json& localData, int n);

// Adds the seconds since launch to onlineTime of INIT.options and saves "options.txt", once per run: the
// exit dialog's "OK" and the application-exit event both call it, and only the first adds. Does nothing
// while the settings have not been loaded yet (an empty record), so the saved file is never replaced by
// a stub. Returns true when it added the time.
bool addOnlineTime();

}  // namespace classFunction
