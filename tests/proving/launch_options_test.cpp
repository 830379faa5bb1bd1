// The command-line options of the proving runs: --monkey and --log.
#include <gtest/gtest.h>

#include "engine/launch.hpp"

namespace {

TEST(ProvingOptions, MonkeyAndLogAreRead) {
  auto p = engine::parseLaunchOptions({"--headless", "--monkey", "--seed", "9", "--log", "/tmp/run.log"});
  ASSERT_TRUE(p.ok()) << p.error;
  EXPECT_TRUE(p.options.monkey);
  EXPECT_EQ(p.options.logFile, "/tmp/run.log");
  auto q = engine::parseLaunchOptions({"--headless", "--autoplay", "--log=x.log"});
  ASSERT_TRUE(q.ok()) << q.error;
  EXPECT_FALSE(q.options.monkey);
  EXPECT_EQ(q.options.logFile, "x.log");
  EXPECT_NE(engine::launchUsage("vendaro").find("--monkey"), std::string::npos);
  EXPECT_NE(engine::launchUsage("vendaro").find("--log FILE"), std::string::npos);
}

TEST(ProvingOptions, BadCombinationsAreRefusedWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  const Case cases[] = {
      {{"--headless", "--monkey", "--autoplay"}, "cannot be used together"},
      {{"--monkey"}, "--monkey needs --headless"},
      {{"--headless", "--log"}, "--log needs a value"},
      {{"--headless", "--log="}, "--log needs a file"},
      {{"--headless", "--monkey=1"}, "--monkey takes no value"},
  };
  for (const auto& c : cases) {
    auto p = engine::parseLaunchOptions(c.args);
    EXPECT_FALSE(p.ok()) << c.args.back();
    EXPECT_NE(p.error.find(c.reason), std::string::npos) << p.error;
  }
}

}  // namespace
