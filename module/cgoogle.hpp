// The game-network wrapper "class.cgoogle": free functions over the platform's game-network service with the
// provider "google": starting it, signing the player in, submitting and loading leaderboard scores, unlocking
// achievements, and opening the service's own screens. Nothing calls it in this build.
//
// Every request is answered later, to the module's listener (given when init starts the service):
//   "init" with an error       the alert "Failed!", the service's message, "OK"
//   "login" without an error   loginGG and loadedGG of the progress record (INIT.localData) become true and
//                              the whole record is saved to "data.txt"
//   "login" with an error      loadedGG becomes false (in memory only; loginGG stays as it was) and the alert
//                              "Log in failed!", the service's message, "OK"
//   "loadScores" without error the scores go to the place the oldest waiting getLeaderBoards gave
//   anything else              nothing
// An alert asked for while another is open is dropped. Nothing is retried.
#pragma once

#include <memory>
#include <string>

#include "engine/json.hpp"

namespace cgoogle {

// The leaderboard getLeaderBoards loads: a placeholder id of this build.
inline constexpr const char* kLeaderboardId = "vendaro.leaderboard.placeholder";

// Starts the service with the provider "google".
void init();
// Signs the player in, as an action the player started.
void logIn();
// Loads the signed-in player's details (the answer is not used).
void getInfo();
// Submits score as the player's score on that leaderboard.
void setLeaderBoards(const std::string& leaderboardId, double score);
// Loads the top five global all-time scores of kLeaderboardId, not centred on the player; when they come,
// place holds the service's answer (its list of scores). A place that no one holds any more gets nothing.
void getLeaderBoards(const std::shared_ptr<engine::Json>& place);
// Open the service's leaderboards and achievements screens.
void showLeaderBoards();
void showAchievements();
// Unlocks that achievement.
void unlockAchievements(const std::string& achievementId);
// Opens the service's player picker for 1 to 3 players.
void invite();
// These do nothing.
void postPhoto();
void postMsg();
void getFriends();
void getUserFriends();
void logOut();

}  // namespace cgoogle
