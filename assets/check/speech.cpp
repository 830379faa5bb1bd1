/*
 * Scores what a speech recogniser heard against the words each clip should say. spokenWords brings
 * both texts to one plain form; judgeSentence then counts word errors between the two lists, while
 * judgeWord asks only whether the run-together keys match. tally adds the per-clip results up and
 * worst ranks the sentences. Nothing is kept between calls: each step works on what the one before
 * it returned.
 */
#include "assets/check/speech.hpp"

#include <algorithm>
#include <cctype>
#include <map>

namespace voicecheck {

namespace {

const char* const kOnes[] = {"zero",    "one",     "two",       "three",    "four",     "five",    "six",
                             "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
                             "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
// Indexed by the tens digit. The first two entries only hold the places of 0 and 1, as numbers
// below twenty are read from kOnes.
const char* const kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

// Needs n from 0 to 999; a larger one would index past the end of kOnes.
std::string belowThousand(long n) {
  std::string out;
  if (n >= 100) {
    out = std::string(kOnes[n / 100]) + " hundred";
    n %= 100;
    // Without this stop a round hundred would go on to kOnes[0], and 300 would end in "zero".
    if (n == 0) return out;
    out += " ";
  }
  if (n < 20) return out + kOnes[n];
  out += kTens[n / 10];
  if (n % 10) out += std::string(" ") + kOnes[n % 10];
  return out;
}

bool allDigits(const std::string& w) {
  return !w.empty() && std::all_of(w.begin(), w.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

std::string numberInWords(long n) {
  if (n < 0 || n > 999999) return std::to_string(n);
  if (n < 1000) return belowThousand(n);
  // n / 1000 is at most 999 here, so belowThousand can take it: 21000 gives "twenty one" and then
  // "thousand".
  std::string out = belowThousand(n / 1000) + " thousand";
  if (n % 1000) {
    out += ' ';
    out += belowThousand(n % 1000);
  }
  return out;
}

std::vector<std::string> spokenWords(std::string_view text) {
  std::vector<std::string> out;
  std::string word;
  // Ends the word being gathered. An empty word adds nothing, so runs of separators, or the
  // several bytes of one typographic character, leave no empty entries.
  auto finish = [&] {
    while (!word.empty() && word.back() == '\'') word.pop_back();
    size_t lead = word.find_first_not_of('\'');
    word = lead == std::string::npos ? "" : word.substr(lead);
    // Six digits at most keep the value within what numberInWords spells out, and std::stol from
    // overflowing. A longer run of digits stays one word as it is.
    if (allDigits(word) && word.size() <= 6) {
      std::string spelt = numberInWords(std::stol(word));
      size_t at = 0;
      // Each word of the number becomes its own entry, so "21" counts as two words in wordErrors.
      for (size_t space = spelt.find(' '); space != std::string::npos; space = spelt.find(' ', at)) {
        out.push_back(spelt.substr(at, space - at));
        at = space + 1;
      }
      out.push_back(spelt.substr(at));
    } else if (!word.empty()) {
      out.push_back(word);
    }
    word.clear();
  };
  // The unsigned type matters: the cctype functions are undefined for negative values, which bytes
  // of UTF-8 text can be in a plain char.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '\'') {
      word += static_cast<char>(std::tolower(c));
    } else if (std::isspace(c) || c == '-' || c == '/') {
      finish();
    } else if (c >= 0x80) {
      finish();  // a typographic dash or quote: a break between words
    }
  }
  finish();
  return out;
}

std::string joined(const std::vector<std::string>& words, std::string_view between) {
  std::string out;
  for (const std::string& w : words) {
    if (!out.empty()) out += between;
    out += w;
  }
  return out;
}

// Edit distance over words, keeping one row of the table: row[j] is the cost of matching the said
// words so far with the first j heard. For "a big cat" heard as "a cat" the last row is 3, 2, 1,
// so the result is 1.
size_t wordErrors(const std::vector<std::string>& said, const std::vector<std::string>& heard) {
  std::vector<size_t> row(heard.size() + 1);
  for (size_t j = 0; j <= heard.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= said.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= heard.size(); ++j) {
      // The old row[j] is saved before it is overwritten, because the next column needs it as its
      // diagonal.
      size_t above = row[j];
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (said[i - 1] == heard[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[heard.size()];
}

std::vector<VoiceClip> voiceClips(const std::vector<gen::Entry>& entries) {
  std::vector<VoiceClip> out;
  for (const gen::Entry& e : entries)
    if (e.kind == gen::OutputKind::voice) out.push_back({e.output, e.str("words"), e.str("among")});
  return out;
}

std::vector<VoiceClip> sentences(const std::vector<VoiceClip>& clips) {
  std::vector<VoiceClip> out;
  for (const VoiceClip& c : clips)
    if (c.sentence()) out.push_back(c);
  return out;
}

std::vector<VoiceClip> sentenceSample(std::vector<VoiceClip> all, size_t n) {
  std::sort(all.begin(), all.end(), [](const VoiceClip& a, const VoiceClip& b) { return a.output < b.output; });
  if (n == 0 || n >= all.size()) return all;
  std::vector<VoiceClip> out;
  // Steps evenly through the sorted clips: 4 of 10 takes indices 0, 2, 5 and 7. As n is below the
  // size here, no clip is taken twice.
  for (size_t k = 0; k < n; ++k) out.push_back(all[k * all.size() / n]);
  return out;
}

SentenceHeard judgeSentence(const VoiceClip& clip, const std::string& heard) {
  std::vector<std::string> said = spokenWords(clip.words);
  return {clip, heard, wordErrors(said, spokenWords(heard)), said.size()};
}

std::string wordKey(std::string_view text) { return joined(spokenWords(text), ""); }

WordHeard judgeWord(const VoiceClip& clip, const std::string& heard) {
  std::string key = wordKey(clip.words);
  // An empty key is never right; otherwise a clip whose words have no plain form would match
  // silence.
  return {clip, heard, !key.empty() && key == wordKey(heard)};
}

// Adds up counts rather than averaging shares, so larger sets weigh more: 9 of 10 and 1 of 2 give
// 10/12.
double Figures::recognised(const std::vector<std::string>& among) const {
  size_t clips = 0, right = 0;
  for (const SetFigures& s : sets)
    if (std::find(among.begin(), among.end(), s.among) != among.end()) {
      clips += s.clips;
      right += s.right;
    }
  return clips ? static_cast<double>(right) / static_cast<double>(clips) : 0;
}

Figures tally(const std::vector<SentenceHeard>& sentences, const std::vector<WordHeard>& words) {
  Figures f;
  for (const SentenceHeard& s : sentences) {
    ++f.sentences;
    f.errors += s.errors;
    f.words += s.words;
  }
  std::map<std::string, SetFigures> sets;
  for (const WordHeard& w : words) {
    SetFigures& s = sets[w.clip.among];
    s.among = w.clip.among;
    ++s.clips;
    if (w.right) ++s.right;
  }
  for (auto& [name, s] : sets) f.sets.push_back(s);
  return f;
}

std::vector<SentenceHeard> worst(std::vector<SentenceHeard> heard, size_t n) {
  std::stable_sort(heard.begin(), heard.end(), [](const SentenceHeard& a, const SentenceHeard& b) {
    // Equal rates fall through to the error count: 3 wrong of 6 comes before 1 wrong of 2.
    if (a.rate() != b.rate()) return a.rate() > b.rate();
    if (a.errors != b.errors) return a.errors > b.errors;
    return a.clip.output < b.clip.output;
  });
  if (heard.size() > n) heard.resize(n);
  return heard;
}

}  // namespace voicecheck
