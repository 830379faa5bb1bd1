// What the voice check compares: the words a clip should say against the words a speech recogniser heard.
//
// Index: spokenWords and numberInWords (the normal form of words) · wordErrors · VoiceClip and voiceClips ·
// sentenceSample · SentenceHeard, WordHeard and Figures (the tallies).
//
// Both sides are brought to the same plain form before they are compared, so that only what is heard counts:
// lower case; a hyphen, a slash or a dash parts two words ("t-shirt" is "t shirt"); every other character that
// is not a letter, a digit or an apostrophe is dropped ("Cool!" is "cool", "a." is "a"), and so is an apostrophe
// at either end of a word ("it's" keeps its own); a whole number is written out in words ("2" is "two"). A clip
// one of a set of words (a letter, a number, an item's name) is right when what was heard is the same word run
// together without spaces, since a compound sounds the same written either way ("ice cream", "icecream").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "assets/generator/manifest.hpp"

namespace voicecheck {

// The words of a text in their plain form (see above).
std::vector<std::string> spokenWords(std::string_view text);
// A whole number from 0 to 999 999 in words ("twenty one", "one hundred and five").
std::string numberInWords(long n);
// The words joined by single spaces.
std::string joined(const std::vector<std::string>& words, std::string_view between = " ");
// The fewest words substituted, inserted or deleted to turn what was heard into what was said.
size_t wordErrors(const std::vector<std::string>& said, const std::vector<std::string>& heard);

// One spoken clip of the manifest: its file, its words and the set of words it is one of ("" for none).
struct VoiceClip {
  std::string output;
  std::string words;
  std::string among;  // "letters", "numbers", "items" ... from the entry's "among"
  size_t wordCount() const { return spokenWords(words).size(); }
  // A sentence: three words or more, and not one of a set.
  bool sentence() const { return among.empty() && wordCount() >= 3; }
};

// The voice clips of the manifest, in its order.
std::vector<VoiceClip> voiceClips(const std::vector<gen::Entry>& entries);
// The sentences of the clips.
std::vector<VoiceClip> sentences(const std::vector<VoiceClip>& clips);
// A fixed sample of n sentences: spread evenly over them in the order of their file names, so that the same
// manifest always gives the same sample and every kind of sentence has its share. All of them when n is 0 or
// at least their number.
std::vector<VoiceClip> sentenceSample(std::vector<VoiceClip> sentences, size_t n);

// What the recogniser made of a sentence.
struct SentenceHeard {
  VoiceClip clip;
  std::string heard;
  size_t errors = 0, words = 0;
  double rate() const { return words ? static_cast<double>(errors) / static_cast<double>(words) : 0; }
};
SentenceHeard judgeSentence(const VoiceClip& clip, const std::string& heard);

// What the recogniser, limited to the words of the clip's set, made of it.
struct WordHeard {
  VoiceClip clip;
  std::string heard;
  bool right = false;
};
WordHeard judgeWord(const VoiceClip& clip, const std::string& heard);
// The form a set's words are compared in: the plain words run together.
std::string wordKey(std::string_view text);

// The figures of a run.
struct SetFigures {
  std::string among;
  size_t clips = 0, right = 0;
  double share() const { return clips ? static_cast<double>(right) / static_cast<double>(clips) : 0; }
};
struct Figures {
  size_t sentences = 0, errors = 0, words = 0;
  std::vector<SetFigures> sets;  // in name order
  // Word error rate over every word of the sentences, 0..1 (errors can outnumber words).
  double wordErrorRate() const { return words ? static_cast<double>(errors) / static_cast<double>(words) : 0; }
  // The clips of the named sets recognised as themselves, together (0..1).
  double recognised(const std::vector<std::string>& among) const;
};
Figures tally(const std::vector<SentenceHeard>& sentences, const std::vector<WordHeard>& words);
// The worst-heard sentences first (by their share of errors, then by errors, then by file), at most n.
std::vector<SentenceHeard> worst(std::vector<SentenceHeard> heard, size_t n);

}  // namespace voicecheck
