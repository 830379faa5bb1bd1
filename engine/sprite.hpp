// Sprite sheets and sprites: a sheet picture cut into frames, and an object that plays named sequences
// of those frames.
//
// Index: SheetFrame · ImageSheet (uniform grid or trimmed frames) · Sequence · Sprite (sequences, play,
// pause, frames, the "ended" event) · makers.
//
// The frame shown is a function of the runtime clock: at elapsed time e into a sequence of n frames lasting
// `time` per pass it is frames[floor((e mod time) * n / time)]. A finite sequence ends as a due item at
// start + time * loopCount and then holds its last frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/runtime.hpp"

namespace engine {

class Image;

// Where one frame lies in the sheet picture (x, y, w, h), and where that rectangle lies inside its
// untrimmed cell of sourceW x sourceH (at sourceX, sourceY). An untrimmed frame fills its cell.
struct SheetFrame {
  int x = 0, y = 0, w = 0, h = 0;
  int sourceX = 0, sourceY = 0, sourceW = 0, sourceH = 0;
};

class ImageSheet {
 public:
  // A sheet cut into a uniform grid of frameW x frameH cells, numbered from 1 left to right, then top to
  // bottom. sheetW and sheetH are the size the frame numbers are measured in (0: the picture's own size);
  // a picture of another size is scaled to it.
  static std::shared_ptr<ImageSheet> grid(const std::string& path, int frameW, int frameH, int numFrames,
                                          int sheetW = 0, int sheetH = 0, const std::string& baseDir = {});
  // A sheet of listed frames, frame k at place k (from 1).
  static std::shared_ptr<ImageSheet> frames(const std::string& path, std::vector<SheetFrame> frames, int sheetW = 0,
                                            int sheetH = 0, const std::string& baseDir = {});

  // False when the sheet picture is missing; its frames then draw as placeholders.
  bool loaded() const { return loaded_; }
  const std::string& path() const { return path_; }
  int frameCount() const { return int(frames_.size()); }
  // Frame k, counted from 1; k out of range gives frame 1 (or an empty frame for an empty sheet).
  const SheetFrame& frame(int k) const;
  const std::shared_ptr<const Image>& image() const { return image_; }
  // Picture pixels per sheet unit (1 unless the picture's size differs from the sheet's).
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }

 private:
  ImageSheet(const std::string& path, const std::string& baseDir, int sheetW, int sheetH);

  std::string path_;
  std::vector<SheetFrame> frames_;
  std::shared_ptr<const Image> image_;
  bool loaded_ = false;
  double scaleX_ = 1, scaleY_ = 1;
  int sheetW_ = 0, sheetH_ = 0;
};

struct Sequence {
  std::string name;
  std::vector<int> frames;  // sheet frame numbers, from 1, repeats allowed
  double time = 0;          // ms for one pass; 0 shows one frame per display frame
  int loopCount = 0;        // passes; 0 is endless
};

struct SpriteEvent {
  std::string phase;  // "ended"
  std::shared_ptr<class Sprite> target;
};

class Sprite : public Leaf {
 public:
  // A sprite showing frame 1 of the first sequence, not playing. With no sequence it shows the sheet's
  // frames in order, one pass per second, endlessly.
  Sprite(std::shared_ptr<ImageSheet> sheet, std::vector<Sequence> sequences);

  Kind kind() const override { return Kind::sprite; }
  // The size of the shown frame's cell.
  double width() const override;
  double height() const override;

  // Switches to a sequence by name, or by number from 1; it stands on its first frame, not playing.
  // An unknown name or number changes nothing.
  void setSequence(const std::string& name);
  void setSequence(int number);
  // Plays: from the first frame after setSequence or an end, from where it stood after pause.
  void play();
  // Holds the frame shown.
  void pause();
  // Shows frame k (from 1) of the sequence, playing on from there if it plays.
  void setFrame(int k);

  bool isPlaying() const { return playing_; }
  const std::string& sequence() const;
  // The place in the sequence of the frame shown, from 1.
  int frame() const;
  // The sheet frame number shown.
  int sheetFrame() const;

  // Called with phase "ended" when a finite sequence has played its last pass.
  void setSpriteListener(std::function<void(const SpriteEvent&)> fn) { listener_ = std::move(fn); }

 protected:
  void drawSelf(Canvas& canvas, const Affine& world, double alpha) const override;
  void onRemoved() override;

 private:
  const Sequence& current() const { return sequences_[size_t(seq_)]; }
  double passTime() const;
  double elapsed() const;
  void scheduleEnd();
  void ended();

  std::shared_ptr<ImageSheet> sheet_;
  std::vector<Sequence> sequences_;
  int seq_ = 0;
  bool playing_ = false, finished_ = false;
  double start_ = 0, held_ = 0;  // playing: elapsed = now - start; paused: elapsed = held
  TimerId end_;
  std::function<void(const SpriteEvent&)> listener_;
};

// Makes a sprite, optionally inside a parent.
std::shared_ptr<Sprite> newSprite(Group* parent, std::shared_ptr<ImageSheet> sheet, std::vector<Sequence> sequences);

}  // namespace engine
