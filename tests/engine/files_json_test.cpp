/*
 * Checks that records survive encoding, saving and decoding unchanged, and that damaged text or a
 * missing file gives an empty result instead of an error thrown. The first tests work on text
 * alone; the last goes through real files in a temporary documents folder.
 */
#include <string>

#include "engine/json.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"

using namespace engine;

namespace {
class JsonFiles : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    files::setFolder(files::Base::documents, docs.path());
  }
  TempFolder docs;
};
}  // namespace

TEST(JsonText, KeyOrderUnknownKeysIntegersAndFractionsSurviveARoundTrip) {
  // The large number is 2^53 + 1, which a double cannot hold, so integers must not pass through
  // one. "achi2" before "achi1" shows that keys are not sorted.
  const std::string text =
      R"({"isAudioMusic":true,"onlineTime":12.345,"level":3,"zeta":"kept","achivement":{"achi2":7,"achi1":0},)"
      R"("playerName":"Ana","neg":-0.5,"big":9007199254740993})";
  auto j = parseJson(text);
  ASSERT_TRUE(j);
  EXPECT_TRUE((*j)["level"].is_number_integer());
  EXPECT_TRUE((*j)["onlineTime"].is_number_float());
  EXPECT_EQ(encodeJson(*j), text);
}

TEST(JsonText, TextThatIsNotJsonDecodesToNothing) {
  for (const char* bad : {"", "   ", "{", R"({"a":1} trailing)", "nul", R"({"a":})", "{'a':1}", "[1,2"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(parseJson(bad), std::nullopt);
  }
  // A value that is not a record still decodes as what it is; checking its type is the caller's job.
  EXPECT_EQ(parseJson("42"), Json(42));
}

TEST(JsonText, EncodingAStringWithBrokenUtf8DoesNotThrow) {
  Json j = {{"playerName", std::string("Ana\xff\xfe")}};
  std::string out;
  ASSERT_NO_THROW(out = encodeJson(j));
  auto back = parseJson(out);
  ASSERT_TRUE(back);
  // Only the intact start is compared; what replaces the broken bytes is left open.
  EXPECT_EQ((*back)["playerName"].get<std::string>().substr(0, 3), "Ana");
}

TEST_F(JsonFiles, ARecordSavedIsReadBackEqualAndACutFileReadsAsNothing) {
  Json options = {{"isAudioMusic", true}, {"isAudioEffect", false}, {"onlineTime", 61.5},
                  {"nested", {{"b", 1}, {"a", {1, 2, 3}}}}};
  ASSERT_TRUE(writeJson("options.txt", options));
  EXPECT_EQ(readJson("options.txt"), options);
  std::string text = *files::read("options.txt");
  // Half the text leaves the outer brace unclosed, as a save cut short would.
  ASSERT_TRUE(files::write("cut.txt", text.substr(0, text.size() / 2)));
  EXPECT_EQ(readJson("cut.txt"), std::nullopt);
  EXPECT_EQ(readJson("missing.txt"), std::nullopt);
}
