/*
 * Saves records as JSON files in the documents folder, loads them back and completes what is
 * missing or of the wrong type. Loading has two layers: loadTableFromFile gives nothing for an
 * unusable file, and loadOptions and loadLocalData put the defaults in its place and tell through
 * fromFile which it was. Neither writes to the file. The last tests add the play time of the
 * session to INIT.options and save it, once per run, also when the folder cannot be written.
 */
#include <unistd.h>

#include <filesystem>
#include <string>

#include "class/classFunction/records.hpp"
#include "class/classFunction/table_files.hpp"
#include "class/init.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/temp_folder.hpp"

using namespace classFunction;
using engine::Json;
namespace fs = std::filesystem;

using TableFiles = GameTest;

namespace {

// Runs fn as the unprivileged user (even when the tests run as root, whom permissions do not stop) and
// exits with 0 when fn returned false.
template <class Fn>
[[noreturn]] void asOrdinaryUser(Fn fn) {
  // The group has to go first, because a process that has given up root may no longer change it.
  // Exit code 2 sets a failed switch apart from the result of fn.
  if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(2);
  // _Exit ends the child at once, without running exit handlers or static destructors that belong
  // to the parent test run.
  std::_Exit(fn() ? 1 : 0);
}

// Equal records, whatever their key order.
bool sameRecord(const Json& a, const Json& b) {
  // engine::Json keeps the order of its keys, and nlohmann::json sorts them, so parsing both texts
  // again removes the difference.
  return nlohmann::json::parse(a.dump()) == nlohmann::json::parse(b.dump());
}

void makeReadOnly(const fs::path& dir) {
  // Read and enter for everyone, write for nobody: files can still be opened and read, but none
  // can be created, renamed or removed in the folder.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}

}  // namespace

TEST_F(TableFiles, ARecordComesBackEqual) {
  // One of each kind of value, with nesting. 190.625 has an exact binary form, and zeta before
  // alpha would show a sorting of the keys.
  Json record = Json::parse(R"({"isAudioMusic":true,"onlineTime":190.625,"playerName":"Mai",
      "achivement":{"achi1":3,"achi2":0,"nested":{"deep":[1,2.5,"x",false]}},"zeta":null,"alpha":-4})");
  ASSERT_TRUE(saveTableToFile(record, "options.txt"));
  std::optional<Json> back = loadTableFromFile("options.txt");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, record);
  EXPECT_EQ(back->dump(), record.dump());  // the key order survives
  // A save must not leave its temporary file behind.
  EXPECT_TRUE(temporariesIn(documents.path()).empty());
}

TEST_F(TableFiles, ASaveReplacesTheWholeFile) {
  ASSERT_TRUE(saveTableToFile(Json::parse(R"({"a":1,"b":2})"), "data.txt"));
  ASSERT_TRUE(saveTableToFile(Json::parse(R"({"c":3})"), "data.txt"));
  // The old keys a and b are gone: a save replaces and does not merge.
  EXPECT_EQ(*loadTableFromFile("data.txt"), Json::parse(R"({"c":3})"));
}

TEST_F(TableFiles, OnlyRecordsAreSaved) {
  EXPECT_FALSE(saveTableToFile(Json(5), "data.txt"));
  EXPECT_FALSE(saveTableToFile(Json::array({1, 2}), "data.txt"));
  EXPECT_FALSE(fs::exists(documents / "data.txt"));
  // A name that leads out of the documents folder is refused, even for a proper record.
  EXPECT_FALSE(saveTableToFile(Json::object(), "../data.txt"));
}

TEST_F(TableFiles, UnusableFilesLoadAsNothing) {
  struct Case {
    const char* what;
    const char* text;  // nullptr: no file at all
  };
  const Case cases[] = {
      {"missing", nullptr},
      {"empty", ""},
      {"cut short", R"({"isAudioMusic":true,"onlineTi)"},
      {"not JSON", "isAudioMusic = true"},
      {"trailing garbage", R"({"a":1} x)"},
      {"a bare number", "5"},
      {"a list", "[true, true, true, 0]"},
      {"a text", R"("options")"},
      {"null", "null"},
  };
  // Pairs each loader with its defaults, so both files go through the same cases.
  struct File {
    const char* name;
    LoadedRecord (*load)();
    Json (*defaults)();
  };
  const File both[] = {{"options.txt", loadOptions, defaultOptions}, {"data.txt", loadLocalData, defaultLocalData}};
  for (const File& f : both) {
    for (const Case& c : cases) {
      // Without this the "missing" case would find a file left from before.
      fs::remove(documents / f.name);
      if (c.text) writeDocument(f.name, c.text);
      EXPECT_FALSE(loadTableFromFile(f.name)) << f.name << ": " << c.what;
      LoadedRecord r = f.load();
      EXPECT_FALSE(r.fromFile) << f.name << ": " << c.what;
      EXPECT_EQ(r.record, f.defaults()) << f.name << ": " << c.what;
      // The file as it stands is left alone; the caller decides to save the defaults.
      if (c.text) {
        // Loading must not overwrite a damaged file with the defaults.
        EXPECT_EQ(fs::file_size(documents / f.name), std::string(c.text).size()) << f.name << ": " << c.what;
      }
    }
  }
}

TEST_F(TableFiles, AMissingFileIsReportedOnlyWhenDebugging) {
  EXPECT_FALSE(loadTableFromFile("data.txt"));
  EXPECT_TRUE(logLines().empty());
  DEBUG = true;
  EXPECT_FALSE(loadTableFromFile("data.txt"));
  // The same failure as before, now with one line in the log.
  ASSERT_EQ(logLines().size(), 1u);
  EXPECT_EQ(logLines()[0], "data.txt\tFile not found");
}

TEST_F(TableFiles, DefaultsOfBothRecords) {
  EXPECT_EQ(defaultOptions(),
            Json::parse(R"({"isAudioMusic":true,"isAudioEffect":true,"isAudioVoice":true,"onlineTime":0})"));
  Json d = defaultLocalData();
  EXPECT_EQ(d["level"], 1);
  EXPECT_EQ(d["loginGG"], false);
  EXPECT_EQ(d["highScore"], 0);
  ASSERT_TRUE(d["achivement"].is_object());
  EXPECT_EQ(d["achivement"].size(), 10u);
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(d["achivement"]["achi" + std::to_string(n)], 0);
  // Together with the checks above this fixes the whole record: a new default field has to be
  // added here too.
  EXPECT_EQ(d.size(), 4u);  // it holds no other field
}

TEST_F(TableFiles, WrongTypedSettingsReadAsTheirDefaultsAndUnknownKeysStay) {
  writeDocument("options.txt", R"({"isAudioMusic":"yes","isAudioEffect":false,"isAudioVoice":1,
      "onlineTime":"long","playerName":"Mai","theme":{"dark":true}})");
  LoadedRecord r = loadOptions();
  EXPECT_TRUE(r.fromFile);
  // "yes" is no boolean, so the default true is taken. The 1 of isAudioVoice is not read as true
  // either; it too gives way to the default.
  EXPECT_EQ(r.record["isAudioMusic"], true);
  EXPECT_EQ(r.record["isAudioEffect"], false);  // a right-typed value is kept
  EXPECT_EQ(r.record["isAudioVoice"], true);
  EXPECT_EQ(r.record["onlineTime"], 0);
  // Keys the loader does not know pass through, so the next save will not lose them.
  EXPECT_EQ(r.record["playerName"], "Mai");
  EXPECT_EQ(r.record["theme"], Json::parse(R"({"dark":true})"));
}

TEST_F(TableFiles, MissingSettingsKeysGetDefaultsInMemoryOnly) {
  const std::string text = R"({"isAudioMusic":false})";
  writeDocument("options.txt", text);
  LoadedRecord r = loadOptions();
  EXPECT_TRUE(r.fromFile);
  EXPECT_EQ(r.record, Json::parse(R"({"isAudioMusic":false,"isAudioEffect":true,"isAudioVoice":true,
      "onlineTime":0})"));
  // The added defaults live in memory only; the file still has its single key.
  EXPECT_EQ(fs::file_size(documents / "options.txt"), text.size());
}

TEST_F(TableFiles, WrongTypedProgressIsRepairedKeyByKey) {
  writeDocument("data.txt", R"({"level":"3","loginGG":"no","highScore":12.5,
      "achivement":{"achi3":"x","achi4":2,"achi5":-1,"bonus":7},"extra":[1]})");
  LoadedRecord r = loadLocalData();
  EXPECT_TRUE(r.fromFile);
  EXPECT_EQ(r.record["level"], 1);
  EXPECT_EQ(r.record["loginGG"], false);
  // A fraction is a number and therefore kept, while "3" as a level is a text and becomes 1.
  EXPECT_EQ(r.record["highScore"], 12.5);
  const Json& achi = r.record["achivement"];
  EXPECT_EQ(achi["achi3"], 0);
  EXPECT_EQ(achi["achi4"], 2);
  // A count below zero has the right type but not a possible value, so it goes back to 0.
  EXPECT_EQ(achi["achi5"], 0);
  EXPECT_EQ(achi["achi10"], 0);
  EXPECT_EQ(achi["bonus"], 7);
  EXPECT_EQ(r.record["extra"], Json::array({1}));

  writeDocument("data.txt", R"({"achivement":5})");
  // An achivement that is no record is replaced as a whole. The order of the keys may differ from
  // the defaults, hence sameRecord.
  EXPECT_TRUE(sameRecord(loadLocalData().record, defaultLocalData()));
}

TEST_F(TableFiles, CompletingANonRecordGivesTheDefaults) {
  Json j = 5;
  // The value is changed in place: a number or a list turns into the full defaults.
  completeOptions(j);
  EXPECT_EQ(j, defaultOptions());
  Json k = Json::array();
  completeLocalData(k);
  EXPECT_EQ(k, defaultLocalData());
  Json whole = defaultLocalData();
  // A complete record gives 0 and stays as it was.
  EXPECT_EQ(completeLocalData(whole), 0);
  EXPECT_EQ(whole, defaultLocalData());
}

TEST_F(TableFiles, TypedReadersTreatWrongTypesAsAbsent) {
  Json o = Json::parse(R"({"isAudioMusic":true,"isAudioEffect":"true","isAudioVoice":1,
      "onlineTime":"12","playerName":42})");
  EXPECT_TRUE(isSwitchOn(o, "isAudioMusic"));
  EXPECT_FALSE(isSwitchOn(o, "isAudioEffect"));  // only exactly true is on
  EXPECT_FALSE(isSwitchOn(o, "isAudioVoice"));
  EXPECT_FALSE(isSwitchOn(o, "missing"));
  // A settings value that is no record at all reads as off instead of failing.
  EXPECT_FALSE(isSwitchOn(Json(true), "isAudioMusic"));
  EXPECT_EQ(onlineTime(o), 0);
  // The name has no default, so a wrong type gives an empty optional rather than a text.
  EXPECT_FALSE(playerName(o));
  EXPECT_EQ(onlineTime(Json::parse(R"({"onlineTime":90.5})")), 90.5);
  EXPECT_EQ(playerName(Json::parse(R"({"playerName":"Mai"})")), "Mai");

  Json d = Json::parse(R"({"level":4,"loginGG":true,"highScore":"x","achivement":{"achi2":5,"achi3":"5"}})");
  EXPECT_EQ(level(d), 4);
  EXPECT_TRUE(loginGG(d));
  EXPECT_EQ(highScore(d), 0);
  EXPECT_EQ(achivementCount(d, 2), 5);
  EXPECT_EQ(achivementCount(d, 3), 0);
  // Counters run from 1 to 10; numbers on either side read as 0.
  EXPECT_EQ(achivementCount(d, 0), 0);
  EXPECT_EQ(achivementCount(d, 11), 0);
  EXPECT_EQ(achivementCount(Json::parse(R"({"achivement":[1,2]})"), 1), 0);
}

TEST_F(TableFiles, AReadOnlyDocumentsFolderMakesSavesReportFailure) {
  ASSERT_TRUE(saveTableToFile(Json::parse(R"({"onlineTime":100})"), "options.txt"));
  makeReadOnly(documents.path());
  // The statement runs in a child process, so the change of user ends with it. The save has to
  // return false there, which asOrdinaryUser turns into exit code 0.
  EXPECT_EXIT(asOrdinaryUser([] { return saveTableToFile(Json::parse(R"({"onlineTime":5})"), "options.txt"); }),
              ::testing::ExitedWithCode(0), "");
  // The failed save did not damage the earlier file.
  EXPECT_EQ(*loadTableFromFile("options.txt"), Json::parse(R"({"onlineTime":100})"));
}

// ---- the session's play time

TEST_F(TableFiles, OnlineTimeIsAddedOnceAndSaved) {
  INIT.options = defaultOptions();
  INIT.options["onlineTime"] = 100;
  rt->advance(90000);
  EXPECT_TRUE(addOnlineTime());
  double saved = (*readDocument("options.txt"))["onlineTime"].get<double>();
  // 100 s from before plus 90 s of this run make 190; the upper bound leaves a little for time
  // passed before the advance.
  EXPECT_GE(saved, 190);
  EXPECT_LT(saved, 190.1);
  // A second path to the end of the run (the exit event after "OK") adds nothing.
  rt->advance(5000);
  // The second call returns false and changes neither file nor memory, although five more seconds
  // have passed.
  EXPECT_FALSE(addOnlineTime());
  EXPECT_EQ((*readDocument("options.txt"))["onlineTime"].get<double>(), saved);
  EXPECT_EQ(INIT.options["onlineTime"].get<double>(), saved);
}

TEST_F(TableFiles, OnlineTimeBeforeTheSettingsAreLoadedLeavesTheFileAlone) {
  const std::string text = R"({"isAudioMusic":false,"onlineTime":100})";
  writeDocument("options.txt", text);
  rt->advance(500);
  // With no settings in memory there is no total to add to, and saving now would wipe out the
  // stored 100 s and the switched-off music.
  EXPECT_FALSE(addOnlineTime());
  EXPECT_EQ(*readDocument("options.txt"), Json::parse(text));
}

TEST_F(TableFiles, OnlineTimeOverAWrongTypedValueStartsFromZero) {
  INIT.options = Json::parse(R"({"isAudioMusic":true,"onlineTime":"lots"})");
  rt->advance(2000);
  EXPECT_TRUE(addOnlineTime());
  // The text "lots" counts as 0, so only the two seconds of this run are saved.
  EXPECT_NEAR((*readDocument("options.txt"))["onlineTime"].get<double>(), 2, 0.05);
}

TEST_F(TableFiles, ExitingWithAReadOnlyDocumentsFolderDoesNotCrash) {
  ASSERT_TRUE(saveTableToFile(Json::parse(R"({"onlineTime":100})"), "options.txt"));
  makeReadOnly(documents.path());
  // Three seconds of play, which the child process must find added to the default of 0.
  rt->advance(3000);
  INIT.options = defaultOptions();
  // The time is added in memory; the save fails quietly and the old file stays whole.
  EXPECT_EXIT(asOrdinaryUser([] { return !addOnlineTime() || INIT.options["onlineTime"].get<double>() < 3; }),
              ::testing::ExitedWithCode(0), "");
  // The child worked on its own copy of INIT, so only the file can show here what it did.
  EXPECT_EQ(*loadTableFromFile("options.txt"), Json::parse(R"({"onlineTime":100})"));
}
