// The splash's developer variant "scene.publisherTest": everything loaded at once when it is on screen, in
// its own order (the files, the map and the catalogue, the overlay and the idle timer, then the other-apps
// loader, the exit handler, the channels and the sounds), and then the digit-writing lesson.
#include <gtest/gtest.h>

#include "class/classAutoRun.hpp"
#include "class/classCharacter.hpp"
#include "class/classCreate/cart.hpp"
#include "class/init.hpp"
#include "class/startup.hpp"
#include "engine/files.hpp"
#include "engine/net/http.hpp"
#include "engine/resources.hpp"
#include "engine/scene_manager.hpp"
#include "module/server.hpp"
#include "scene/registry.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

// What stood loaded when the other-apps list was asked for.
struct AtTheRequest {
  std::string url;
  bool files = false, overlay = false, idleTimer = false, sounds = false;
  int reserved = -1;
};

class RecordingClient : public engine::net::HttpClient {
 public:
  explicit RecordingClient(std::vector<AtTheRequest>& seen) : seen_(seen) {}
  void request(const std::string&, const std::string& url, const engine::net::Headers&, const std::string&,
               engine::net::RequestCallback) override {
    seen_.push_back({url, engine::files::exists("data.txt") && engine::files::exists("options.txt"),
                     INIT.layerControl != nullptr, INIT.layerAutoRun != nullptr,
                     INIT.audio.find("au_e_click") != nullptr, engine::audio().reservedChannels()});
  }
  void download(const std::string&, const std::string&, engine::net::DownloadCallback) override {}

 private:
  std::vector<AtTheRequest>& seen_;
};

class DeveloperSplash : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::files::setFolder(engine::files::Base::resources, VENDARO_TEST_ASSETS);
    engine::setResourceDir(VENDARO_TEST_ASSETS);
    engine::net::useHttpClient(std::make_unique<RecordingClient>(requests));
    registerScenes();
  }
  std::vector<AtTheRequest> requests;
};

}  // namespace

TEST_F(DeveloperSplash, LoadsEverythingAtOnceInItsOrderAsksForTheListAndOpensTheWritingLesson) {
  engine::LaunchOptions launch;
  launch.scene = "scene.publisherTest";
  launch.server = "https://apps.example.org";
  outreach::setServerAddress(launch.server);
  app::startUp(launch);
  EXPECT_EQ(engine::scenes().currentSceneName(), "scene.publisherTest");
  ASSERT_EQ(requests.size(), 1u);
  const AtTheRequest& r = requests[0];
  EXPECT_EQ(r.url, "https://apps.example.org/serverapis/moreapps/update.php?version=1");
  EXPECT_TRUE(r.files);
  EXPECT_TRUE(r.overlay);
  EXPECT_TRUE(r.idleTimer);
  EXPECT_EQ(r.reserved, 0) << "the channels come after the loader";
  EXPECT_FALSE(r.sounds) << "and so do the sounds";
  // Once it is on screen, everything stands: three channels, channel 1 at 0.3, the sounds, its own places.
  EXPECT_EQ(audio().reservedChannels(), 3);
  EXPECT_DOUBLE_EQ(audio().getVolume(1), 0.3);
  EXPECT_TRUE(INIT.audio.find("au_e_click"));
  EXPECT_DOUBLE_EQ(INIT.tolvo->x, 60);
  EXPECT_DOUBLE_EQ(INIT.tolvo->y + INIT.tolvo->height() * INIT.tolvo->yScale / 2, 470);
  EXPECT_DOUBLE_EQ(INIT.cart->x - INIT.cart->width() * INIT.cart->xScale / 2, 110);
  EXPECT_DOUBLE_EQ(INIT.layerAutoRun->delay(), 15000);
  EXPECT_EQ(INIT.numberPlayedScene, 0);
  rt->advance(300);
  EXPECT_EQ(engine::scenes().currentSceneName(), "scene.number.write_number");
}
