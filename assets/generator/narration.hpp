// Narrations: a voice read by Festival and, beside it, the time of each of its words, taken from the
// synthesiser's own timing of the utterance (each word's first and last speech segment), for the narration
// panels that light each word while it is spoken.
//
// Index: NarrationWord · narrationWords · timingOutput · timingsFromFestival · makeNarration.
//
// A manifest entry {"narration": "story_market", "pages": [["first line", "second line"], ["page two"]]}
// makes "audio/common/story_market.mp3" and "audio/story_market.json": a list, in reading order, of
// {"name", "start", "out"} (seconds from the start of the clip), with "newLine" true on a word that begins a
// line after a page's first and "newFrame" true on the last word of every page but the last. The name is
// lower case letters, digits and "_".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "assets/generator/audio.hpp"
#include "assets/generator/manifest.hpp"

namespace gen {

// A word of a narration as it is shown: its text (punctuation included) and its line and page marks.
struct NarrationWord {
  std::string name;
  bool newLine = false, newFrame = false;
};
// The entry's words in reading order; empty when its pages hold none.
std::vector<NarrationWord> narrationWords(const Entry& e);
// The voice a narration entry makes ("audio/common/" + name + ".mp3"), or "" when the name is not plain.
std::string narrationVoiceOutput(const std::string& name);
// Where its word timings go: "audio/" + name + ".json".
std::string timingOutput(const Entry& e);

// Times (start, end) in seconds for each word, from Festival's listing of the utterance's tokens ("TOKEN\t"
// name) each followed by its spoken words ("WORD\t" start "\t" end; an end of 0 is a word with no sound).
// A token with no spoken word (a dash) gets a moment at the end of the word before it. Nothing, with the
// reason, when the tokens do not match the words one for one.
std::optional<std::vector<std::pair<double, double>>> timingsFromFestival(const std::vector<NarrationWord>& words,
                                                                         const std::string& listing,
                                                                         std::string& error);

// Speaks the narration into outPath (an .mp3), trimmed to a breath before its first word and after its last,
// and writes its timing list to timingPath, both atomically; tmpDir holds the working files.
Made makeNarration(const Entry& e, const std::string& outPath, const std::string& timingPath,
                   const std::string& tmpDir);

}  // namespace gen
