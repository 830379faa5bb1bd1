/*
 * Draws the shop front and runs its motion from handles kept in timers_ and transitions_. create()
 * builds the scene back to front, since drawing order decides what hides the mascot later. show()
 * starts the clouds and the board timer in its second phase, and hide() clears the tables before
 * the scene is removed. Three controls lead to startPlay(), a chain of tweens in which each step
 * begins in the completion callback of the one before. isTrans_ is raised at its start and not
 * lowered again here, so the chain runs once.
 */
#include "scene/title.hpp"

#include "class/classCharacter.hpp"
#include "class/classCreate/cart.hpp"
#include "class/classDisplay.hpp"
#include "class/classFunction/aspect.hpp"
#include "class/classFunction/cleanup.hpp"
#include "class/classFunction/records.hpp"
#include "class/classFunction/sound.hpp"
#include "class/classFunction/table_files.hpp"
#include "class/classGotoScene.hpp"
#include "class/classLayerButton.hpp"
#include "class/classLearn/voices.hpp"
#include "class/init.hpp"
#include "class/tap_gate.hpp"
#include "engine/audio.hpp"
#include "engine/device.hpp"
#include "engine/picture.hpp"
#include "engine/scene_manager.hpp"
#include "module/mMoreApps/mMoreApps.hpp"
#include "module/mMoreApps/settings.hpp"
#include "module/mParentalGates/mParentalGates.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"
#include "source/dataImage.hpp"
#include "source/dataMap.hpp"

namespace {

// The mascot and the item board take a release within 50 px of the touch-down, across and down, as a tap.
tapGate::Rules nearTap(std::function<bool()> guard = {}) {
  return {.guard = std::move(guard), .release = tapGate::Release::near, .near = 50};
}

std::shared_ptr<engine::Picture> picture(engine::Group& g, const std::string& path, double x, double y) {
  auto p = engine::newImage(&g, path);
  p->x = x;
  p->y = y;
  return p;
}

}  // namespace

// Layers within shop_ go from the back: backdrop, clouds, shop interior, the inside_ group, doors,
// house front, and then the mascot, which therefore starts in front of the house.
void TitleScene::create(const std::any&) {
  sceneGroup_ = engine::newGroup(view.get());
  controls_ = engine::newGroup(view.get());
  shop_ = engine::newGroup(sceneGroup_.get());
  board_ = engine::newGroup(sceneGroup_.get());

  picture(*shop_, "images/title/bg.jpg", 400, 240);
  for (int i = 0; i < 2; ++i) {
    // The draw of 7 to 20 puts a cloud at a height from 70 to 200. x = 900 is also where
    // driftCloud() sets it down again after each pass.
    clouds_[i] = picture(*shop_, "images/title/cloud1.png", 900, 10.0 * double(engine::random(7, 20)));
    clouds_[i]->name = "cloud" + std::to_string(i + 1);
  }
  picture(*shop_, "images/title/inside.png", 422, 235);
  // This empty group is made between the interior and the doors so that whatever joins it later is
  // covered by both doors and the house front. startPlay() moves the mascot here.
  inside_ = engine::newGroup(shop_.get());
  inside_->name = "groupInside";
  doorLeft_ = picture(*shop_, "images/title/door_left.png", 382, 246);
  doorRight_ = picture(*shop_, "images/title/door_right.png", 458, 246);
  picture(*shop_, "images/title/house.png", 422, 185);

  // A second Play control over the doorway: its x of 420 is midway between the door centres 382
  // and 458.
  btPlay2 = engine::newButton(shop_.get(), 420, 248,
                              {.defaultFile = "images/bg/empty.png", .overFile = INIT.imgEmpty, .width = 150,
                               .height = 200, .font = INIT.fontName, .id = "btPlay2",
                               .onRelease = [this](const engine::TouchEvent&) { startPlay(); }});
  btPlay2->name = "btPlay2";
  classFunction::changeRatio(btPlay2);

  auto mo = classCharacter::titleMascotOptions();
  mo.groupParent = shop_.get();
  mascot = classCharacter::newCharacter(mo);
  mascot->name = "titleMascot";
  mascot->x = 328;
  mascot->y = 350;
  mascot->setScale(0.8);
  classFunction::changeRatio(mascot);
  // The guard is asked at the time of the tap, so the mascot stops reacting once the walk has
  // begun. The two buttons are disabled in startPlay() instead.
  tapGate::onTap(mascot, [this] { startPlay(); }, nearTap([this] { return !isTrans_; }));

  auto boardPic = picture(*board_, "images/title/board.png", 100, 275);
  boardPic->setScale(0.45);
  // The first item has to be placed before the glass is made: glass is still null then, and the
  // glass picture, added afterwards, lands on top by itself.
  changeBoardItem();
  auto g = picture(*board_, "images/title/board2.png", 100, 241.25);
  g->setScale(0.45);
  g->setAlpha(0.5);
  g->name = "glass";
  glass = g;
  // The name and category are read when the tap comes, so the voice follows the board. While an
  // item shrinks away its name is still the one spoken, until placeBoardItem() stores the next.
  tapGate::onTap(glass, [this] {
    if (!itemName_.empty()) classLearn::learnVoice(itemName_, itemCate_);
  }, nearTap());

  btPlay = engine::newButton(controls_.get(), 422, 67,
                             {.defaultFile = "images/title/sign.png", .overFile = "images/title/sign.png",
                              .font = INIT.fontName, .id = "btPlay",
                              .onRelease = [this](const engine::TouchEvent&) { startPlay(); }});
  btPlay->name = "btPlay";
  classFunction::changeRatio(btPlay);

  // Makes one switch whose starting state comes from the option under key. Its handler finds the
  // button through the event's target, because the button does not exist yet when the handler is
  // written, and passes its isOn to the member function fn.
  auto box = [this](const std::string& name, const std::string& on, const std::string& off, const char* id,
                    const char* key, double x, void (TitleScene::*fn)(bool)) {
    auto b = cdisplay::newCheckBox({.checkFile = "images/bt/" + on + ".png",
                                    .uncheckFile = "images/bt/" + off + ".png",
                                    .isOn = classFunction::isSwitchOn(INIT.options, key),
                                    .onRelease = [this, fn](const engine::TouchEvent& e) {
                                      auto* button = dynamic_cast<cdisplay::CheckButton*>(e.target.get());
                                      if (button) (this->*fn)(button->isOn);
                                    },
                                    .id = id});
    b->name = name;
    controls_->add(b);
    b->x = x;
    b->y = 440;
    b->setScale(0.6);
    classFunction::changeRatio(b);
    return b;
  };
  btSoundEffect = box("btSoundEffect", "bt_soundeffect", "bt_soundeffect2", "onOffSoundEffect", "isAudioEffect", 760,
                      &TitleScene::soundSwitched);
  btMusic = box("btMusic", "bt_music", "bt_music2", "onOffSoundBackground", "isAudioMusic", 690,
                &TitleScene::musicSwitched);

  btAchivement = engine::newButton(
      controls_.get(), 40, 440,
      {.defaultFile = "images/bt/bt_achivement.png", .overFile = "images/bt/bt_achivementOver.png",
       .font = INIT.fontName, .id = "_btMoreAchivement", .onRelease = [](const engine::TouchEvent&) {
         engine::scenes().gotoScene("scene.achivement",
                                    {.effect = engine::SceneEffect::fade, .time = 500, .params = true});
       }});
  btAchivement->name = "btAchivement";
  btAchivement->setScale(0.6);
  classFunction::changeRatio(btAchivement);
}


void TitleScene::show(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::will) {
    // The voice option is forced on at each showing, whatever it was before; the music and effect
    // options keep their values.
    INIT.options["isAudioVoice"] = true;
    classGotoScene::clear();
    engine::audio().stop(3);
    if (INIT.layerControl) INIT.layerControl->visible = false;
    // Pairs with startPlay(), which sets the idle timer to false when the child leaves for a
    // lesson.
    engine::device::setIdleTimer(true);
    return;
  }
  if (classFunction::isSwitchOn(INIT.options, "isAudioMusic")) classFunction::playAudioMusic();
  driftCloud(clouds_[0], 18);
  driftCloud(clouds_[1], 20);
  // A change of item takes 500 ms to shrink and 500 ms to grow. The delay must stay above that
  // sum, or a change could begin while the item before it is still growing.
  timers_.set("board", engine::delay(4000, [this](int) { changeBoardItem(); }, 0, view));
}

// Sends the cloud from where it is to x = -100, then puts it back at 900 and calls itself with a
// newly drawn duration. A full pass is 1000 px: in 15 seconds that averages about 67 px a second,
// in 20 seconds 50. The height stays as create() drew it.
void TitleScene::driftCloud(const std::shared_ptr<engine::DisplayObject>& cloud, int maxSeconds) {
  double time = 1000.0 * double(engine::random(15, maxSeconds));
  // The callback holds the cloud weakly, so it does not keep the cloud alive, and the chain ends
  // when the cloud is gone.
  std::weak_ptr<engine::DisplayObject> weak = cloud;
  transitions_.add(engine::tween(cloud, {.x = -100}, {.time = time, .onComplete = [this, weak, maxSeconds] {
                                   auto c = weak.lock();
                                   if (!c) return;
                                   c->x = 900;
                                   driftCloud(c, maxSeconds);
                                 }}));
}

// Draws a random item from a random category and makes it the current one. The draw ignores what
// was shown before, so the same item can come twice running.
void TitleScene::placeBoardItem(double scale) {
  auto item = dataImage::getItemFromCate();
  if (!item) return;
  itemName_ = item->name;
  itemCate_ = item->cate.value_or("");
  auto pic = engine::newImage(board_.get(), item->image);
  pic->name = "boardItem";
  pic->x = 100;
  pic->y = 240;
  // The scale is set before changeRatio() adjusts it. At 0.25 a picture 260 px wide is 65 px
  // across before that adjustment; at 0.001 it is too small to see.
  pic->setScale(scale);
  classFunction::changeRatio(pic);
  // The new picture was added above the glass, so the glass is raised again to lie over it.
  if (glass) glass->toFront();
  boardItem = pic;
}

void TitleScene::changeBoardItem() {
  // The first item is there from the start, at its full size; later ones shrink away and grow in.
  if (!boardItem) {
    placeBoardItem(0.25);
    return;
  }
  // The callback needs its own hold on the outgoing picture, because placeBoardItem() replaces
  // boardItem.
  auto old = boardItem;
  transitions_.add(engine::tween(old, {.xScale = 0.001, .yScale = 0.001}, {.time = 500, .onComplete = [this, old] {
                                   old->remove();
                                   placeBoardItem(0.001);
                                   // boardItem is now the picture just placed, so this must follow
                                   // placeBoardItem(). A tween writes absolute scales, hence the
                                   // content factors are multiplied in here.
                                   transitions_.add(engine::tween(
                                       boardItem, {.xScale = 0.25 * INIT.contentScaleX, .yScale = 0.25 * INIT.contentScaleY},
                                       {.time = 500}));
                                 }}));
}

void TitleScene::otherApps() {
  mParentalGates::createParentalGates([] {
    if (INIT.platformName == "WinPhone") engine::device::openURL(std::string(mMoreApps::kWebSite));
    else engine::scenes().gotoScene(mMoreApps::kSceneName, {.effect = engine::SceneEffect::fade});
  });
}

// The walk takes 2000 ms to the door, 1500 ms through it and 500 ms for the doors to close, so the
// lesson is asked for about 4 seconds after the tap. The mascot shrinks from 0.8 to 0.6 to 0.5 on
// the way, which makes it seem to recede.
void TitleScene::startPlay() {
  if (isTrans_) return;
  isTrans_ = true;
  btPlay->setEnabled(false);
  btPlay2->setEnabled(false);
  engine::device::setIdleTimer(false);
  if (INIT.lockScene) INIT.lockScene->visible = true;
  mascot->action(std::string("divao"));
  double sx = INIT.contentScaleX, sy = INIT.contentScaleY;
  transitions_.add(engine::tween(
      mascot, {.x = 423, .y = 326, .xScale = 0.6 * sx, .yScale = 0.6 * sy},
      {.time = 2000, .onComplete = [this, sx, sy] {
         // Each door slides 75 px outward in 500 ms, while the mascot's next step takes 1500 ms,
         // so the doorway is open well before the mascot reaches it.
         transitions_.add(engine::tween(doorLeft_, {.x = 307}, {.time = 500}));
         transitions_.add(engine::tween(doorRight_, {.x = 533}, {.time = 500}));
         transitions_.add(engine::tween(
             mascot, {.x = 421, .y = 269, .xScale = 0.5 * sx, .yScale = 0.5 * sy},
             {.time = 1500, .onComplete = [this] {
                // Moving the mascot into inside_ puts it behind the doors; it has to happen before
                // they close, or they would slide shut behind its back.
                inside_->add(mascot);
                transitions_.add(engine::tween(doorLeft_, {.x = 382}, {.time = 500}));
                // Both doors take 500 ms, so the right one alone carries the chain on.
                transitions_.add(engine::tween(doorRight_, {.x = 458}, {.time = 500, .onComplete = [] {
                  INIT.numberPlayedScene = 0;
                  if (!INIT.dataMap) return;
                  auto entry = INIT.dataMap->getData();
                  engine::scenes().gotoScene(entry.scene, {.effect = engine::SceneEffect::fade, .time = 200});
                  // The overlay walks in from the left while the lesson comes on screen.
                  if (INIT.tolvoMother) INIT.tolvoMother->x = -140;
                  if (INIT.tolvo) INIT.tolvo->x = -140;
                  if (INIT.cart) INIT.cart->x = -90;
                  // This timer and its tweens stay out of the scene's tables and capture nothing
                  // of the scene, because hide() clears those tables while the overlay is still
                  // walking. INIT's pointers are tested again at each stage.
                  engine::after(500, [] {
                    if (INIT.tolvo) INIT.tolvo->action(std::string("dayxe"));
                    if (INIT.tolvoMother) INIT.tolvoMother->action(2);
                    if (INIT.tolvoMother) engine::tween(INIT.tolvoMother, {.x = kShopMotherX}, {.time = 1000});
                    // The cart's target depends on its width: a cart 200 wide at scale 0.5 ends
                    // with its centre at 110 + 50 = 160.
                    if (INIT.cart)
                      engine::tween(INIT.cart, {.x = shopCartX(*INIT.cart)}, {.time = 1000});
                    if (INIT.tolvo)
                      engine::tween(INIT.tolvo, {.x = kShopMascotX}, {.time = 1000, .onComplete = [] {
                        if (INIT.tolvo) INIT.tolvo->action(1);
                        if (INIT.tolvoMother) INIT.tolvoMother->action(1);
                      }});
                  });
                }}));
              }}));
       }}));
}

// Shows message n, which must be 1 to 4: 1 and 2 for music on and off, 3 and 4 for sound effects.
// It stands for 1000 ms, then fades in 500 ms.
void TitleScene::showNotice(int n) {
  static const char* files[] = {"images/txt/txt_audio_music_on.png", "images/txt/txt_audio_music_off.png",
                                "images/txt/txt_audio_sound_on.png", "images/txt/txt_audio_sound_off.png"};
  // One notice shows at a time. A quick second switch stops the old notice's timer and fade before
  // removing it, so neither acts on the new one.
  if (notice) {
    engine::cancel(noticeTimer_);
    engine::cancel(noticeFade_);
    notice->remove();
    notice.reset();
  }
  auto pic = picture(*controls_, files[n - 1], 400, 430);
  pic->name = "notice";
  notice = pic;
  std::weak_ptr<engine::DisplayObject> weak = pic;
  noticeTimer_ = engine::after(1000, [this, weak] {
    auto p = weak.lock();
    if (!p) return;
    noticeFade_ = engine::tween(p, {.alpha = 0}, {.time = 500, .onComplete = [this, weak] {
                                  if (auto q = weak.lock()) q->remove();
                                  // The member is emptied only while it still refers to this
                                  // picture; a newer notice is left alone.
                                  if (notice == weak.lock() || !notice) notice.reset();
                                }});
    transitions_.add(noticeFade_);
  }, pic);
  timers_.add(noticeTimer_);
}

void TitleScene::musicSwitched(bool on) {
  showNotice(on ? 1 : 2);
  switchMusic(on);
}

void TitleScene::soundSwitched(bool on) {
  showNotice(on ? 3 : 4);
  switchSoundEffect(on);
}

// Timers and tweens are stopped in the first phase because their callbacks use this scene; the
// scene itself is removed in the second.
void TitleScene::hide(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::will) {
    plimbTransition::removeAll();
    classFunction::clearTables(sounds_, timers_, transitions_);
    engine::cancel(noticeTimer_);
    engine::cancel(noticeFade_);
    return;
  }
  engine::scenes().removeScene("scene.title");
}

void TitleScene::destroy() {
  // The loops go over the addresses of the members, so reset() empties the members and not copies.
  // The switches have a loop of their own because they are of another type and are removed through
  // cdisplay.
  for (auto* b : {&btPlay, &btPlay2, &btAchivement}) {
    if (*b) (*b)->remove();
    b->reset();
  }
  for (auto* c : {&btMusic, &btSoundEffect}) {
    if (*c) cdisplay::remove(*c);
    c->reset();
  }
  mascot.reset();
}
