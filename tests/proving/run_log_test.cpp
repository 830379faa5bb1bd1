// The run log: what it records of a booted game, and that it is the same for the same seed.
#include "app/run_log.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "class/classFunction/records.hpp"
#include "class/classFunction/table_files.hpp"
#include "class/init.hpp"
#include "engine/files.hpp"
#include "tests/proving/boot_fixture.hpp"

namespace {

class RunLog : public BootTest {
 protected:
  std::vector<std::string> bootAndRun(double ms, uint32_t seed = 1) {
    boot({{"scene.number.choice_number", Flaw::none}}, seed);
    app::startRunLog();
    runFor(ms);
    return app::runLogLines();
  }
  static bool has(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  void freshGame() {
    TearDown();
    for (const auto& f : std::filesystem::directory_iterator(documents.path())) std::filesystem::remove_all(f.path());
    SetUp();
  }
};

TEST_F(RunLog, RecordsSceneChangesSoundsSavesAndTheTreeInTimeOrder) {
  auto lines = bootAndRun(10000);
  ASSERT_GE(lines.size(), 6u);
  EXPECT_TRUE(has(lines, "scene scene.publisher create"));
  EXPECT_TRUE(has(lines, "scene scene.title show did"));
  EXPECT_TRUE(has(lines, "tree scene.title "));
  EXPECT_TRUE(has(lines, "sound ch1 "));
  // The splash saves both records on a first run, with their text.
  EXPECT_TRUE(has(lines, "save options.txt {\"isAudioMusic\":true"));
  EXPECT_TRUE(has(lines, "save data.txt {\"level\":1"));
  EXPECT_NE(lines.back().find("end frames="), std::string::npos);
  double last = -1;
  for (const auto& l : lines) {
    double t = std::stod(l);
    EXPECT_GE(t, last) << l;
    last = t;
  }
  // Each did-show has one tree line of the same scene at the same time (the splash's came before the log).
  for (const auto& l : lines) {
    auto did = l.find(" show did");
    if (did == std::string::npos || l.find("scene.publisher") != std::string::npos) continue;
    std::string time = l.substr(0, l.find(" scene "));
    std::string name = l.substr(l.find(" scene ") + 7, did - l.find(" scene ") - 7);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& t) { return t.rfind(time + " tree " + name + " ", 0) == 0; }),
              1)
        << l;
  }
}

TEST_F(RunLog, AFailedSaveIsLoggedAsFailed) {
  bootAndRun(2000);
  EXPECT_FALSE(classFunction::saveTableToFile(INIT.options, "no/such/name"));
  EXPECT_TRUE(has(app::runLogLines(), "save no/such/name failed"));
}

TEST_F(RunLog, ReadingTheLogLeavesTheGameAlone) {
  bootAndRun(5000);
  auto first = app::runLogLines();
  EXPECT_EQ(app::runLogLines(), first);
}

TEST_F(RunLog, TheSameSeedWritesTheSameLogAndAnotherSeedAnother) {
  auto a = bootAndRun(60000, 4);
  freshGame();
  auto b = bootAndRun(60000, 4);
  freshGame();
  // The title's board and its music draw from the run's generator.
  auto c = bootAndRun(60000, 5);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(RunLog, WritesTheLinesToTheFile) {
  auto lines = bootAndRun(4000);
  auto path = documents.path() / "run.log";
  ASSERT_TRUE(app::writeRunLog(path.string()));
  std::ifstream in(path);
  std::vector<std::string> read;
  for (std::string l; std::getline(in, l);) read.push_back(l);
  EXPECT_EQ(read, app::runLogLines());
  EXPECT_FALSE(app::writeRunLog((documents.path() / "missing-folder" / "run.log").string()));
}

}  // namespace
