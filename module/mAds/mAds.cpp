/*
 * Takes one advert record from disk or server to the screen. build draws the stored record and
 * starts getUpdate; a newer reply passes through takeReply, which replaces adsData, and
 * pictureArrived, which marks and saves it once the picture is on disk. showAds waits on
 * loadComplete and hands over to present, which chooses between the new advert and the picture
 * already in view. Network and dialog callbacks hold the box weakly, so a late answer does not
 * keep it alive.
 */
#include "module/mAds/mAds.hpp"

#include "class/classFunction/table_files.hpp"
#include "class/init.hpp"
#include "class/script.hpp"
#include "engine/files.hpp"
#include "engine/sprite.hpp"
#include "module/download.hpp"
#include "module/server.hpp"

namespace mAds {
namespace {

constexpr int kFrame = 102;
constexpr int kFrames = 4;
constexpr double kSpriteTime = 2000;
constexpr double kTick = 200;
constexpr int kTicks = 10;

engine::Json startingRecord() { return {{"version", 0}, {"showAds", true}, {"loadSuccesful", false}}; }

// A missing or non-numeric version counts as 0, so a server version above 0 replaces such a
// record, as it does the starting one.
double version(const engine::Json& record) {
  auto v = record.find("version");
  return v != record.end() && v->is_number() ? v->get<double>() : 0;
}

std::string text(const engine::Json& record, const char* key) {
  auto v = record.find(key);
  return v != record.end() && v->is_string() ? v->get<std::string>() : std::string();
}

bool isTrue(const engine::Json& record, const char* key) {
  auto v = record.find(key);
  return v != record.end() && *v == true;
}

// The local picture's name for a record, or "" when its image is not a plain picture name.
std::string localPicture(const engine::Json& record) {
  // Both names are tested because both are used: the bare image goes into the server's address and
  // the prefixed one names the local file, for example "a.png" and "ads_a.png".
  std::string image = text(record, "image");
  std::string local = kLocalPrefix + image;
  return outreach::isPlainPictureName(image) && outreach::isPlainPictureName(local) ? local : std::string();
}

// The record's picture from the documents folder, placed by its anchor: a still picture for "image", the
// running four-frame animation for "sprite"; nothing for another type, or when the file is missing or does
// not load.
std::shared_ptr<engine::DisplayObject> makePicture(const engine::Json& record) {
  std::string local = localPicture(record);
  if (local.empty() || !outreach::isUsablePicture(local)) return nullptr;
  std::string documents = engine::files::folder(engine::files::Base::documents).string();
  std::string type = text(record, "type");
  if (type == "image") {
    auto picture = std::make_shared<engine::Picture>(local, documents);
    return picture->loaded() ? picture : nullptr;
  }
  if (type == "sprite") {
    // Whatever its size, the file is cut as a sheet of four frames side by side.
    auto sheet = engine::ImageSheet::grid(local, kFrame, kFrame, kFrames, kFrame * kFrames, kFrame, documents);
    if (!sheet->loaded()) return nullptr;
    auto sprite = std::make_shared<engine::Sprite>(
        sheet, std::vector<engine::Sequence>{{"default", {1, 2, 3, 4}, kSpriteTime, 0}});
    sprite->play();
    return sprite;
  }
  return nullptr;
}

void save(const engine::Json& record) { classFunction::saveTableToFile(record, kAdsFile); }

}  // namespace

AdvertBox::AdvertBox(const Options& options)
    : adsWidth(options.width), adsHeight(options.height), isBackground(options.isBackground) {
  name = "advertBox";
}

void AdvertBox::build() {
  std::optional<engine::Json> stored = classFunction::loadTableFromFile(kAdsFile);
  adsData = stored ? *stored : startingRecord();

  bg = engine::newImageRect(this, std::string(kFolder) + (isBackground ? "bg1.png" : "bg.png"), adsWidth, adsHeight);
  bg->anchorX = bg->anchorY = 0;
  view = add(std::make_shared<AdvertView>());
  if (auto picture = makePicture(adsData)) {
    if (text(adsData, "type") == "sprite") {
      picture->anchorX = picture->anchorY = 0;
      picture->setPosition(10, 10);
    } else {
      picture->setPosition(adsWidth / 2, adsHeight / 2);
    }
    view->image = view->add(picture);
  }
  content = engine::newText(this, text(adsData, "content"), 5, adsHeight, INIT.fontName, 20);
  content->anchorX = 0;
  content->anchorY = 1;
  std::string close = std::string(kFolder) + "bt_close.png";
  btClose = engine::newButton(this, adsWidth - 20, 20,
                              {.defaultFile = close,
                               .overFile = close,
                               .font = INIT.fontName,
                               .id = "btClose",
                               .onRelease = [this](const engine::TouchEvent&) { closeReleased(); }});
  getUpdate();
  visible = false;
}

void AdvertBox::getUpdate() {
  loadComplete = false;
  std::weak_ptr<AdvertBox> self = std::static_pointer_cast<AdvertBox>(shared_from_this());
  outreach::fetchJsonObject(outreach::serverURL(kUpdatePath), [self](bool ok, const engine::Json& reply) {
    auto box = self.lock();
    // A box can be removed from the display while someone still holds it, so a live pointer alone
    // is not enough.
    if (!box || box->removed()) return;
    if (!ok) {
      box->loadComplete = true;  // a network error, an error status or no record: nothing changes
      return;
    }
    box->takeReply(reply);
  });
}

void AdvertBox::takeReply(const engine::Json& reply) {
  auto v = reply.find("version");
  bool newer = v != reply.end() && v->is_number() && v->get<double>() > version(adsData);
  if (!newer || localPicture(reply).empty()) {
    loadComplete = true;
    return;
  }
  // newUpdate is set before the picture is there, so present also asks for loadSuccesful.
  newUpdate = true;
  adsData = reply;
  // A "No" given to the previous advert does not carry over to this one.
  adsData["showAds"] = true;
  // Its picture is not here until it has been seen to be, whatever the reply says.
  adsData["loadSuccesful"] = false;
  std::string local = localPicture(adsData);
  // A usable file of that name already in place saves the download, as when only the text changed.
  if (outreach::isUsablePicture(local)) return pictureArrived();
  std::weak_ptr<AdvertBox> self = std::static_pointer_cast<AdvertBox>(shared_from_this());
  outreach::fetchPicture(outreach::serverURL(kPictureFolder + text(adsData, "image")), local, [self](bool ok) {
    auto box = self.lock();
    if (!box || box->removed()) return;
    if (ok) return box->pictureArrived();
    // The new record stays current in memory and is not written: the next run asks for it again.
    box->loadComplete = true;
  });
}

void AdvertBox::pictureArrived() {
  loadComplete = true;
  adsData["loadSuccesful"] = true;
  save(adsData);
}

// A record without showAds counts as allowed; only an explicit false stops here, before any timer
// is started.
void AdvertBox::showAds() {
  if (adsData.contains("showAds") && adsData["showAds"] == false) return;
  // A second call replaces the wait of the first, so that only one timer is pending.
  engine::cancel(waitTimer_);
  if (loadComplete) return present();
  waitTimer_ = engine::delay(
      kTick,
      [this](int) {
        if (!loadComplete) return;
        // Without this the remaining ticks would present again and could reopen a box the user has
        // just closed.
        engine::cancel(waitTimer_);
        present();
      },
      kTicks, weak_from_this());
}

// When no newer advert came, or its picture did not arrive, the second branch falls back on the
// picture already in view; without one the visibility is left as it is.
void AdvertBox::present() {
  if (newUpdate && isTrue(adsData, "loadSuccesful")) {
    if (view->image) view->image->remove();
    view->image = nullptr;
    if (auto picture = makePicture(adsData)) {
      picture->setPosition(100, 60);
      view->image = view->add(picture);
    }
    content->setText(text(adsData, "content"));
    content->setPosition(10, 120);
    visible = true;
  } else if (view->image) {
    visible = true;
  }
}

// Any answer hides the box, but only the second button, "No", stores the refusal. An advert
// declined at version 5 stays away until a version above 5 arrives and takeReply sets showAds to
// true.
void AdvertBox::closeReleased() {
  std::weak_ptr<AdvertBox> self = std::static_pointer_cast<AdvertBox>(shared_from_this());
  script.showAlert(INIT.projectName, kCloseQuestion, {"Yes", "No"}, [self](const AlertEvent& e) {
    auto box = self.lock();
    if (!box) return;
    box->visible = false;
    if (e.index != 2) return;
    box->adsData["showAds"] = false;
    save(box->adsData);
  });
}

std::shared_ptr<AdvertBox> init(const Options& options) {
  // build calls getUpdate, which uses shared_from_this, so a shared_ptr must own the box first;
  // the constructor could not do this work.
  auto box = std::make_shared<AdvertBox>(options);
  box->build();
  return box;
}

}  // namespace mAds
