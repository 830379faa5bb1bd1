// Hostile input at the engine's doors: JSON nested without end or holding many keys, files too large for any
// record, links planted where a save goes, folders planted in the shared temporary folder, mask pictures past
// any size of ours.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/files.hpp"
#include "engine/json.hpp"
#include "engine/mask.hpp"
#include "engine/picture.hpp"
#include "engine/render/surface_rows.hpp"
#include "engine/widget/scrollview.hpp"
#include "tests/engine/render_fixture.hpp"
#include "tests/support/temp_folder.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// depth arrays, one inside the other, around a 1.
std::string nestedArrays(int depth) { return std::string(size_t(depth), '[') + "1" + std::string(size_t(depth), ']'); }

// depth objects, each the value of "a" in the one around it.
std::string nestedObjects(int depth) {
  std::string out;
  for (int i = 0; i < depth; ++i) out += R"({"a":)";
  out += "1";
  out += std::string(size_t(depth), '}');
  return out;
}

// A record of n keys "k0" .. "k<n-1>", each holding its own number.
std::string manyKeys(int n) {
  std::string out = "{";
  for (int i = 0; i < n; ++i) out += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  return out + "}";
}

double secondsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Decoding any text of ours takes well under this; a bound that catches a document decoded quadratically or
// a stall, and no measure of speed.
constexpr double kDecodeBound = 20;

class HostileFiles : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    files::setFolder(files::Base::documents, docs.path());
  }
  TempFolder docs, outside;
};

}  // namespace

TEST(HostileJson, NestingPastTheBoundDecodesToNothingAndWithinItToItself) {
  struct Case {
    const char* what;
    std::string text;
    bool decodes;
  };
  const std::string inRecord = R"({"level":3,"achivement":)" + nestedArrays(kMaxJsonDepth) + "}";
  const Case cases[] = {
      {"100,000 nested arrays", nestedArrays(100000), false},
      {"100,000 nested objects", nestedObjects(100000), false},
      {"arrays as deep as allowed", nestedArrays(kMaxJsonDepth), true},
      {"arrays one level deeper", nestedArrays(kMaxJsonDepth + 1), false},
      {"objects as deep as allowed", nestedObjects(kMaxJsonDepth), true},
      {"objects one level deeper", nestedObjects(kMaxJsonDepth + 1), false},
      {"too deep below a record's own keys", inRecord, false},
      {"a record of the deepest kind we keep", R"({"apps":[{"image":"a.png","x":{"y":[1]}}],"ads":[]})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto start = std::chrono::steady_clock::now();
    std::optional<Json> j = parseJson(c.text);
    EXPECT_LT(secondsSince(start), kDecodeBound);
    ASSERT_EQ(j.has_value(), c.decodes);
    if (!j) continue;
    // What decodes is copied and encoded back whole.
    Json copy = *j;
    EXPECT_EQ(encodeJson(copy), c.text);
  }
}

TEST(HostileJson, TextPastTheSizeBoundDecodesToNothing) {
  // A JSON string of exactly the bound, and one byte more.
  std::string atBound = "\"" + std::string(kMaxJsonBytes - 2, 'a') + "\"";
  std::string past = "\"" + std::string(kMaxJsonBytes - 1, 'a') + "\"";
  ASSERT_EQ(atBound.size(), kMaxJsonBytes);
  ASSERT_EQ(past.size(), kMaxJsonBytes + 1);
  std::optional<Json> j = parseJson(atBound);
  ASSERT_TRUE(j);
  EXPECT_EQ(j->get_ref<const std::string&>().size(), kMaxJsonBytes - 2);
  EXPECT_EQ(parseJson(past), std::nullopt);
}

TEST(HostileJson, ADocumentOfMoreValuesThanTheBoundDecodesToNothing) {
  // Every scalar, array and object counts one value, the outermost one too; keys do not.
  auto arrayOf = [](const std::string& element, size_t n) {
    std::string text = "[";
    for (size_t i = 0; i < n; ++i) text += (i ? "," : "") + element;
    return text + "]";
  };
  auto objectOf = [](size_t n) {
    std::string text = "{";
    for (size_t i = 0; i < n; ++i) text += (i ? ",\"" : "\"") + std::to_string(i) + "\":0";
    return text + "}";
  };
  struct Case {
    const char* what;
    std::string text;
    bool decodes;
  };
  const size_t n = kMaxJsonValues;
  const Case cases[] = {
      {"zeros: as many values as allowed", arrayOf("0", n - 1), true},
      {"zeros: one value more", arrayOf("0", n), false},
      {"empty arrays: as many values as allowed", arrayOf("[]", n - 1), true},
      {"empty arrays: one value more", arrayOf("[]", n), false},
      {"empty objects: one value more", arrayOf("{}", n), false},
      {"pairs of zeros: one value more", arrayOf("[0]", n / 2), false},
      {"an object's values: as many as allowed", objectOf(n - 1), true},
      {"an object's values: one more", objectOf(n), false},
      {"4 MiB of empty arrays", arrayOf("[]", (kMaxJsonBytes - 2) / 3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_LE(c.text.size(), kMaxJsonBytes);
    auto start = std::chrono::steady_clock::now();
    std::optional<Json> j = parseJson(c.text);
    EXPECT_LT(secondsSince(start), kDecodeBound);
    ASSERT_EQ(j.has_value(), c.decodes);
    if (j) {
      EXPECT_EQ(j->size(), n - 1);
    }
  }
}

TEST(HostileJson, ManyKeysDecodeInTheirOrderWithinABoundThatCatchesQuadraticDecoding) {
  // 250,000 keys (about 4 MB): searched one by one, every key costs a pass over those before it (minutes).
  const int n = 250000;
  std::string text = manyKeys(n);
  ASSERT_LE(text.size(), kMaxJsonBytes);
  auto start = std::chrono::steady_clock::now();
  std::optional<Json> j = parseJson(text);
  double took = secondsSince(start);
  ASSERT_TRUE(j);
  EXPECT_LT(took, kDecodeBound);
  ASSERT_EQ(j->size(), size_t(n));
  EXPECT_EQ(j->begin().key(), "k0");
  EXPECT_EQ((--j->end()).key(), "k" + std::to_string(n - 1));
  EXPECT_EQ(j->at("k123456"), 123456);
  EXPECT_EQ(encodeJson(*j), text);
}

TEST(HostileJson, AKeyGivenAgainKeepsItsFirstPlaceAndItsLastValue) {
  struct Case {
    std::string text, decoded;
  };
  std::string oneKeyManyTimes = "{";
  for (int i = 0; i < 100000; ++i) oneKeyManyTimes += (i ? ",\"a\":" : "\"a\":") + std::to_string(i);
  oneKeyManyTimes += "}";
  const Case cases[] = {
      {R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
      {R"({"a":{"x":1},"b":[1],"a":{"y":2},"b":[2]})", R"({"a":{"y":2},"b":[2]})"},
      {oneKeyManyTimes, R"({"a":99999})"},
      {R"([{"a":1,"a":2},{"a":3}])", R"([{"a":2},{"a":3}])"},  // each object keeps its own keys
  };
  for (const Case& c : cases) {
    std::optional<Json> j = parseJson(c.text);
    ASSERT_TRUE(j) << c.decoded;
    EXPECT_EQ(encodeJson(*j), c.decoded);
  }
}

TEST_F(HostileFiles, ARecordFileIsReadOnlyWithinItsBoundAndOnlyWhenItIsAFile) {
  alarm(120);  // a read that waits on a pipe ends the test program instead of hanging it
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> plantIt;
    bool decodes;
  };
  const Case cases[] = {
      {"a file at the bound",
       [](const fs::path& p) { plant(p, "\"" + std::string(kMaxJsonBytes - 2, 'a') + "\""); }, true},
      {"a file a byte past it",
       [](const fs::path& p) { plant(p, "\"" + std::string(kMaxJsonBytes - 1, 'a') + "\""); }, false},
      {"a file of 64 MB",
       [](const fs::path& p) {
         plant(p, "");
         fs::resize_file(p, 64u << 20);
       },
       false},
      {"a pipe, which no one writes", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(docs / "data.txt");
    c.plantIt(docs / "data.txt");
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(readJson("data.txt").has_value(), c.decodes);
    EXPECT_LT(secondsSince(start), kDecodeBound);
  }
  // The bound is the reader's: the same file is whole to a reader without one.
  plant(docs / "big.txt", std::string(kMaxJsonBytes + 1, 'x'));
  EXPECT_EQ(files::read("big.txt", files::Base::documents, kMaxJsonBytes), std::nullopt);
  EXPECT_EQ(files::read("big.txt")->size(), kMaxJsonBytes + 1);
  alarm(0);
}

// The sanitizers reserve address space of their own, so the bound below would stop them, not the read.
#if !defined(__SANITIZE_ADDRESS__)
namespace {
// In a child process with half a gibibyte of address space to spare: reads a record file of 2 GiB; exits 0
// when it was refused without being read in.
[[noreturn]] void readAHugeRecordInLittleMemory() {
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(512) << 20);
  rlimit lim{limit, limit};
  if (setrlimit(RLIMIT_AS, &lim) != 0) std::_Exit(2);
  std::_Exit(readJson("data.txt") ? 1 : 0);
}
}  // namespace

TEST_F(HostileFiles, ARecordFileOfGibibytesIsRefusedWithoutBeingReadIn) {
  plant(docs / "data.txt", "");
  fs::resize_file(docs / "data.txt", uintmax_t(2) << 30);
  EXPECT_EXIT(readAHugeRecordInLittleMemory(), ::testing::ExitedWithCode(0), "");
}
#endif

TEST_F(HostileFiles, ALinkPlantedInTheFolderRedirectsNoSave) {
  struct Case {
    const char* what;
    const char* name;
    std::string link;  // where the link is planted, in the documents folder
  };
  const Case cases[] = {
      {"the progress record's old temporary name", "data.txt", "data.txt.tmp"},
      {"the settings record's old temporary name", "options.txt", "options.txt.tmp"},
      {"the catalogue list's old temporary name", "moreapps.txt", "moreapps.txt.tmp"},
      {"the advert record's old temporary name", "ads.txt", "ads.txt.tmp"},
      {"the record's own name", "data.txt", "data.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(docs.path())) fs::remove_all(e.path());
    fs::path victim = outside / "victim.txt";
    plant(victim, "not the game's");
    fs::create_symlink(victim, docs / c.link);
    ASSERT_TRUE(files::write(c.name, R"({"level":2})"));
    EXPECT_EQ(slurp(victim), "not the game's");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(docs / c.name)));
    EXPECT_EQ(slurp(docs / c.name), R"({"level":2})");
    // Nothing is left beside the record but what was planted.
    std::set<std::string> left = {c.name, c.link};
    EXPECT_EQ(namesIn(docs.path()), left);
  }
}

TEST_F(HostileFiles, AFolderPlantedUnderARecordsNameFailsTheSaveAndLeavesNothingBesideIt) {
  fs::create_directory(docs / "data.txt");
  plant(docs / "data.txt" / "inside", "kept");
  EXPECT_FALSE(files::write("data.txt", R"({"level":2})"));
  EXPECT_EQ(slurp(docs / "data.txt" / "inside"), "kept");
  EXPECT_EQ(namesIn(docs.path()), std::set<std::string>{"data.txt"});
}

TEST_F(HostileFiles, EachSaveGoesThroughAFreshHiddenFileBesideItsTarget) {
  fs::path target = docs / "options.txt";
  std::optional<files::PendingFile> a = files::PendingFile::create(target);
  std::optional<files::PendingFile> b = files::PendingFile::create(target);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->path(), b->path());
  for (const files::PendingFile* f : {&*a, &*b}) {
    EXPECT_EQ(f->path().parent_path(), docs.path());
    EXPECT_TRUE(f->path().filename().string().starts_with(".options.txt.")) << f->path();
    struct stat st;
    ASSERT_EQ(::lstat(f->path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
  }
  ASSERT_TRUE(a->write("first"));
  ASSERT_TRUE(a->commit());
  EXPECT_EQ(slurp(target), "first");
  EXPECT_EQ(a->fd(), -1);
  fs::path dropped = b->path();
  b.reset();  // never committed: deleted, the target as it was
  EXPECT_FALSE(fs::exists(dropped));
  EXPECT_EQ(namesIn(docs.path()), std::set<std::string>{"options.txt"});
  // A file that cannot be made says why.
  std::string why;
  EXPECT_FALSE(files::PendingFile::create(docs / "no-such-folder" / "x.txt", &why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(files::replaceFile(docs / "no-such-folder" / "x.txt", "x"));
}

TEST_F(HostileFiles, APrivateFolderIsMadeFreshOrTakenOnlyWhenItIsOursAlone) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> plantIt;  // nothing planted when empty
    bool taken;
  };
  auto mode = [](fs::perms p) { return [p](const fs::path& d) { fs::create_directory(d), fs::permissions(d, p); }; };
  const Case cases[] = {
      {"nothing there: made fresh", {}, true},
      {"our own folder, mode 0700", mode(fs::perms::owner_all), true},
      {"our own folder, open to others", mode(fs::perms::owner_all | fs::perms::others_all), false},
      {"our own folder, readable by the group", mode(fs::perms::owner_all | fs::perms::group_read), false},
      {"a link to a folder of mode 0700",
       [this](const fs::path& d) {
         fs::create_directory(outside / "elsewhere");
         fs::permissions(outside / "elsewhere", fs::perms::owner_all);
         fs::create_symlink(outside / "elsewhere", d);
       },
       false},
      {"a file", [](const fs::path& d) { plant(d, "x"); }, false},
      {"another user's folder, mode 0700",
       [](const fs::path& d) {
         fs::create_directory(d);
         fs::permissions(d, fs::perms::owner_all);
         ASSERT_EQ(::lchown(d.c_str(), getuid() == 65534 ? 65533 : 65534, 65534), 0);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path dir = docs / "private";
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (c.plantIt) c.plantIt(dir);
    std::string why;
    EXPECT_EQ(files::preparePrivateFolder(dir, &why), c.taken) << why;
    EXPECT_EQ(why.empty(), c.taken) << why;
    if (c.taken) {
      EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
    }
  }
  EXPECT_TRUE(fs::is_empty(outside / "elsewhere")) << "nothing went through the link";
  EXPECT_FALSE(files::preparePrivateFolder(docs / "missing" / "private"));
}

namespace {
// In a child process: prepares the documents folder as an ordinary user (the superuser writes anywhere);
// exits 0 when it was refused.
[[noreturn]] void prepareAsOrdinaryUser() {
  if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(2);
  std::_Exit(files::prepareDocuments() ? 1 : 0);
}
}  // namespace

TEST_F(HostileFiles, ADocumentsFolderThatCannotBeMadeOrUsedIsRefusedWithItsReason) {
  plant(docs / "a-file", "x");
  struct Case {
    const char* what;
    fs::path dir;
    const char* reason;
  };
  const Case cases[] = {
      {"a regular file", docs / "a-file", "is not a folder"},
      {"the null device", "/dev/null", "is not a folder"},
      {"a folder under a file", docs / "a-file" / "documents", "cannot be made"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files::setFolder(files::Base::documents, c.dir);
    std::string why;
    EXPECT_FALSE(files::prepareDocuments(&why));
    EXPECT_NE(why.find(c.dir.string()), std::string::npos) << why;
    EXPECT_NE(why.find(c.reason), std::string::npos) << "why: " << why;
  }
  // Below a folder only its owner may write in, for an ordinary user.
  fs::path locked = outside / "locked";
  fs::create_directory(locked);
  fs::permissions(outside.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  files::setFolder(files::Base::documents, locked / "documents");
  EXPECT_EXIT(prepareAsOrdinaryUser(), ::testing::ExitedWithCode(0), "");
  files::setFolder(files::Base::documents, locked);
  EXPECT_EXIT(prepareAsOrdinaryUser(), ::testing::ExitedWithCode(0), "");
  // A fresh folder deep down is made, and an existing one taken.
  files::setFolder(files::Base::documents, docs / "new" / "documents");
  EXPECT_TRUE(files::prepareDocuments());
  EXPECT_TRUE(fs::is_directory(docs / "new" / "documents"));
  EXPECT_TRUE(files::prepareDocuments());
}

namespace {

// A PNG file of a few dozen bytes whose header declares w x h pixels (and no picture data after it).
void plantDeclaredPng(const fs::path& p, uint32_t w, uint32_t h) {
  auto be = [](uint32_t v) {
    return std::string{char(v >> 24), char((v >> 16) & 255), char((v >> 8) & 255), char(v & 255)};
  };
  std::string png = "\x89PNG\r\n\x1a\n";
  png += be(13) + "IHDR" + be(w) + be(h) + std::string("\x08\x06\x00\x00\x00", 5) + be(0);
  png += be(0) + "IEND" + be(0xAE426082u);
  plant(p, png);
}

using HostileMasks = RenderTest;

}  // namespace

TEST_F(HostileMasks, AMaskPictureLargerThanAnyOfOursIsRefusedBeforeItIsDecoded) {
  struct Case {
    uint32_t w, h;
    bool loaded;
  };
  const Case cases[] = {{30000, 30000, false}, {uint32_t(kMaxMaskSide) + 1, 1, false},
                        {1, uint32_t(kMaxMaskSide) + 1, false}, {uint32_t(kMaxMaskSide), 16, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    plantDeclaredPng(fs::path(dir) / "mask.png", c.w, c.h);
    auto mask = newMask("mask.png");
    EXPECT_EQ(mask->loaded(), c.loaded);
  }
}

TEST(SurfaceRows, ARowIsFoundPastTwoGibibytesWithoutOverflow) {
  // Row 20,000 of a 30,000-pixel-wide picture of four bytes a pixel starts 2.4 GB in.
  EXPECT_EQ(render::rowOffset(20000, 120000), size_t(2400000000u));
  EXPECT_EQ(render::rowOffset(32767, 131072), size_t(32767) * 131072);
  EXPECT_EQ(render::rowOffset(3, 40), 120u);
}

TEST_F(HostileMasks, AMaskMadeInMemoryHoldsItsValuesAndAWrongSizeCountsAsMissing) {
  std::vector<uint8_t> lum = {0, 64, 128, 255, 1, 2};
  auto good = newMask("grey", 3, 2, lum);
  ASSERT_TRUE(good->loaded());
  EXPECT_EQ(good->width(), 3);
  EXPECT_EQ(good->height(), 2);
  EXPECT_EQ(good->luminance(), lum);
  for (auto [w, h] : {std::pair{2, 2}, std::pair{0, 6}, std::pair{-3, -2}, std::pair{kMaxMaskSide + 1, 1}})
    EXPECT_FALSE(newMask("bad", w, h, lum)->loaded()) << w << " x " << h;
}

TEST_F(HostileMasks, AScrollViewClipsWithAMaskInMemoryAndLooksAtNoPlantedPicture) {
  TempFolder temp;
  files::setFolder(files::Base::temporary, temp.path());
  // What an earlier run cached, or someone planted, under the name a frame of this size once took.
  plantDeclaredPng(temp / "frame_200x100.png", 30000, 30000);
  std::set<std::string> before = namesIn(temp.path());
  writeSolid("red.png", 400, 100, 0xffff0000);
  auto v = newScrollView(&rt->stage(), {.x = 400, .y = 240, .width = 200, .height = 100, .hideBackground = true});
  auto wide = newImage(nullptr, "red.png");
  wide->x = 100;
  wide->y = 50;
  v->insert(wide);
  ASSERT_TRUE(v->mask && v->mask->loaded());
  EXPECT_EQ(v->mask->width(), 200);
  draw();
  EXPECT_TRUE(near(at(400, 240), kRed));
  EXPECT_TRUE(near(at(295, 240), kBlack)) << "left of the frame";
  EXPECT_TRUE(near(at(505, 240), kBlack)) << "right of the frame";
  EXPECT_EQ(namesIn(temp.path()), before);
}

TEST_F(HostileMasks, AScreenshotReplacesALinkPlantedUnderItsNameAndWritesNothingThroughIt) {
  TempFolder shots, elsewhere;
  fs::path victim = elsewhere / "victim.png";
  plant(victim, "not the game's");
  fs::create_symlink(victim, shots / "shot.png");
  box(400, 240, 100, 100);
  ASSERT_TRUE(saveScreenshot((shots / "shot.png").string()));
  EXPECT_EQ(slurp(victim), "not the game's");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(shots / "shot.png")));
  EXPECT_EQ(slurp(shots / "shot.png").substr(1, 3), "PNG");
  EXPECT_EQ(namesIn(shots.path()), std::set<std::string>{"shot.png"});
}
