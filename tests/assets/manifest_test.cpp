/*
 * Checks how manifest entries are expanded, first on small JSON lists written in the tests, then
 * on the real manifest in the folder VENDARO_MANIFEST_DIR. The small lists go through
 * expandManifest, and both the entries it returns and the errors it collects are compared. The
 * later tests each load the real folder afresh, turn load errors into failures and look entries up
 * by output path. The catalogue and the lessons' word forms are the reference there, so a new
 * catalogue item needs its picture entry, its voices and a new item total together.
 */
#include "assets/generator/manifest.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "class/classFunction/names.hpp"
#include "source/dataImage.hpp"
#include "tests/assets/item_voices.hpp"

using namespace gen;

namespace {
// ADD_FAILURE does not stop the test, so the entries that did load are still returned and checked
// after a load error is reported.
std::vector<Entry> realManifest() {
  std::vector<std::string> errors;
  std::vector<Entry> entries = loadManifest(VENDARO_MANIFEST_DIR, errors);
  for (const std::string& e : errors) ADD_FAILURE() << e;
  return entries;
}
// The result points into the caller's vector, so that vector must outlive it unchanged; no match
// gives nullptr.
const Entry* find(const std::vector<Entry>& entries, const std::string& output) {
  for (const Entry& e : entries)
    if (e.output == output) return &e;
  return nullptr;
}
}  // namespace

// Answer prefixes (correct, wrong, reward) are dropped, a lone s becomes an apostrophe s, and a
// leading number such as the 2 of 2_groups stays.
TEST(Manifest, WordsComeFromTheStem) {
  const std::map<std::string, std::string> cases = {
      {"is_smaller_than", "is smaller than"}, {"it_s", "it's"},           {"the1", "thee"},
      {"the2", "the"},                        {"correct_good_job", "good job"}, {"wrong_try_again", "try again"},
      {"correct_wonderfull", "wonderful"},    {"reward_pick_an_item_you_love", "pick an item you love"},
      {"2_groups_are_equal_now", "2 groups are equal now"}, {"red", "red"}, {"let_s_go", "let's go"}};
  for (const auto& [stem, words] : cases) EXPECT_EQ(wordsFromStem(stem), words) << stem;
}

TEST(Manifest, PatternsRepeatAnEntryForEveryValue) {
  // Ranges include both ends, so 3..5 makes three entries; two lists make every pairing, 2 x 2 =
  // 4.
  Json list = Json::parse(R"([
    {"each": {"n": "3..5"}, "path": "images/effect/heart{n}.png", "size": [40, 40], "draw": "solid", "tag": "h{n}"},
    {"each": {"a": ["x", "y"], "b": ["1", "2"]}, "voice": "audio/common/{a}/{b}.mp3", "words": "{a} {b}"}
  ])");
  std::vector<std::string> errors;
  std::vector<Entry> out = expandManifest(list, errors);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(out.size(), 3u + 4u);
  EXPECT_EQ(out[0].output, "images/effect/heart3.png");
  EXPECT_EQ(out[2].str("tag"), "h5");
  // The loop value is also kept as a number under its name with an underscore in front.
  EXPECT_EQ(out[2].num("_n"), 5);
  EXPECT_EQ(out[0].width, 40);
  // A set leaves the order of the pairings open; the size check above already rules out extra
  // entries.
  std::set<std::string> voices;
  for (size_t i = 3; i < out.size(); ++i) {
    EXPECT_EQ(out[i].kind, OutputKind::voice);
    voices.insert(out[i].output + "=" + out[i].str("words"));
  }
  EXPECT_EQ(voices, (std::set<std::string>{"audio/common/x/1.mp3=x 1", "audio/common/x/2.mp3=x 2",
                                           "audio/common/y/1.mp3=y 1", "audio/common/y/2.mp3=y 2"}));
}

TEST(Manifest, ProblemsAreReportedNotGuessed) {
  // Four entries fail: no size, an unknown recipe, a path already used, and neither path nor
  // voice.
  Json list = Json::parse(R"([
    {"path": "a.png", "draw": "solid"},
    {"path": "b.png", "size": [10, 10], "draw": "no-such-recipe"},
    {"path": "c.png", "size": [10, 10], "draw": "solid"},
    {"path": "c.png", "size": [20, 20], "draw": "solid"},
    {"nothing": true},
    {"voice": "audio/common/learns/there_is.mp3"}
  ])");
  std::vector<std::string> errors;
  std::vector<Entry> out = expandManifest(list, errors);
  EXPECT_EQ(errors.size(), 4u);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].output, "c.png");
  // Width 10, not 20: the first entry for a path is kept and the later one refused.
  EXPECT_EQ(out[0].width, 10);
  EXPECT_EQ(out[1].str("words"), "there is") << "a voice without words says its name";
}

TEST(Manifest, EveryCatalogueItemHasItsPictureAtTheCatalogueSize) {
  std::vector<Entry> entries = realManifest();
  int items = 0;
  for (const std::string& cate : dataImage::getCategory())
    for (const auto& [name, row] : *dataImage::table(cate)) {
      // A missing entry ends the test here, since the checks below read through the pointer.
      const Entry* e = find(entries, row.image);
      ASSERT_TRUE(e) << row.image;
      EXPECT_EQ(e->width, row.width) << name;
      EXPECT_EQ(e->height, row.height) << name;
      EXPECT_EQ(e->str("item"), name);
      ++items;
    }
  // The fixed total keeps the loops from passing on an empty or shortened catalogue.
  EXPECT_EQ(items, 114);
}

TEST(Manifest, EveryCatalogueNameIsSpokenInEveryFormTheGameAsksFor) {
  std::vector<Entry> entries = realManifest();
  // The voices in the category folders are exactly those the game says, no more and no fewer.
  std::set<std::string> inFolders;
  // rfind with position 0 is a prefix test; voices in other folders, such as numbers or letters,
  // are left out.
  for (const Entry& e : entries)
    for (const std::string& cate : dataImage::getCategory())
      if (e.kind == OutputKind::voice && e.output.rfind("audio/common/" + cate + "/", 0) == 0)
        inFolders.insert(e.output);
  EXPECT_EQ(inFolders, testvoices::itemVoiceFiles());
  const Entry* bread = find(entries, "audio/common/foods/loaves_of_bread.mp3");
  ASSERT_TRUE(bread);
  EXPECT_EQ(bread->str("words"), "loaves of bread");
  // The file keeps the game's spelling while the words hold what is spoken: hotdogs is filed as
  // one word and said as two.
  EXPECT_EQ(find(entries, "audio/common/foods/hotdogs.mp3")->str("words"), "hot dogs");
  EXPECT_EQ(find(entries, "audio/common/toys/teddybear.mp3")->str("words"), "teddy bear");
}

TEST(Manifest, TheSharedVoicesAndSoundsAreAllThere) {
  std::vector<Entry> entries = realManifest();
  std::vector<std::string> needed = {
      "audio/common/au_e_click.mp3", "audio/common/au_e_correct1.mp3", "audio/common/au_e_correct2.mp3",
      "audio/common/au_e_wrong1.mp3", "audio/common/au_e_wrong2.mp3",
      "audio/common/answers/correct_wonderfull.mp3", "audio/common/answers/wrong_please_try_another_answer.mp3",
      "audio/common/answers/reward_collect_as_many_items_as_you_can.mp3", "audio/common/learns/the1.mp3",
      "audio/common/learns/is_for.mp3", "audio/common/vocabulary/board.mp3", "audio/common/colors/purple.mp3",
      "audio/common/shapes/hexagon.mp3", "audio/common/questions/voice_find_item_first_letter.mp3"};
  for (int i = 1; i <= 4; ++i) needed.push_back("audio/common/au_music" + std::to_string(i) + ".mp3");
  for (int n = 0; n <= 20; ++n) needed.push_back("audio/common/numbers/" + std::to_string(n) + ".mp3");
  for (char l = 'a'; l <= 'z'; ++l) needed.push_back(std::string("audio/common/letters/") + l + ".mp3");
  // EXPECT rather than ASSERT, so one run names every missing path.
  for (const std::string& path : needed) EXPECT_TRUE(find(entries, path)) << path;
}
