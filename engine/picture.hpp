// Pictures: a picture file drawn at its natural size or stretched to a given size, tintable.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/display.hpp"

namespace engine {

class Image;

class Picture : public Leaf {
 public:
  // The picture at path inside baseDir (the resource folder when empty), at its natural size. A picture
  // that cannot be loaded becomes a labelled 64 x 64 placeholder with loaded() false.
  explicit Picture(const std::string& path, const std::string& baseDir = {});
  // The same, stretched to w x h; a placeholder is w x h too.
  Picture(const std::string& path, double w, double h, const std::string& baseDir = {});

  Kind kind() const override { return Kind::picture; }
  double width() const override { return w_; }
  double height() const override { return h_; }
  void setSize(double w, double h) override {
    w_ = w;
    h_ = h;
  }
  // False when the file was missing, refused or unreadable and a placeholder stands in.
  bool loaded() const { return loaded_; }
  // The path as asked for.
  const std::string& path() const { return path_; }
  // The file's own size in pixels (0 for a placeholder).
  int pixelWidth() const;
  int pixelHeight() const;

 protected:
  void drawSelf(Canvas& canvas, const Affine& world, double alpha) const override;
  void onRemoved() override { image_.reset(); }

 private:
  void load(const std::string& baseDir, double w, double h);

  std::string path_;
  double w_ = 0, h_ = 0;
  bool loaded_ = false;
  std::shared_ptr<const Image> image_;
};

// A picture at its natural size, optionally inside a parent; place it with x and y.
std::shared_ptr<Picture> newImage(Group* parent, const std::string& path, const std::string& baseDir = {});
// A picture stretched to w x h, optionally inside a parent.
std::shared_ptr<Picture> newImageRect(Group* parent, const std::string& path, double w, double h,
                                      const std::string& baseDir = {});

// What a picture file shows, in its own pixels: how many are at least half opaque and the box around them (empty
// when none is). A picture's box can mislead about how much of it is seen: this does not.
struct PictureCoverage {
  int width = 0, height = 0;  // the file's size
  int64_t opaque = 0;
  Bounds box = Bounds::empty();
};
// The coverage of the picture at path inside baseDir (the resource folder when empty), decoded the first time it
// is asked for and remembered; nothing when the file is missing, refused or does not decode.
std::optional<PictureCoverage> pictureCoverage(const std::string& path, const std::string& baseDir = {});

// Loads a picture file from path inside baseDir for any display object that draws one: records the request,
// logs a miss when asked to, and gives null when the file is missing or refused.
std::shared_ptr<const Image> loadPictureFile(const std::string& path, const std::string& baseDir);

}  // namespace engine
