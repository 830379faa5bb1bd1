// Hostile record files and server replies, at each reader of the game: the settings and the progress, the
// catalogue's stored list and the advert record, and the replies of the list and advert services. A document
// nested without end, or too large for any record, reads as a broken file (by each reader's own rule, the
// file left as it was); a record with a great many keys reads whole and quickly, the child's progress in it
// kept.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "class/classFunction/records.hpp"
#include "engine/files.hpp"
#include "module/download.hpp"
#include "module/mAds/mAds.hpp"
#include "module/mMoreApps/mMoreAppsLoadServer.hpp"
#include "tests/support/loopback_fixture.hpp"

namespace fs = std::filesystem;
using engine::Json;

namespace {

std::string nestedArrays(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

// A progress record with the child's progress and n keys of someone else's after it.
std::string progressWithManyKeys(int n) {
  std::string out = R"({"level":5,"loginGG":false,"highScore":12,"achivement":{"achi1":7,"achi4":2})";
  for (int i = 0; i < n; ++i) out += ",\"extra" + std::to_string(i) + "\":" + std::to_string(i);
  return out + "}";
}

double secondsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Reading any record of ours takes well under this: a bound that catches a stall or a quadratic read.
constexpr double kReadBound = 20;

class HostileRecords : public LoopbackGameTest {
 protected:
  fs::path docs() const { return documents / "docs"; }
};

// What each reader makes of a file it cannot use.
struct Reader {
  const char* file;
  std::function<bool()> readsAsBroken;
};

}  // namespace

TEST_F(HostileRecords, EveryReaderTakesAnUndecodableDocumentForABrokenFileAndLeavesItAsItWas) {
  const Reader readers[] = {
      {"options.txt",
       [] {
         classFunction::LoadedRecord r = classFunction::loadOptions();
         return !r.fromFile && r.record == classFunction::defaultOptions();
       }},
      {"data.txt",
       [] {
         classFunction::LoadedRecord r = classFunction::loadLocalData();
         return !r.fromFile && r.record == classFunction::defaultLocalData();
       }},
      {"moreapps.txt",
       [] { return mMoreAppsLoadServer::readList() == Json{{"apps", Json::array()}, {"ads", Json::array()}}; }},
      {"ads.txt",
       [this] {
         auto box = mAds::init();
         rt->stage().add(box);
         settle();
         bool fresh = box->adsData == Json{{"version", 0}, {"showAds", true}, {"loadSuccesful", false}};
         box->remove();
         return fresh;
       }},
  };
  struct Input {
    const char* what;
    std::string text;
  };
  const Input inputs[] = {
      {"100,000 nested arrays (200 KB)", nestedArrays(100000)},
      {"a record whose value nests 100,000 deep", R"({"level":3,"apps":)" + nestedArrays(100000) + "}"},
      {"a record past the size bound", R"({"level":3,"pad":")" + std::string(engine::kMaxJsonBytes, 'x') + "\"}"},
  };
  for (const Reader& r : readers) {
    for (const Input& in : inputs) {
      SCOPED_TRACE(std::string(r.file) + ": " + in.what);
      writeDocument(std::string("docs/") + r.file, in.text);
      auto start = std::chrono::steady_clock::now();
      EXPECT_TRUE(r.readsAsBroken());
      EXPECT_LT(secondsSince(start), kReadBound);
      EXPECT_EQ(engine::files::read(r.file), in.text) << "the file is left as it was";
    }
    fs::remove(docs() / r.file);
  }
}

TEST_F(HostileRecords, AProgressRecordWithAHundredThousandKeysOfSomeoneElsesKeepsTheChildsProgress) {
  const std::string text = progressWithManyKeys(100000);  // about 1.9 MB
  ASSERT_LE(text.size(), engine::kMaxJsonBytes);
  writeDocument("docs/data.txt", text);
  auto start = std::chrono::steady_clock::now();
  classFunction::LoadedRecord r = classFunction::loadLocalData();
  EXPECT_LT(secondsSince(start), kReadBound);
  ASSERT_TRUE(r.fromFile);
  EXPECT_EQ(classFunction::level(r.record), 5);
  EXPECT_EQ(classFunction::highScore(r.record), 12);
  EXPECT_EQ(classFunction::achivementCount(r.record, 1), 7);
  EXPECT_EQ(classFunction::achivementCount(r.record, 4), 2);
  EXPECT_EQ(r.record.size(), 4u + 100000u) << "the unknown keys are kept";
  EXPECT_EQ(r.record.at("extra99999"), 99999);
}

TEST_F(HostileRecords, AServerReplyNestedWithoutEndIsABadReplyAndChangesNothing) {
  // Within the reply's cap of 64 KiB: 30,000 levels.
  const std::string nested = nestedArrays(30000);
  const std::string list = Json{{"apps", Json::array()}, {"ads", Json::array()}, {"mine", 3}}.dump();
  const std::string advert = Json{{"version", 1}, {"showAds", true}, {"loadSuccesful", false}}.dump();
  struct Case {
    const char* what;
    std::string body;
  };
  const Case cases[] = {
      {"nested arrays", nested},
      {"an object whose list nests", R"({"apps":)" + nested + R"(,"ads":[],"version":9})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_LE(c.body.size(), outreach::kMaxReplyBytes);
    writeDocument("docs/moreapps.txt", list);
    server.answer("/serverapis/moreapps/update.php?version=1", {200, c.body});
    mMoreAppsLoadServer::init();
    settle();
    EXPECT_EQ(engine::files::read("moreapps.txt"), list);

    writeDocument("docs/ads.txt", advert);
    server.answer(mAds::kUpdatePath, {200, c.body});
    auto box = mAds::init();
    rt->stage().add(box);
    settle();
    EXPECT_TRUE(box->loadComplete);
    EXPECT_FALSE(box->newUpdate);
    EXPECT_EQ(engine::files::read("ads.txt"), advert);
    box->remove();
  }
  EXPECT_EQ(asked().size(), 2 * std::size(cases)) << "nothing more was asked for";
}
