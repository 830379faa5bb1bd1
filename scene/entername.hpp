// The name-entry screen "scene.entername": the player types a name of up to 10 letters on a keyboard of
// picture keys and saves it as playerName in the settings; the game's wordmark stands at the top. Nothing in
// the game opens it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "class/classFunction/handle_table.hpp"
#include "engine/scene.hpp"
#include "engine/widget/button.hpp"

class EnterNameScene : public engine::Scene {
 public:
  void create(const std::any& params) override;
  void hide(engine::ScenePhase phase) override;

  struct Key {
    std::string name;  // "a".."z", or "back"
    double advance = 0;
    std::shared_ptr<engine::Group> object;
  };
  std::vector<Key> keys;
  std::shared_ptr<engine::Group> nameGroup;
  std::shared_ptr<engine::DisplayObject> caption, wordmark;
  std::shared_ptr<engine::Button> btNext;

  // The typed letters.
  int count() const { return static_cast<int>(typed_.size()); }
  std::string typedName() const;
  double dx() const { return dx_; }
  bool captionPlaying() const { return isPlay_; }

  void pressKey(const Key& key);
  void pressOK();

 private:
  void centreName();

  struct Typed {
    std::string key;
    double advance;
    std::shared_ptr<engine::DisplayObject> picture;
  };
  std::vector<Typed> typed_;
  double dx_ = 0;
  bool isPlay_ = false;
  classFunction::AudioTable sounds_;
};
