/*
 * Turns the page text of a narration entry into a spoken clip and a JSON list giving each word's
 * time in it. The text is split into words that carry line and page marks, then read aloud by a
 * Festival script that also prints its tokens and their times. Words and tokens are paired purely
 * by position, so a difference in count stops the work. The sound is then trimmed and encoded, and
 * the word times are shifted by the same cut before being written.
 */
#include "assets/generator/narration.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "assets/generator/process.hpp"

namespace gen {
namespace fs = std::filesystem;

namespace {

constexpr double kLead = 0.03, kTail = 0.06;  // the breath kept before the first word and after the last

bool plainName(const std::string& name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

std::vector<std::string> splitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A Scheme string literal of the text.
std::string schemeString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Rounds to whole milliseconds: 0.12345 becomes 0.123.
double rounded(double s) { return std::round(s * 1000) / 1000; }

}  // namespace

std::vector<NarrationWord> narrationWords(const Entry& e) {
  std::vector<NarrationWord> words;
  // An entry without "pages" yields no words, which makeNarration reports as an error.
  const Json pages = e.recipe.value("pages", Json::array());
  for (size_t p = 0; p < pages.size(); ++p) {
    bool firstLine = true;
    for (const Json& line : pages[p]) {
      auto ws = splitWords(line.is_string() ? line.get<std::string>() : "");
      // Blank lines leave firstLine set, so in the page ["", "a b", "c"] only "c" gets newLine.
      for (size_t i = 0; i < ws.size(); ++i) words.push_back({ws[i], i == 0 && !firstLine, false});
      if (!ws.empty()) firstLine = false;
    }
    // The check for an empty list matters when the opening pages hold no words, as back() needs an
    // element.
    if (p + 1 < pages.size() && !words.empty()) words.back().newFrame = true;
  }
  return words;
}

std::string narrationVoiceOutput(const std::string& name) {
  return plainName(name) ? "audio/common/" + name + ".mp3" : "";
}

std::string timingOutput(const Entry& e) { return "audio/" + e.str("narration") + ".json"; }

std::optional<std::vector<std::pair<double, double>>> timingsFromFestival(const std::vector<NarrationWord>& words,
                                                                         const std::string& listing,
                                                                         std::string& error) {
  struct Token {
    std::string name;
    // -1 means no sounded word has been seen yet; 0 would not do, since it is a possible start
    // time.
    double start = -1, end = -1;
  };
  std::vector<Token> tokens;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string kind;
    std::getline(fields, kind, '\t');
    if (kind == "TOKEN") {
      Token t;
      std::getline(fields, t.name);
      tokens.push_back(t);
    } else if (kind == "WORD" && !tokens.empty()) {
      double start = 0, end = 0;
      fields >> start >> end;
      // Letting it through would pull the token's start down to 0.
      if (end <= 0) continue;  // a word with no segments of its own
      Token& t = tokens.back();
      // A token can be spoken as several words, so its span covers them all: 0.50 to 0.90 and 0.90
      // to 1.40 give 0.50 to 1.40.
      t.start = t.start < 0 ? start : std::min(t.start, start);
      t.end = std::max(t.end, end);
    }
  }
  if (tokens.size() != words.size()) {
    error = "the synthesiser read " + std::to_string(tokens.size()) + " words, the narration has " +
            std::to_string(words.size());
    return std::nullopt;
  }
  std::vector<std::pair<double, double>> times;
  double last = 0;
  for (const Token& t : tokens) {
    if (t.end < 0) {
      // A dash after a word ending at 0.6 gets 0.6 to 0.6; a silent token before any sound gets 0
      // to 0.
      times.emplace_back(last, last);
    } else {
      times.emplace_back(t.start, t.end);
      last = t.end;
    }
  }
  if (last <= 0) {
    error = "the synthesiser spoke none of the words";
    return std::nullopt;
  }
  return times;
}

Made makeNarration(const Entry& e, const std::string& outPath, const std::string& timingPath,
                   const std::string& tmpDir) {
  Made made;
  std::vector<NarrationWord> words = narrationWords(e);
  if (words.empty()) {
    made.error = "a narration with no words";
    return made;
  }
  std::string text;
  // Single spaces between words that hold no whitespace themselves keep Festival's tokens in step
  // with the list.
  for (const auto& w : words) text += (text.empty() ? "" : " ") + w.name;
  std::string raw = tmpDir + "/raw.wav", clean = tmpDir + "/clean.wav", script = tmpDir + "/say.scm",
              listing = tmpDir + "/timing.txt";
  {
    std::ofstream s(script);
    // A word's start is read as the end of the segment before its first one, and its end as the
    // end of its last segment. The printed lines are what timingsFromFestival parses.
    s << "(" << e.str("festivalVoice", "voice_cmu_us_slt_arctic_hts") << ")\n"
      << "(set! utt (Utterance Text " << schemeString(text) << "))\n"
      << "(utt.synth utt)\n"
      << "(utt.save.wave utt " << schemeString(raw) << " 'riff)\n"
      << "(set! tok (utt.relation.first utt 'Token))\n"
      << "(while tok\n"
      << "  (format t \"TOKEN\\t%s\\n\" (item.name tok))\n"
      << "  (mapcar (lambda (w) (format t \"WORD\\t%s\\t%s\\n\"\n"
      << "    (item.feat w \"R:SylStructure.daughter1.daughter1.R:Segment.p.end\")\n"
      << "    (item.feat w \"R:SylStructure.daughtern.daughtern.R:Segment.end\")))\n"
      << "    (item.daughters tok))\n"
      << "  (set! tok (item.next tok)))\n";
  }
  if (runProgram({"festival", "--batch", script}, listing) != 0 || !fs::exists(raw)) {
    made.error = "festival failed";
    return made;
  }
  std::ifstream lin(listing);
  std::stringstream ls;
  ls << lin.rdbuf();
  auto times = timingsFromFestival(words, ls.str(), made.error);
  if (!times) return made;

  // Cut the clip to a breath before the first word and after the last; the times move by the cut.
  double first = times->front().first, end = times->back().second;
  for (const auto& [s, t] : *times) first = std::min(first, s), end = std::max(end, t);
  // With speech from 0.25 to 2.00 the cut is 0.22 and the length 1.84, so the first word starts at
  // 0.03 in the clip. Speech starting before kLead gives a cut of 0.
  double cut = std::max(0.0, first - kLead);
  char from[32], length[32];
  std::snprintf(from, sizeof from, "%.4f", cut);
  // The trim effect takes a length here, not an end position, hence the subtraction.
  std::snprintf(length, sizeof length, "%.4f", end + kTail - cut);
  if (runProgram({"sox", raw, "-r", "22050", clean, "trim", from, length, "norm", "-1"}) != 0) {
    made.error = "sox failed";
    return made;
  }
  // Encoding comes first, so a failure here leaves the timing list untouched.
  if (!encodeClip(clean, outPath, made)) return made;

  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (size_t i = 0; i < words.size(); ++i) {
    nlohmann::ordered_json w = {{"name", words[i].name},
              {"start", rounded((*times)[i].first - cut)},
              {"out", rounded((*times)[i].second - cut)}};
    if (words[i].newLine) w["newLine"] = true;
    if (words[i].newFrame) w["newFrame"] = true;
    list.push_back(std::move(w));
  }
  // Writing beside the target lets the rename swap in a complete list, and the inner block closes
  // the stream before that happens.
  std::string tmp = timingPath + ".part";
  {
    std::ofstream out(tmp);
    out << list.dump(1) << "\n";
    if (!out.flush()) {
      // encodeClip has already reported success through made, so a later failure has to overrule
      // it.
      made.ok = false;
      made.error = "cannot write " + tmp;
      return made;
    }
  }
  std::error_code ec;
  fs::rename(tmp, timingPath, ec);
  if (ec) {
    made.ok = false;
    made.error = "cannot move the timing list into place";
  }
  return made;
}

}  // namespace gen
