/*
 * Runs a picture keyboard whose taps go through pressKey, which adds a letter picture to nameGroup
 * or takes the last one away. typed_ holds the letters in order and dx_ the place where the next
 * one starts; the two change together, and centreName follows each change. create must come first,
 * since it makes the groups the other methods draw into. pressOK joins typed_ into a string,
 * stores it in INIT.options, saves that table and fades to the title scene, and hide then removes
 * this one.
 */
#include "scene/entername.hpp"

#include "class/classFunction/aspect.hpp"
#include "class/classFunction/records.hpp"
#include "class/classFunction/sound.hpp"
#include "class/classFunction/table_files.hpp"
#include "class/init.hpp"
#include "class/tap_gate.hpp"
#include "engine/picture.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_manager.hpp"

namespace {

constexpr int kMaxLetters = 10;
constexpr double kLetterGap = 9;

struct KeyDef {
  const char* name;
  double advance;
};
// The order is the layout: entry k, counted from 1, goes to keyPlace(k), so moving an entry moves
// its key on the screen.
constexpr KeyDef kKeys[] = {{"q", 49}, {"w", 66}, {"e", 44}, {"r", 49}, {"t", 44}, {"y", 49}, {"u", 52},
                            {"i", 26}, {"o", 49}, {"p", 43}, {"a", 52}, {"s", 41}, {"d", 51}, {"f", 42},
                            {"g", 50}, {"h", 51}, {"j", 40}, {"k", 52}, {"l", 40}, {"z", 43}, {"x", 50},
                            {"c", 45}, {"v", 51}, {"b", 45}, {"n", 52}, {"m", 55}, {"back", 59}};

// The caption and the wordmark share the top row, above the name's field; the keys lie below the field.
constexpr engine::Point kCaptionAt{200, 40}, kWordmarkAt{590, 40};

// k counts from 1. Each row starts 40 further right than the one above: key 1 is at (40, 280), key
// 11 at (80, 360), and "back", key 27, at (680, 440).
engine::Point keyPlace(int k) {
  if (k <= 10) return {40.0 + (k - 1) * 80, 280};
  if (k <= 19) return {80.0 + (k - 11) * 80, 360};
  return {120.0 + (k - 20) * 80, 440};
}

}  // namespace

void EnterNameScene::create(const std::any&) {
  auto background = engine::newGroup(view.get());
  auto keyboard = engine::newGroup(view.get());
  auto buttons = engine::newGroup(view.get());

  auto bg = engine::newImage(background.get(), "images/bg/bg_entername.png");
  bg->setPosition(400, 240);
  // Its own picture, kept in proportion on every screen: the splash's background has it where the field is.
  wordmark = engine::newImage(background.get(), "images/txt/txt_wordmark.png");
  wordmark->name = "wordmark";
  wordmark->setPosition(kWordmarkAt.x, kWordmarkAt.y);
  classFunction::changeRatio(wordmark.get());

  for (int k = 1; k <= 27; ++k) {
    const auto& def = kKeys[k - 1];
    auto key = engine::newGroup(keyboard.get());
    key->name = std::string("key_") + def.name;
    auto p = keyPlace(k);
    engine::newImageRect(key.get(), "images/bg/bg_keyboardOver.png", 58, 50);
    engine::newImageRect(key.get(), std::string("images/abc/") + def.name + ".png", 58, 50);
    key->setPosition(p.x, p.y);
    keys.push_back({def.name, def.advance, key});
  }
  for (const auto& key : keys) tapGate::onTap(key.object, [this, key] { pressKey(key); });

  auto frame = engine::newImage(background.get(), "images/bg/bg_gameControl.png");
  frame->setPosition(350, 140);
  nameGroup = engine::newGroup(background.get());
  nameGroup->name = "nameGroup";
  nameGroup->setPosition(350, 140);

  auto cap = engine::newImage(background.get(), "images/txt/txt_enter_your_name.png");
  cap->name = "caption";
  cap->setPosition(kCaptionAt.x, kCaptionAt.y);
  caption = cap;
  tapGate::onTap(caption, [this] {
    // A tap while the caption is being spoken does nothing. The flag goes up before the voice
    // starts, so that the checks after it can take it down again.
    if (isPlay_) return;
    isPlay_ = true;
    classFunction::playAudioVoice(sounds_, "au_enter_your_name" + INIT.fileNameAudio,
                                  {.onComplete = [this] { isPlay_ = false; }, .owner = view});
    // A voice cut off by another clears the flag too: the voice player calls back only on a full play.
    if (!engine::audio().isPlaying(2)) isPlay_ = false;
  });

  btNext = engine::newButton(
      buttons.get(), 740, 140,
      {.defaultFile = "images/bt/bt_alert.png", .overFile = "images/bt/bt_alertOver.png", .width = 90,
       .height = 70, .label = "OK", .labelColor = {1, 1, 1, 1}, .labelOverColor = {0, 0, 0, 1},
       .font = INIT.platformName == "WinPhone" ? "Valken.ttf#Valken" : "Valken", .fontSize = 40, .id = "btNext",
       .onRelease = [this](const engine::TouchEvent&) { pressOK(); }});
  btNext->name = "btNext";
}


void EnterNameScene::pressKey(const Key& key) {
  // Handled before the length limit, so a full name of ten letters can still be shortened.
  if (key.name == "back") {
    if (typed_.empty()) return;
    dx_ -= typed_.back().advance + kLetterGap;
    typed_.back().picture->remove();
    typed_.pop_back();
    centreName();
    return;
  }
  if (count() >= kMaxLetters) return;
  auto pic = engine::newImage(nameGroup.get(), "images/abc/" + key.name + ".png");
  // dx_ is the left edge of the next letter, and x is a picture's centre. Typing q then w puts q
  // at 0 and w at 49 + 9 = 58, leaving dx_ at 133; "back" takes 66 + 9 off and returns it to 58.
  pic->x = dx_ + pic->width() / 2;
  pic->y = 0;
  typed_.push_back({key.name, key.advance, pic});
  dx_ += key.advance + kLetterGap;
  // Letter voices have one name, in lower case, for the lessons and for this keyboard alike.
  classFunction::playAudioVoice(sounds_, "letters/" + key.name + INIT.fileNameAudio);
  // The letter's voice cuts the caption's off.
  isPlay_ = false;
  centreName();
}

void EnterNameScene::centreName() {
  // The name stays centred on its frame.
  double w = typed_.empty() ? 0 : nameGroup->localBox().xMax;
  nameGroup->setPosition(350 - w / 2, 140);
}

std::string EnterNameScene::typedName() const {
  std::string name;
  for (const auto& t : typed_) name += t.key;
  return name;
}

void EnterNameScene::pressOK() {
  if (typed_.empty()) return;
  INIT.options["playerName"] = typedName();
  classFunction::saveTableToFile(INIT.options, classFunction::kOptionsFile);
  engine::scenes().gotoScene("scene.title", {.effect = engine::SceneEffect::fade, .time = 500});
}

// Waits for the did phase, so the scene is still there while pressOK's fade runs.
void EnterNameScene::hide(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::did) engine::scenes().removeScene("scene.entername");
}
