/*
 * Sends requests to the game network and handles the answers in one listener, onEvent, which init
 * hands over. Login results go into the progress record, and scores into a place the caller
 * supplied. Score answers are matched to callers purely by order, through the queue that
 * getLeaderBoards fills and onEvent empties.
 */
#include "module/cgoogle.hpp"

#include <deque>

#include "class/classFunction/records.hpp"
#include "class/classFunction/table_files.hpp"
#include "class/init.hpp"
#include "class/script.hpp"
#include "engine/services/gamenet.hpp"
#include "engine/system_lifetime.hpp"

namespace cgoogle {
namespace {

using engine::Json;
using engine::services::GameNetworkEvent;

// The places of the score loads not yet answered, oldest first.
using Places = std::deque<std::weak_ptr<Json>>;

Places& places() {
  static engine::PerRuntime<Places> p;
  return p.get([] { return std::make_unique<Places>(); });
}

void signedIn() {
  Json& record = INIT.localData;
  record["loginGG"] = true;
  record["loadedGG"] = true;
  classFunction::saveTableToFile(record, classFunction::kDataFile);
}

void onEvent(const GameNetworkEvent& e) {
  if (e.type == "init") {
    if (e.isError) script.showAlert("Failed!", e.errorMessage, {"OK"});
  } else if (e.type == "login") {
    if (!e.isError) return signedIn();
    INIT.localData["loadedGG"] = false;
    script.showAlert("Log in failed!", e.errorMessage, {"OK"});
  } else if (e.type == "loadScores") {
    // Calling front() on an empty deque is undefined, so an answer nobody waits for stops here.
    if (places().empty()) return;
    std::shared_ptr<Json> place = places().front().lock();
    // Removed even when the answer is an error or the place is gone, to keep the queue in step:
    // with A and B waiting, A's failure uses up A and the next answer goes to B.
    places().pop_front();
    if (place && !e.isError) *place = e.data;
  }
}

engine::services::GameNetwork& service() { return engine::services::gameNetwork(); }

}  // namespace

void init() { service().init("google", onEvent); }

void logIn() { service().request("login", {{"userInitiated", true}}); }

void getInfo() { service().request("loadLocalPlayer", Json::object()); }

void setLeaderBoards(const std::string& leaderboardId, double score) {
  service().request("setHighScore", {{"localPlayerScore", {{"category", leaderboardId}, {"value", score}}}});
}

void getLeaderBoards(const std::shared_ptr<Json>& place) {
  // Queued before the request, so an answer delivered during the call already finds its place. The
  // queue holds it weakly; the caller must keep the pointer until the scores come.
  places().push_back(place);
  service().request("loadScores", {{"leaderboard",
                                    {{"category", kLeaderboardId},
                                     {"playerScope", "Global"},
                                     {"timeScope", "AllTime"},
                                     {"range", {1, 5}},
                                     {"playerCentered", false}}}});
}

void showLeaderBoards() { service().show("leaderboards", Json::object()); }

void showAchievements() { service().show("achievements", Json::object()); }

// onEvent has no branch for unlocking, so the caller learns nothing of the outcome.
void unlockAchievements(const std::string& achievementId) {
  service().request("unlockAchievement", {{"achievement", {{"identifier", achievementId}}}});
}

void invite() { service().show("invitations", {{"minPlayers", 1}, {"maxPlayers", 3}}); }

void postPhoto() {}
void postMsg() {}
void getFriends() {}
void getUserFriends() {}
void logOut() {}

}  // namespace cgoogle
