// An offline speech recogniser for the voice check: pocketsphinx with its US English model, the stand-in for a
// listener.
//
// Index: Recogniser (open listening with the model's language model, or listening for one of a few choices) ·
// decodeClip (a clip as the recogniser takes it) · extraWords.
//
// Each clip is heard on its own: the cepstral mean is taken over the whole clip, and the front end's noise
// removal and silence detection, which carry their estimates from one utterance to the next and are meant for
// a live microphone, are off (the clips are clean and trimmed). So what a clip is heard as never depends on the
// clips heard before it, nor on how many recognisers share the work.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct ps_decoder_s;

namespace voicecheck {

class Recogniser {
 public:
  // Loads the model (from the package's folder unless modelDir names another); ok() says whether it did.
  explicit Recogniser(const std::string& modelDir = "");
  ~Recogniser();
  Recogniser(const Recogniser&) = delete;
  Recogniser& operator=(const Recogniser&) = delete;

  bool ok() const { return ps_ != nullptr; }
  // True when the pronouncing dictionary has the word.
  bool knows(const std::string& word) const;
  // Adds a word and its pronunciation (phones of the model, spaced) to the dictionary.
  bool addWord(const std::string& word, const std::string& phones);
  // Makes a named grammar of the choices (each one or more known words); false when it cannot be built.
  bool addChoices(const std::string& name, const std::vector<std::string>& choices);
  // What is heard in 16 kHz mono samples: with the language model when `choices` is empty, else as one of the
  // named grammar's choices ("" when nothing).
  std::string hear(const std::vector<int16_t>& samples, const std::string& choices = "");

 private:
  ps_decoder_s* ps_ = nullptr;
  std::string current_;  // the search listened with now
};

// The clip decoded by sox to 16 kHz mono 16-bit samples (empty when it cannot be read); tmpFile is overwritten.
std::vector<int16_t> decodeClip(const std::string& path, const std::string& tmpFile);

// The words of the manifest's sets that the model's dictionary lacks, with their usual pronunciation.
const std::map<std::string, std::string>& extraWords();

}  // namespace voicecheck
