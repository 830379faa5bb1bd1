// Text: one line, or wrapped to a width with the height following the text. Drawn in its fill colour
// (white by default), placed by its anchor (its centre by default). The same object serves the bitmap text
// of platforms that use one.
#pragma once

#include <memory>
#include <string>

#include "engine/display.hpp"
#include "engine/render/fonts.hpp"

namespace engine {

class Image;
using render::TextAlign;

struct TextOptions {
  double width = 0;  // wrap width in stage units; 0 keeps the text on one line
  TextAlign align = TextAlign::left;
};

class Text : public Leaf {
 public:
  // font is a game font name (see fontFileFor); size is in stage units.
  Text(std::string text, std::string font, double size, TextOptions options = {});

  Kind kind() const override { return Kind::text; }
  // The rendered box in stage units: the text's own width (the wrap width when wrapped) and its height.
  double width() const override { return w_; }
  double height() const override { return h_; }

  const std::string& text() const { return text_; }
  // Changes the content; the size follows. The same content keeps its rendered pixels.
  void setText(std::string text);
  const std::string& font() const { return font_; }
  double fontSize() const { return size_; }
  const TextOptions& options() const { return options_; }

 protected:
  void drawSelf(Canvas& canvas, const Affine& world, double alpha) const override;
  void onRemoved() override { image_.reset(); }

 private:
  void layout();

  std::string text_, font_;
  double size_;
  TextOptions options_;
  double w_ = 0, h_ = 0;
  std::shared_ptr<const Image> image_;
};

// Makes a text centred on (x, y), optionally inside a parent.
std::shared_ptr<Text> newText(Group* parent, std::string text, double x, double y, std::string font, double size,
                              TextOptions options = {});

}  // namespace engine
