#include "app/start.hpp"

#include "class/startup.hpp"
#include "module/server.hpp"

namespace app {

void startGame(const engine::LaunchOptions& launch) {
  outreach::setServerAddress(launch.server);
  startUp(launch);
}

}  // namespace app
