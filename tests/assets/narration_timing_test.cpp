// The narration recipe's word marks and its reading of the synthesiser's word timing.
#include <gtest/gtest.h>

#include "assets/generator/narration.hpp"

namespace {

using gen::Entry;
using gen::Json;

TEST(NarrationTiming, PagesAndLinesBecomeTheWordsMarks) {
  Entry e;
  e.recipe = {{"narration", "n"}, {"pages", {{"One two", "three"}, {"four"}, {"five  six"}}}};
  auto words = gen::narrationWords(e);
  ASSERT_EQ(words.size(), 6u);
  std::vector<std::string> marks;
  for (const auto& w : words) marks.push_back(w.name + (w.newLine ? "|" : "") + (w.newFrame ? "#" : ""));
  EXPECT_EQ(marks, (std::vector<std::string>{"One", "two", "three|#", "four#", "five", "six"}));
  EXPECT_EQ(gen::timingOutput(e), "audio/n.json");
  EXPECT_EQ(gen::narrationVoiceOutput("story_1"), "audio/common/story_1.mp3");
  EXPECT_EQ(gen::narrationVoiceOutput("../up"), "");
  EXPECT_EQ(gen::narrationVoiceOutput("Story"), "");
}

TEST(NarrationTiming, EachTokenSpansItsSpokenWordsAndSilentOnesGetAMoment) {
  std::vector<gen::NarrationWord> words = {{"Hello,"}, {"10:30"}, {"-"}, {"now."}};
  std::string listing =
      "TOKEN\tHello\nWORD\t0.165\t0.43\n"
      "TOKEN\t10:30\nWORD\t0.43\t0.64\nWORD\t0.64\t1.18\n"
      "TOKEN\t-\nWORD\t0\t0\n"
      "TOKEN\tnow\nWORD\t1.39\t1.77\n";
  std::string error;
  auto times = gen::timingsFromFestival(words, listing, error);
  ASSERT_TRUE(times) << error;
  EXPECT_EQ(*times, (std::vector<std::pair<double, double>>{{0.165, 0.43}, {0.43, 1.18}, {1.18, 1.18}, {1.39, 1.77}}));
  // A word the synthesiser read as two tokens, or one it dropped, is an error, not a wrong light.
  EXPECT_FALSE(gen::timingsFromFestival({{"Hello,"}, {"now."}, {"extra"}}, listing, error));
  EXPECT_NE(error.find("4 words"), std::string::npos) << error;
  EXPECT_FALSE(gen::timingsFromFestival({{"-"}}, "TOKEN\t-\nWORD\t0\t0\n", error));
}

}  // namespace
