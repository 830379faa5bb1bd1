/*
 * Loads pictures, draws them and measures how much of them is opaque. A Picture takes its Image
 * from loadPictureFile once, in its constructor, or falls back to a generated placeholder, so
 * drawSelf has something to draw either way until onRemoved drops the image. pictureCoverage works
 * apart from this: it decodes the file itself and keeps only the figures.
 */
#include "engine/picture.hpp"

#include <cmath>
#include <filesystem>
#include <map>

#include "engine/canvas.hpp"
#include "engine/log.hpp"
#include "engine/render/image.hpp"
#include "engine/resources.hpp"

namespace engine {

std::shared_ptr<const Image> loadPictureFile(const std::string& path, const std::string& baseDir) {
  std::optional<std::string> file = resourcePath(path, baseDir);
  // Only the file's header is read here, so a non-null image may still fail to decode when it is
  // drawn.
  std::shared_ptr<const Image> img = file ? imageFromFile(*file) : nullptr;
  if (baseDir.empty() && !path.empty()) noteResourceUse(path, img != nullptr);
  if (!img && logMissingResources())
    log(file ? "picture " + *file + " is missing" : "picture path \"" + path + "\" is refused");
  return img;
}

Picture::Picture(const std::string& path, const std::string& baseDir) : path_(path) { load(baseDir, 0, 0); }

Picture::Picture(const std::string& path, double w, double h, const std::string& baseDir) : path_(path) {
  load(baseDir, w, h);
}

void Picture::load(const std::string& baseDir, double w, double h) {
  image_ = loadPictureFile(path_, baseDir);
  loaded_ = image_ != nullptr;
  // Both sides must be positive: 100 x 0 counts as no size given and falls back to the natural
  // one, or to 64 x 64.
  bool sized = w > 0 && h > 0;
  if (loaded_) {
    w_ = sized ? w : image_->width();
    h_ = sized ? h : image_->height();
    return;
  }
  w_ = sized ? w : 64;
  h_ = sized ? h : 64;
  image_ = placeholderImage(path_, int(std::lround(w_)), int(std::lround(h_)));
}

// loaded_ stays true after onRemoved has reset image_, so both are tested.
int Picture::pixelWidth() const { return loaded_ && image_ ? image_->width() : 0; }
int Picture::pixelHeight() const { return loaded_ && image_ ? image_->height() : 0; }

void Picture::drawSelf(Canvas& canvas, const Affine& world, double alpha) const {
  if (!image_) return;
  Bounds src{0, 0, double(image_->width()), double(image_->height())};
  canvas.drawImage(image_, src, quadOf(world, localBox()), fill, alpha);
}

std::optional<PictureCoverage> pictureCoverage(const std::string& path, const std::string& baseDir) {
  std::optional<std::string> file = resourcePath(path, baseDir);
  std::error_code ec;
  // Checked before the cache, so a missing file is not remembered and can be measured once it
  // appears; a failed decode is remembered.
  if (!file || !std::filesystem::is_regular_file(*file, ec)) return std::nullopt;
  static std::map<std::string, std::optional<PictureCoverage>> known;
  if (auto it = known.find(*file); it != known.end()) return it->second;
  std::optional<PictureCoverage> c;
  if (std::optional<AlphaPlane> plane = decodedAlpha(*file)) {
    c = PictureCoverage{plane->width, plane->height};
    for (int y = 0; y < plane->height; ++y)
      for (int x = 0; x < plane->width; ++x) {
        if (plane->alpha[size_t(y) * size_t(plane->width) + size_t(x)] < 128) continue;
        ++c->opaque;
        // A pixel covers a unit square: a lone opaque pixel at (3, 5) gives the box from (3, 5) to
        // (4, 6).
        c->box = c->box.united({double(x), double(y), double(x + 1), double(y + 1)});
      }
  }
  // The game's own pictures are few and never change while it runs.
  if (known.size() < 1024) known.emplace(*file, c);
  return c;
}

std::shared_ptr<Picture> newImage(Group* parent, const std::string& path, const std::string& baseDir) {
  auto p = std::make_shared<Picture>(path, baseDir);
  if (parent) parent->add(p);
  return p;
}

std::shared_ptr<Picture> newImageRect(Group* parent, const std::string& path, double w, double h,
                                      const std::string& baseDir) {
  auto p = std::make_shared<Picture>(path, w, h, baseDir);
  if (parent) parent->add(p);
  return p;
}

}  // namespace engine
