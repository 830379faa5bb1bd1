// The voice check's comparing of words: the plain form both sides are brought to, the count of word errors, the
// judging of a set's words, the fixed sample of sentences and the sets the manifest gives.
#include <gtest/gtest.h>

#include <set>

#include "assets/check/speech.hpp"
#include "assets/generator/manifest.hpp"

using namespace voicecheck;

namespace {
using Words = std::vector<std::string>;

// A manifest error fails the test but the clips are still returned, so the caller goes on.
// errors.front() is evaluated only when the expectation fails, and then the list has an entry.
std::vector<VoiceClip> manifestClips() {
  std::vector<std::string> errors;
  std::vector<VoiceClip> clips = voiceClips(gen::loadManifest(VENDARO_MANIFEST_DIR, errors));
  EXPECT_TRUE(errors.empty()) << errors.front();
  return clips;
}
}  // namespace

// An apostrophe stays inside a word but goes at its edges, where it is a quotation mark. Hyphens
// and slashes split, and a number can become several words: 105 gives three. Text with nothing to
// say gives an empty list.
TEST(VoiceWords, BothSidesAreBroughtToThePlainForm) {
  struct Case {
    std::string text;
    Words words;
  } cases[] = {
      {"Cool!", {"cool"}},
      {"Let's compare 2 numbers.", {"let's", "compare", "two", "numbers"}},
      {"A square has four sides, all the same.", {"a", "square", "has", "four", "sides", "all", "the", "same"}},
      {"t-shirt", {"t", "shirt"}},
      {"yo-yos/kites", {"yo", "yos", "kites"}},
      {"a.", {"a"}},
      {"'quoted' words'", {"quoted", "words"}},
      {"0", {"zero"}},
      {"20", {"twenty"}},
      {"21 and 105", {"twenty", "one", "and", "one", "hundred", "five"}},
      {"2000", {"two", "thousand"}},
      {"  spaced \t out  ", {"spaced", "out"}},
      {"", {}},
      {"?!", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(spokenWords(c.text), c.words) << c.text;
}

// The count is the fewest edits that turn one list into the other. The boots case needs two
// substitutions and one insertion, 3. The last case drops the leading "a" and adds one at the end,
// 2, where comparing place by place would give 4.
TEST(VoiceWords, WordErrorsCountSubstitutionsInsertionsAndDeletions) {
  struct Case {
    Words said, heard;
    size_t errors;
  } cases[] = {
      {{"tap", "the", "box"}, {"tap", "the", "box"}, 0},
      {{"tap", "the", "box"}, {"tap", "a", "box"}, 1},
      {{"tap", "the", "box"}, {"tap", "the", "big", "box"}, 1},
      {{"tap", "the", "box"}, {"tap", "box"}, 1},
      {{"tap", "the", "box"}, {}, 3},
      {{}, {"and", "so"}, 2},
      {{"pairs", "of", "boots"}, {"harris", "of", "boobs", "too"}, 3},
      {{"a", "b", "c", "d"}, {"b", "c", "d", "a"}, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wordErrors(c.said, c.heard), c.errors) << joined(c.said) << " / " << joined(c.heard);
}

// Spacing, hyphens and digits make no difference, but nothing merely close is accepted: one letter
// more or less makes the word wrong.
TEST(VoiceWords, ASetsWordIsRightOnlyWhenHeardAsItself) {
  struct Case {
    std::string words, heard;
    bool right;
  } cases[] = {
      {"icecream", "ice cream", true},   // a compound sounds the same written either way
      {"bow tie", "bowtie", true},
      {"t-shirt", "t shirt", true},
      {"b", "b.", true},                 // a letter's name in the recogniser's dictionary
      {"7", "seven", true},
      {"apples", "apple", false},        // the plural is another word
      {"b", "d.", false},
      {"17", "seventy", false},
      {"pear", "", false},               // nothing heard
  };
  for (const Case& c : cases)
    EXPECT_EQ(judgeWord({"x.mp3", c.words, "items"}, c.heard).right, c.right) << c.words << " / " << c.heard;
}

TEST(VoiceWords, TheTallyCountsWordsOverEverySentenceAndTheWorstComeFirst) {
  // Word errors are 0, 1 for the missing "is", and 2 for "harris" and "boobs".
  std::vector<SentenceHeard> heard = {judgeSentence({"a.mp3", "Tap the box!", ""}, "tap the box"),
                                      judgeSentence({"b.mp3", "Which one is bigger?", ""}, "which one bigger"),
                                      judgeSentence({"c.mp3", "pairs of boots", ""}, "harris of boobs")};
  // The third field names the set a clip belongs to; the sentences above leave it empty.
  std::vector<WordHeard> words = {judgeWord({"l/b.mp3", "b", "letters"}, "b."),
                                  judgeWord({"l/d.mp3", "d", "letters"}, "t."),
                                  judgeWord({"n/7.mp3", "7", "numbers"}, "seven"),
                                  judgeWord({"i/hat.mp3", "hat", "items"}, "hat"),
                                  judgeWord({"c/red.mp3", "red", "colours"}, "bed")};
  Figures f = tally(heard, words);
  EXPECT_EQ(f.sentences, 3u);
  // Words said, not words heard: 3 + 4 + 3 = 10, while only 9 were heard.
  EXPECT_EQ(f.words, 10u);
  EXPECT_EQ(f.errors, 3u);
  EXPECT_NEAR(f.wordErrorRate(), 0.3, 1e-12);
  // The sets are colours, items, letters and numbers, which puts letters at index 2. The assertion
  // guards the indexing below.
  ASSERT_EQ(f.sets.size(), 4u);
  EXPECT_EQ(f.sets[2].among, "letters") << "in name order";
  EXPECT_EQ(f.sets[2].right, 1u);
  EXPECT_EQ(f.sets[2].clips, 2u);
  // Only the sets named count: the colour heard wrong does not.
  EXPECT_NEAR(f.recognised({"letters", "numbers", "items"}), 3.0 / 4.0, 1e-12);
  // No colour of one is right. The 3/4 above pools the clips of its three sets, where a mean of
  // the sets' own rates would be about 0.83.
  EXPECT_NEAR(f.recognised({"colours"}), 0, 1e-12);

  // The limit of 2 leaves out a.mp3, which has no errors. The order is the same by count, 2
  // against 1, and by share, 2/3 against 1/4.
  std::vector<SentenceHeard> w = worst(heard, 2);
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].clip.output, "c.mp3") << "two of three words wrong";
  EXPECT_EQ(w[1].clip.output, "b.mp3");
}

TEST(VoiceWords, TheSampleOfSentencesIsFixedAndSpreadOverThemAll) {
  std::vector<VoiceClip> clips = manifestClips();
  std::vector<VoiceClip> all = sentences(clips);
  ASSERT_GE(all.size(), 60u) << "the voice test hears a sample of 60 sentences";
  for (const VoiceClip& c : all) {
    // Sentences have three words or more and no set. With the limit of two words on set members in
    // the last test, no clip can pass as both.
    EXPECT_GE(c.wordCount(), 3u) << c.output;
    EXPECT_TRUE(c.among.empty()) << c.output;
  }
  std::vector<VoiceClip> sample = sentenceSample(all, 60);
  ASSERT_EQ(sample.size(), 60u);
  std::set<std::string> distinct;
  for (const VoiceClip& c : sample) distinct.insert(c.output);
  EXPECT_EQ(distinct.size(), 60u) << "no sentence twice";
  // The same, whatever order the sentences come in.
  std::vector<VoiceClip> reversed(all.rbegin(), all.rend());
  // The choice must come from the clips themselves and not from their positions, so that a
  // manifest put in another order still gives figures that can be compared.
  std::vector<VoiceClip> again = sentenceSample(reversed, 60);
  for (size_t i = 0; i < sample.size(); ++i) EXPECT_EQ(again[i].output, sample[i].output);
  // Spread over the file names: from the first to near the last.
  std::vector<VoiceClip> sorted = sentenceSample(all, 0);
  // A count of 0 is used here to get every sentence in the sample's order, not an empty list.
  EXPECT_EQ(sample.front().output, sorted.front().output);
  // With 100 sentences the last one sampled must not sort before index 90, so taking just the
  // first 60 names would fail.
  EXPECT_GE(sample.back().output, sorted[sorted.size() * 9 / 10].output);
  // Asking for more than there are gives them all, without repeats to fill the number.
  EXPECT_EQ(sentenceSample(all, all.size() + 5).size(), all.size());
}

TEST(VoiceWords, TheManifestsSetsHoldEveryLetterNumberAndItemName) {
  std::map<std::string, std::set<std::string>> sets;
  for (const VoiceClip& c : manifestClips())
    if (!c.among.empty()) {
      EXPECT_LE(c.wordCount(), 2u) << c.output << " is a phrase, not one of a set of words";
      // The key joins a name's words, so "bow tie" is stored as "bowtie". Clips with the same key
      // count once in the sizes below.
      sets[c.among].insert(wordKey(c.words));
    }
  // Indexing the map creates an absent set as empty, so a missing set fails here with size 0 and
  // does not throw.
  EXPECT_EQ(sets["letters"].size(), 26u);
  EXPECT_EQ(sets["numbers"].size(), 21u);
  EXPECT_TRUE(sets["numbers"].count("twenty"));
  for (const char* item : {"apple", "apples", "bowtie", "icecream", "peanut", "scissors"})
    EXPECT_TRUE(sets["items"].count(item)) << item;
  EXPECT_FALSE(sets["items"].count("pairsofscissors")) << "a quantity phrase is a sentence";
}
