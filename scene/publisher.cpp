/*
 * Brings the program up behind its splash picture: loads the records, the data map and the image
 * catalogue, builds the layer of characters and controls that lies over the scenes, and loads the
 * shared sounds. The results are left in INIT, where the scenes find them. The splash scene
 * spreads this work over timers while a mask uncovers its picture, then moves on to the first real
 * scene. The test scene does the same work in one go and opens a single lesson. On both ways the
 * records are loaded before the overlay is built.
 */
#include "scene/publisher.hpp"

#include "class/classAutoRun.hpp"
#include "class/classCharacter.hpp"
#include "class/classCreate/cart.hpp"
#include "class/classFunction/aspect.hpp"
#include "class/classFunction/records.hpp"
#include "class/classFunction/table_files.hpp"
#include "class/classLayerButton.hpp"
#include "class/init.hpp"
#include "class/startup.hpp"
#include "engine/audio.hpp"
#include "engine/mask.hpp"
#include "engine/picture.hpp"
#include "engine/scene_manager.hpp"
#include "module/mMoreApps/mMoreAppsLoadServer.hpp"
#include "source/dataImage.hpp"
#include "source/dataMap.hpp"

namespace publisher {
namespace {

// The reveal lasts 50 * 60 = 3000 ms and its last step leaves the scene. It must stay longer than
// the 2000 ms after which show loads the sounds, as that timer belongs to the splash's view.
constexpr double kRevealStep = 50;
constexpr int kRevealSteps = 60;
constexpr double kMaskStart = -512;

// A record that did not come from a file is written out at once, so that the next start finds one.
// Data and options are handled separately: one may be new while the other is read.
void loadRecords() {
  auto data = classFunction::loadLocalData();
  INIT.localData = data.record;
  if (!data.fromFile) classFunction::saveTableToFile(INIT.localData, classFunction::kDataFile);
  auto options = classFunction::loadOptions();
  INIT.options = options.record;
  if (!options.fromFile) classFunction::saveTableToFile(INIT.options, classFunction::kOptionsFile);
}

}  // namespace

// Call once per run: each call adds a further listener, and the online time would be added more
// than once at exit.
void installExitHandler() {
  engine::runtime().addSystemListener([](const engine::SystemEvent& e) {
    if (e.type == "applicationExit") classFunction::addOnlineTime();
  });
}

namespace {

// Scales o, corrects it for the aspect and stands it with its bottom on y = bottom, its centre at x.
void standCorrected(engine::DisplayObject& o, double scale, double x, double bottom) {
  // The scale has to be set and corrected first, because the height on screen depends on the final
  // yScale: 300 high at a yScale of 0.5 with its bottom on 470 puts the centre at 470 - 75 = 395.
  o.setScale(scale);
  classFunction::changeRatio(&o);
  o.x = x;
  o.y = bottom - o.height() * o.yScale / 2;
}

}  // namespace

// The layer hangs on the stage and not on a scene's view, so it stays when scenes change. The
// order of adding is the order of stacking, with the lock last so that it covers the characters,
// the cart and the menu.
void buildOverlay(const LoadVariant& v) {
  auto layer = std::make_shared<engine::Group>();
  layer->name = "layerControl";
  engine::stage().add(layer);
  INIT.layerControl = layer;

  auto motherOptions = classCharacter::motherOptions();
  motherOptions.groupParent = layer.get();
  auto mother = classCharacter::newCharacter(motherOptions);
  mother->name = "tolvoMother";
  standCorrected(*mother, 0.5, 65, 470);
  INIT.tolvoMother = mother;

  auto mascotOptions = classCharacter::mascotOptions();
  mascotOptions.groupParent = layer.get();
  auto mascot = classCharacter::newCharacter(mascotOptions);
  mascot->name = "tolvo";
  standCorrected(*mascot, 0.55, v.mascotX, v.mascotBottom);
  INIT.tolvo = mascot;

  auto cart = classCreate::createCartTolvo();
  cart->name = "cart";
  layer->add(cart);
  standCorrected(*cart, 0.55, 0, v.cartBottom);
  // The variant gives the cart's left edge, but x is its centre, and its width is known only after
  // the correction; hence the 0 passed above. A width of 200 at xScale 0.55 and a left edge of 110
  // give 110 + 55 = 165.
  cart->x = v.cartLeft + cart->width() * cart->xScale / 2;
  INIT.cart = cart;

  auto menu = newLayerButton();
  layer->add(menu);
  menu->x = 700;
  INIT.layerButton = menu;

  auto arrow = engine::newImage(layer.get(), "images/hint/arrow_guide.png");
  arrow->name = "arrowGuide";
  arrow->visible = false;
  INIT.arrowGuide = arrow;

  auto lock = engine::newImage(layer.get(), "images/bg/lockscene.png");
  lock->name = "lockScene";
  lock->x = 400;
  lock->y = 240;
  // Returning true takes the touch, so while the lock is shown nothing beneath it reacts.
  lock->setTouchListener([](const engine::TouchEvent&) { return true; });
  INIT.lockScene = lock;

  lock->visible = false;
  layer->visible = false;

  // The idle runner is added to the stage itself, so hiding the control layer does not touch it.
  auto idle = newAutoRun(v.idleDelay);
  engine::stage().add(idle);
  INIT.layerAutoRun = idle;
}

void reserveChannels(int count) {
  auto& audio = engine::audio();
  audio.reserveChannels(count);
  audio.setVolume(0.3, 1);
}

void loadShared() {
  loadRecords();
  INIT.dataMap = std::make_shared<DataMap>();
  // The question is put to the scene manager whenever an entry is checked, not now, so scenes
  // registered later count too.
  INIT.dataMap->setPlayable([](const LessonEntry& e) { return engine::scenes().isRegistered(e.scene); });
  dataImage::load();
}

// The splash's first portion of work; the sounds are left to a later timer of their own.
void loadStep(const LoadVariant& v) {
  installExitHandler();
  reserveChannels(v.reservedChannels);
  loadShared();
  buildOverlay(v);
}

void loadAllAtOnce(const LoadVariant& v) {
  loadShared();
  buildOverlay(v);
  mMoreAppsLoadServer::init();
  installExitHandler();
  reserveChannels(v.reservedChannels);
  loadSounds();
}

void loadSounds() {
  auto& audio = engine::audio();
  auto add = [&](const std::string& key, const std::string& path) {
    // A clip that fails to load leaves its key unset and the others are still loaded.
    if (auto s = audio.load(INIT.audioPath + path + INIT.fileNameAudio)) INIT.audio.set(key, s);
  };
  for (const char* name : {"au_music1", "au_music2", "au_music3", "au_music4", "au_e_click", "au_e_correct1",
                           "au_e_correct2", "au_e_wrong1", "au_e_wrong2"})
    add(name, name);
  // These lie in the answers folder but are stored under the bare name, without the folder.
  for (const char* name : {"reward_collect_as_many_items_as_you_can", "reward_congratulations_you_got_a_reward",
                           "reward_pick_an_item_you_love", "reward_tap_on_the_box_to_receive_a_random_item"})
    add(name, std::string("answers/") + name);
}

}  // namespace publisher

void PublisherScene::create(const std::any&) {
  auto background = engine::newGroup(view.get());
  auto pictures = engine::newGroup(view.get());
  engine::newGroup(view.get());

  // The background keeps its proportions on the stretched screen.
  auto bg = engine::newImage(background.get(), "images/publisher/bg_publisher.png");
  bg->x = 400;
  bg->y = 240;
  // Only one axis is stretched and never below 1: 1.5 against 1 gives a scale of 1.5 by 1, so the
  // picture does not shrink away from the screen's edges.
  double sx = engine::runtime().contentScaleX(), sy = engine::runtime().contentScaleY();
  if (sx > sy) bg->setScale(sx / sy, 1);
  else bg->setScale(1, sy / sx);

  // The dark picture and the coloured one share the same place and correction, so the mask seems
  // to fill the dark shape with colour.
  auto dark = engine::newImage(pictures.get(), "images/publisher/publisher_tolvo_black.png");
  dark->x = 400;
  dark->y = 350;
  classFunction::changeRatio(dark);

  auto tolvo = engine::newImage(pictures.get(), "images/publisher/publisher_tolvo.png");
  tolvo->name = "publisherTolvo";
  tolvo->x = 400;
  tolvo->y = 350;
  classFunction::changeRatio(tolvo);
  tolvo->setMask(engine::newMask("images/publisher/publisher_tolvo_mask.png"));
  tolvo->maskX = publisher::kMaskStart;
  tolvo_ = tolvo;

  auto caption = engine::newImage(pictures.get(), "images/publisher/txt_loading.png");
  caption->x = 400;
  caption->y = 400;
}

void PublisherScene::show(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::did) return;
  // The timer holds the picture weakly, so it neither keeps it alive nor fails once it is gone.
  std::weak_ptr<engine::DisplayObject> tolvo = tolvo_;
  engine::delay(
      publisher::kRevealStep,
      [tolvo](int n) {
        // The mask slides evenly to 0: step 15 of 60 gives -512 * 0.75 = -384, and step 60 gives
        // 0, the whole picture uncovered.
        if (auto t = tolvo.lock()) t->maskX = publisher::kMaskStart * (1 - n / double(publisher::kRevealSteps));
        if (n == publisher::kRevealSteps)
          engine::scenes().gotoScene(app::sceneAfterSplash(), {.effect = engine::SceneEffect::fade, .time = 500});
      },
      publisher::kRevealSteps, view);
  // The waits let the splash be drawn and the reveal begin before the loading takes up the main
  // loop, and split that work into two shorter halts.
  engine::after(1000, [] { publisher::loadStep(); }, view);
  engine::after(2000, [] { publisher::loadSounds(); }, view);
}

void PublisherScene::hide(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::did) engine::scenes().removeScene("scene.publisher");
}

void PublisherTestScene::show(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::did) return;
  publisher::LoadVariant v{.mascotX = 60, .mascotBottom = 470, .cartLeft = 110, .cartBottom = 475,
                           .idleDelay = 15000, .reservedChannels = 3};
  publisher::loadAllAtOnce(v);
  INIT.numberPlayedScene = 0;
  // Needs the data map that loadAllAtOnce has just made. If the entry is not found, the test scene
  // simply stays open.
  auto entry = INIT.dataMap->getDataTest("write_number");
  if (!entry) return;
  // The scene manager refuses a change asked from inside the handlers of the change under way: the lesson
  // opens as soon as this one has ended, at the next frame.
  engine::after(
      0, [scene = entry->scene] { engine::scenes().gotoScene(scene, {.effect = engine::SceneEffect::fade, .time = 200}); },
      view);
}

void PublisherTestScene::hide(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::did) engine::scenes().removeScene("scene.publisherTest");
}
