// The advert box: built from "ads.txt" (still picture, animation, nothing), updated from a server on the
// loopback address (versions older, equal and newer; pictures that fail, error statuses, hostile names),
// "ads.txt" written only when a newer advert's picture is in place and on "No", the close dialog, and the
// ticks of showAds while an update is under way (on the scripted client, which lets the test choose when the
// server answers).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "class/init.hpp"
#include "class/script.hpp"
#include "engine/files.hpp"
#include "engine/headless/driver.hpp"
#include "engine/net/fake_http.hpp"
#include "engine/sprite.hpp"
#include "module/mAds/mAds.hpp"
#include "module/server.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/loopback_fixture.hpp"

namespace fs = std::filesystem;
using engine::Json;
using mAds::AdvertBox;

namespace {

// The advert record comes from this path and its picture from the folder below, with the image
// name appended. The tests compare request paths with these, so a request for anything else shows
// up.
const std::string kUpdate = "/serverapis/ads/update.php";
const std::string kFolder = "/serverapis/ads/";

// The bytes of a w x h PNG of one colour.
std::string png(int w, int h, uint32_t argb) {
  // IMG_SavePNG writes to a named file, so the picture goes through a temporary folder and is read
  // back. Binary mode keeps the bytes exact, which matters because a saved advert picture is later
  // compared with them.
  TempFolder tmp;
  std::string path = (tmp / "p.png").string();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, argb);
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// A still picture of 60 x 40, and a sheet of four frames of 102 x 102.
const std::string& still() {
  // Made at first use and then shared, so the default arguments that call it do not encode the
  // picture again and all comparisons are against the same bytes.
  static const std::string bytes = png(60, 40, 0xFF2E7D32);
  return bytes;
}
const std::string& sheet() {
  static const std::string bytes = png(408, 102, 0xFFC62828);
  return bytes;
}

// Builds the record as the server sends it. The two flags showAds and loadSuccesful are absent,
// since they belong to the stored form; stored() adds them.
Json advert(double version, const std::string& image, const std::string& type = "image",
            const std::string& content = "Count with us") {
  return {{"version", version}, {"image", image}, {"content", content}, {"type", type}};
}

engine::Point centre(const engine::DisplayObject& o) { return o.screenBounds().centre(); }

class Adverts : public LoopbackGameTest {
 protected:
  void SetUp() override {
    LoopbackGameTest::SetUp();
    // Counts writes of the advert record alone; saving a picture also passes the observer but
    // leaves the count as it is.
    engine::files::setWriteObserver([this](std::string_view name, engine::files::Base, std::string_view, bool) {
      if (name == mAds::kAdsFile) ++adsWrites;
    });
  }
  // A box on the stage at (0, 0) whose first update has ended.
  std::shared_ptr<AdvertBox> made(const mAds::Options& o = {}) {
    // init() starts an update by itself, so the server's answers must be set before this is
    // called. settle() then lets that update end, and the tests look at a box that is at rest.
    auto box = mAds::init(o);
    rt->stage().add(box);
    settle();
    return box;
  }
  void serve(const Json& reply) { server.answer(kUpdate, {200, reply.dump()}); }
  void servePicture(const std::string& name, const std::string& bytes = still(), int status = 200) {
    server.answer(kFolder + name, {status, bytes});
  }
  void store(const Json& record) { writeDocument("docs/ads.txt", record.dump()); }
  // A stored advert with its picture, as a run that fetched it leaves them.
  void stored(const Json& record, const std::string& bytes = still()) {
    // Works on a copy, so the caller's record stays in the server's form. The picture is stored
    // under "ads_" plus the image name, which is where the box looks for it.
    Json r = record;
    r["showAds"] = true;
    r["loadSuccesful"] = true;
    store(r);
    writeDocument("docs/ads_" + record["image"].get<std::string>(), bytes);
  }
  Json storedRecord() { return readDocument("ads.txt").value_or(Json()); }
  // The placeholder lets an absent file be compared like any other content, so "unchanged" also
  // covers a file that was not there.
  std::string adsText() { return engine::files::read("ads.txt").value_or("(none)"); }
  void answerClose(AdvertBox& box, int button) {
    engine::headless::tapObject(*box.btClose);
    ASSERT_TRUE(script.params.showAlert);
    // Buttons are numbered from 1 as the dialog's answers are: 1 is "Yes" and 2 is "No". The
    // vector starts at 0.
    engine::headless::tapObject(*script.object.showAlert->button[size_t(button - 1)]);
  }

  int adsWrites = 0;
};

}  // namespace

// ---------------------------------------------------------------- building the box

TEST_F(Adverts, WithNoFileAndNothingNewerTheBoxIsEmptyAndShowsNothing) {
  // A version of 0 equals that of the starting record, and as only a greater one counts as newer,
  // the reply brings no advert.
  serve(advert(0, "a.png"));
  auto box = made();
  EXPECT_EQ(asked(), (std::vector<std::string>{"GET " + kUpdate}));
  EXPECT_FALSE(box->visible);
  EXPECT_EQ(box->adsData, (Json{{"version", 0}, {"showAds", true}, {"loadSuccesful", false}}));
  EXPECT_FALSE(box->view->image);
  EXPECT_EQ(box->content->text(), "");
  EXPECT_TRUE(box->loadComplete);
  EXPECT_FALSE(box->newUpdate);
  box->showAds();
  // At 60 frames a second 200 frames are about 3.3 seconds, longer than the ten ticks of showAds,
  // so a late appearance would be noticed.
  rt->runFrames(200);
  EXPECT_FALSE(box->visible);
  EXPECT_FALSE(engine::files::exists("ads.txt")) << "the starting record is not written";
}

TEST_F(Adverts, AStoredStillAdvertShowsCentredInItsBackgroundWithItsTextAtTheLeftEdge) {
  stored(advert(3, "still.png"));
  // The server repeats the stored version, so the update changes nothing and what is seen comes
  // from the file alone.
  serve(advert(3, "still.png"));
  auto box = made();
  EXPECT_EQ(box->bg->path(), "module.mAds/bg.png");
  EXPECT_EQ(box->bg->screenBounds(), (engine::Bounds{0, 0, 140, 120}));
  ASSERT_TRUE(box->view->image);
  EXPECT_EQ(box->view->image->kind(), engine::Kind::picture);
  EXPECT_EQ(centre(*box->view->image), (engine::Point{70, 60}));
  EXPECT_EQ(box->view->image->screenBounds().width(), 60) << "at its own size";
  EXPECT_EQ(box->content->text(), "Count with us");
  EXPECT_EQ(box->content->font(), INIT.fontName);
  EXPECT_EQ(box->content->fontSize(), 20);
  EXPECT_EQ(box->content->screenBounds().xMin, 5);
  EXPECT_EQ(box->content->screenBounds().yMax, 120);
  EXPECT_EQ(box->btClose->id(), "btClose");
  // The close button's centre is 20 in from the right edge and 20 down: 140 - 20 = 120 here, and
  // 180 in a box 200 wide.
  EXPECT_EQ(centre(*box->btClose), (engine::Point{120, 20}));
  EXPECT_EQ(box->btClose->defaultPicture()->path(), "module.mAds/bt_close.png");
  // Children back to front: the background, the picture's group, the text, the close button.
  EXPECT_EQ(box->child(0), box->bg);
  EXPECT_EQ(box->child(1), box->view);
  EXPECT_EQ(box->child(2), box->content);
  EXPECT_EQ(box->child(3), box->btClose);
  EXPECT_FALSE(box->visible) << "hidden until showAds";
  box->showAds();
  EXPECT_TRUE(box->visible);
  EXPECT_EQ(centre(*box->view->image), (engine::Point{70, 60})) << "the stored advert stays where it was built";
}

TEST_F(Adverts, AStoredAnimationPlaysItsFourFramesFromTheTopLeftCornerAtTenTen) {
  stored(advert(2, "sheet.png", "sprite"), sheet());
  serve(advert(2, "sheet.png", "sprite"));
  auto box = made({.width = 200, .height = 150, .isBackground = true});
  EXPECT_EQ(box->bg->path(), "module.mAds/bg1.png");
  EXPECT_EQ(box->bg->screenBounds(), (engine::Bounds{0, 0, 200, 150}));
  auto sprite = std::dynamic_pointer_cast<engine::Sprite>(box->view->image);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->screenBounds(), (engine::Bounds{10, 10, 112, 112}));
  EXPECT_EQ(sprite->sequence(), "default");
  EXPECT_TRUE(sprite->isPlaying());
  std::vector<int> frames;
  for (int i = 0; i < 5; ++i) {
    // Read before the clock moves, so the first entry is the starting frame. Each frame lasts 2000
    // / 4 = 500 ms, and the fifth reading shows the return to the first frame.
    frames.push_back(sprite->sheetFrame());
    rt->advance(500);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 1})) << "four frames in 2000 ms, again and again";
  EXPECT_EQ(box->content->screenBounds().yMax, 150);
  EXPECT_EQ(centre(*box->btClose), (engine::Point{180, 20}));
}

TEST_F(Adverts, AStoredAdvertWhosePictureIsMissingBrokenOrNotAPlainNameShowsNoPicture) {
  const std::vector<std::pair<std::string, Json>> cases = {
      {"missing", advert(4, "gone.png")},
      {"not a picture", advert(4, "broken.png")},
      {"hostile name", advert(4, "../docs/escape.png")},
      {"unknown type", advert(4, "still.png", "video")},
      {"a number for a name", {{"version", 4}, {"image", 7}, {"type", "image"}}},
  };
  writeDocument("docs/ads_broken.png", "<html>sorry</html>");
  // This picture is sound, so the case with an unknown type that refers to it can fail only
  // because of the type.
  writeDocument("docs/ads_still.png", still());
  writeDocument("escape.png", still());
  serve(advert(4, "x.png"));
  for (const auto& [what, record] : cases) {
    SCOPED_TRACE(what);
    Json r = record;
    r["showAds"] = true;
    r["loadSuccesful"] = true;
    store(r);
    auto box = made();
    EXPECT_FALSE(box->view->image);
    box->showAds();
    EXPECT_FALSE(box->visible);
    box->remove();
  }
  // Text that does not parse, and JSON that parses but is not an object, must both lead to the
  // starting record as if there were no file.
  for (const char* text : {"{not json", "[1, 2]", "7"}) {
    writeDocument("docs/ads.txt", text);
    auto box = mAds::init();
    EXPECT_EQ(box->adsData, (Json{{"version", 0}, {"showAds", true}, {"loadSuccesful", false}})) << text;
    settle();
  }
}

// ---------------------------------------------------------------- updates

TEST_F(Adverts, OnlyAGreaterVersionReplacesTheStoredAdvert) {
  struct Case {
    double version;
    bool newer;
  };
  // Against a stored version 5 these are a lower, an equal, a fractionally greater and a greater
  // one; 5.5 shows that versions are not cut down to whole numbers.
  for (Case c : {Case{4, false}, Case{5, false}, Case{5.5, true}, Case{6, true}}) {
    SCOPED_TRACE(c.version);
    stored(advert(5, "old.png", "image", "the old one"));
    const std::string before = adsText();
    serve(advert(c.version, "new.png", "image", "the new one"));
    servePicture("new.png");
    // The case before may have fetched this picture already. Left in place, it would be used
    // without a request and the expected count of two would fail.
    fs::remove(documents / "docs" / "ads_new.png");
    size_t sentBefore = server.seen().size();
    auto box = made();
    EXPECT_EQ(box->newUpdate, c.newer);
    EXPECT_TRUE(box->loadComplete);
    EXPECT_EQ(server.seen().size() - sentBefore, c.newer ? 2u : 1u) << "the picture is fetched only for a newer one";
    box->showAds();
    ASSERT_TRUE(box->visible);
    if (!c.newer) {
      EXPECT_EQ(adsText(), before);
      EXPECT_EQ(box->content->text(), "the old one");
    } else {
      Json saved = storedRecord();
      EXPECT_EQ(saved["version"], c.version);
      EXPECT_EQ(saved["image"], "new.png");
      EXPECT_EQ(saved["showAds"], true);
      EXPECT_EQ(saved["loadSuccesful"], true);
      EXPECT_EQ(engine::files::read("ads_new.png"), still());
      EXPECT_EQ(box->content->text(), "the new one");
      EXPECT_TRUE(engine::files::exists("ads_old.png")) << "picture files are never deleted";
    }
    box->remove();
  }
}

TEST_F(Adverts, ANewerAdvertIsDrawnAtOneHundredSixtyWithItsTextAtTenWhateverTheBoxsSize) {
  serve(advert(1, "sheet.png", "sprite", "Sing along"));
  servePicture("sheet.png", sheet());
  // The box is larger than the default on purpose. Its middle would be at (130, 100), yet the new
  // advert is expected at (100, 60) with its text ending at 120, so these positions do not follow
  // the box's size.
  auto box = made({.width = 260, .height = 200});
  box->showAds();
  ASSERT_TRUE(box->visible);
  auto sprite = std::dynamic_pointer_cast<engine::Sprite>(box->view->image);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(centre(*sprite), (engine::Point{100, 60}));
  EXPECT_TRUE(sprite->isPlaying());
  // A single child means that the new picture took the place of the earlier one and was not laid
  // over it.
  EXPECT_EQ(box->view->numChildren(), 1u);
  EXPECT_EQ(box->content->text(), "Sing along");
  EXPECT_EQ(box->content->screenBounds().xMin, 10);
  EXPECT_EQ(box->content->screenBounds().yMax, 120);

  // A still one replaces the picture the box was built with.
  stored(advert(1, "old.png"));
  serve(advert(2, "still.png"));
  servePicture("still.png");
  box->remove();
  box = made();
  ASSERT_TRUE(box->view->image);
  box->showAds();
  ASSERT_EQ(box->view->numChildren(), 1u);
  EXPECT_EQ(std::dynamic_pointer_cast<engine::Picture>(box->view->image)->path(), "ads_still.png");
  EXPECT_EQ(centre(*box->view->image), (engine::Point{100, 60}));
}

TEST_F(Adverts, ANewerAdvertWhosePictureIsAlreadyThereIsTakenWithoutAFetch) {
  writeDocument("docs/ads_here.png", still());
  serve(advert(1, "here.png"));
  auto box = made();
  // No answer is set up for the picture, so the single request shows that the file already present
  // was used.
  EXPECT_EQ(asked(), (std::vector<std::string>{"GET " + kUpdate}));
  EXPECT_EQ(storedRecord()["loadSuccesful"], true);
  box->showAds();
  EXPECT_TRUE(box->visible);
}

TEST_F(Adverts, APictureThatCannotBeFetchedLeavesTheFileAsItWasAndTheNextRunAsksAgain) {
  struct Case {
    const char* what;
    int status;
    std::string body;
  };
  // The error statuses carry a good picture, so the status alone must rule them out. The last
  // three have status 200 and are refused for their content; the long one is a single byte over
  // 1024 * 1024.
  const Case cases[] = {
      {"404", 404, still()},
      {"500", 500, still()},
      {"a redirect", 302, still()},
      {"a page that is no picture", 200, "<html>sorry</html>"},
      {"empty", 200, ""},
      {"longer than the cap", 200, std::string(1024 * 1024 + 1, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stored(advert(1, "old.png", "image", "the old one"));
    const std::string before = adsText();
    serve(advert(2, "new.png", "image", "the new one"));
    servePicture("new.png", c.body, c.status);
    auto box = made();
    EXPECT_TRUE(box->loadComplete);
    EXPECT_TRUE(box->newUpdate);
    EXPECT_EQ(adsText(), before);
    EXPECT_FALSE(engine::files::exists("ads_new.png"));
    // A partly fetched picture must not remain under its temporary name either.
    EXPECT_FALSE(engine::files::exists("ads_new.png.new"));
    // The stored advert is still shown; the new record is current in memory, so no further update finds it
    // newer in this run.
    box->showAds();
    EXPECT_TRUE(box->visible);
    EXPECT_EQ(box->content->text(), "the old one");
    EXPECT_EQ(box->adsData["version"], 2);
    size_t sent = server.seen().size();
    // The record in memory is already at version 2, and 2 is not greater than 2, so this update
    // asks for the advert and not for the picture again.
    box->getUpdate();
    settle();
    EXPECT_EQ(server.seen().size(), sent + 1) << "only the advert is asked for";
    box->remove();
  }
  // The next run: the same advert is newer again and its picture is asked for again.
  servePicture("new.png");
  size_t sent = server.seen().size();
  auto box = made();
  // The file still holds version 1, so a fresh box finds version 2 newer once more: one request
  // for the advert and one for its picture.
  EXPECT_EQ(server.seen().size(), sent + 2);
  EXPECT_EQ(storedRecord()["version"], 2);
}

TEST_F(Adverts, ANewerAdvertWithAHostileOrMissingPictureNameCountsAsNoNewerAdvert) {
  const Json names[] = {"../x.png", "/etc/passwd", "a/b.png", "a\\b.png", "..", ".hidden.png", "", "x y.png",
                        std::string(97, 'a'), 5, nullptr};
  stored(advert(1, "old.png", "image", "the old one"));
  const std::string before = adsText();
  for (const Json& name : names) {
    SCOPED_TRACE(name.dump());
    Json reply = advert(9, "x");
    // The null entry stands for a reply without the field, so the key is removed; the other
    // entries are sent as they are, including the number.
    if (name.is_null()) reply.erase("image");
    else reply["image"] = name;
    serve(reply);
    auto box = made();
    EXPECT_FALSE(box->newUpdate);
    EXPECT_EQ(box->adsData["version"], 1);
    box->showAds();
    EXPECT_EQ(box->content->text(), "the old one");
    box->remove();
  }
  EXPECT_EQ(adsText(), before);
  for (auto& s : server.seen()) EXPECT_EQ(s.path, kUpdate) << "no picture was asked for";
  // Looks at the disk as well as at the requests: nothing may appear next to the docs folder, and
  // inside it only the stored record and its picture may remain.
  EXPECT_EQ(besideDocuments(), (std::vector<std::string>{"docs"}));
  EXPECT_EQ(inDocuments(), (std::vector<std::string>{"ads.txt", "ads_old.png"}));
}

TEST_F(Adverts, AnAdvertRequestThatFailsOrDoesNotDecodeChangesNothing) {
  struct Case {
    const char* what;
    int status;
    std::string body;
  };
  const Case cases[] = {
      {"404", 404, advert(7, "new.png").dump()},
      {"500", 500, advert(7, "new.png").dump()},
      {"not JSON", 200, "<html>maintenance</html>"},
      {"an array", 200, Json::array({advert(7, "new.png")}).dump()},
      {"a version that is text", 200, Json{{"version", "7"}, {"image", "new.png"}, {"type", "image"}}.dump()},
      {"no version", 200, Json{{"image", "new.png"}, {"type", "image"}}.dump()},
  };
  // The picture can be fetched and 7 is greater than 1, so a reply accepted by mistake would
  // visibly replace the stored advert.
  servePicture("new.png");
  stored(advert(1, "old.png", "image", "the old one"));
  const std::string before = adsText();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.answer(kUpdate, {c.status, c.body});
    auto box = made();
    EXPECT_TRUE(box->loadComplete);
    EXPECT_FALSE(box->newUpdate);
    box->showAds();
    EXPECT_EQ(box->content->text(), "the old one");
    box->remove();
  }
  {
    // The inner scope ends before the box is made, so the address points to a port that has just
    // been closed and the request fails to connect.
    LoopbackServer closed;  // a port nobody listens on once it is gone
    outreach::setServerAddress(closed.address());
  }
  auto box = made();
  EXPECT_TRUE(box->loadComplete);
  EXPECT_FALSE(box->newUpdate);
  EXPECT_EQ(adsText(), before);
  for (auto& s : server.seen()) EXPECT_EQ(s.path, kUpdate);
}

// ---------------------------------------------------------------- "ads.txt" and the close dialog

TEST_F(Adverts, TheFileIsWrittenOnlyWhenANewerAdvertsPictureIsInPlaceAndOnNo) {
  serve(advert(0, "a.png"));
  auto box = made();  // no file, nothing newer
  serve(advert(1, "a.png"));
  servePicture("a.png", "", 404);
  box->getUpdate();  // newer, its picture fails
  settle();
  // Two updates have ended by now, one with nothing newer and one whose picture failed, and
  // neither may write the record.
  EXPECT_EQ(adsWrites, 0);
  box->remove();

  servePicture("a.png");
  // As the failed update left no file behind, this box starts again from version 0 and takes
  // version 1 as newer.
  box = made();  // a new run: now the picture comes
  EXPECT_EQ(adsWrites, 1);
  box->getUpdate();  // nothing newer now
  settle();
  box->showAds();
  answerClose(*box, 1);  // "Yes"
  EXPECT_EQ(adsWrites, 1);
  box->showAds();
  answerClose(*box, 2);  // "No"
  EXPECT_EQ(adsWrites, 2);
  box->remove();

  serve(advert(2, "b.png"));
  writeDocument("docs/ads_b.png", still());
  box = made();  // a newer one whose picture is already there
  EXPECT_EQ(adsWrites, 3);
}

TEST_F(Adverts, TheCloseButtonAsksWhetherToWatchLaterAndYesHidesTheBoxForNow) {
  stored(advert(1, "a.png"));
  serve(advert(1, "a.png"));
  auto box = made();
  box->showAds();
  engine::headless::tapObject(*box->btClose);
  ASSERT_TRUE(script.params.showAlert);
  auto dialog = script.object.showAlert;
  EXPECT_EQ(dialog->title->text(), "Vendaro");
  EXPECT_EQ(dialog->message->text(), "Do you want to watch this ad later?");
  ASSERT_EQ(dialog->button.size(), 2u);
  EXPECT_EQ(dialog->button[0]->label(), "Yes");
  EXPECT_EQ(dialog->button[1]->label(), "No");
  EXPECT_TRUE(box->visible) << "the box stays until the answer";
  engine::headless::tapObject(*dialog->button[0]);
  EXPECT_FALSE(box->visible);
  // "Yes" leaves the flag set, and that is why the next showAds brings the box back in the same
  // run.
  EXPECT_EQ(box->adsData["showAds"], true);
  box->showAds();
  EXPECT_TRUE(box->visible);
}

TEST_F(Adverts, NoHidesTheBoxInThisRunAndTheNextUntilANewerAdvertComes) {
  stored(advert(1, "a.png", "image", "first"));
  serve(advert(1, "a.png"));
  auto box = made();
  box->showAds();
  answerClose(*box, 2);
  EXPECT_FALSE(box->visible);
  // "No" is stored in the file as well as in memory, so a box built later from that file stays
  // hidden too.
  EXPECT_EQ(storedRecord()["showAds"], false);
  box->showAds();
  rt->runFrames(200);
  EXPECT_FALSE(box->visible);
  box->remove();

  box = made();  // the next run, nothing newer
  box->showAds();
  rt->runFrames(200);
  EXPECT_FALSE(box->visible);
  box->remove();

  serve(advert(2, "b.png", "image", "second"));
  servePicture("b.png");
  box = made();
  box->showAds();
  EXPECT_TRUE(box->visible);
  EXPECT_EQ(box->content->text(), "second");
  // The newer record replaces the old one together with its refusal: the flag that "No" had
  // cleared is set again.
  EXPECT_EQ(storedRecord()["showAds"], true);
}

// ---------------------------------------------------------------- showAds while an update is under way

class AdvertTicks : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    outreach::setServerAddress("https://ads.example.org");
    // The client is handed over with the unique_ptr; the fixture keeps a plain pointer to it so
    // that a test can decide when the answer is delivered. The cast relies on the call returning
    // the client just installed.
    fake = &static_cast<engine::net::FakeHttpClient&>(
        engine::net::useHttpClient(std::make_unique<engine::net::FakeHttpClient>()));
    fake->route("GET", "https://ads.example.org" + kUpdate, {200, advert(1, "a.png").dump()});
    // With the picture already in place an update needs the advert reply alone, so one delivered
    // answer completes it.
    writeDocument("ads_a.png", still());
  }
  engine::net::FakeHttpClient* fake = nullptr;
};

TEST_F(AdvertTicks, ShowAdsDuringAnUpdatePresentsAtTheFirstTickAfterItEnds) {
  auto box = mAds::init();
  rt->stage().add(box);
  EXPECT_FALSE(box->loadComplete);
  double start = rt->now();
  box->showAds();
  // Ticks come 200 ms apart. The answer arrives at 450, after the ticks at 200 and 400 found the
  // update unfinished; the next is at 600, so the box must be hidden at 590 and shown at 600.
  rt->advanceTo(start + 450);
  ASSERT_TRUE(fake->deliverNext());
  EXPECT_TRUE(box->loadComplete);
  EXPECT_FALSE(box->visible) << "not before the next tick";
  rt->advanceTo(start + 590);
  EXPECT_FALSE(box->visible);
  rt->advanceTo(start + 600);
  EXPECT_TRUE(box->visible);
  EXPECT_EQ(centre(*box->view->image), (engine::Point{100, 60}));
  EXPECT_EQ(rt->counts().timers, 0) << "the ticks stop once it is shown";
}

TEST_F(AdvertTicks, NothingIsShownWhenTheUpdateIsStillUnderWayAfterTheTenthTick) {
  auto box = mAds::init();
  rt->stage().add(box);
  double start = rt->now();
  box->showAds();
  // Ten ticks of 200 ms end exactly here. The answer is delivered afterwards, so it completes the
  // update with no tick left to show the box.
  rt->advanceTo(start + 2000);
  EXPECT_EQ(rt->counts().timers, 0) << "ten ticks, then no more";
  ASSERT_TRUE(fake->deliverNext());
  rt->advance(1000);
  EXPECT_FALSE(box->visible);
  box->showAds();  // a later call, the update now ended
  EXPECT_TRUE(box->visible);
}

TEST_F(AdvertTicks, ABoxRemovedBeforeTheAnswersComeIsLeftAlone) {
  auto box = mAds::init();
  rt->stage().add(box);
  box->showAds();
  box->remove();
  // The answer arrives after the removal. It must not write the record, and the ticks started by
  // showAds must be gone as well.
  fake->deliverAll();
  rt->advance(3000);
  EXPECT_FALSE(engine::files::exists("ads.txt"));
  EXPECT_EQ(rt->counts().timers, 0);
}
