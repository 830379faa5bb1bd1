// The characters' test fixture: voices on, channels reserved as the splash does, every clip of the mascot with
// a length of its own (praise 1100..1700 ms, comfort 900..2100 ms), chimes and buzzes of 300 ms and the reward
// line of 2500 ms in the shared cache, and a group to put characters in.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "class/classCharacter.hpp"
#include "class/init.hpp"
#include "engine/audio.hpp"
#include "engine/display.hpp"
#include "tests/support/game_fixture.hpp"

namespace character_test {

// Praise and comfort lengths, in list order.
inline const std::vector<std::pair<std::string, double>> kPraise = {
    {"correct_cool", 1100},     {"correct_good_job", 1200},  {"correct_great", 1300},     {"correct_smart", 1400},
    {"correct_way_to_go", 1500}, {"correct_well_done", 1600}, {"correct_wonderfull", 1700}};
inline const std::vector<std::pair<std::string, double>> kComfort = {
    {"wrong_oops", 900}, {"wrong_please_try_another_answer", 2100}, {"wrong_sorry", 950}, {"wrong_try_again", 1050}};

class Characters : public GameTest {
 protected:
  engine::RuntimeOptions runtimeOptions() override {
    engine::RuntimeOptions o = GameTest::runtimeOptions();
    o.frameStep = 1;
    return o;
  }
  void SetUp() override {
    GameTest::SetUp();
    soundsOn();
    audioLikeSplash();
    for (auto& [stem, ms] : kPraise) setSoundLength("answers/" + stem, ms);
    for (auto& [stem, ms] : kComfort) setSoundLength("answers/" + stem, ms);
    for (const char* s : {"au_e_correct1", "au_e_correct2", "au_e_wrong1", "au_e_wrong2"}) setSoundLength(s, 300);
    setSoundLength("answers/reward_collect_as_many_items_as_you_can", 2500);
    INIT.audio.set("reward_collect_as_many_items_as_you_can",
                   audio().load(INIT.audioPath + "answers/reward_collect_as_many_items_as_you_can" + INIT.fileNameAudio));
    layer = engine::newGroup(&rt->stage());
  }
  std::shared_ptr<Character> mascot() {
    CharacterOptions o = classCharacter::mascotOptions();
    o.groupParent = layer.get();
    o.x = 400;
    o.y = 240;
    o.characterFunction = [this](Character&, std::optional<std::string> kind) { kinds.push_back(kind.value_or("-")); };
    return classCharacter::newCharacter(o);
  }
  std::shared_ptr<Character> mother() {
    CharacterOptions o = classCharacter::motherOptions();
    o.groupParent = layer.get();
    o.x = 400;
    o.y = 240;
    return classCharacter::newCharacter(o);
  }
  static double praiseLength(const std::string& key) {
    for (auto& [stem, ms] : kPraise)
      if (key == "answers/" + stem) return ms;
    for (auto& [stem, ms] : kComfort)
      if (key == "answers/" + stem) return ms;
    return -1;
  }
  // The plays logged since `from` on a channel (0: any), as keys.
  std::vector<std::string> plays(size_t from, int channel = 0) const {
    std::vector<std::string> out;
    auto log = audioLog();
    for (size_t i = from; i < log.size(); ++i)
      if (log[i].event == engine::AudioEvent::play && (channel == 0 || log[i].channel == channel)) out.push_back(log[i].key);
    return out;
  }
  size_t logSize() const { return audioLog().size(); }
  std::shared_ptr<engine::Group> layer;
  std::vector<std::string> kinds;
};

}  // namespace character_test
