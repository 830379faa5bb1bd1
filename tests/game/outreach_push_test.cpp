// Push registration: every row of the listener's table (registration with and without a token, local and
// remote notifications and the icon's badge), the 1000 ms before each request, the POST as a server on the
// loopback address receives it (path, headers, body), and a server that does not answer.
#include <gtest/gtest.h>

#include "class/init.hpp"
#include "class/script.hpp"
#include "engine/net/fake_http.hpp"
#include "engine/services/notifications.hpp"
#include "module/m_notifications.hpp"
#include "module/server.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/loopback_fixture.hpp"

using engine::services::NotificationEvent;

namespace {

// kServer has to stay above kUrl: the two are built at start-up in the order they are written, and
// kUrl is made from kServer.
const std::string kServer = "https://push.example.org";
const std::string kUrl = kServer + m_notifications::kRegistrationPath;

engine::services::Notifications& notifications() { return engine::services::notifications(); }

// Runs the game with a fake HTTP client that only records requests in sent(), so the game clock,
// moved with rt->advance, decides when one goes out. SetUp does not load the module: each test
// calls load() itself, because the first one has to see what happens without it.
class Push : public GameTest {
 protected:
  std::string platform() override { return "iPhone OS"; }
  void SetUp() override {
    GameTest::SetUp();
    outreach::setServerAddress(kServer);
    // The fake is handed over with its unique_ptr and the pointer kept here only borrows it, so it
    // is good only while this client stays installed.
    fake = &static_cast<engine::net::FakeHttpClient&>(
        engine::net::useHttpClient(std::make_unique<engine::net::FakeHttpClient>()));
  }
  engine::net::FakeHttpClient* fake = nullptr;
};

}  // namespace

// With a badge of 3, a local notification that was heard would leave 2, so the unchanged 3 shows
// that nothing listens yet. After two loads, a second listener would show up as a second request
// for the one token.
TEST_F(Push, NothingListensUntilTheModuleIsLoadedAndLoadingTwiceListensOnce) {
  notifications().setBadge(3);
  notifications().inject({"remoteRegistration", "token-1", 0});
  notifications().inject({"local", "", 0});
  // Longer than the 1000 ms a request waits, so one that had been scheduled would have been sent
  // by now.
  rt->advance(2000);
  EXPECT_TRUE(fake->sent().empty());
  EXPECT_EQ(notifications().badge(), 3);

  m_notifications::load();
  m_notifications::load();
  notifications().inject({"remoteRegistration", "token-1", 0});
  rt->advance(2000);
  EXPECT_EQ(fake->sent().size(), 1u);
}

TEST_F(Push, EachRegistrationWithATokenSendsOneRequestOneSecondAfterIt) {
  m_notifications::load();
  // Times count from t0, as the clock need not stand at zero here. token-1 comes at 0 and is due
  // at 1000; token-2 comes at 300 and is due at 1300. The looks at 999 and 1299 show that neither
  // goes early and that the second registration does not move or replace the first.
  double t0 = rt->now();
  notifications().inject({"remoteRegistration", "token-1", 0});
  rt->advanceTo(t0 + 300);
  notifications().inject({"remoteRegistration", "token-2", 0});
  notifications().inject({"remoteRegistration", "", 0});  // no token: nothing
  rt->advanceTo(t0 + 999);
  EXPECT_TRUE(fake->sent().empty());
  rt->advanceTo(t0 + 1000);
  ASSERT_EQ(fake->sent().size(), 1u);
  rt->advanceTo(t0 + 1299);
  EXPECT_EQ(fake->sent().size(), 1u);
  rt->advanceTo(t0 + 1300);
  ASSERT_EQ(fake->sent().size(), 2u);
  rt->advance(10000);
  EXPECT_EQ(fake->sent().size(), 2u);
  const auto& first = fake->sent()[0];
  EXPECT_EQ(first.method, "POST");
  EXPECT_EQ(first.url, kUrl);
  // The whole set is compared, so an extra header fails the test as well as a missing one.
  EXPECT_EQ(first.headers, (engine::net::Headers{{"Content-Type", "application/x-www-form-urlencoded"},
                                                 {"Accept-Language", "en-US"}}));
  EXPECT_EQ(first.body, "key=token-1&platform=iPhone OS&application=trennik");
  EXPECT_EQ(fake->sent()[1].body, "key=token-2&platform=iPhone OS&application=trennik");
  // A failed request is not reported and not sent again.
  fake->deliverAll();
  rt->advance(60000);
  EXPECT_EQ(fake->sent().size(), 2u);
  // The push token must not reach the log, not even when its request fails; "token-" matches both
  // tokens.
  for (const auto& line : logLines()) EXPECT_EQ(line.find("token-"), std::string::npos) << line;
}

TEST_F(Push, NotificationsMoveTheIconsBadgeByTheTable) {
  struct Row {
    int before;
    NotificationEvent event;
    int after;
  };
  // A remote event sets the badge from its own number less one, whatever the icon showed: 3 gives
  // 2, and 1 gives 0 although the icon stood at 7. A local event takes one from the icon's number,
  // so 5 becomes 4 even when the event carries a 9.
  const Row rows[] = {
      {0, {"remote", "", 3}, 2},
      {7, {"remote", "", 1}, 0},
      {5, {"remote", "", 0}, 5},  // no badge, or 0: nothing
      {5, {"local", "", 0}, 4},
      {5, {"local", "", 9}, 4},   // a local one goes down from the icon's own number
      {0, {"local", "", 0}, 0},   // never below 0
      {4, {"remoteRegistration", "", 0}, 4},
      {4, {"somethingElse", "", 2}, 4},
  };
  m_notifications::load();
  for (const Row& r : rows) {
    // Each row sets its own starting badge, so no row depends on the one before it.
    notifications().setBadge(r.before);
    notifications().inject(r.event);
    EXPECT_EQ(notifications().badge(), r.after) << r.event.type << " " << r.event.badge << " from " << r.before;
  }
  rt->advance(2000);
  EXPECT_TRUE(fake->sent().empty());
}

// In a token, "&" becomes %26 and "=" becomes %3D, so it cannot close its field and add a second
// application. Colons, and the space in the platform's name, go out unchanged.
TEST(PushBody, ValuesStayAsTheyAreButNoneCanEndItsFieldOrAddAnother) {
  EXPECT_EQ(m_notifications::registrationBody("APA91b:x-Y_z", "iPhone OS"),
            "key=APA91b:x-Y_z&platform=iPhone OS&application=trennik");
  EXPECT_EQ(m_notifications::registrationBody("t&application=evil", "Android"),
            "key=t%26application%3Devil&platform=Android&application=trennik");
  // A form decoder reads "+" as a space, so it is sent as %2B. "%" is sent as %25, so that a token
  // holding "%20" arrives with those three characters and not with a space.
  EXPECT_EQ(m_notifications::registrationBody("a+b%20\n", "Linux"), "key=a%2Bb%2520%0A&platform=Linux&application=trennik");
}

// ---------------------------------------------------------------- on a server

namespace {

class PushOnLoopback : public LoopbackGameTest {
 protected:
  std::string platform() override { return "iPhone OS"; }
  void SetUp() override {
    LoopbackGameTest::SetUp();
    m_notifications::load();
  }
  // The event only starts the wait, so the game clock has to move the full 1000 ms before settle()
  // has a request to deal with.
  void registerAndWait(const std::string& token) {
    notifications().inject({"remoteRegistration", token, 0});
    rt->advance(1000);
    settle();
  }
};

}  // namespace

TEST_F(PushOnLoopback, TheServerReceivesThePostOnItsPathWithTheTwoHeadersAndTheBody) {
  server.answer(m_notifications::kRegistrationPath, {200, "ok"});
  registerAndWait("f3Xa:APA91bH-q_7");
  auto seen = server.seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].path, m_notifications::kRegistrationPath);
  // The line breaks on both sides tie the match to one whole header line, so a longer name or
  // value does not pass. The next pattern leaves the last break off, so it also matches where the
  // head ends with that header.
  EXPECT_NE(seen[0].head.find("\r\nContent-Type: application/x-www-form-urlencoded\r\n"), std::string::npos)
      << seen[0].head;
  EXPECT_NE(seen[0].head.find("\r\nAccept-Language: en-US"), std::string::npos) << seen[0].head;
  EXPECT_EQ(seen[0].head.find("Authorization"), std::string::npos) << "nothing but what is named";
  EXPECT_EQ(seen[0].body, "key=f3Xa:APA91bH-q_7&platform=iPhone OS&application=trennik");
  EXPECT_EQ(inDocuments(), std::vector<std::string>{}) << "nothing is stored";
}

TEST_F(PushOnLoopback, AServerThatDoesNotAnswerIsNotReportedNorAskedAgain) {
  {
    LoopbackServer closed;  // a port nobody listens on once it is gone
    outreach::setServerAddress(closed.address());
  }
  registerAndWait("token-9");
  // A minute of game time gives a repeated request the chance to show itself. The fixture's own
  // server must stay unasked too, as the address named the closed port.
  rt->advance(60000);
  EXPECT_EQ(client->inFlight(), 0u);
  EXPECT_TRUE(server.seen().empty());
  EXPECT_FALSE(script.params.showAlert);
  EXPECT_EQ(inDocuments(), std::vector<std::string>{});
  for (const auto& line : logLines()) EXPECT_EQ(line.find("token-9"), std::string::npos) << line;
  // The next registration sends a new request.
  outreach::setServerAddress(server.address());
  registerAndWait("token-10");
  EXPECT_EQ(server.seen().size(), 1u);
}
