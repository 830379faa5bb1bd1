// vendaro_voicecheck: how well a speech recogniser follows the generated voices.
//
//   vendaro_voicecheck --manifest DIR --assets DIR [--sample N] [--jobs N] [--worst N] [--every]
//                      [--max-wer PERCENT] [--min-recognised PERCENT] [--min-pitch HZ]
//
// Every sentence clip (three words or more) is heard with the recogniser's language model and compared word by
// word with what it should say; every clip of a set ("among": letters, numbers, items) is heard by the
// recogniser limited to its set's words and must come out as itself. Prints the word error rate of the
// sentences, the share of each set recognised and the worst sentences with what was heard. With --sample only
// a fixed sample of N sentences is heard. It also gives the pitch of the voice: the median, over every voiced
// frame of the clips heard, of the pitch aubio's tracker finds. With the limits the run fails (exit 1) when the
// word error rate is above --max-wer, the share of letters, numbers and items recognised below --min-recognised,
// or the median pitch below --min-pitch.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "assets/check/pitch.hpp"
#include "assets/check/recogniser.hpp"
#include "assets/check/speech.hpp"
#include "assets/generator/manifest.hpp"

namespace fs = std::filesystem;
using namespace voicecheck;

namespace {

struct Options {
  std::string manifest, assets;
  size_t sample = 0, worst = 10;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  bool every = false;
  double maxWer = -1, minRecognised = -1;  // percent; below 0: no limit
  double minPitch = -1;                     // Hz; below 0: no limit
};

// The sets the recognised share is required of.
const std::vector<std::string> kGatedSets = {"letters", "numbers", "items"};

int usage() {
  std::fprintf(stderr,
               "usage: vendaro_voicecheck --manifest DIR --assets DIR [--sample N] [--jobs N] [--worst N] [--every]\n"
               "                          [--max-wer PERCENT] [--min-recognised PERCENT] [--min-pitch HZ]\n");
  return 2;
}

// The grammar choice a clip of a set is heard as: its plain words, a lone letter as the letter's name ("b."
// in the dictionary is only ever "bee"), or the words run together when only that form is in the dictionary.
std::string choiceOf(const VoiceClip& clip, Recogniser& r, std::string& unknown) {
  std::vector<std::string> words = spokenWords(clip.words);
  if (words.size() == 1 && words[0].size() == 1 && std::isalpha(static_cast<unsigned char>(words[0][0])) &&
      r.knows(words[0] + "."))
    return words[0] + ".";
  bool all = true;
  for (const std::string& w : words)
    if (!r.knows(w)) {
      all = false;
      unknown = w;
    }
  if (all && !words.empty()) return joined(words);
  if (r.knows(joined(words, ""))) return joined(words, "");
  return "";
}

struct Heard {
  std::string text;
  std::vector<float> pitches;  // of its voiced frames
  bool missing = false;
};

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    auto value = [&]() -> std::string { return i + 1 < args.size() ? args[++i] : ""; };
    try {
      if (args[i] == "--manifest") opt.manifest = value();
      else if (args[i] == "--assets") opt.assets = value();
      else if (args[i] == "--sample") opt.sample = std::stoul(value());
      else if (args[i] == "--jobs") opt.jobs = static_cast<unsigned>(std::max(1, std::stoi(value())));
      else if (args[i] == "--worst") opt.worst = std::stoul(value());
      else if (args[i] == "--every") opt.every = true;
      else if (args[i] == "--max-wer") opt.maxWer = std::stod(value());
      else if (args[i] == "--min-recognised") opt.minRecognised = std::stod(value());
      else if (args[i] == "--min-pitch") opt.minPitch = std::stod(value());
      else return usage();
    } catch (const std::exception&) {
      return usage();
    }
  }
  if (opt.manifest.empty() || opt.assets.empty()) return usage();
  auto t0 = std::chrono::steady_clock::now();

  std::vector<std::string> errors;
  std::vector<gen::Entry> entries = gen::loadManifest(opt.manifest, errors);
  for (const std::string& e : errors) std::fprintf(stderr, "voicecheck: %s\n", e.c_str());
  if (!errors.empty()) return 2;
  std::vector<VoiceClip> clips = voiceClips(entries);
  std::vector<VoiceClip> heardSentences = sentenceSample(sentences(clips), opt.sample);
  std::map<std::string, std::vector<VoiceClip>> sets;
  size_t unmeasured = 0;
  for (const VoiceClip& c : clips) {
    if (!c.among.empty()) sets[c.among].push_back(c);
    else if (!c.sentence()) ++unmeasured;
  }

  // Each set's grammar: one choice for each distinct word of the set.
  Recogniser first;
  if (!first.ok()) {
    std::fprintf(stderr, "voicecheck: the recogniser's model did not load (scripts/deps.sh --test installs it)\n");
    return 2;
  }
  std::map<std::string, std::string> extra;
  for (const auto& [word, phones] : extraWords())
    if (!first.knows(word)) extra[word] = phones;
  for (const auto& [word, phones] : extra) first.addWord(word, phones);
  std::map<std::string, std::vector<std::string>> choices;
  bool unknownWords = false;
  for (const auto& [among, members] : sets) {
    std::set<std::string> keys;
    for (const VoiceClip& c : members) {
      std::string unknown;
      std::string choice = choiceOf(c, first, unknown);
      if (choice.empty()) {
        std::fprintf(stderr, "voicecheck: %s: \"%s\" is not in the recogniser's dictionary\n", c.output.c_str(),
                     unknown.c_str());
        unknownWords = true;
      } else if (keys.insert(wordKey(choice)).second) {
        choices[among].push_back(choice);
      }
    }
  }
  if (unknownWords) return 2;

  // The work: every sentence heard openly, every set's clip among its set's words.
  struct Job {
    const VoiceClip* clip;
    std::string grammar;
    Heard heard;
  };
  std::vector<Job> jobs;
  for (const VoiceClip& c : heardSentences) jobs.push_back({&c, "", {}});
  for (const auto& [among, members] : sets)
    for (const VoiceClip& c : members) jobs.push_back({&c, among, {}});

  size_t workers = std::max<size_t>(1, std::min<size_t>(opt.jobs, jobs.size()));
  std::vector<std::unique_ptr<Recogniser>> recognisers;
  for (size_t w = 0; w < workers; ++w) {
    auto r = std::make_unique<Recogniser>();
    for (const auto& [word, phones] : extra) r->addWord(word, phones);
    for (const auto& [among, list] : choices)
      if (!r->addChoices(among, list)) {
        std::fprintf(stderr, "voicecheck: the grammar of the %s could not be made\n", among.c_str());
        return 2;
      }
    recognisers.push_back(std::move(r));
  }
  fs::path tmp = fs::temp_directory_path() / ("vendaro-voicecheck-" + std::to_string(::getpid()));
  fs::create_directories(tmp);
  std::atomic<size_t> next{0};
  std::vector<std::thread> pool;
  for (size_t w = 0; w < workers; ++w)
    pool.emplace_back([&, w] {
      std::string raw = (tmp / (std::to_string(w) + ".raw")).string();
      for (size_t i = next++; i < jobs.size(); i = next++) {
        Job& job = jobs[i];
        fs::path clip = fs::path(opt.assets) / job.clip->output;
        std::vector<int16_t> samples = fs::exists(clip) ? decodeClip(clip.string(), raw) : std::vector<int16_t>{};
        if (samples.empty()) {
          job.heard.missing = true;
          continue;
        }
        job.heard.text = recognisers[w]->hear(samples, job.grammar);
        job.heard.pitches = voicedPitches(samples);
      }
    });
  for (std::thread& t : pool) t.join();
  std::error_code ec;
  fs::remove_all(tmp, ec);

  std::vector<SentenceHeard> sentenceResults;
  std::vector<WordHeard> wordResults;
  size_t missing = 0;
  std::vector<float> pitches;
  for (const Job& job : jobs) {
    pitches.insert(pitches.end(), job.heard.pitches.begin(), job.heard.pitches.end());
    if (job.heard.missing) {
      ++missing;
      std::fprintf(stderr, "voicecheck: %s is missing or unreadable\n", job.clip->output.c_str());
    }
    if (job.grammar.empty()) sentenceResults.push_back(judgeSentence(*job.clip, job.heard.text));
    else wordResults.push_back(judgeWord(*job.clip, job.heard.text));
  }
  Figures f = tally(sentenceResults, wordResults);
  PitchFigures pitch = pitchFigures(std::move(pitches));
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

  if (opt.every) {
    for (const SentenceHeard& s : sentenceResults)
      std::printf("  %3.0f%%  %s  \"%s\" heard \"%s\"\n", 100 * s.rate(), s.clip.output.c_str(), s.clip.words.c_str(),
                  s.heard.c_str());
    for (const WordHeard& w : wordResults)
      std::printf("  %s  %s  \"%s\" heard \"%s\"\n", w.right ? "ok " : "NO ", w.clip.output.c_str(),
                  w.clip.words.c_str(), w.heard.c_str());
  }
  std::printf("voices: %zu clips; %zu sentences heard%s, %zu clips of sets, %zu short clips of no set not measured\n",
              clips.size(), heardSentences.size(),
              opt.sample ? (" (a fixed sample of the " + std::to_string(sentences(clips).size()) + ")").c_str() : "",
              wordResults.size(), unmeasured);
  std::printf("sentences: word error rate %.1f%% (%zu errors in %zu words)\n", 100 * f.wordErrorRate(), f.errors,
              f.words);
  for (const SetFigures& s : f.sets) {
    std::printf("%s: %zu of %zu recognised as themselves (%.1f%%)", s.among.c_str(), s.right, s.clips, 100 * s.share());
    std::string wrong;
    for (const WordHeard& w : wordResults)
      if (w.clip.among == s.among && !w.right)
        wrong += std::string(wrong.empty() ? "" : ", ") + "\"" + w.clip.words + "\" as \"" + w.heard + "\"";
    std::printf("%s%s\n", wrong.empty() ? "" : "; heard ", wrong.c_str());
  }
  double gated = f.recognised(kGatedSets);
  std::printf("letters, numbers and items together: %.1f%% recognised\n", 100 * gated);
  std::printf("pitch: median %.1f Hz over %zu voiced frames of %zu clips (a tenth of them below %.1f Hz, a tenth above "
              "%.1f Hz)\n",
              pitch.median, pitch.frames, jobs.size() - missing, pitch.low, pitch.high);
  std::vector<SentenceHeard> bad = worst(sentenceResults, opt.worst);
  std::printf("the %zu worst-heard sentences:\n", bad.size());
  for (const SentenceHeard& s : bad)
    std::printf("  %3.0f%%  %s  \"%s\" heard \"%s\"\n", 100 * s.rate(), s.clip.output.c_str(), s.clip.words.c_str(),
                s.heard.c_str());
  std::printf("heard in %.1f s with %zu recognisers\n", seconds, workers);

  bool pass = missing == 0;
  if (opt.maxWer >= 0 && 100 * f.wordErrorRate() > opt.maxWer) {
    std::printf("FAILED: the word error rate %.1f%% is above %.1f%%\n", 100 * f.wordErrorRate(), opt.maxWer);
    pass = false;
  }
  if (opt.minRecognised >= 0 && 100 * gated < opt.minRecognised) {
    std::printf("FAILED: %.1f%% of the letters, numbers and items were recognised, fewer than %.1f%%\n", 100 * gated,
                opt.minRecognised);
    pass = false;
  }
  if (opt.minPitch >= 0 && (pitch.frames == 0 || pitch.median < opt.minPitch)) {
    std::printf("FAILED: the median pitch %.1f Hz is below %.1f Hz\n", pitch.median, opt.minPitch);
    pass = false;
  }
  if (missing) std::printf("FAILED: %zu clips are missing\n", missing);
  return pass ? 0 : 1;
}
