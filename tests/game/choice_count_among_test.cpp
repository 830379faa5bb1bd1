// Counting one colour or one kind among many: the wide shelf of 22 things with its two empty slots, the
// counted things and their numerals in shelf order, the questions and the closing sentences, the count after
// the right card (on its own channel, a pause before the sentence), the demonstration's count and its
// number said through the lesson's own sounds, a count whose clips are missing, and the think button.
#include "scene/count/choice_count_among.hpp"

#include <set>

#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

using Kind = ChoiceCountAmong::Kind;

const char* sceneOf(Kind kind) {
  return kind == Kind::colour ? "scene.count.choice_count_number_color" : "scene.count.choice_count_number_item";
}

class CountAmongTest : public SingleLessonTest {
 protected:
  // Registers the scene under its usual name with a factory that fixes the count and, if given,
  // the target; an empty optional leaves that choice to the lesson. The lambda copies its values
  // because it runs after this call's arguments could be gone. The result is null if another kind
  // of lesson is open.
  ChoiceCountAmong* openWith(Kind kind, std::optional<int> count, std::optional<std::string> target = std::nullopt) {
    engine::scenes().registerScene(sceneOf(kind), [=] { return std::make_unique<ChoiceCountAmong>(kind, count, target); });
    open(sceneOf(kind));
    return dynamic_cast<ChoiceCountAmong*>(lesson());
  }
  double number(int n) { return clipLength("numbers/" + std::to_string(n)); }
  // The plays of numbers/1 to numbers/k on the channel from t on, with their times.
  std::vector<engine::AudioLogEntry> counted(int channel, double t) const {
    std::vector<engine::AudioLogEntry> out;
    // rfind with start position 0 can match only at the front of the key, so it serves as a prefix
    // test. The time limit drops numbers spoken earlier on the same channel.
    for (const auto& e : audioLog(channel))
      if (e.event == engine::AudioEvent::play && e.t >= t && e.key.rfind("numbers/", 0) == 0) out.push_back(e);
    return out;
  }
  // From the right card's landing: each numeral shows as its number starts, one after another in shelf order.
  void expectCountFrom(ChoiceCountAmong& l, double landing, int channel) {
    const int k = l.k;
    // Waits for the nth number to enter the log, then checks that its numeral is already fully
    // shown and the next one still hidden. That pins each numeral to the start of its own number,
    // not to the end of the one before.
    for (int n = 1; n <= k; ++n) {
      ASSERT_TRUE(advanceUntil([&] { return counted(channel, landing).size() >= static_cast<size_t>(n); }, 20000)) << n;
      const auto plays = counted(channel, landing);
      EXPECT_EQ(plays[static_cast<size_t>(n - 1)].key, "numbers/" + std::to_string(n));
      EXPECT_DOUBLE_EQ(l.numerals[static_cast<size_t>(n - 1)]->alpha(), 1) << n;
      if (n < k) {
        EXPECT_DOUBLE_EQ(l.numerals[static_cast<size_t>(n)]->alpha(), 0) << n;
      }
      if (n > 1) {
        // A number starts when the previous clip ends: number 3 is due at the start of number 2
        // plus the length of clip 2. The tolerance leaves room for about one frame.
        EXPECT_NEAR(plays[static_cast<size_t>(n - 1)].t, plays[static_cast<size_t>(n - 2)].t + number(n - 1), 17.5);
      }
    }
  }
};

// Fixes only the kind and the count; the target is left to the lesson, so the checks must hold for
// whichever it picks.
struct StageCase {
  Kind kind;
  int count;
};

class CountAmongStage : public CountAmongTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(CountAmongStage, TwentyTwoThingsFillTheShelfButTwoSlotsAndOnlyTheCountedShareTheTarget) {
  const auto [kind, k] = GetParam();
  auto* l = openWith(kind, k);
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->shelf->slot->size(), 24u);
  // Slots run row by row, eight to a row: index 10 is column 2 of row 1, at (315, 238.2).
  const double xs[] = {155, 235, 315, 395, 475, 555, 635, 715}, ys[] = {137.15, 238.2, 339.25};
  for (size_t i = 0; i < 24; ++i) {
    const auto& s = (*l->shelf->slot)[i];
    EXPECT_NEAR(s.x, xs[i % 8], 1e-9) << i;
    EXPECT_NEAR(s.y, ys[i / 8], 1e-9) << i;
    // The empty slots are the first of the top row and the first of the middle row, numbers 1 and
    // 9, which leaves 22 for the things.
    EXPECT_EQ(s.isSet, i != 0 && i != 8) << "slot " << i + 1;
  }
  ASSERT_EQ(l->things.size(), 22u);
  int targets = 0;
  std::set<std::string> otherColours;
  for (size_t i = 0; i < l->things.size(); ++i) {
    const auto& t = l->things[i];
    // Slot numbers start at 1, so 1 is taken off before indexing; countedSlots below follows the
    // same rule.
    const auto& s = (*l->shelf->slot)[static_cast<size_t>(t.slot - 1)];
    EXPECT_EQ(l->shelf->isShelfSlot(*t.picture), t.slot);
    EXPECT_DOUBLE_EQ(t.picture->xScale, 0.25);
    EXPECT_DOUBLE_EQ(t.picture->x, s.x);
    EXPECT_NEAR(t.picture->y + t.dheight * 0.25 / 2, s.y + 30, 1e-9);
    // Things 1 to k are the counted ones, and no other thing shares their colour or name.
    EXPECT_EQ(l->counted(t), static_cast<int>(i) < k) << i;
    targets += l->counted(t);
    if (kind == Kind::colour) {
      // Filled only for the colour kind. The later check that the target colour is not in it
      // therefore says something only there; for items the name and height checks do the work.
      if (!l->counted(t)) otherColours.insert(t.color);
    } else {
      const auto item = dataImage::getItemFromName(t.name);
      ASSERT_TRUE(item);
      EXPECT_EQ(t.dheight, item->height);
      EXPECT_TRUE(std::ranges::count(*dataImage::nameList(l->cate), t.name)) << t.name;
    }
  }
  EXPECT_EQ(targets, k);
  EXPECT_EQ(otherColours.count(l->colour), 0u);

  // The numerals over the counted things, in shelf order; the board at the top left hides k.
  EXPECT_EQ(l->k, k);
  ASSERT_EQ(l->numerals.size(), static_cast<size_t>(k));
  ASSERT_EQ(l->countedSlots.size(), static_cast<size_t>(k));
  for (size_t n = 0; n < l->numerals.size(); ++n) {
    const auto& s = (*l->shelf->slot)[static_cast<size_t>(l->countedSlots[n] - 1)];
    if (n > 0) {
      // Strictly rising slot numbers prove the shelf order and also that no slot is counted twice.
      EXPECT_GT(l->countedSlots[n], l->countedSlots[n - 1]);
    }
    EXPECT_EQ(l->numerals[n]->path(), "images/number/" + std::to_string(n + 1) + ".png");
    EXPECT_DOUBLE_EQ(l->numerals[n]->x, s.x);
    EXPECT_DOUBLE_EQ(l->numerals[n]->y, s.y);
    EXPECT_DOUBLE_EQ(l->numerals[n]->xScale, 0.2);
    EXPECT_DOUBLE_EQ(l->numerals[n]->alpha(), 0);
    // A higher child index is drawn later, so the numerals lie over the things on the shelf.
    EXPECT_GT(l->content->indexOf(l->numerals[n].get()), l->content->indexOf(l->shelf.get()));
  }
  EXPECT_DOUBLE_EQ(l->board.picture->x, 100);
  EXPECT_DOUBLE_EQ(l->board.numeral->x, 100);
  EXPECT_DOUBLE_EQ(l->board.numeral->y, 165);
  EXPECT_EQ(l->board.numeral->path(), "images/number/" + std::to_string(k) + ".png");
  // Card 0 holds the right answer, which the tests below rely on when they tap it.
  EXPECT_EQ(l->cards[0].value, k);
  std::set<int> values;
  for (const auto& c : l->cards) values.insert(c.value);
  // A set drops duplicates, so three entries mean three different cards. It is also sorted, so its
  // first and last entries are the smallest and largest values.
  EXPECT_EQ(values.size(), 3u);
  EXPECT_GE(*values.begin(), 1);
  EXPECT_LE(*values.rbegin(), 10);
}

// Both kinds run with 1 and 10, the two ends of the range that the cards' values must keep to.
INSTANTIATE_TEST_SUITE_P(Shelves, CountAmongStage,
                         ::testing::Values(StageCase{Kind::colour, 1}, StageCase{Kind::colour, 10},
                                           StageCase{Kind::item, 1}, StageCase{Kind::item, 7},
                                           StageCase{Kind::item, 10}));

TEST_F(CountAmongTest, AColoursThingsAreDrawnFromAllItsKindsWithTheirPicturesSizes) {
  std::set<std::string> reds;
  // One shelf of ten red things need not show every red kind, so the names are gathered over up to
  // six seeds, stopping once four are found.
  for (uint32_t seed = 1; seed <= 6 && reds.size() < 4; ++seed) {
    // The seed must be set before the lesson opens, since the things are drawn at random while it
    // is built.
    rt->random().reseed(seed);
    auto* l = openWith(Kind::colour, 10, "red");
    for (const auto& t : l->things) {
      if (t.color != "red") continue;
      reds.insert(t.name);
      if (t.name == "apple") {
        EXPECT_EQ(t.dheight, 274);  // the catalogue's height, which is the picture's own
        EXPECT_EQ(t.dheight, t.picture->pixelHeight());
      }
    }
    leaveLesson();
  }
  EXPECT_EQ(reds, (std::set<std::string>{"cap", "shorts", "apple", "tomato"}));
}

// The question and the closing sentence of a scene, a target and a count.
struct SentenceCase {
  // Becomes the suffix of the generated test's name, so it must be unique and made of letters,
  // digits or underscores.
  const char* name;
  Kind kind;
  const char* target;
  int count;
  const char* text;
  // The clips in the order they are played: the question on channel 2, the closing sentence on
  // channel 3.
  std::vector<std::string> question;
  std::vector<std::string> sentence;
};

class CountAmongSentences : public CountAmongTest, public ::testing::WithParamInterface<SentenceCase> {};

TEST_P(CountAmongSentences, TheRightCardIsCountedAloudOnChannelFiveThenTheSentenceComesASecondLater) {
  const auto& c = GetParam();
  auto* l = openWith(c.kind, c.count, c.target);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->bar->text, c.text);
  untilOpen();
  rt->advance(15000);
  auto asked = playedSince(2, 0);
  ASSERT_GE(asked.size(), 3u);
  // Only the first three clips are compared, because more may follow on the channel within the 15
  // seconds.
  EXPECT_EQ(std::vector<std::string>(asked.begin(), asked.begin() + 3), c.question);

  // One millisecond per frame lets the landing be checked to within 2 ms on either side.
  rt->setFrameStep(1);
  tapObject(l->cards[0].group);
  // The card is in flight while its number is spoken and for 200 ms more, so the landing time
  // depends on the clip's length.
  const double landing = rt->now() + number(c.count) + 200;
  rt->advanceTo(landing - 2);
  EXPECT_TRUE(l->cards[0].group->visible);
  rt->advanceTo(landing + 1);
  EXPECT_FALSE(l->cards[0].group->visible);
  EXPECT_DOUBLE_EQ(l->board.numeral->alpha(), 1);
  expectCountFrom(*l, landing, 5);
  // The count ends when its last number has been heard: that clip's start plus its length.
  const double lastEnd = counted(5, landing).back().t + number(c.count);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 30000));
  EXPECT_EQ(playedSince(3, landing), c.sentence);
  double s = 0;
  for (const auto& piece : c.sentence) s += clipLength(piece);
  const auto praise = lessonEvents("praise");
  ASSERT_EQ(praise.size(), 1u);
  // The praise waits for three things in a row: the count's end, a pause of 1000 ms and the summed
  // length of the sentence's clips.
  EXPECT_NEAR(praise[0].t, lastEnd + 1000 + s, 2);
  ASSERT_EQ(lessonEvents("count").size(), 1u);
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(praise[0]) + 2000, 1);
}

// The question stays plural whatever the count, while the sentence follows it: one ball gives
// "there_is" and "toys/ball", six give "there_are" and "toys/balls". Shoes keep "pairs_of_shoes"
// even for one, and a colour ends in "item" or "items".
INSTANTIATE_TEST_SUITE_P(
    Targets, CountAmongSentences,
    ::testing::Values(
        SentenceCase{"red1", Kind::colour, "red", 1, "How many red items are there?",
                     {"questions/voice_choice_count_number_color1", "colors/red", "questions/voice_choice_count_number_color2"},
                     {"learns/there_is", "numbers/1", "colors/red", "learns/item"}},
        SentenceCase{"purple4", Kind::colour, "purple", 4, "How many purple items are there?",
                     {"questions/voice_choice_count_number_color1", "colors/purple",
                      "questions/voice_choice_count_number_color2"},
                     {"learns/there_are", "numbers/4", "colors/purple", "learns/items"}},
        SentenceCase{"shoes1", Kind::item, "shoes", 1, "How many pairs of shoes are there?",
                     {"questions/voice_choice_count_number_item1", "clothes/pairs_of_shoes",
                      "questions/voice_choice_count_number_item2"},
                     {"learns/there_is", "numbers/1", "clothes/pairs_of_shoes"}},
        SentenceCase{"ball1", Kind::item, "ball", 1, "How many balls are there?",
                     {"questions/voice_choice_count_number_item1", "toys/balls", "questions/voice_choice_count_number_item2"},
                     {"learns/there_is", "numbers/1", "toys/ball"}},
        SentenceCase{"ball6", Kind::item, "ball", 6, "How many balls are there?",
                     {"questions/voice_choice_count_number_item1", "toys/balls", "questions/voice_choice_count_number_item2"},
                     {"learns/there_are", "numbers/6", "toys/balls"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CountAmongTest, TheDemonstrationSaysItsNumberThroughItsOwnSoundsAndCountsOnChannelThreeWithoutAPause) {
  auto* l = openWith(Kind::item, 3, "ball");
  untilOpen();
  rt->setFrameStep(1);
  // Nothing is tapped, so the lesson starts the demonstration by itself within this time.
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::demonstrating; }, 45000));
  const double start = rt->now();
  EXPECT_EQ(playedSince(2, start), std::vector<std::string>{"numbers/3"});
  EXPECT_TRUE(lessonEvents("click").empty());
  // The lesson keeps the number's clip among its own sounds, not in the run's cache.
  EXPECT_FALSE(INIT.audio.contains("numbers/3"));
  // The card lands 500 ms after it sets off, whatever the number's length; the count follows on channel 3.
  rt->advanceTo(start + 498);
  EXPECT_TRUE(l->cards[0].group->visible);
  rt->advanceTo(start + 501);
  EXPECT_FALSE(l->cards[0].group->visible);
  // The count shares channel 3 with the closing sentence here, so it is picked out by its number
  // clips; channel 5, used after a child's answer, must stay silent.
  expectCountFrom(*l, start + 500, 3);
  EXPECT_TRUE(counted(5, start).empty());
  const double lastEnd = counted(3, start).back().t + number(3);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 20000));
  // The sentence repeats the number, hence number(3) in the sum. The praise is due right after it,
  // with none of the 1000 ms pause that follows a child's answer.
  const double s = clipLength("learns/there_are") + number(3) + clipLength("toys/balls");
  EXPECT_NEAR(lessonEvents("praise")[0].t, lastEnd + s, 2);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("gotoScene").empty(); }, 20000));
  EXPECT_NEAR(lessonEvents("gotoScene")[0].t, endOf(lessonEvents("praise")[0]) + 2000, 1);
  // A demonstrated answer earns no count, unlike one the child gives.
  EXPECT_TRUE(lessonEvents("count").empty());
}

TEST_F(CountAmongTest, TheThinkButtonCountsTheCountedThingsInShelfOrder) {
  auto* l = openWith(Kind::colour, 6, "green");
  untilOpen();
  const double t = rt->now();
  tapObject(l->help->btHelp);
  ASSERT_TRUE(advanceUntil([&] { return l->help->txtNumber.size() == 6; }, 20000));
  for (size_t i = 0; i < 6; ++i) {
    // Compared as screen positions, so the result does not depend on which groups hold the two
    // texts or how those are placed.
    const auto at = l->help->txtNumber[i]->screenBounds().centre(), numeral = l->numerals[i]->screenBounds().centre();
    EXPECT_NEAR(at.x, numeral.x, 1e-6) << i;
    EXPECT_NEAR(at.y, numeral.y, 1e-6) << i;
  }
  EXPECT_EQ(playedSince(4, t).size(), 6u);
}

class CountAmongSilent : public CountAmongTest {
 protected:
  // Set in the constructor so that it is in place before SetUp runs.
  CountAmongSilent() { silent = true; }
};

TEST_F(CountAmongSilent, ACountWithoutItsClipsShowsEveryNumeralAndGoesOnToThePraise) {
  auto* l = openWith(Kind::colour, 5, "blue");
  untilOpen();
  const double t = rt->now();
  tapObject(l->cards[0].group);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
  for (const auto& n : l->numerals) EXPECT_DOUBLE_EQ(n->alpha(), 1);
  // The card flies 200 ms, each count step ends within a frame or two, and the pause is kept.
  EXPECT_NEAR(lessonEvents("praise")[0].t, t + 200 + 1000, 6 * 17 + 1);
}

class CountAmongWide : public CountAmongTest {
 protected:
  CountAmongWide() { screen = {1024, 768}; }
};

// Where the cards land on this screen the lesson table checks; here the count's numerals and the card's size.
TEST_F(CountAmongWide, ACardLandsAtTheBoardsNumeralsSizeAndTheCountNumeralsLieOnTheirSlots) {
  auto* l = openWith(Kind::item, 4);
  untilOpen();
  // Card values all differ and card 0 is the right one, so this is a wrong card; it too must take
  // the numeral's size when it lands.
  const auto& card = l->cards[2];
  tapObject(card.group);
  // Runs 300 ms past the landing, so the size is read from a card at rest and not at the end of
  // its flight.
  rt->advance(number(card.value) + 200 + 300);
  EXPECT_NEAR(card.group->screenBounds().width(), l->board.numeral->screenBounds().width(), 1e-6);
  for (size_t i = 0; i < l->numerals.size(); ++i) {
    const auto& s = (*l->shelf->slot)[static_cast<size_t>(l->countedSlots[i] - 1)];
    // Slot coordinates belong to the lesson's own space and are converted first, because the
    // numerals' centres are measured on the screen.
    const auto centre = l->numerals[i]->screenBounds().centre(), slot = l->screenPoint({s.x, s.y});
    EXPECT_NEAR(centre.x, slot.x, 1e-6);
    EXPECT_NEAR(centre.y, slot.y, 1e-6);
  }
}

}  // namespace
