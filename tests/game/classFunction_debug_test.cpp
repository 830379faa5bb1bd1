/*
 * Prints nested records and sound lengths to the log, but only while DEBUG is on, so each test
 * that expects lines sets it first. Each level of a record is indented by one more tab.
 */
#include "class/classFunction/debug_print.hpp"

#include <string>
#include <vector>

#include "class/init.hpp"
#include "tests/support/game_fixture.hpp"

using namespace classFunction;
using DebugPrinters = GameTest;

namespace {
// One level deeper than printTable goes, with a list at the cut, so that the limit shows.
const engine::Json kNested = engine::Json::parse(
    R"({"a":1,"b":{"c":"x","d":{"e":true,"f":{"g":[7,{"h":"deepest"}]}}}})");
}

TEST_F(DebugPrinters, PrintTableIsSilentWithoutDebug) {
  printTable(kNested, "label");
  printDuration({});
  EXPECT_TRUE(logLines().empty());
}

TEST_F(DebugPrinters, PrintTableListsFourLevelsAtMost) {
  DEBUG = true;
  printTable(kNested, "label");
  std::vector<std::string> expected = {
      "label",
      "\t[a] = 1",
      "\t[b] = table",
      "\t{",
      "\t\t[c] = x",
      "\t\t[d] = table",
      "\t\t{",
      "\t\t\t[e] = true",
      "\t\t\t[f] = table",
      "\t\t\t{",
      "\t\t\t\t[g] = table",  // the fourth level: its contents are not listed
      "\t\t\t}",
      "\t\t}",
      "\t}",
  };
  EXPECT_EQ(logLines(), expected);
}

TEST_F(DebugPrinters, AllLevelsAndListsNumberedFromOne) {
  DEBUG = true;
  // The list lies on the fifth level, beyond the limit of printTable, and its entries are numbered
  // 1 and 2 where JSON counts from 0.
  printTableAllLevels(engine::Json::parse(R"({"f":{"g":{"h":{"i":[5,"z"]}}}})"));
  std::vector<std::string> expected = {
      "\t[f] = table",     "\t{",         "\t\t[g] = table", "\t\t{",       "\t\t\t[h] = table",
      "\t\t\t{",           "\t\t\t\t[i] = table", "\t\t\t\t{", "\t\t\t\t\t[1] = 5", "\t\t\t\t\t[2] = z",
      "\t\t\t\t}",         "\t\t\t}",     "\t\t}",           "\t}",
  };
  EXPECT_EQ(logLines(), expected);
}

TEST_F(DebugPrinters, PrintDurationGivesEachLengthInOrder) {
  DEBUG = true;
  setSoundLength("a", 1200);
  setSoundLength("b", 60);
  engine::Sound a = audio().load(INIT.audioPath + "a.mp3");
  engine::Sound b = audio().load(INIT.audioPath + "b.mp3");
  // An empty handle is not skipped but printed as length 0, so the lines match the sounds given.
  printDuration({a, b, engine::Sound{}});
  EXPECT_EQ(logLines(), (std::vector<std::string>{"1200", "60", "0"}));
}
