#include "assets/check/recogniser.hpp"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fsg_model.h>
#include <sphinxbase/jsgf.h>

#include <cstdio>
#include <fstream>
#include <mutex>

#include "assets/generator/process.hpp"

namespace voicecheck {

namespace {

constexpr const char* kModelDir = "/usr/share/pocketsphinx/model/en-us";
// The search that listens with the language model.
constexpr const char* kOpen = "open";

// The library's log goes nowhere: the check prints its own report.
void quietLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { err_set_logfp(nullptr); });
}

// A grammar token may not hold the characters JSGF gives a meaning to.
bool plainToken(const std::string& w) {
  for (char c : w)
    if (std::string_view(";=|*+<>()[]{}/\"\\").find(c) != std::string_view::npos) return false;
  return !w.empty();
}

}  // namespace

Recogniser::Recogniser(const std::string& modelDir) {
  quietLibrary();
  std::string dir = modelDir.empty() ? kModelDir : modelDir;
  std::string hmm = dir + "/en-us", lm = dir + "/en-us.lm.bin", dict = dir + "/cmudict-en-us.dict";
  // The model's own front end settings (feat.params) apply, but nothing carries over from clip to clip.
  cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-dict", dict.c_str(), "-cmn",
                                 "batch", "-dither", "no", "-remove_noise", "no", "-remove_silence", "no", nullptr);
  if (!config) return;
  ps_ = ps_init(config);
  cmd_ln_free_r(config);
  // The language model as a named search (the library's own name for its first search is not to be relied on).
  if (ps_ && (ps_set_lm_file(ps_, kOpen, lm.c_str()) < 0 || ps_set_search(ps_, kOpen) < 0)) {
    ps_free(ps_);
    ps_ = nullptr;
  }
  current_ = kOpen;
}

Recogniser::~Recogniser() {
  if (ps_) ps_free(ps_);
}

bool Recogniser::knows(const std::string& word) const {
  if (!ps_) return false;
  char* phones = ps_lookup_word(ps_, word.c_str());
  if (!phones) return false;
  std::free(phones);
  return true;
}

bool Recogniser::addWord(const std::string& word, const std::string& phones) {
  return ps_ && ps_add_word(ps_, word.c_str(), phones.c_str(), FALSE) >= 0;
}

bool Recogniser::addChoices(const std::string& name, const std::vector<std::string>& choices) {
  if (!ps_ || choices.empty()) return false;
  std::string grammar = "#JSGF V1.0;\ngrammar choices;\npublic <choice> = ";
  for (size_t i = 0; i < choices.size(); ++i) {
    std::string choice;
    size_t at = 0;
    const std::string& c = choices[i];
    while (at < c.size()) {
      size_t space = c.find(' ', at);
      std::string w = c.substr(at, space == std::string::npos ? std::string::npos : space - at);
      at = space == std::string::npos ? c.size() : space + 1;
      if (w.empty()) continue;
      if (!plainToken(w) || !knows(w)) return false;
      choice += (choice.empty() ? "" : " ") + w;
    }
    grammar += (i ? " | " : "") + choice;
  }
  grammar += ";\n";
  // Parsed and turned into a search here rather than by ps_set_jsgf_string, which keeps the parsed grammar
  // for good.
  jsgf_t* parsed = jsgf_parse_string(grammar.c_str(), nullptr);
  if (!parsed) return false;
  bool ok = false;
  if (jsgf_rule_t* rule = jsgf_get_public_rule(parsed)) {
    fsg_model_t* fsg = jsgf_build_fsg(parsed, rule, ps_get_logmath(ps_),
                                      static_cast<float32>(cmd_ln_float32_r(ps_get_config(ps_), "-lw")));
    if (fsg) {
      ok = ps_set_fsg(ps_, name.c_str(), fsg) >= 0;
      fsg_model_free(fsg);
    }
  }
  jsgf_grammar_free(parsed);
  // Adding a grammar does not change what is listened with.
  if (ok) ps_set_search(ps_, current_.c_str());
  return ok;
}

std::string Recogniser::hear(const std::vector<int16_t>& samples, const std::string& choices) {
  if (!ps_) return "";
  std::string search = choices.empty() ? kOpen : choices;
  if (search != current_) {
    if (ps_set_search(ps_, search.c_str()) < 0) return "";
    current_ = search;
  }
  if (ps_start_utt(ps_) < 0) return "";
  ps_process_raw(ps_, samples.data(), samples.size(), FALSE, TRUE);
  ps_end_utt(ps_);
  int32 score = 0;
  const char* hyp = ps_get_hyp(ps_, &score);
  return hyp ? hyp : "";
}

std::vector<int16_t> decodeClip(const std::string& path, const std::string& tmpFile) {
  // Repeatable (-R) so that the same clip always gives the same samples; no dither.
  std::vector<std::string> argv = {"sox", "-R", "-D", "-V1", path, "-t", "raw", "-r", "16000", "-c", "1", "-b", "16", "-e",
                       "signed-integer", "-L", tmpFile};
  if (gen::runProgram(argv) != 0)
    return {};
  std::ifstream in(tmpFile, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  return samples;
}

const std::map<std::string, std::string>& extraWords() {
  static const std::map<std::string, std::string> words = {
      {"compasses", "K AH M P AH S AH Z"},
      {"icecream", "AY S K R IY M"},
      {"mangos", "M AE NG G OW Z"},
      {"sharpener", "SH AA R P AH N ER"},
      {"sharpeners", "SH AA R P AH N ER Z"},
      {"yo", "Y OW"},
  };
  return words;
}

}  // namespace voicecheck
