/*
 * Cuts sheet pictures into frames and plays sequences of them against the runtime clock. No frame
 * counter is stored: while playing, the frame follows from the clock and start_, and while paused
 * from held_, so each change of state must keep these two in step. A finite sequence also has one
 * pending timer, end_, which has to be cancelled or rescheduled whenever the start, the sequence
 * or the playing state changes. Drawing looks up the current frame and maps its sheet rectangle to
 * picture pixels.
 */
#include "engine/sprite.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas.hpp"
#include "engine/picture.hpp"
#include "engine/render/image.hpp"

namespace engine {

// ---------------------------------------------------------------- sheets

ImageSheet::ImageSheet(const std::string& path, const std::string& baseDir, int sheetW, int sheetH)
    : path_(path), image_(loadPictureFile(path, baseDir)), loaded_(image_ != nullptr) {
  sheetW_ = sheetW > 0 ? sheetW : (loaded_ ? image_->width() : 0);
  sheetH_ = sheetH > 0 ? sheetH : (loaded_ ? image_->height() : 0);
  if (loaded_ && sheetW_ > 0 && sheetH_ > 0) {
    // A sheet declared 512 wide with a picture 1024 wide gives a scale of 2.
    scaleX_ = double(image_->width()) / sheetW_;
    scaleY_ = double(image_->height()) / sheetH_;
  }
}

std::shared_ptr<ImageSheet> ImageSheet::grid(const std::string& path, int frameW, int frameH, int numFrames,
                                             int sheetW, int sheetH, const std::string& baseDir) {
  std::shared_ptr<ImageSheet> s(new ImageSheet(path, baseDir, sheetW, sheetH));
  frameW = std::max(1, frameW);
  frameH = std::max(1, frameH);
  numFrames = std::max(0, numFrames);
  // A sheet narrower than one frame, such as a missing picture with no size given, puts all frames
  // in one row. Otherwise a width of 100 with frames of 32 gives 3 per row, so k = 4 lands in
  // column 1, row 1.
  int perRow = s->sheetW_ >= frameW ? s->sheetW_ / frameW : std::max(1, numFrames);
  for (int k = 0; k < numFrames; ++k) {
    int col = k % perRow, row = k / perRow;
    s->frames_.push_back({col * frameW, row * frameH, frameW, frameH, 0, 0, frameW, frameH});
  }
  if (!s->loaded_) s->image_ = placeholderImage(path, frameW, frameH);
  return s;
}

std::shared_ptr<ImageSheet> ImageSheet::frames(const std::string& path, std::vector<SheetFrame> frames, int sheetW,
                                               int sheetH, const std::string& baseDir) {
  std::shared_ptr<ImageSheet> s(new ImageSheet(path, baseDir, sheetW, sheetH));
  for (SheetFrame& f : frames) {
    // A frame without a source size counts as untrimmed: its cell is its own rectangle.
    if (f.sourceW <= 0) f.sourceW = f.w;
    if (f.sourceH <= 0) f.sourceH = f.h;
  }
  s->frames_ = std::move(frames);
  if (!s->loaded_) {
    const SheetFrame& f = s->frame(1);
    s->image_ = placeholderImage(path, std::max(1, f.sourceW), std::max(1, f.sourceH));
  }
  return s;
}

const SheetFrame& ImageSheet::frame(int k) const {
  static const SheetFrame none{};
  if (frames_.empty()) return none;
  if (k < 1 || k > int(frames_.size())) k = 1;
  return frames_[size_t(k - 1)];
}

// ---------------------------------------------------------------- sprites

Sprite::Sprite(std::shared_ptr<ImageSheet> sheet, std::vector<Sequence> sequences)
    : sheet_(sheet ? std::move(sheet) : ImageSheet::frames("", {})), sequences_(std::move(sequences)) {
  if (sequences_.empty()) {
    Sequence all{"default", {}, 1000, 0};
    for (int k = 1; k <= (sheet_ ? sheet_->frameCount() : 0); ++k) all.frames.push_back(k);
    sequences_.push_back(std::move(all));
  }
  // Every sequence keeps at least one frame, which the division by the frame count and the lookup
  // in sheetFrame() rely on.
  for (Sequence& s : sequences_)
    if (s.frames.empty()) s.frames.push_back(1);
}

double Sprite::width() const {
  const SheetFrame& f = sheet_->frame(sheetFrame());
  return f.sourceW;
}

double Sprite::height() const {
  const SheetFrame& f = sheet_->frame(sheetFrame());
  return f.sourceH;
}

double Sprite::passTime() const {
  const Sequence& s = current();
  if (s.time > 0) return s.time;
  double step = Runtime::exists() ? Runtime::current().frameStep() : 1000.0 / 60.0;
  return step * double(s.frames.size());
}

double Sprite::elapsed() const {
  if (!playing_) return held_;
  return (Runtime::exists() ? Runtime::current().now() : start_) - start_;
}

int Sprite::frame() const {
  const Sequence& s = current();
  int n = int(s.frames.size());
  double T = passTime(), e = elapsed();
  // The clock can pass the end before the timer has run, so the time is tested as well as
  // finished_.
  if (finished_ || (s.loopCount > 0 && e >= T * s.loopCount)) return n;
  // A hair of slack keeps a frame boundary that rounding puts just below a whole number on its frame.
  int i = int(std::floor(std::fmod(std::max(0.0, e), T) * n / T + 1e-9));
  // With 4 frames in 1000 ms, 1250 ms is 250 ms into the second pass and gives index 1, so frame
  // 2. The clamp catches the slack lifting the index to n at the very end of a pass.
  return std::clamp(i, 0, n - 1) + 1;
}

int Sprite::sheetFrame() const { return current().frames[size_t(frame() - 1)]; }

const std::string& Sprite::sequence() const { return current().name; }

void Sprite::setSequence(const std::string& name) {
  for (size_t i = 0; i < sequences_.size(); ++i)
    if (sequences_[i].name == name) {
      setSequence(int(i) + 1);
      return;
    }
}

void Sprite::setSequence(int number) {
  if (number < 1 || number > int(sequences_.size())) return;
  // Without this the old sequence's timer would end the new one.
  engine::cancel(end_);
  end_ = {};
  seq_ = number - 1;
  playing_ = false;
  finished_ = false;
  held_ = 0;
}

void Sprite::play() {
  if (playing_ || removed() || !Runtime::exists()) return;
  // After an end held_ is out of date, so a replay starts from zero.
  if (finished_) {
    finished_ = false;
    held_ = 0;
  }
  // Backdates the start by the time already played: held at 300 and resumed at 5000, it becomes
  // 4700.
  start_ = now() - held_;
  playing_ = true;
  scheduleEnd();
}

void Sprite::pause() {
  if (!playing_) return;
  // Must come before playing_ is cleared, since elapsed() reads the clock only while playing.
  held_ = elapsed();
  playing_ = false;
  engine::cancel(end_);
  end_ = {};
}

void Sprite::setFrame(int k) {
  int n = int(current().frames.size());
  k = std::clamp(k, 1, n);
  // The time at which frame k begins in the first pass, so a finite sequence counts its passes
  // anew. Frame 3 of 4 in 1000 ms gives 500.
  double e = (k - 1) * passTime() / n;
  finished_ = false;
  if (playing_) {
    start_ = now() - e;
    scheduleEnd();
  } else {
    held_ = e;
  }
}

void Sprite::scheduleEnd() {
  engine::cancel(end_);
  end_ = {};
  const Sequence& s = current();
  if (s.loopCount <= 0 || removed()) return;
  std::weak_ptr<DisplayObject> self = weak_from_this();
  // A start of 1000 with 3 passes of 500 ms ends at 2500. The callback holds the sprite weakly, so
  // a pending end does not keep it alive.
  end_ = runtime().at(start_ + passTime() * s.loopCount, [self] {
    if (auto o = self.lock()) static_cast<Sprite*>(o.get())->ended();
  }, self);
}

void Sprite::ended() {
  end_ = {};
  playing_ = false;
  finished_ = true;
  if (listener_) {
    // The state is settled before the call, so the listener may play again or switch sequence. It
    // runs from a copy because it may also replace listener_ or remove the sprite, which would
    // destroy the function while it runs.
    auto fn = listener_;
    fn(SpriteEvent{"ended", std::static_pointer_cast<Sprite>(shared_from_this())});
  }
}

void Sprite::onRemoved() {
  engine::cancel(end_);
  end_ = {};
  playing_ = false;
  listener_ = nullptr;
}

void Sprite::drawSelf(Canvas& canvas, const Affine& world, double alpha) const {
  const std::shared_ptr<const Image>& img = sheet_->image();
  if (!img) return;
  Bounds box = localBox();
  if (!sheet_->loaded()) {
    // The placeholder is stretched whole over the cell, as frame rectangles mean nothing in it.
    canvas.drawImage(img, {0, 0, double(img->width()), double(img->height())}, quadOf(world, box), fill, alpha);
    return;
  }
  const SheetFrame& f = sheet_->frame(sheetFrame());
  // The trimmed rectangle sits at its place inside the untrimmed cell.
  Bounds dst{box.xMin + f.sourceX, box.yMin + f.sourceY, box.xMin + f.sourceX + f.w, box.yMin + f.sourceY + f.h};
  double sx = sheet_->scaleX(), sy = sheet_->scaleY();
  // Only the source is scaled to picture pixels, so a larger picture adds detail and not size: x
  // 32 to 64 at scale 2 reads pixels 64 to 128.
  Bounds src{f.x * sx, f.y * sy, (f.x + f.w) * sx, (f.y + f.h) * sy};
  canvas.drawImage(img, src, quadOf(world, dst), fill, alpha);
}

std::shared_ptr<Sprite> newSprite(Group* parent, std::shared_ptr<ImageSheet> sheet, std::vector<Sequence> sequences) {
  // A null sheet is allowed: the constructor puts an empty one in its place, so sheet_ is used
  // unchecked when drawing.
  auto s = std::make_shared<Sprite>(std::move(sheet), std::move(sequences));
  if (parent) parent->add(s);
  return s;
}

}  // namespace engine
