// The advert box "module.mAds.mAds": a small panel, 140 x 120 by default, that shows one of the maker's own
// adverts (a still picture or a four-frame animation, and a line of text) with a close button. The advert
// comes from the maker's server (module/server.hpp) as one record with a version number; the box keeps the
// last advert whose picture arrived in "ads.txt", with the user's choice not to see it again. No screen
// makes an advert box in this build.
//
// The record (`AdvertRecord`, one JSON object, as the server sends it and as "ads.txt" stores it):
// `version` (a number; a record replaces the stored one only when its version is greater), `image` (the
// picture's name in the server's folder "/serverapis/ads/"; the local copy is "ads_" + image), `content`
// (the text), `type` ("image" or "sprite": a sheet of 4 frames of 102 x 102), `showAds` (whether the box may
// be shown: true for every newer advert, false once the user declines it) and `loadSuccesful` (true once
// the picture is in the documents folder). Other keys the server sends are kept as they come.
//
// What is taken from the server follows the outreach rules (module/download.hpp): a reply counts only with a
// 2xx status as a JSON object; a reply whose version is not a number greater than the stored one, or whose
// image is not a plain picture name, is no newer advert; a picture is kept only once it has fully arrived
// with a 2xx status and decodes. A stored record whose picture name is not plain, or whose picture is missing
// or does not load, shows no picture.
//
// "ads.txt" is written in two cases only: when a newer advert's picture is in place, and when the user
// answers "No" on the close dialog.
#pragma once

#include <memory>
#include <string>

#include "engine/json.hpp"
#include "engine/picture.hpp"
#include "engine/runtime.hpp"
#include "engine/text.hpp"
#include "engine/widget/button.hpp"

namespace mAds {

inline constexpr const char* kAdsFile = "ads.txt";
// Appended to the maker's server.
inline constexpr const char* kUpdatePath = "/serverapis/ads/update.php";
inline constexpr const char* kPictureFolder = "/serverapis/ads/";
// The local picture is this followed by the record's image.
inline constexpr const char* kLocalPrefix = "ads_";
// The box's own pictures.
inline constexpr const char* kFolder = "module.mAds/";
inline constexpr const char* kCloseQuestion = "Do you want to watch this ad later?";

struct Options {
  double width = 140;
  double height = 120;
  bool isBackground = false;  // the other background picture, "bg1.png"
};

// The group that holds the advert picture.
class AdvertView : public engine::Group {
 public:
  std::shared_ptr<engine::DisplayObject> image;  // the still picture or the animation; none when empty
};

class AdvertBox : public engine::Group {
 public:
  explicit AdvertBox(const Options& options);

  double adsWidth, adsHeight;
  bool isBackground;
  engine::Json adsData;  // the current record
  std::shared_ptr<engine::Picture> bg;
  std::shared_ptr<AdvertView> view;
  std::shared_ptr<engine::Text> content;
  std::shared_ptr<engine::Button> btClose;
  bool loadComplete = false;  // false while an update is under way
  bool newUpdate = false;     // true once an update has brought a newer advert

  // Asks the server for its advert and returns at once.
  void getUpdate();
  // Shows the box when there is something to show: at once when no update is under way, else at the first
  // of at most ten ticks of 200 ms that finds it ended (nothing when none does).
  void showAds();

 private:
  friend std::shared_ptr<AdvertBox> init(const Options& options);
  void build();
  void takeReply(const engine::Json& reply);
  void pictureArrived();
  void present();
  void closeReleased();

  engine::TimerId waitTimer_;
};

// Builds a box from "ads.txt" (or from {version 0, showAds true, loadSuccesful false} when the file is missing
// or does not decode; that record is not written), starts getUpdate and returns the box hidden. The caller
// inserts and places it and later calls showAds.
std::shared_ptr<AdvertBox> init(const Options& options = {});

}  // namespace mAds
