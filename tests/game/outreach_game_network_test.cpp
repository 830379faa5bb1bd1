// The game-network wrapper on the scripted game network: the requests each function sends, the answers of
// starting and signing in (the alerts, loginGG and loadedGG, the whole progress record saved), the loaded
// scores handed to their places, and the stand-in's "not available" of a real run.
#include <gtest/gtest.h>

#include "module/cgoogle.hpp"
#include "class/classFunction/records.hpp"
#include "class/classFunction/table_files.hpp"
#include "class/init.hpp"
#include "class/script.hpp"
#include "engine/files.hpp"
#include "engine/services/gamenet.hpp"
#include "engine/text.hpp"
#include "engine/widget/button.hpp"
#include "tests/support/game_fixture.hpp"

using engine::Json;
using engine::services::GameNetworkEvent;

namespace {

// Each test starts signed out, with the same progress record in memory and in data.txt, and with
// the scripted network installed before the wrapper starts, so that the wrapper's start goes to it
// and no test needs a real network.
class GameNetwork : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    net = &static_cast<engine::services::FakeGameNetwork&>(
        engine::services::useGameNetwork(std::make_unique<engine::services::FakeGameNetwork>()));
    // The progress record as the splash leaves it, with rewards won and a key of another module.
    INIT.localData = classFunction::defaultLocalData();
    // A save that rebuilt the record or wrote only the two flags would lose these values, and the
    // whole-record comparison of the sign-in test would fail.
    INIT.localData["achivement"]["achi3"] = 4;
    INIT.localData["achivement"]["achi10"] = 1;
    INIT.localData["level"] = 6;
    INIT.localData["kept"] = "as it was";
    // The file starts equal to the memory, so any later difference between them shows which
    // answers save and which only change memory.
    classFunction::saveTableToFile(INIT.localData, classFunction::kDataFile);
    // This comes last because the start goes to the network in use at that moment; the first test
    // reads the provider it left in net.
    cgoogle::init();
  }
  // Gives the alert as "title / message / first button" and closes it, or "" when none is up.
  // Because it closes what it reads, each call speaks only of the answers since the call before.
  std::string alert() {
    if (!script.params.showAlert) return "";
    auto d = script.object.showAlert;
    std::string shown = d->title->text() + " / " + d->message->text() + " / " + d->button[0]->label();
    script.closeAlert();
    return shown;
  }
  // Borrowed: the unique_ptr went to useGameNetwork, so this must not be used once a test has put
  // another network in its place.
  engine::services::FakeGameNetwork* net = nullptr;
};

}  // namespace

TEST_F(GameNetwork, StartingIsWithTheGoogleProviderAndOnlyAnErrorIsShown) {
  EXPECT_EQ(net->provider, "google");
  // An event holds the kind of request answered, whether it failed, the error's text and the data.
  // The good answer goes first, so the empty alert after it cannot be one that was already closed.
  net->send({"init", false, "", nullptr});
  EXPECT_EQ(alert(), "");
  net->send({"init", true, "The service is down", nullptr});
  EXPECT_EQ(alert(), "Failed! / The service is down / OK");
}

TEST_F(GameNetwork, ASignInSavesTheWholeProgressRecordWithBothFlagsAndTheRewardsKept) {
  cgoogle::logIn();
  ASSERT_EQ(net->requests.size(), 1u);
  EXPECT_EQ(net->requests[0].first, "login");
  EXPECT_EQ(net->requests[0].second, (Json{{"userInitiated", true}}));
  // Taken after the request and before the answer, so whatever differs afterwards was done by the
  // answer alone.
  Json before = INIT.localData;
  net->send({"login", false, "", nullptr});
  Json want = before;
  want["loginGG"] = true;
  want["loadedGG"] = true;
  EXPECT_EQ(readDocument("data.txt"), want);
  // File and memory are both compared with the whole record: the two flags are the only change
  // allowed in either.
  EXPECT_EQ(INIT.localData, want);
  EXPECT_EQ(alert(), "");
}

TEST_F(GameNetwork, AFailedSignInKeepsLoginAsItWasSetsLoadedFalseInMemoryAndShowsTheError) {
  // First a failure with no sign-in before: nothing is written.
  std::string fileBefore = *engine::files::read("data.txt");
  cgoogle::logIn();
  net->send({"login", true, "No account", nullptr});
  // This false is the starting value, which the failure leaves alone; the second half, where it
  // stays true, shows that a failure does not set it.
  EXPECT_EQ(INIT.localData["loginGG"], false);
  EXPECT_EQ(INIT.localData["loadedGG"], false);
  // Compared as text and not as Json, so even a rewrite with the same values in another layout
  // would be noticed.
  EXPECT_EQ(*engine::files::read("data.txt"), fileBefore);
  EXPECT_EQ(alert(), "Log in failed! / No account / OK");

  // Then a sign-in, then a failure: loginGG stays true, loadedGG goes false, and the file keeps the sign-in.
  cgoogle::logIn();
  net->send({"login", false, "", nullptr});
  // A copy of what the good sign-in saved. After the next failure the memory says loadedGG false
  // while the file still says true, and they stay apart until something saves again.
  Json signedIn = *readDocument("data.txt");
  cgoogle::logIn();
  net->send({"login", true, "Network error", nullptr});
  EXPECT_EQ(INIT.localData["loginGG"], true);
  EXPECT_EQ(INIT.localData["loadedGG"], false);
  EXPECT_EQ(readDocument("data.txt"), signedIn);
  // Without this the comparison above would also pass if the sign-in had never saved the flag as
  // true.
  EXPECT_EQ(signedIn["loadedGG"], true);
  EXPECT_EQ(alert(), "Log in failed! / Network error / OK");
}

TEST_F(GameNetwork, EachFunctionSendsItsRequestOrOpensItsScreenAndTheEmptyOnesNothing) {
  cgoogle::getInfo();
  cgoogle::setLeaderBoards("board.1", 120);
  cgoogle::getLeaderBoards(std::make_shared<Json>());
  cgoogle::unlockAchievements("achievement.7");
  cgoogle::postPhoto();
  cgoogle::postMsg();
  cgoogle::getFriends();
  cgoogle::getUserFriends();
  cgoogle::logOut();
  std::vector<std::pair<std::string, Json>> want = {
      {"loadLocalPlayer", Json::object()},
      {"setHighScore", {{"localPlayerScore", {{"category", "board.1"}, {"value", 120}}}}},
      {"loadScores",
       {{"leaderboard",
         {{"category", cgoogle::kLeaderboardId},
          {"playerScope", "Global"},
          {"timeScope", "AllTime"},
          {"range", {1, 5}},
          {"playerCentered", false}}}}},
      {"unlockAchievement", {{"achievement", {{"identifier", "achievement.7"}}}}},
  };
  // Nine calls were made and four requests are expected, in the order of the calls, so the last
  // five must have sent nothing. The start from SetUp is not among them either: it shows in
  // provider.
  EXPECT_EQ(net->requests, want);
  cgoogle::showLeaderBoards();
  cgoogle::showAchievements();
  cgoogle::invite();
  EXPECT_EQ(net->screens, (std::vector<std::string>{"leaderboards", "achievements", "invitations"}));
  // Answers other than starting and signing in show nothing, errors included.
  for (const char* type : {"loadLocalPlayer", "setHighScore", "unlockAchievement", "loadScores"})
    net->send({type, true, "failed", nullptr});
  EXPECT_EQ(alert(), "");
}

// A scores answer does not say which request it belongs to, so the places are served first come,
// first served: the first answer goes to first, the second to dropped, the third to second.
TEST_F(GameNetwork, LoadedScoresGoToThePlacesInTheOrderTheyWereAskedFor) {
  auto first = std::make_shared<Json>("waiting"), second = std::make_shared<Json>("waiting");
  auto dropped = std::make_shared<Json>();
  cgoogle::getLeaderBoards(first);
  cgoogle::getLeaderBoards(dropped);
  cgoogle::getLeaderBoards(second);
  std::weak_ptr<Json> gone = dropped;
  // From here the test holds no strong reference, so gone can expire only if nobody else still
  // keeps the place once its answer is in.
  dropped.reset();
  Json scores = Json::array({{{"rank", 1}, {"value", 900}}, {{"rank", 2}, {"value", 870}}});
  net->send({"loadScores", false, "", scores});
  // The dropped place must still use up its turn; otherwise this array would land in second.
  net->send({"loadScores", false, "", Json::array({1})});
  // An error uses up a turn too, which is why the answer after it finds nobody waiting.
  net->send({"loadScores", true, "timed out", nullptr});
  EXPECT_EQ(*first, scores);
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(*second, "waiting") << "an error leaves the place as it was";
  net->send({"loadScores", false, "", scores});  // an answer nobody waits for
  EXPECT_EQ(*second, "waiting");
}

TEST_F(GameNetwork, WithNoGameNetworkStartingAndSigningInFailWithTheirAlertsOnTheNextFrame) {
  engine::services::useGameNetwork(engine::services::makeNoGameNetwork());
  // The wrapper is started again because the start in SetUp went to the scripted network, which is
  // now replaced.
  cgoogle::init();
  // The failure arrives with the next frame and not inside init(), so a caller has finished its
  // own work before an alert can appear.
  EXPECT_EQ(alert(), "");
  rt->runFrame();
  EXPECT_EQ(alert(), "Failed! / not available / OK");
  cgoogle::logIn();
  rt->runFrame();
  EXPECT_EQ(alert(), "Log in failed! / not available / OK");
  EXPECT_EQ(INIT.localData["loadedGG"], false);
  EXPECT_EQ(INIT.localData["loginGG"], false);
}
