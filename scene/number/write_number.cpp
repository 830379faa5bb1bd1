// Writing a digit. The digit's outline is 288 x 336; traced, it is said, then flies in 500 ms + its clip (the
// demonstration: 1000 ms) so that its box stands on the row's bottom edge, overlapping the last numeral's
// right edge by its offset; the row is counted on channel 3, each numeral shown as its count starts and the
// next on the clip's end; then the digit jumps to 1.2 times its scale (the demonstration: 0.2 times) and
// settles back while it is said again.
#include "scene/number/write_number.hpp"

#include <algorithm>
#include <string>

#include "engine/random.hpp"
#include "source/dataImage.hpp"

const LessonRow WriteNumberRow{.scene = "scene.number.write_number"};

namespace {

// Layout, in design coordinates.
constexpr double kRowY = 270;
constexpr double kRowWidth = 750;   // the places of the row (the numerals and the digit) centred on its half
constexpr double kNumeralWidth = 293;
constexpr double kOutlineWidth = 288, kOutlineHeight = 336;
constexpr double kMaxDigitScale = 0.9;

constexpr double kFlyChild = 500;    // + the digit's clip
constexpr double kFlyDemo = 1000;
constexpr double kJumpChild = 1.2, kJumpDemo = 0.2;
constexpr double kDemoOneRest = 500;  // a demonstrated 1 rests this long before the praise

}  // namespace

WriteNumber::WriteNumber() : TraceLesson(WriteNumberRow) {}

double WriteNumber::rowPitch(int n) {
  // The wide pitch goes only to rows whose share of the width is no more than 120.
  return kRowWidth / n > 120 ? 100 : kRowWidth / n;
}

double WriteNumber::digitScale(int n) {
  return std::min((800 - (n - 1) * rowPitch(n)) / kOutlineWidth, kMaxDigitScale);
}

double WriteNumber::rowX(int n, int i) {
  const double pitch = rowPitch(n);
  return (kRowWidth - (n - 1) * pitch) / 2 + (i - 1) * pitch;
}

std::string WriteNumber::questionText(int n) { return "Let's trace the number " + std::to_string(n) + "."; }

void WriteNumber::build() {
  n = int(engine::random(1, 9));
  makeTrace(std::to_string(n));

  for (int i = 1; i < n; ++i) {
    auto numeral = engine::newImage(content.get(), dataImage::getSetNumber() + std::to_string(i) + ".png");
    numeral->name = "row" + std::to_string(i);
    numeral->setPosition(rowX(n, i), kRowY);
    numeral->setScale(rowPitch(n) / kNumeralWidth);
    numeral->setAlpha(0);
    row.push_back(numeral);
  }

  question.text = questionText(n);
  question.file = "voice_write_number";
  question.file2 = classLearn::Piece("numbers", n);
}

void WriteNumber::traced() {
  const double t = say("numbers", std::to_string(n));
  if (n == 1) {
    later(t, [this] { solve(Solver::child); });
    return;
  }
  toRow(Solver::child, kFlyChild + t, kJumpChild);
}

void WriteNumber::demonstrateTrace() {
  const double t = say("numbers", std::to_string(n));
  later(t, [this] {
    trace->autoTrace([this] {
      if (phase() != LessonPhase::demonstrating) return;
      if (n == 1) later(kDemoOneRest, [this] { solve(Solver::demo); });
      else toRow(Solver::demo, kFlyDemo, kJumpDemo);
    });
  });
}

void WriteNumber::toRow(Solver who, double ms, double from) {
  const double k = digitScale(n);
  const auto& last = *row.back();
  // The numeral's size as it shows on the screen.
  const engine::Bounds shown = last.screenBounds();
  const double x = last.x + shown.width() / 2 - kDigitOffsets[size_t(n)] * k;
  const double y = last.y + shown.height() / 2 - kOutlineHeight * k;
  move(trace, {.x = x, .y = y, .xScale = k, .yScale = k}, {.time = ms, .onComplete = [this, who, k, from] {
         std::vector<CountStep> steps;
         for (size_t i = 0; i < row.size(); ++i) steps.push_back({std::to_string(i + 1), row[i], CountKind::show});
         count.start(std::move(steps), {.pacing = CountPacing::clipEnd, .onDone = [this, who, k, from] {
                                          trace->setScale(from * k);
                                          const double t2 = say("numbers", std::to_string(n));
                                          move(trace, {.xScale = k, .yScale = k},
                                               {.time = t2, .onComplete = [this, who] { solve(who); }});
                                        }});
       }});
}

std::unique_ptr<LessonFrame> makeWriteNumber() { return std::make_unique<WriteNumber>(); }
