// Tap-to-hear speakers: any display object can say a recorded word ("vocabulary/" + word) or a number
// ("numbers/" + n) on channel 3 when the child taps it.
//
// A tap is a touch that begins on the object and ends inside its on-screen bounds. With voices on it stops
// channel 2 (the question, the mascot's praise), makes the mascot talk and says the word through the voice
// player, which cuts whatever channel 3 says; the mascot rests when the word has played to its end. A speaker
// has no busy flag: a new tap says the word again from the start. It consumes every touch that reaches it.
#pragma once

#include <memory>
#include <string>

#include "engine/display.hpp"

namespace classSpeaker {

// What a speaker keeps of its own. While isSpeaker is set the speaker is silent (it still consumes touches).
struct Speaker {
  bool isSpeaker = false;
  std::string folder, name;
};

// Makes object a speaker of the clip "vocabulary/" + word, replacing any touch listener it had; keep the
// returned record to silence it.
std::shared_ptr<Speaker> addSpeaker(const std::shared_ptr<engine::DisplayObject>& object, const std::string& word);
// Makes object a speaker of the clip "numbers/" + n.
std::shared_ptr<Speaker> addNumberSpeaker(const std::shared_ptr<engine::DisplayObject>& object, int n);

}  // namespace classSpeaker
