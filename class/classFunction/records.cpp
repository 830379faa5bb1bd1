/*
 * Loads, repairs and reads the settings and progress records, which are plain JSON objects.
 * Loading reads a file and completes it in place, or builds the defaults when nothing could be
 * read. The typed readers check again for themselves, so they also work on a record that was never
 * completed. addOnlineTime works on the shared INIT.options and writes it back, guarded by a flag
 * in INIT.
 */
#include "class/classFunction/records.hpp"

#include "class/classFunction/table_files.hpp"
#include "class/init.hpp"
#include "engine/device.hpp"

namespace classFunction {
namespace {

using engine::Json;

// Used for both the defaults and the repair, so a switch added here starts as true in a new record
// and is filled in when an older one lacks it.
constexpr const char* kSwitches[] = {"isAudioMusic", "isAudioEffect", "isAudioVoice"};

std::string achiKey(int n) { return "achi" + std::to_string(n); }

// The type test must come first, since get<double>() throws on a value such as a string.
bool isCount(const Json& v) { return v.is_number() && v.get<double>() >= 0; }

// Puts value under key unless the key already holds something that passes check; counts the repairs.
template <class Check>
void keep(Json& record, const char* key, const Json& value, Check check, int& repaired) {
  // A missing key and a wrong-typed one take the same path; a value that passes is left untouched.
  auto it = record.find(key);
  if (it != record.end() && check(*it)) return;
  record[key] = value;
  ++repaired;
}

// The result points into the record, so it must not be used after the record is changed or
// destroyed.
const Json* field(const Json& record, std::string_view key) {
  if (!record.is_object()) return nullptr;
  auto it = record.find(key);
  return it == record.end() ? nullptr : &*it;
}

double numberOr(const Json& record, std::string_view key, double fallback) {
  const Json* v = field(record, key);
  return v && v->is_number() ? v->get<double>() : fallback;
}

// The two function pointers must belong to the same kind of record. The repair count from complete
// is dropped here, so fromFile is true even when keys were defaulted.
LoadedRecord load(const char* fileName, int (*complete)(Json&), Json (*defaults)()) {
  LoadedRecord out;
  if (std::optional<Json> read = loadTableFromFile(fileName)) {
    out.record = std::move(*read);
    complete(out.record);
    out.fromFile = true;
  } else {
    out.record = defaults();
  }
  return out;
}

}  // namespace

Json defaultOptions() {
  Json j = Json::object();
  for (const char* s : kSwitches) j[s] = true;
  j["onlineTime"] = 0;
  return j;
}

Json defaultLocalData() {
  Json achi = Json::object();
  for (int n = 1; n <= kAchivements; ++n) achi[achiKey(n)] = 0;
  Json j = Json::object();
  j["level"] = 1;
  j["loginGG"] = false;
  j["highScore"] = 0;
  j["achivement"] = std::move(achi);
  return j;
}

namespace {

// A record that is no object at all gives way to the defaults, every key of them repaired.
bool replacedWhole(Json& record, Json defaults, int& repaired) {
  if (record.is_object()) return false;
  record = std::move(defaults);
  // Counts top-level keys only: either default record gives 4, and the ten reward counts inside
  // "achivement" are not added.
  repaired = static_cast<int>(record.size());
  return true;
}

}  // namespace

int completeOptions(Json& record) {
  int repaired = 0;
  if (replacedWhole(record, defaultOptions(), repaired)) return repaired;
  auto isBool = [](const Json& v) { return v.is_boolean(); };
  for (const char* s : kSwitches) keep(record, s, true, isBool, repaired);
  keep(record, "onlineTime", 0, isCount, repaired);
  return repaired;
}

int completeLocalData(Json& record) {
  int repaired = 0;
  if (replacedWhole(record, defaultLocalData(), repaired)) return repaired;
  auto isNumber = [](const Json& v) { return v.is_number(); };
  keep(record, "level", 1, isNumber, repaired);
  keep(record, "loginGG", false, [](const Json& v) { return v.is_boolean(); }, repaired);
  keep(record, "highScore", 0, isNumber, repaired);
  // Only an empty object goes in here; the loop below fills it. A missing "achivement" therefore
  // counts as 1 + 10 = 11 repairs. The reference is taken afterwards, when the value is sure to be
  // an object.
  keep(record, "achivement", Json::object(), [](const Json& v) { return v.is_object(); }, repaired);
  Json& achi = record["achivement"];
  for (int n = 1; n <= kAchivements; ++n) keep(achi, achiKey(n).c_str(), 0, isCount, repaired);
  return repaired;
}

LoadedRecord loadOptions() { return load(kOptionsFile, completeOptions, defaultOptions); }
LoadedRecord loadLocalData() { return load(kDataFile, completeLocalData, defaultLocalData); }

bool isSwitchOn(const Json& options, std::string_view key) {
  const Json* v = field(options, key);
  return v && v->is_boolean() && v->get<bool>();
}

double onlineTime(const Json& options) {
  const Json* v = field(options, "onlineTime");
  // A negative stored time fails isCount and reads as 0, so it cannot reduce the sum that
  // addOnlineTime builds.
  return v && isCount(*v) ? v->get<double>() : 0;
}

std::optional<std::string> playerName(const Json& options) {
  const Json* v = field(options, "playerName");
  if (!v || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

double level(const Json& localData) { return numberOr(localData, "level", 1); }

bool loginGG(const Json& localData) {
  const Json* v = field(localData, "loginGG");
  return v && v->is_boolean() && v->get<bool>();
}

double highScore(const Json& localData) { return numberOr(localData, "highScore", 0); }

double achivementCount(const Json& localData, int n) {
  if (n < 1 || n > kAchivements) return 0;
  const Json* achi = field(localData, "achivement");
  if (!achi) return 0;
  // If "achivement" is not an object, field() returns null and the count is 0.
  const Json* v = field(*achi, achiKey(n));
  return v && isCount(*v) ? v->get<double>() : 0;
}

bool addOnlineTime() {
  if (INIT.onlineTimeAdded || !INIT.options.is_object() || INIT.options.empty()) return false;
  // Set before the sum, because the timer runs from launch: a second call would add the same
  // seconds again. With 120 stored and the timer at 5000, the new value is 120 + 5 = 125.
  INIT.onlineTimeAdded = true;
  INIT.options["onlineTime"] = onlineTime(INIT.options) + engine::device::systemTimer() / 1000.0;
  saveTableToFile(INIT.options, kOptionsFile);
  return true;
}

}  // namespace classFunction
