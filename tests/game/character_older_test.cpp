/*
 * Exercises the character built by classCharacter2 and the packed sprite sheet it falls back to
 * when no picture is given. Tests trigger a reaction, then read the sprite's sequence and the
 * plays logged since a saved log position, since the reactions return no waiting time. Loops that
 * draw at random advance past the longest clip between rounds, so that one voice has ended before
 * the next is asked for.
 */
#include "class/older/classCharacter2.hpp"

#include <set>
#include <string>
#include <type_traits>

#include "class/character/tolvo.hpp"
#include "engine/headless/driver.hpp"
#include "tests/game/character_fixture.hpp"

using namespace engine;

namespace {

class OlderCharacters : public character_test::Characters {
 protected:
  // The base SetUp must run first because it switches the sounds on and prepares the channels. The
  // two cheer lines also go into INIT.audio under their own names, in the way the base class
  // caches the reward line.
  void SetUp() override {
    Characters::SetUp();
    setSoundLength("lessons/lesson_8", 800);
    for (const char* k : {"au_achi_1", "au_achi_2"}) {
      setSoundLength(k, 1800);
      INIT.audio.set(k, audio().load(INIT.audioPath + k + INIT.fileNameAudio));
    }
  }
  // Clearing imageCharacter selects the case without a picture, which is the default here. Passing
  // true keeps the picture from the mascot options.
  std::shared_ptr<Character2> older(bool withPicture = false) {
    CharacterOptions o = classCharacter::mascotOptions();
    if (!withPicture) o.imageCharacter.clear();
    o.voicesLesson = {"lesson_8"};
    o.groupParent = layer.get();
    o.x = 400;
    o.y = 240;
    return classCharacter2::newCharacter(o);
  }
};

}  // namespace

TEST_F(OlderCharacters, ThePackedSheetNamesItsFortyFiveFrames) {
  const tolvo::PackedSheet& s = tolvo::getSheet();
  ASSERT_EQ(s.frames.size(), 45u);
  EXPECT_EQ(s.sheetContentWidth, 1024);
  EXPECT_EQ(s.sheetContentHeight, 1920);
  // k is the frame number counted from 1, so the lookup below subtracts 1.
  struct Row {
    int k, x, y, w, h, sx, sy;
  };
  for (Row r : {Row{1, 684, 1187, 152, 233, 32, 26}, Row{13, 2, 2, 230, 251, 0, 2}, Row{45, 464, 1416, 142, 237, 39, 16}}) {
    const SheetFrame& f = s.frames[size_t(r.k - 1)];
    EXPECT_EQ(f.x, r.x) << r.k;
    EXPECT_EQ(f.y, r.y) << r.k;
    EXPECT_EQ(f.w, r.w) << r.k;
    EXPECT_EQ(f.h, r.h) << r.k;
    EXPECT_EQ(f.sourceX, r.sx) << r.k;
    EXPECT_EQ(f.sourceY, r.sy) << r.k;
  }
  for (const SheetFrame& f : s.frames) {
    EXPECT_EQ(f.sourceW, 230);
    EXPECT_EQ(f.sourceH, 259);
    // Frames are stored trimmed, and the offset plus the trimmed size must stay inside the 230 by
    // 259 source. Frame 1 gives 32 + 152 = 184 across and 26 + 233 = 259 down, just reaching the
    // lower edge.
    EXPECT_LE(f.sourceX + f.w, 230);
    EXPECT_LE(f.sourceY + f.h, 259);
    EXPECT_LE(f.x + f.w, 1024);
    EXPECT_LE(f.y + f.h, 1920);
  }
  // Names are the frame numbers as text, and the result counts from 1. Unknown names give nullopt,
  // not 0.
  EXPECT_EQ(tolvo::getFrameIndex("45"), 45);
  EXPECT_EQ(tolvo::getFrameIndex("1"), 1);
  EXPECT_EQ(tolvo::getFrameIndex("46"), std::nullopt);
  EXPECT_EQ(tolvo::getFrameIndex("x"), std::nullopt);
}

TEST_F(OlderCharacters, WithoutAPictureItStillShowsThePackedMascot) {
  auto c = older();
  ASSERT_NE(c->sprite, nullptr);
  EXPECT_DOUBLE_EQ(c->sprite->width(), 230);
  EXPECT_DOUBLE_EQ(c->sprite->height(), 259);
  EXPECT_EQ(c->sprite->sequence(), "default");
  c->action(std::string("nhaylen"));
  // One of 17 equal frames of a 2000 ms run lasts about 117.6 ms; the extra millisecond steps past
  // the boundary into the second frame.
  rt->advance(2000 / 17.0 + 1);
  EXPECT_EQ(c->sprite->sheetFrame(), 13);
  rt->advance(2000);
  EXPECT_EQ(c->sprite->sequence(), "default");
}

TEST_F(OlderCharacters, ItsReactionsReturnNothing) {
  auto c = older();
  // The assertions are checked when compiling: a caller cannot use these reactions to learn how
  // long to wait.
  static_assert(std::is_void_v<decltype(c->activeCorrect())>);
  static_assert(std::is_void_v<decltype(c->activeIncorrect())>);
  static_assert(std::is_void_v<decltype(c->activeAchivement())>);
  static_assert(std::is_void_v<decltype(c->activeVoiceIncorrect())>);
  size_t from = logSize();
  c->activeCorrect();
  auto onTwo = plays(from, 2);
  ASSERT_EQ(onTwo.size(), 1u);
  EXPECT_EQ(onTwo[0].rfind("answers/correct_", 0), 0u);
  EXPECT_EQ(c->sprite->sequence(), "nhaylen");
}

TEST_F(OlderCharacters, ComfortIsAlwaysTheBuzzAsAnEffectTheShakeAndAVoice) {
  auto c = older();
  for (int i = 0; i < 12; ++i) {
    size_t from = logSize();
    c->activeIncorrect();
    auto log = audioLog();
    std::vector<AudioLogEntry> played;
    for (size_t j = from; j < log.size(); ++j)
      if (log[j].event == AudioEvent::play) played.push_back(log[j]);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].key.rfind("au_e_wrong", 0), 0u);
    // The buzz goes to a free channel above the reserved ones while the voice takes channel 2, so
    // neither cuts the other off.
    EXPECT_GE(played[0].channel, 5);
    EXPECT_EQ(played[1].channel, 2);
    EXPECT_EQ(played[1].key.rfind("answers/wrong_", 0), 0u);
    EXPECT_EQ(c->sprite->sequence(), "lacdau");
    // The longest comfort clip lasts 2100 ms, so 2200 ms lets any of them end before the next
    // round.
    rt->advance(2200);
  }
  INIT.options["isAudioEffect"] = false;
  size_t from = logSize();
  c->activeIncorrect();
  EXPECT_EQ(plays(from).size(), 1u);  // the buzz follows the effect switch; the comfort voice still plays
}

TEST_F(OlderCharacters, TheCheerSaysOneOfTheTwoRewardLines) {
  auto c = older();
  std::set<std::string> lines;
  for (int i = 0; i < 20; ++i) {
    size_t from = logSize();
    c->activeAchivement();
    auto onTwo = plays(from, 2);
    ASSERT_EQ(onTwo.size(), 1u);
    lines.insert(onTwo[0]);
    // Matches the 1800 ms length set for both lines, so each cheer finds the voice free and starts
    // exactly one play on channel 2.
    rt->advance(1800);
  }
  EXPECT_EQ(lines, (std::set<std::string>{"au_achi_1", "au_achi_2"}));
}

TEST_F(OlderCharacters, LessonVoicesAreKnownButNeverPlayed) {
  auto c = older();
  EXPECT_EQ(c->getDurationVoiceLesson(std::string("lesson_8")), 800);
  // Numbers count from 1 in voicesLesson, which holds one entry here; 2 is past the end and gives
  // 0.
  EXPECT_EQ(c->getDurationVoiceLesson(1), 800);
  EXPECT_EQ(c->getDurationVoiceLesson(2), 0);
  size_t from = logSize();
  c->activeVoiceLesson(1);
  EXPECT_TRUE(plays(from).empty());
  EXPECT_FALSE(c->busy());
}

TEST_F(OlderCharacters, ATapPlaysOneOfFiveGesturesTheTalkAmongThem) {
  auto c = older();
  std::set<std::string> seen;
  for (int i = 0; i < 80; ++i) {
    // The tap hits the centre where older() places the character. Eighty draws make it very
    // unlikely that one of five gestures fails to appear if they are equally likely.
    headless::tap(400, 240);
    seen.insert(c->sprite->sequence());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"vaytay", "gaidau", "noichuyen", "cuoi", "dachan"}));
}

TEST_F(OlderCharacters, RemoveCharacterKeepsTheSpriteWithoutAPicture) {
  auto c = older();
  c->removeCharacter();
  ASSERT_NE(c->sprite, nullptr);
  EXPECT_FALSE(c->sprite->removed());
  auto d = older(true);
  // The pointer is copied before the removal so that the check does not depend on what d->sprite
  // holds afterwards.
  auto sprite = d->sprite;
  d->removeCharacter();
  EXPECT_TRUE(sprite->removed());
}
