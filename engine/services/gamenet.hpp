// The game-network service (leaderboards, achievements, player sign-in). Answers come to the listener given
// at init, on the event thread. The stand-in answers every request with an error "not available".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/json.hpp"

namespace engine::services {

// type is the request answered ("init", "login", "loadLocalPlayer", "setHighScore", "loadScores",
// "unlockAchievement"); data carries what was loaded (scores, the player).
struct GameNetworkEvent {
  std::string type;
  bool isError = false;
  std::string errorMessage;
  Json data;
};
using GameNetworkListener = std::function<void(const GameNetworkEvent&)>;

class GameNetwork {
 public:
  virtual ~GameNetwork() = default;
  // Starts the service with a provider ("google").
  virtual void init(const std::string& provider, GameNetworkListener listener) = 0;
  // Sends a request ("login", "setHighScore" with {category, value}, "loadScores" with its range...).
  virtual void request(const std::string& kind, const Json& params) = 0;
  // Opens one of the service's screens ("leaderboards", "achievements", "friendRequest"); false when none.
  virtual bool show(const std::string& screen, const Json& params) = 0;
};

// The message every answer of the stand-in carries.
inline constexpr const char* kNotAvailable = "not available";

std::unique_ptr<GameNetwork> makeNoGameNetwork();

// Records the requests and screens; the test answers with `send`.
class FakeGameNetwork : public GameNetwork {
 public:
  void init(const std::string& p, GameNetworkListener l) override {
    provider = p;
    listener = std::move(l);
  }
  void request(const std::string& kind, const Json& params) override { requests.push_back({kind, params}); }
  bool show(const std::string& screen, const Json&) override {
    screens.push_back(screen);
    return true;
  }
  void send(const GameNetworkEvent& e) {
    if (listener) listener(e);
  }

  std::string provider;
  GameNetworkListener listener;
  std::vector<std::pair<std::string, Json>> requests;
  std::vector<std::string> screens;
};

GameNetwork& gameNetwork();
GameNetwork& useGameNetwork(std::unique_ptr<GameNetwork> service);

}  // namespace engine::services
