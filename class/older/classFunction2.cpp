/*
 * Wraps the classFunction utilities, some with a debug print, and adds a few variants of its own.
 * The wrappers keep no state; the scene change and the random entry read the shared INIT record,
 * and the scene change also resets its played count.
 */
#include "class/older/classFunction2.hpp"

#include <vector>

#include "class/classLayerButton.hpp"
#include "class/init.hpp"
#include "engine/picture.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_manager.hpp"
#include "source/dataMap.hpp"

namespace classFunction2 {

void load() { classFunction::loadAspect(); }

void cancelAllTimers(const classFunction::TimerTable& table) {
  // Printed before the cancel, as size() plus the named entries: 3 and 2 print 5.
  print("classFunction2.cancelAllTimers", table.size() + table.named().size());
  classFunction::cancelAllTimers(table);
}

void cancelAllTransitions(const classFunction::TransitionTable& table) {
  print("classFunction2.cancelAllTransitions", table.size() + table.named().size());
  classFunction::cancelAllTransitions(table);
}

std::optional<int> playAudioEffect(classFunction::SoundCache& cache, const std::string& fileName,
                                   classFunction::AudioOptions options) {
  std::optional<int> channel = classFunction::playAudioEffect(cache, fileName, std::move(options));
  // Printed after the call because the channel is known only then; an empty result prints "none".
  print("classFunction2.playAudioEffect", fileName, channel ? std::to_string(*channel) : "none");
  return channel;
}

void playAudioMusic() {
  print("classFunction2.playAudioMusic");
  classFunction::playAudioMusic();
}

int playAudioVoice(classFunction::SoundCache& cache, const std::string& fileName,
                   classFunction::AudioOptions options) {
  int channel = classFunction::playAudioVoice(cache, fileName, std::move(options));
  print("classFunction2.playAudioVoice", fileName, channel);
  return channel;
}

engine::Point getRealXY(const engine::DisplayObject* object) {
  if (!object) return {0, 0};
  // Tested before screenBounds(), since a removed object has no bounds on screen.
  if (object->removed()) return {object->x, object->y};
  return object->screenBounds().centre();
}

void printTable(const engine::Json& table, std::optional<std::string> label, int depth) {
  classFunction::printTableAllLevels(table, std::move(label), depth);
}

void clearAudio(const classFunction::AudioTable* table) {
  if (!table) return;
  engine::Audio& a = engine::audio();
  for (engine::Sound s : table->numbered()) a.dispose(s);
  for (const auto& [key, s] : table->named()) a.dispose(s);
}

std::string getRandomColorName() {
  static const std::vector<std::string> names = {"red", "yellow", "blue", "green", "pink", "purple"};
  return engine::rng().pick(names);
}

void gotoScene() {
  if (INIT.arrowGuide) INIT.arrowGuide->visible = false;
  if (INIT.layerButton && INIT.layerButton->isShow) INIT.layerButton->closeMenu();
  // Only a count of exactly 10 leads to the achievement scene. It is reset before the change, so
  // the next call takes the lesson route unless the count has reached 10 again.
  if (INIT.numberPlayedScene == 10) {
    INIT.numberPlayedScene = 0;
    engine::scenes().gotoScene("scene.achivement");
    return;
  }
  // Only the lesson route needs the map. Without one the arrow has still been hidden and the menu
  // closed, but the scene stays.
  if (!INIT.dataMap) {
    print("classFunction2.gotoScene: no lesson map");
    return;
  }
  engine::scenes().gotoScene(INIT.dataMap->getData().scene);
}

void getAchivement() {
  // The local handle ends with this function; the stage, as parent, keeps the group on view.
  auto group = engine::newGroup(&engine::stage());
  engine::newImage(group.get(), "images/bg/bg_achi.png")->setPosition(400, 240);
}

void clearDisplay(const std::shared_ptr<engine::DisplayObject>& object) {
  if (!object || !object->isGroup()) return;
  auto* group = static_cast<engine::Group*>(object.get());
  while (group->numChildren() > 0) {
    // Child 0 is taken each time because remove() shortens the list under the loop. The shared
    // pointer keeps the child alive until its removal is complete. The group passed in by the
    // caller stays where it is.
    std::shared_ptr<engine::DisplayObject> first = group->child(0);
    clearDisplay(first);
    first->remove();
  }
}

std::optional<engine::Json> randomImgObject() {
  // A record that is not an object is treated like one without the list.
  auto it = INIT.localData.is_object() ? INIT.localData.find("imgObject") : INIT.localData.end();
  if (it == INIT.localData.end() || !it->is_array() || it->empty()) return std::nullopt;
  // The draw is 1-based and the index 0-based: with 4 entries, 1 to 4 become 0 to 3. The empty
  // list was turned away above, so the range holds at least one value.
  return (*it)[static_cast<size_t>(engine::random(1, static_cast<int64_t>(it->size())) - 1)];
}

}  // namespace classFunction2
