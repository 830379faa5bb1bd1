/*
 * Runs the real asset build on small manifests in a temporary folder and checks what it reports
 * and leaves on disk. A typical test writes a manifest, builds, changes one input and builds again
 * into the same output folder. The counts of made, up-to-date and removed outputs then show
 * whether just the affected ones were touched. Because later runs depend on what earlier ones left
 * behind, the order of steps within a test matters.
 */
#include "assets/generator/build.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "assets/generator/manifest.hpp"

namespace fs = std::filesystem;
using namespace gen;

namespace {
// A throwaway manifest folder and asset root.
class BuildRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests running at the same time out of each other's folders.
    root = fs::temp_directory_path() / ("vendaro-build-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers of a run that ended before TearDown, which would otherwise make outputs
    // look up to date.
    fs::remove_all(root);
    fs::create_directories(root / "manifest");
  }
  void TearDown() override { fs::remove_all(root); }
  // Replaces the whole manifest. The temporary stream closes at the end of the statement, so the
  // text is on disk before the next run reads it.
  void write(const std::string& json) { std::ofstream(root / "manifest" / "test.json") << json; }
  // The output folder is the same on each call, so a second run sees the first one's results.
  // `source` is the tree in which recipe code is looked up; one test passes its own.
  BuildReport run(bool force = false, std::string source = VENDARO_SOURCE_DIR) {
    BuildOptions o;
    o.manifest = (root / "manifest").string();
    o.out = (root / "out").string();
    o.source = source;
    o.force = force;
    o.jobs = 4;
    return buildAssets(o);
  }
  fs::path root;
};
}  // namespace

TEST_F(BuildRun, OnlyWhatChangedIsMadeAgain) {
  write(R"([{"path": "images/a.png", "size": [12, 8], "draw": "solid", "color": "#ff0000"},
            {"path": "images/b.png", "size": [6, 6], "draw": "clear"}])");
  BuildReport first = run();
  // The message looks at errors[0] only when there is an error, since the list is empty on
  // success.
  ASSERT_TRUE(first.ok()) << (first.errors.empty() ? "" : first.errors[0]);
  EXPECT_EQ(first.made, 2u);
  EXPECT_TRUE(fs::exists(root / "out/images/a.png"));
  EXPECT_TRUE(fs::exists(sidecarPath((root / "out/images/a.png").string())));

  BuildReport again = run();
  EXPECT_EQ(again.made, 0u);
  EXPECT_EQ(again.upToDate, 2u);

  // Only the colour of a.png differs; b.png keeps its recipe and so must count as up to date.
  write(R"([{"path": "images/a.png", "size": [12, 8], "draw": "solid", "color": "#00ff00"},
            {"path": "images/b.png", "size": [6, 6], "draw": "clear"}])");
  BuildReport changed = run();
  EXPECT_EQ(changed.made, 1u) << "only the picture whose recipe changed";
  EXPECT_EQ(changed.upToDate, 1u);

  fs::remove(root / "out/images/b.png");
  EXPECT_EQ(run().made, 1u) << "a deleted output is made again";
  // Nothing has changed since the last run, so both pictures are made purely because of the force
  // flag.
  EXPECT_EQ(run(true).made, 2u) << "forcing makes everything";
}

TEST_F(BuildRun, OutputsNoLongerNamedAreRemovedAndTheIndexKeepsTheRest) {
  write(R"([{"path": "images/a.png", "size": [4, 4], "draw": "clear"},
            {"path": "images/b.png", "size": [5, 3], "draw": "clear"}])");
  ASSERT_TRUE(run().ok());
  write(R"([{"path": "images/b.png", "size": [5, 3], "draw": "clear"}])");
  BuildReport r = run();
  EXPECT_EQ(r.removed, 2u) << "the picture and its hash file";
  EXPECT_FALSE(fs::exists(root / "out/images/a.png"));
  EXPECT_TRUE(fs::exists(root / "out/images/b.png"));
  std::ifstream in(root / "out/index.json");
  Json index = Json::parse(in);
  EXPECT_FALSE(index.contains("images/a.png"));
  // Width and height differ on purpose, so swapped values would fail here.
  EXPECT_EQ(index["images/b.png"]["w"], 5);
  EXPECT_EQ(index["images/b.png"]["h"], 3);
}

TEST_F(BuildRun, AVoiceIsSpokenTrimmedAndTimed) {
  write(R"([{"voice": "audio/common/numbers/7.mp3", "words": "seven"},
            {"sound": "audio/common/au_e_click.mp3", "synth": "tones", "wave": "sine", "tones": [[1800, 900, 0.06]]}])");
  BuildReport r = run();
  ASSERT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0]);
  std::ifstream in(root / "out/index.json");
  Json index = Json::parse(in);
  // Lengths are in milliseconds: the tone's 0.06 seconds should come out as 60, within 2.
  double voice = index["audio/common/numbers/7.mp3"]["ms"];
  double click = index["audio/common/au_e_click.mp3"]["ms"];
  // The synthesiser leaves silence around a word; trimmed, "seven" is well under a second.
  EXPECT_GT(voice, 250);
  EXPECT_LT(voice, 1000);
  EXPECT_NEAR(click, 60, 2);
  EXPECT_GT(index["audio/common/numbers/7.mp3"]["peak"].get<double>(), 0.8) << "a voice is brought to full level";
  EXPECT_GT(fs::file_size(root / "out/audio/common/numbers/7.mp3"), 1000u);
}

TEST_F(BuildRun, AChangedWordRemakesOnlyItsOwnClip) {
  // `second` sets the words of clip 2 and `among` the set of clip 1, so each call can change one
  // clip alone. Both are pasted into the JSON unescaped and must not contain quotes or
  // backslashes.
  auto voices = [&](const std::string& second, const std::string& among) {
    write(R"([{"voice": "audio/common/numbers/1.mp3", "words": "one", "among": ")" + among + R"("},
              {"voice": "audio/common/numbers/2.mp3", "words": ")" + second + R"("},
              {"voice": "audio/common/numbers/3.mp3", "words": "three"}])");
  };
  voices("two", "numbers");
  BuildReport first = run();
  ASSERT_TRUE(first.ok()) << (first.errors.empty() ? "" : first.errors[0]);
  EXPECT_EQ(first.made, 3u);
  std::ifstream in(root / "out/index.json");
  // Read now, because the next run replaces this length in the index.
  double before = Json::parse(in)["audio/common/numbers/2.mp3"]["ms"];

  voices("twenty two", "numbers");
  BuildReport changed = run();
  EXPECT_EQ(changed.made, 1u) << "only the clip whose words changed";
  EXPECT_EQ(changed.upToDate, 2u);
  std::ifstream again(root / "out/index.json");
  EXPECT_GT(Json::parse(again)["audio/common/numbers/2.mp3"]["ms"].get<double>(), before) << "and its new length";

  // The words stay "twenty two", so clip 1's set is the only difference from the run before.
  voices("twenty two", "items");
  EXPECT_EQ(run().made, 0u) << "the set a clip is heard among does not change how it sounds";
}

// The second entry lacks its size. The first is valid, yet must not be drawn either: the manifest
// is checked as a whole before any output is written.
TEST_F(BuildRun, ManifestErrorsStopTheRunBeforeAnythingIsMade) {
  write(R"([{"path": "images/a.png", "size": [4, 4], "draw": "clear"},
            {"path": "images/b.png", "draw": "clear"}])");
  BuildReport r = run();
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.made, 0u);
  EXPECT_FALSE(fs::exists(root / "out/images/a.png"));
}

TEST_F(BuildRun, APictureIsMadeAgainWhenADataFileItIsDrawnFromChanges) {
  fs::path data = root / "shape.txt";
  std::ofstream(data) << "one";
  // The recipe never reads the file and its canvas is the same each time, so a remake can only
  // come from the build tracking the listed data file. It has to be registered before a run meets
  // its name in the manifest.
  recipes().add("test-from-data", [](const Entry& e) { return Canvas(e.width, e.height); }, __FILE__,
                {data.string()});
  write(R"([{"path": "images/d.png", "size": [4, 4], "draw": "test-from-data"},
            {"path": "images/c.png", "size": [4, 4], "draw": "clear"}])");
  ASSERT_TRUE(run().ok());
  EXPECT_EQ(run().made, 0u);
  // "two" is as long as "one", so comparing file sizes would not notice the change.
  std::ofstream(data) << "two";
  BuildReport r = run();
  EXPECT_EQ(r.made, 1u) << "only the picture drawn from the changed file";
  EXPECT_EQ(r.upToDate, 1u);
}

TEST_F(BuildRun, APictureIsMadeAgainWhenItsRecipesCodeChangesThoughTheBuildNamedItFromItsOwnFolder) {
  // The build compiles the generator from its own folder, so a recipe's __FILE__ may read like this.
  fs::path tree = root / "tree";
  fs::create_directories(tree / "assets/generator");
  std::ofstream(tree / "assets/generator/test_recipe.cpp") << "// one";
  // The leading "../../" does not fit the temporary tree as it stands; the build has to find the
  // file under the source folder passed to run().
  recipes().add("test-from-code", [](const Entry& e) { return Canvas(e.width, e.height); },
                "../../assets/generator/test_recipe.cpp");
  write(R"([{"path": "images/e.png", "size": [4, 4], "draw": "test-from-code"},
            {"path": "images/c.png", "size": [4, 4], "draw": "clear"}])");
  ASSERT_TRUE(run(false, tree.string()).ok());
  EXPECT_EQ(run(false, tree.string()).made, 0u);
  // Registration and manifest stay the same; only the contents of the code file differ, which must
  // be enough to remake e.png.
  std::ofstream(tree / "assets/generator/test_recipe.cpp") << "// two";
  BuildReport r = run(false, tree.string());
  EXPECT_EQ(r.made, 1u) << "only the picture whose recipe's code changed";
  EXPECT_EQ(r.upToDate, 1u);
}
