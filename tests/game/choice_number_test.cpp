// The missing numeral tag: the draw of the missing tag, the shelf of garments and tags, a garment's number
// said under the lock, the right card that becomes the tag, the wrong card's rest and return.
#include "scene/number/choice_number.hpp"

#include <map>
#include <set>

#include "class/classFunction/aspect.hpp"
#include "class/init.hpp"
#include "tests/game/lesson_shots.hpp"

using namespace engine::headless;

namespace {

// These tests run a ChoiceNumber lesson on simulated time: each lesson test fixes the missing tag
// through openWith, waits with untilOpen before a tap, then compares the lesson's fields with the
// logged sounds and events. Card timings all hang on one moment, the landing, which is 500 ms of
// flight plus the length of the spoken number. cards[0] holds the right number, so tests of a
// wrong card tap index 1 or 2.
const std::string kScene = "scene.number.choice_number";

class ChoiceNumberTest : public SingleLessonTest {
 protected:
  ChoiceNumber* openWith(std::optional<int> missing) {
    // The factory has to be registered before open, because open finds the lesson by the scene's
    // name. The lambda captures the chosen tag by value, so it stays valid after this call
    // returns.
    engine::scenes().registerScene(kScene, [missing] { return std::make_unique<ChoiceNumber>(missing); });
    open(kScene);
    return dynamic_cast<ChoiceNumber*>(lesson());
  }
  // Timings are worked out from the clip's own length, so a re-recorded number doesn't break them.
  double clip(int n) { return clipLength("numbers/" + std::to_string(n)); }
};

TEST_F(ChoiceNumberTest, TheMissingTagIsOneToFourEachAsOften) {
  std::map<int, int> seen;
  for (int i = 0; i < 8000; ++i) ++seen[ChoiceNumber::drawMissingTag()];
  // Checked before the loop, since seen[m] would insert an absent key. With exactly four keys and
  // 1 to 4 each well filled, no draw fell outside that range.
  ASSERT_EQ(seen.size(), 4u);
  for (int m = 1; m <= 4; ++m) {
    // 8000 draws over four tags give 2000 each; the 200 allowed either way is about five standard
    // deviations.
    EXPECT_GT(seen[m], 1800) << m;
    EXPECT_LT(seen[m], 2200) << m;
  }
}

class ChoiceNumberMissing : public ChoiceNumberTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChoiceNumberMissing, TenGarmentsStandOnTheirPlacesWithTagsAndOnlyTheMissingOneIsHidden) {
  const int m = GetParam();
  auto* l = openWith(m);
  ASSERT_NE(l, nullptr);
  ASSERT_EQ(l->garments.size(), 10u);
  ASSERT_EQ(l->tags.size(), 10u);
  const double xs[] = {147.5, 269.5, 391.5, 513.5, 635.5};
  for (size_t i = 0; i < 10; ++i) {
    const auto& slot = (*l->shelf->slot)[i];
    // Slots run row by row, five to a row: index 7 is column 7 % 5 = 2 in the lower row, so
    // (391.5, 240.5).
    EXPECT_NEAR(slot.x, xs[i % 5], 1e-9);
    EXPECT_NEAR(slot.y, i < 5 ? 119 : 240.5, 1e-9);
    const auto& g = l->garments[i];
    EXPECT_EQ(g->path(), l->garment->image);
    EXPECT_DOUBLE_EQ(g->x, slot.x);
    // y is the picture's centre, and the garment's foot stands 40 below the slot's centre. A
    // picture 100 high is drawn 30 high at scale 0.3, so its centre lies at slot.y + 25.
    EXPECT_NEAR(g->y, slot.y + 40 - g->height() * 0.3 / 2, 1e-9);
    EXPECT_DOUBLE_EQ(g->xScale, 0.3);
    const auto& t = l->tags[i];
    EXPECT_EQ(t->path(), "images/number/small/" + std::to_string(i + 1) + ".png");
    EXPECT_DOUBLE_EQ(t->x, g->x);
    EXPECT_DOUBLE_EQ(t->y, g->y + 10);
    EXPECT_DOUBLE_EQ(t->xScale, 0.3);
    EXPECT_EQ(t->visible, static_cast<int>(i) + 1 != m) << "tag " << i + 1;
  }
  // The gap is the hidden tag object itself, so making it visible is enough to fill it.
  EXPECT_EQ(l->hideNumber, l->tags[static_cast<size_t>(m - 1)]);
  // The tags lie above the whole shelf, garments included.
  EXPECT_GT(l->content->indexOf(l->tags[0].get()), l->content->indexOf(l->shelf.get()));
  // Card 1 is the missing number; the three are different.
  EXPECT_EQ(l->cards[0].value, m);
  std::set<int> values;
  for (const auto& c : l->cards) values.insert(c.value);
  EXPECT_EQ(values.size(), 3u);

  // The garment whose tag is missing still says its number.
  untilOpen();
  const double t = rt->now();
  tapObject(l->garments[static_cast<size_t>(m - 1)]);
  EXPECT_EQ(playedSince(3, t), std::vector<std::string>{"numbers/" + std::to_string(m)});
}

// These are all the values drawMissingTag can give.
INSTANTIATE_TEST_SUITE_P(Tags, ChoiceNumberMissing, ::testing::Values(1, 2, 3, 4));

TEST_F(ChoiceNumberTest, CardsStandOnPlatesBelowTheShelf) {
  auto* l = openWith(2);
  ASSERT_EQ(l->plates.size(), 3u);
  std::set<double> places;
  for (size_t i = 0; i < 3; ++i) {
    const auto& c = l->cards[i].group;
    EXPECT_DOUBLE_EQ(c->y, 405 + classFunction::dyPosition);
    EXPECT_DOUBLE_EQ(c->xScale, 0.4);
    EXPECT_DOUBLE_EQ(l->plates[i]->x, c->x);
    EXPECT_DOUBLE_EQ(l->plates[i]->y, 430 + classFunction::dyPosition);
    EXPECT_DOUBLE_EQ(l->plates[i]->xScale, 0.6);
    EXPECT_EQ(l->plates[i]->path(), "images/scene/other/bg_choice1.png");
    // The shared offset is taken off and the places are gathered in a set, so the check holds
    // whichever card stands where, yet fails if two share a place.
    places.insert(c->x - classFunction::dxPosition);
  }
  EXPECT_EQ(places, (std::set<double>{260, 460, 660}));
}

TEST_F(ChoiceNumberTest, AGarmentSaysItsNumberUnderTheLockForItsLengthAnd100MsWithoutClickOrHearts) {
  auto* l = openWith(3);
  untilOpen();
  // One-millisecond frames, because the lock's release is checked to within 2 ms, finer than a
  // normal frame.
  rt->setFrameStep(1);
  const double t = rt->now();
  tapObject(l->garments[7]);
  EXPECT_EQ(playedSince(3, t), std::vector<std::string>{"numbers/8"});
  EXPECT_TRUE(INIT.lockScene->visible);
  EXPECT_FALSE(l->busy());
  EXPECT_TRUE(lessonEvents("click").empty());
  EXPECT_TRUE(lessonEvents("burst").empty());
  // Neither a card nor another garment answers meanwhile.
  tapObject(l->garments[1]);
  tapObject(l->cards[0].group);
  EXPECT_EQ(playedSince(3, t), std::vector<std::string>{"numbers/8"});
  // With a clip of 600 ms the lock must still be up at 698 ms and gone by 701 ms.
  rt->advanceTo(t + clip(8) + 100 - 2);
  EXPECT_TRUE(INIT.lockScene->visible);
  rt->advanceTo(t + clip(8) + 100 + 1);
  EXPECT_FALSE(INIT.lockScene->visible);
  EXPECT_EQ(l->phase(), LessonPhase::open);
}

TEST_F(ChoiceNumberTest, AGarmentTappedWhileACardFliesSaysNothing) {
  auto* l = openWith(1);
  untilOpen();
  tapObject(l->cards[1].group);
  // 200 ms is less than the 500 ms flight, so the card is still on its way.
  rt->advance(200);
  INIT.lockScene->visible = false;  // even with the lock out of the way, the lesson is busy
  const double t = rt->now();
  tapObject(l->garments[4]);
  INIT.lockScene->visible = true;
  EXPECT_TRUE(playedSince(3, t).empty());
}

TEST_F(ChoiceNumberTest, AWrongCardRests2000MsOnTheGapThenFliesHomeIn500) {
  auto* l = openWith(4);
  untilOpen();
  auto& card = l->cards[2];
  tapObject(card.group);
  // With a clip of 700 ms the card lands 1200 ms after the tap, comfort comes at 2200, the rest
  // ends at 3200 and the card is home at 3700.
  const double landing = rt->now() + 500 + clip(card.value);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("comfort").empty(); }, 10000));
  EXPECT_NEAR(lessonEvents("comfort")[0].t, landing + 1000, 0.5);
  rt->advanceTo(landing + 2000 - 17);
  // Centres are compared on screen, so the check doesn't depend on which groups the card and the
  // tag belong to.
  const auto at = card.group->screenBounds().centre(), gap = l->hideNumber->screenBounds().centre();
  EXPECT_NEAR(at.x, gap.x, 1e-6);
  EXPECT_NEAR(at.y, gap.y, 1e-6);
  EXPECT_NEAR(card.group->xScale, 0.15, 1e-9);
  ASSERT_TRUE(advanceUntil([&] { return l->phase() == LessonPhase::open; }, 5000));
  // The phase is only seen to change on a frame, so up to one frame of about 16.7 ms is allowed.
  EXPECT_NEAR(rt->now(), landing + 2500, 17.5);
  EXPECT_DOUBLE_EQ(card.group->x, card.home.x);
  EXPECT_DOUBLE_EQ(card.group->xScale, 0.4);
  EXPECT_FALSE(l->hideNumber->visible);
  EXPECT_TRUE(lessonEvents("count").empty());
  // The same wrong card can be chosen again.
  tapObject(card.group);
  EXPECT_EQ(l->phase(), LessonPhase::busy);
}

TEST_F(ChoiceNumberTest, ARightCardBecomesTheTagAndThePlatesFadeWithTheCards) {
  auto* l = openWith(2);
  untilOpen();
  auto& card = l->cards[0];
  tapObject(card.group);
  const double landing = rt->now() + 500 + clip(card.value);
  rt->advanceTo(landing + 17);  // the frame after the landing
  EXPECT_TRUE(l->hideNumber->visible);
  EXPECT_FALSE(card.group->visible);
  // The hidden card is also back at its home place and size, not left lying on the gap.
  EXPECT_DOUBLE_EQ(card.group->x, card.home.x);
  EXPECT_DOUBLE_EQ(card.group->xScale, 0.4);
  rt->advanceTo(landing + 500);
  // Halfway through a 1000 ms fade; one frame changes alpha by about 0.017, which the tolerance
  // covers.
  EXPECT_NEAR(l->answers->alpha(), 0.5, 0.02);
  ASSERT_TRUE(advanceUntil([&] { return !lessonEvents("praise").empty(); }, 5000));
  EXPECT_NEAR(lessonEvents("praise")[0].t, landing + 1000, 0.5);
  EXPECT_DOUBLE_EQ(l->answers->alpha(), 0);
  EXPECT_TRUE(INIT.lockScene->visible);
}

}  // namespace
