// Writing a letter. Traced by the child, the letter is said at once; the demonstration traces it first and
// says it after. With an item: the letter is placed by its centre where it stands and flies in 500 ms + its
// clip, shrinking to the word's scale, onto the word capital (aimed through the content's real transform,
// so it lands on the capital on every screen shape); the capital hides, and the word and the picture fade in
// over the item's name; the praise comes at the end of the picture's fade.
#include "scene/letter/write_letter.hpp"

#include <string>

#include "scene/letter/letter_kit.hpp"

const LessonRow WriteLetterRow{.scene = "scene.letter.write_letter"};

namespace {

// Layout, in design coordinates; the word and the picture lie above the letter.
constexpr double kWordX = 400, kWordY = 300, kPictureX = 400, kPictureY = 150;
constexpr double kWordScale = 0.5, kPictureScale = 0.5;
constexpr double kLandedScale = 0.5;  // the word's
constexpr double kFly = 500;          // + the letter's clip

}  // namespace

WriteLetter::WriteLetter() : TraceLesson(WriteLetterRow) {}

void WriteLetter::build() {
  letter = letterKit::drawLetter(letterKit::allLetters);
  makeTrace(std::string(1, letter));

  item = letterKit::drawEntry(dataImage::alphabet(), letter);
  if (item) {
    word = classCreate::createWord(item->name);
    word->name = "word";
    content->add(word);
    word->setPosition(kWordX, kWordY);
    word->setScale(kWordScale);
    word->setAlpha(0);
    picture = engine::newImage(content.get(), item->row ? item->row->image : std::string());
    picture->name = "picture";
    picture->setPosition(kPictureX, kPictureY);
    picture->setScale(kPictureScale);
    picture->setAlpha(0);
  }

  letterKit::askAboutLetter(question, "Let's trace the letter ", "voice_write_letter", letter);
}

void WriteLetter::traced() { sayLetter(Solver::child); }

void WriteLetter::demonstrateTrace() {
  trace->autoTrace([this] {
    if (phase() == LessonPhase::demonstrating) sayLetter(Solver::demo);
  });
}

void WriteLetter::sayLetter(Solver who) {
  const double t = say("letters", std::string(1, letter));
  if (!item || !word || word->imageChar.empty()) {
    later(t, [this, who] { solve(who); });
    return;
  }
  toWord(who, t, who == Solver::child ? kChildLanding : kDemoLanding);
}

void WriteLetter::toWord(Solver who, double t, engine::Point landing) {
  centreTrace();
  const auto& capital = word->imageChar.front().image;
  const engine::Point on = screenCentre(*capital);
  const engine::Point to = aimInto(*content, {on.x + landing.x, on.y + landing.y});
  move(trace, {.x = to.x, .y = to.y, .xScale = kLandedScale, .yScale = kLandedScale},
       {.time = kFly + t, .onComplete = [this, who, capital] {
          const double t2 = say(item->cate, item->name);
          capital->visible = false;
          move(word, {.alpha = 1}, {.time = t2});
          move(picture, {.alpha = 1}, {.time = t2, .onComplete = [this, who] { solve(who); }});
        }});
}

void WriteLetter::teardown() {
  if (word) word->remove();
  if (picture) picture->remove();
  word.reset();
  picture.reset();
  TraceLesson::teardown();
}

std::unique_ptr<LessonFrame> makeWriteLetter() { return std::make_unique<WriteLetter>(); }
