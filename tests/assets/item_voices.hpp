// The voices of things the game names, as the asset tests expect them in the tree.
#pragma once

#include <set>
#include <string>

#include "class/classFunction/names.hpp"
#include "scene/size/weight_balance.hpp"
#include "source/dataImage.hpp"

namespace testvoices {

// Every voice filed under a catalogue category: each catalogue name as it stands (the title's board and the
// letter lessons say it so) and in the forms the lessons count with (one, two and five of it), and the fruits
// and vegetables of the weight lessons as they say them (the peanut is not in the catalogue).
inline std::set<std::string> itemVoiceFiles() {
  std::set<std::string> files;
  auto add = [&](const std::string& cate, const std::string& form) {
    files.insert("audio/common/" + cate + "/" + form + ".mp3");
  };
  for (const std::string& cate : dataImage::getCategory())
    for (const std::string& name : *dataImage::nameList(cate)) {
      add(cate, name);
      for (double count : {1.0, 2.0, 5.0}) add(cate, classFunction::changeSingularPluralNameAudio(name, count));
    }
  for (const auto& p : weightBalance::produce())
    add(std::string(p.cate), classFunction::changeSingularPluralNameAudio(p.name));
  return files;
}

}  // namespace testvoices
