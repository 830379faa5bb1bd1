#include "engine/picture.hpp"

#include <cmath>

#include "engine/canvas.hpp"
#include "engine/log.hpp"
#include "engine/render/image.hpp"
#include "engine/resources.hpp"

namespace engine {

std::shared_ptr<const Image> loadPictureFile(const std::string& path, const std::string& baseDir) {
  std::optional<std::string> file = resourcePath(path, baseDir);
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

int Picture::pixelWidth() const { return loaded_ && image_ ? image_->width() : 0; }
int Picture::pixelHeight() const { return loaded_ && image_ ? image_->height() : 0; }

void Picture::drawSelf(Canvas& canvas, const Affine& world, double alpha) const {
  if (!image_) return;
  Bounds src{0, 0, double(image_->width()), double(image_->height())};
  canvas.drawImage(image_, src, quadOf(world, localBox()), fill, alpha);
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
