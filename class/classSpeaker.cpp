/*
 * Makes a display object speak a clip when tapped. Both public functions choose a folder and a
 * clip name and pass them to makeSpeaker, which stores them in a shared record and attaches the
 * tap listener. The listener reads the record at tap time, so later changes to isSpeaker, folder
 * or name take effect.
 */
#include "class/classSpeaker.hpp"

#include "class/classLearn/voices.hpp"
#include "class/classSpeakerTap.hpp"

namespace classSpeaker {

namespace {

std::shared_ptr<Speaker> makeSpeaker(const std::shared_ptr<engine::DisplayObject>& object, std::string folder,
                                     std::string name) {
  auto speaker = std::make_shared<Speaker>();
  speaker->folder = std::move(folder);
  speaker->name = std::move(name);
  // The object holds its speaker through its listener; the caller may keep it too.
  listenForTaps(
      object, [speaker] { return !speaker->isSpeaker; },
      [speaker] {
        if (classLearn::voicesOn()) classLearn::sayVoice(speaker->folder, speaker->name);
      });
  return speaker;
}

}  // namespace

std::shared_ptr<Speaker> addSpeaker(const std::shared_ptr<engine::DisplayObject>& object, const std::string& word) {
  return makeSpeaker(object, "vocabulary", word);
}

std::shared_ptr<Speaker> addNumberSpeaker(const std::shared_ptr<engine::DisplayObject>& object, int n) {
  return makeSpeaker(object, "numbers", std::to_string(n));
}

}  // namespace classSpeaker
