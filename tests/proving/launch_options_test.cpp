// The command-line options of the proving runs: --monkey and --log.
#include <gtest/gtest.h>

#include "engine/launch.hpp"

namespace {

// A value may follow its option as the next argument or be joined to it with an equals sign; --log
// is read in both forms. The second parse also shows that --autoplay leaves monkey false.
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

// Each row must fail to parse, and its error must contain the given fragment. The text around a
// fragment may change, but the fragment itself may not.
TEST(ProvingOptions, BadCombinationsAreRefusedWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  // A --log with nothing after it and a --log= with an empty value are told apart by their
  // messages. The first row includes --headless, so the clash with --autoplay is the reason
  // reported, not the missing --headless.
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

namespace {

// Neither option depends on --headless: the second parse leaves it out and still succeeds, whereas
// --monkey alone is refused.
TEST(SceneAndServerOptions, AreReadAndTheServerLosesATrailingSlash) {
  auto p = engine::parseLaunchOptions({"--headless", "--scene", "module.mMoreApps.mMoreApps", "--server",
                                       "http://127.0.0.1:41234/"});
  ASSERT_TRUE(p.ok()) << p.error;
  EXPECT_EQ(p.options.scene, "module.mMoreApps.mMoreApps");
  // The final slash is dropped, so a request path that starts with a slash can be appended without
  // doubling it.
  EXPECT_EQ(p.options.server, "http://127.0.0.1:41234");
  auto q = engine::parseLaunchOptions({"--scene=scene.publisherTest", "--server=https://apps.example.org"});
  ASSERT_TRUE(q.ok()) << q.error;
  EXPECT_EQ(q.options.server, "https://apps.example.org");
  // An option that was not given reads as an empty string.
  auto none = engine::parseLaunchOptions(std::vector<std::string>{});
  EXPECT_TRUE(none.options.scene.empty());
  EXPECT_TRUE(none.options.server.empty());
  EXPECT_NE(engine::launchUsage("vendaro").find("--scene NAME"), std::string::npos);
  EXPECT_NE(engine::launchUsage("vendaro").find("--server URL"), std::string::npos);
}

TEST(SceneAndServerOptions, PlainHttpOnlyToALoopbackHostAndNothingButAnAddress) {
  // With https any host will do, with or without a port; plain http passes only for the loopback
  // names and addresses. The brackets in the last one keep the colons of the IPv6 address apart
  // from the port.
  const char* accepted[] = {"https://apps.example.org", "https://apps.example.org:8443", "http://127.0.0.1:9",
                            "http://localhost", "http://[::1]:8080"};
  for (const char* url : accepted) EXPECT_TRUE(engine::parseLaunchOptions({"--server", url}).ok()) << url;
  struct Case {
    const char* url;
    const char* reason;
  };
  // The host has to match as a whole: 127.0.0.1.example.org merely starts like a loopback address,
  // so it needs https. A path, a query, an empty host, an empty or non-numeric port, another
  // scheme or none at all each fail as not being an address.
  const Case refused[] = {
      {"http://apps.example.org", "needs https"},
      {"http://127.0.0.1.example.org", "needs https"},
      {"http://localhost:80@example.org", "needs an address"},  // a user name, and the host elsewhere
      {"https://apps.example.org/base", "needs an address"},
      {"https://apps.example.org?x=1", "needs an address"},
      {"ftp://apps.example.org", "needs an address"},
      {"https://", "needs an address"},
      {"https://apps.example.org:", "needs an address"},
      {"https://apps.example.org:80a", "needs an address"},
      {"apps.example.org", "needs an address"},
  };
  for (const auto& c : refused) {
    auto p = engine::parseLaunchOptions({"--server", c.url});
    EXPECT_FALSE(p.ok()) << c.url;
    EXPECT_NE(p.error.find(c.reason), std::string::npos) << c.url << ": " << p.error;
  }
  // An empty --scene= is an error, not another way of leaving the option out.
  auto empty = engine::parseLaunchOptions({"--scene="});
  EXPECT_FALSE(empty.ok());
  EXPECT_NE(empty.error.find("--scene needs"), std::string::npos);
}

}  // namespace
