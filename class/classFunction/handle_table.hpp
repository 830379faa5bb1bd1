// The small tables a scene keeps its handles in: timers, transitions, sounds and display objects.
//
// A table has numbered entries, appended in order ("the next free number"), and named entries
// ("delayCheck", "transQuestion", "numbers/3"). The clean-up functions (cleanup.hpp) end everything a table
// holds in two passes: the numbered entries are ended and emptied; the named ones are ended but stay in the
// table, so a scene that looks one up afterwards finds a cancelled timer, a disposed sound or a removed
// object, never a live one.
//
// How lessons use them: a scene holds one TimerTable, one TransitionTable and one AudioTable; every timer
// and transition it starts goes in, either under a fixed name (a later one under the same name replaces the
// earlier in the table, without ending it) or with add(). When the scene begins to hide it passes the three
// tables to clearTimer, clearTransition and clearAudio and then drops them.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio.hpp"
#include "engine/display.hpp"
#include "engine/runtime.hpp"

namespace classFunction {

template <class Handle>
class HandleTable {
 public:
  using Named = std::map<std::string, Handle, std::less<>>;

  // Appends h as the next numbered entry and returns its number (the first is 1).
  size_t add(Handle h) {
    list_.push_back(std::move(h));
    return list_.size();
  }
  // Stores h under name. A handle stored there before is replaced in the table, not ended.
  void set(std::string name, Handle h) { named_.insert_or_assign(std::move(name), std::move(h)); }

  // The handle under name, or nullptr.
  const Handle* find(std::string_view name) const {
    auto it = named_.find(name);
    return it == named_.end() ? nullptr : &it->second;
  }
  // The numbered entry n (from 1), or nullptr.
  const Handle* at(size_t n) const { return n >= 1 && n <= list_.size() ? &list_[n - 1] : nullptr; }
  bool contains(std::string_view name) const { return named_.find(name) != named_.end(); }
  // Takes the entry under name out of the table (the handle itself is not ended).
  void erase(std::string_view name) {
    if (auto it = named_.find(name); it != named_.end()) named_.erase(it);
  }

  // The number of numbered entries.
  size_t size() const { return list_.size(); }
  bool empty() const { return list_.empty() && named_.empty(); }
  const std::vector<Handle>& numbered() const { return list_; }
  const Named& named() const { return named_; }

  // Empties the numbered entries and hands them over (the clean-up's first pass).
  std::vector<Handle> takeNumbered() { return std::exchange(list_, {}); }

 private:
  std::vector<Handle> list_;
  Named named_;
};

using TimerTable = HandleTable<engine::TimerId>;
using TransitionTable = HandleTable<engine::TweenId>;
// A table of loaded sounds. The shared sound cache is one: its sounds are stored under their key, the path
// below the audio folder without its extension ("au_e_click", "numbers/3").
using AudioTable = HandleTable<engine::Sound>;
using SoundCache = AudioTable;
using DisplayList = HandleTable<std::shared_ptr<engine::DisplayObject>>;

}  // namespace classFunction
