/*
 * Shows a shelf of ten items with their counts, either just to look at or to give out a prize. In
 * prize mode, a tap on the box or an item runs win, and the idle timer runs demonstrate. Both fly
 * the item to its place on the shelf and end in land, which raises the count, saves it and leaves
 * the scene. The flag isTrans_ lets only one of them run. Timers and tweens are kept in tables
 * that hide clears, so their callbacks do not run on into the next scene.
 */
#include "scene/achivement.hpp"

#include <any>

#include "class/classAutoRun.hpp"
#include "class/classCharacter.hpp"
#include "class/classEffect.hpp"
#include "class/classFunction/aspect.hpp"
#include "class/classFunction/cleanup.hpp"
#include "class/classFunction/records.hpp"
#include "class/classFunction/sound.hpp"
#include "class/classFunction/table_files.hpp"
#include "class/classGotoScene.hpp"
#include "class/tap_gate.hpp"
#include "class/classLearn/voices.hpp"
#include "class/init.hpp"
#include "engine/audio.hpp"
#include "engine/picture.hpp"
#include "engine/scene_manager.hpp"
#include "source/dataMap.hpp"

namespace {

constexpr double kRemoveAfterHide = 500;
// The counts are written dark brown on their white badges, so that they read (the engine writes white).
constexpr engine::Color kCountColour = engine::Color::rgb255(93, 64, 55);

// Two rows of five with slightly different spacing: item 5 is at 125 + 4 * 135 = 665 in the upper
// row, item 10 at 125 + 4 * 140 = 685 in the lower.
engine::Point itemPlace(int i) {
  if (i <= 5) return {125.0 + (i - 1) * 135, 80};
  return {125.0 + (i - 6) * 140, 230};
}

std::string itemPicture(int i) { return "images/achivement/" + std::to_string(i) + ".png"; }

// The greeting and the two second lines one of which follows it, in the shared sound cache.
constexpr const char* kGreeting = "reward_congratulations_you_got_a_reward";
constexpr const char* kSecondLines[] = {"reward_pick_an_item_you_love",
                                        "reward_tap_on_the_box_to_receive_a_random_item"};

engine::Sound shared(const char* key) {
  const auto* s = INIT.audio.find(key);
  return s ? *s : engine::Sound{};
}

}  // namespace

void AchivementScene::create(const std::any& params) {
  // The pointer form of any_cast gives null for another type instead of throwing, so missing or
  // different params leave isView_ unchanged.
  if (const bool* v = std::any_cast<bool>(&params)) isView_ = *v;
  root = engine::newGroup(view.get());
  auto background = engine::newGroup(root.get());
  engine::newGroup(root.get());
  auto stage = engine::newGroup(root.get());
  content = engine::newGroup(stage.get());
  content->name = "content";

  if (INIT.dataMap) {
    newStreetPicture(*background, INIT.dataMap->linkImage, INIT.dataMap->background.number, 400);
    if (!isView_) newStreetForeground(*background, INIT.dataMap->background, INIT.dataMap->linkImage, 400);
  }

  shelfGroup = engine::newGroup(content.get());
  shelfGroup->name = "shelfGroup";
  auto shelf = engine::newImage(shelfGroup.get(), "images/shelf/shelf10.png");
  shelf->x = 400;
  shelf->y = 230;
  shelf->setScale(0.5);
  for (int i = 1; i <= 10; ++i) {
    auto pic = engine::newImage(shelfGroup.get(), itemPicture(i));
    pic->name = "achi" + std::to_string(i);
    auto p = itemPlace(i);
    pic->x = p.x;
    pic->y = p.y;
    pic->setScale(0.4);
    items[static_cast<size_t>(i - 1)] = pic;
  }
  // A second loop, so that the badges and counts are added after the ten pictures and lie above
  // them.
  for (int i = 1; i <= 10; ++i) {
    auto p = itemPlace(i);
    auto badge = engine::newImage(shelfGroup.get(), "images/achivement/achi_number.png");
    badge->x = p.x;
    badge->y = p.y + 60;
    badge->setScale(0.35);
    auto n = static_cast<long long>(classFunction::achivementCount(INIT.localData, i));
    auto count = engine::newText(shelfGroup.get(), std::to_string(n), p.x, p.y + 60, INIT.fontName, 25);
    count->setFillColor(kCountColour);
    counts[static_cast<size_t>(i - 1)] = count;
  }

  // The box's prize is drawn here, before any tap. It waits invisible at the box until win or
  // demonstrate sends it up, and a tap on a shelf item replaces it.
  makeFlying(static_cast<int>(engine::random(1, 10)), 710, 420);

  giftBox = engine::newGroup(content.get());
  giftBox->name = "giftBox";
  auto back = engine::newImage(giftBox.get(), "images/achivement/gift1.png");
  back->setPosition(400, 395);
  auto light = engine::newImage(giftBox.get(), "images/achivement/light.png");
  light->setPosition(407, 247);
  light->setAlpha(0);
  light_ = light;
  auto front = engine::newImage(giftBox.get(), "images/achivement/gift2.png");
  front->setPosition(400, 395);
  auto lid = engine::newImage(giftBox.get(), "images/achivement/gift3.png");
  lid->setPosition(400, 320);
  lid_ = lid;
  // The parts were placed in screen-like coordinates. Centring the pivot first makes the scale and
  // the position apply to the middle of the box.
  giftBox->centreOnContent();
  giftBox->setScale(0.6);
  giftBox->setPosition(650, 320);

  classFunction::changeRatio(content);
  // Keeps the 800 x 480 area in the middle after scaling: at a horizontal scale of 0.9, x is 400 -
  // 360 = 40.
  content->x = 400 - 800 * INIT.contentScaleX / 2;
  content->y = 240 - 480 * INIT.contentScaleY / 2;

  emitter_ = classEffect::createEmitter({.name = "effect2", .particleDuration = 1500, .initAlpha = 0.5,
                                         .endAlpha = 0, .range = 100,
                                         .inParticleImages = {"images/effect/star5.png"}, .fillColor = true});

  // In view mode the shelf stays fully visible and nothing is made tappable. The code below is for
  // prize mode, where everything starts clear and show fades it in.
  if (isView_) {
    giftBox->visible = false;
    return;
  }
  shelfGroup->setAlpha(0);
  for (auto& it : items) {
    it->setScale(0.25);
    it->setAlpha(0);
  }
  giftBox->setAlpha(0);
  // 0 stands for the box, which keeps the item already drawn. 1 to 10 ask for that shelf item.
  onPrize(giftBox, 0);
  for (int i = 1; i <= 10; ++i) onPrize(items[static_cast<size_t>(i - 1)], i);
}

// The picture and flyingNumber_ must change together, because targetOf and land find the shelf
// place and the count by that number. On the first call giftBox is still null.
void AchivementScene::makeFlying(int number, double x, double y) {
  if (flying) flying->remove();
  auto pic = engine::newImage(content.get(), itemPicture(number));
  pic->name = "flying";
  pic->setPosition(x, y);
  pic->setScale(0.25);
  pic->setAlpha(0);
  flying = pic;
  flyingNumber_ = number;
  // Above the shelf, below the box (the box comes later, or is brought back on top).
  if (giftBox) giftBox->toFront();
}

// The guard refuses taps once a prize is under way, and ready refuses them while the lock layer is
// visible.
void AchivementScene::onPrize(const std::shared_ptr<engine::DisplayObject>& o, int shelfItem) {
  tapGate::onTap(o, [this, shelfItem] { win(shelfItem); },
                 {.guard = [this] { return !isTrans_; },
                  .ready = [] { return !(INIT.lockScene && INIT.lockScene->visible); }});
}

void AchivementScene::show(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::did) return;
  if (isView_) {
    btHome = engine::newButton(content.get(), 750, 50,
                               {.defaultFile = "images/bt/bt_home.png", .overFile = "images/bt/bt_homeOver.png",
                                .font = INIT.fontName, .id = "btHome",
                                .onRelease = [](const engine::TouchEvent&) {
                                  engine::scenes().gotoScene("scene.title",
                                                             {.effect = engine::SceneEffect::fade, .time = 500});
                                }});
    btHome->name = "btHome";
    btHome->setScale(0.7);
    return;
  }
  voices();
  if (INIT.layerControl) INIT.layerControl->visible = true;
  // The shelf takes 500 ms and the ten items 100 ms each, so they are done at about 1500 ms, when
  // the timer below starts the idle run.
  transitions_.add(engine::tween(shelfGroup, {.alpha = 1}, {.time = 500, .onComplete = [this] {
    // The items pop in one after another, while the box fades in.
    popItem(0);
    transitions_.add(engine::tween(giftBox, {.alpha = 1}, {.time = 500}));
  }}));
  timers_.set("activeScene", engine::after(1500, [this] {
    if (INIT.layerAutoRun) INIT.layerAutoRun->startAutoRun([this] { demonstrate(); });
  }, view));
}

// Each item starts the next when it is done, and an index past the last ends the chain. Every step
// is in transitions_, so clearing that table breaks it off.
void AchivementScene::popItem(size_t i) {
  if (i >= items.size()) return;
  transitions_.add(engine::tween(items[i], {.xScale = 0.4, .yScale = 0.4, .alpha = 1},
                                 {.time = 100, .onComplete = [this, i] { popItem(i + 1); }}));
}

// Does nothing if the voice switch is off or the greeting is not in the cache. The second line is
// looked up only when the greeting has played to its end.
void AchivementScene::voices() {
  if (!classFunction::isSwitchOn(INIT.options, "isAudioVoice")) return;
  const auto* greeting = INIT.audio.find(kGreeting);
  if (!greeting) return;
  engine::audio().play(*greeting, {.channel = 2, .onComplete = [](const engine::AudioCompletion& c) {
    if (!c.completed) return;
    const char* next = kSecondLines[engine::random(1, 2) - 1];
    if (const auto* s = INIT.audio.find(next)) engine::audio().play(*s, {.channel = 2});
  }, .owner = view});
}

void AchivementScene::silenceGreeting() {
  // Only the greeting's own lines: channel 2 may already carry something else. A greeting stopped says no
  // second line.
  classFunction::stopOwnSound(2, {shared(kGreeting), shared(kSecondLines[0]), shared(kSecondLines[1])});
}

// Lid and light each run two tweens of 1000 ms, so the box's movement ends together with the
// prize's, which waits 1500 ms and flies for 500. Lid positions are in the box's own units.
void AchivementScene::openGiftBox() {
  transitions_.add(engine::tween(lid_, {.x = 500, .y = 250, .rotation = 30}, {.time = 1000, .onComplete = [this] {
    transitions_.add(engine::tween(lid_, {.x = 550, .y = 390, .rotation = 45}, {.time = 1000}));
  }}));
  transitions_.add(engine::tween(light_, {.alpha = 0.8}, {.time = 1000, .onComplete = [this] {
    transitions_.add(engine::tween(light_, {.alpha = 0}, {.time = 1000}));
  }}));
}

engine::Point AchivementScene::targetOf(int number) const {
  // The won item's picture, in the content group's units, whatever the screen's shape.
  const auto& pic = items[static_cast<size_t>(number - 1)];
  return content->toLocal(pic->screenBounds().centre());
}

// Nothing in these methods clears isTrans_ again, so one visit gives one prize, whether tapped or
// demonstrated.
void AchivementScene::win(int shelfItem) {
  if (isTrans_) return;
  if (INIT.lockScene) INIT.lockScene->visible = true;
  isTrans_ = true;
  if (shelfItem > 0) makeFlying(shelfItem, 630, 420);
  openGiftBox();
  // Must come after makeFlying, which may have changed flyingNumber_. Taken earlier, the target
  // would be the place of the item drawn at first.
  engine::Point target = targetOf(flyingNumber_);
  classFunction::playAudioEffect(INIT.audio, "au_e_click" + INIT.fileNameAudio);
  emitter_->start({.groupEffect = content, .object = flying, .number = 5, .delay = 200,
                   .origin = classEffect::Origin::screenCentre});
  double x = shelfItem > 0 ? 630 : 690, alpha = shelfItem > 0 ? 0.9 : 1;
  transitions_.add(engine::tween(flying, {.x = x, .y = 200, .xScale = 0.4, .yScale = 0.4, .alpha = alpha},
                                 {.time = 500}));
  // The rise takes 500 ms, so the item hangs for another 1000 before it flies. It already has the
  // shelf scale of 0.4 and is hidden on landing, leaving the shelf's own picture.
  timers_.add(engine::after(1500, [this, target] {
    transitions_.add(engine::tween(flying, {.x = target.x, .y = target.y}, {.time = 500, .onComplete = [this] {
      land(false);
    }}));
  }, view));
}

void AchivementScene::demonstrate() {
  // Fixed: the demonstration disarms the idle timer first, so it can never fire twice.
  if (INIT.layerAutoRun) INIT.layerAutoRun->stopAutoRun();
  if (isTrans_) return;
  isTrans_ = true;
  openGiftBox();
  engine::Point target = targetOf(flyingNumber_);
  emitter_->start({.groupEffect = content, .object = flying, .number = 5, .delay = 200,
                   .origin = classEffect::Origin::screenCentre});
  // Grows to full size here, unlike in win, so the second flight also shrinks it to 0.4 to fit the
  // shelf. It stays visible after landing.
  transitions_.add(engine::tween(flying, {.x = 710, .y = 200, .xScale = 1, .yScale = 1, .alpha = 1}, {.time = 500}));
  timers_.add(engine::after(1500, [this, target] {
    transitions_.add(engine::tween(flying, {.x = target.x, .y = target.y, .xScale = 0.4, .yScale = 0.4, .alpha = 1},
                                   {.time = 500, .onComplete = [this] { land(true); }}));
  }, view));
}

void AchivementScene::land(bool keepVisible) {
  if (!keepVisible) flying->visible = false;
  emitter_->stop();
  int i = flyingNumber_;
  std::string key = "achi" + std::to_string(i);
  auto& record = INIT.localData["achivement"];
  // Before the first prize there may be no record, and a value of another type is replaced as
  // well, since the key below needs an object.
  if (!record.is_object()) record = engine::Json::object();
  double n = classFunction::achivementCount(INIT.localData, i) + 1;
  // Stored as a whole number: a count of 2 for item 3 becomes "achi3": 3. The file is saved at
  // once, before the 3000 ms wait, so leaving early does not lose the prize.
  record[key] = static_cast<long long>(n);
  classFunction::saveTableToFile(INIT.localData, classFunction::kDataFile);
  counts[static_cast<size_t>(i - 1)]->setText(std::to_string(static_cast<long long>(n)));
  if (INIT.tolvo) INIT.tolvo->activeAchivement();
  timers_.set("gotoScene", engine::after(3000, [] { classGotoScene::gotoScene(); }, view));
}

void AchivementScene::hide(engine::ScenePhase phase) {
  // Stopped before the change of scene begins. Clearing the timers also drops a pending
  // "gotoScene", so it cannot fire from a scene already being left.
  if (phase == engine::ScenePhase::will) {
    if (emitter_) emitter_->stop();
    classFunction::clearTables(sounds_, timers_, transitions_);
    // The greeting must not go on over the scene that comes next.
    silenceGreeting();
    return;
  }
  // This timer is in no table and has no owner, unlike the scene's other timers, which are tied to
  // view.
  engine::after(kRemoveAfterHide, [] { engine::scenes().removeScene("scene.achivement", INIT.shouldRecycle); });
}

// Can run in either mode: btHome exists only after a view-mode show, so it is checked. Removing
// root takes the tree off the display, and the resets then let go of the scene's own references to
// its parts.
void AchivementScene::destroy() {
  if (btHome) btHome->remove();
  if (root) root->remove();
  root.reset();
  content.reset();
  shelfGroup.reset();
  giftBox.reset();
  flying.reset();
  btHome.reset();
  items = {};
  counts = {};
  lid_.reset();
  light_.reset();
  emitter_.reset();
}
