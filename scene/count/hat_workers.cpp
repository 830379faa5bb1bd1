/*
 * Builds the worker figures and the loose hats, and colours them. Both get their hat from
 * hatLayers, so the four layers line up the same way on a head and on the carpet. The pictures
 * exist only after newWorker or newHat has run, so setColor and isVisibleHat need an object made
 * there.
 */
#include "scene/count/hat_workers.hpp"

namespace hatWorkers {
namespace {

constexpr double kHatX = 108, kHatY = 35;
constexpr int kFrameW = 186, kFrameH = 224, kFrames = 4;

// All four layers share one position, so their offsets from each other must come from the pictures
// themselves. They are added in order, hat1 first, and hat4 ends up in front.
std::array<std::shared_ptr<engine::Picture>, 4> hatLayers(engine::Group& g) {
  std::array<std::shared_ptr<engine::Picture>, 4> layers;
  for (size_t i = 0; i < layers.size(); ++i) {
    layers[i] = engine::newImage(&g, "images/game/hat/hat" + std::to_string(i + 1) + ".png");
    layers[i]->name = "hat" + std::to_string(i + 1);
    layers[i]->setPosition(kHatX, kHatY);
  }
  return layers;
}

}  // namespace

// Rows are counted from 1 but the array from 0, so kOrange, 7, is kColours[6]; reordering the
// entries would break that constant.
const std::array<HatColour, 7> kColours{{
    {"red", engine::Color::rgb255(255, 0, 0)},
    {"yellow", engine::Color::rgb255(255, 255, 0)},
    {"blue", engine::Color::rgb255(0, 0, 254)},
    {"green", engine::Color::rgb255(141, 198, 63)},
    {"purple", engine::Color::rgb255(126, 11, 128)},
    {"pink", engine::Color::rgb255(255, 0, 255)},
    {"orange", engine::Color::rgb255(255, 165, 0)},
}};

void Worker::setColor(const engine::Color& c) {
  clother->setFillColor(c);
  for (auto& h : hat) h->setFillColor(c);
}

// newWorker does not call this, so whoever makes a figure decides whether its hat shows.
void Worker::isVisibleHat(bool shown) {
  for (auto& h : hat) h->visible = shown;
}

std::shared_ptr<Worker> newWorker() {
  auto w = std::make_shared<Worker>();
  w->name = "worker";
  auto sheet = engine::ImageSheet::grid("images/game/hat/tolvo.png", kFrameW, kFrameH, kFrames);
  w->worker = engine::newSprite(w.get(), sheet,
                                {{.name = "default", .frames = {1}, .time = 1000},
                                 {.name = "action", .frames = {1, 2, 3, 4}, .time = 1000}});
  w->worker->setPosition(kFrameW / 2.0, kFrameH / 2.0);
  w->clother = engine::newImage(w.get(), "images/game/hat/clother.png");
  w->clother->name = "clother";
  w->clother->setPosition(107, 151);
  w->hat = hatLayers(*w);
  // The layers were added after the tolvo and the clothes and so cover both; this sends only the
  // first behind them.
  w->hat[0]->toBack();
  return w;
}

void Hat::setColor(const engine::Color& c) {
  for (auto& h : hat) h->setFillColor(c);
}

std::shared_ptr<Hat> newHat() {
  auto h = std::make_shared<Hat>();
  h->name = "hat";
  h->hat = hatLayers(*h);
  h->hat[0]->toBack();
  // Has to come after the layers are in, as it works from the group's contents.
  h->centreOnContent();
  return h;
}

}  // namespace hatWorkers
