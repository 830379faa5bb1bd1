/*
 * Keeps a running count on screen and in speech, then leads into the praise and the spelled word.
 * build must run first, because it stores the group that later numerals and the word are added to;
 * that group is held by plain pointer and has to outlive these calls. Each step hands control back
 * through a callback, at once or after a delay depending on who is solving.
 */
#include "scene/count/count_to_worker.hpp"

#include <algorithm>

#include "class/classFunction/sound.hpp"
#include "class/init.hpp"
#include "class/lesson/lesson_frame.hpp"

namespace {

constexpr double kNumeralX = 400, kNumeralY = 90, kNumeralScale = 0.5;
constexpr double kWordX = 400, kWordY = 300;
constexpr double kAfterDemoCount = 100;  // from the end of the demonstration's number to its next step
constexpr double kBeforePraise = 1000;   // from the child's last count to the praise

std::shared_ptr<engine::Picture> newNumeral(engine::Group& parent, int n) {
  auto p = engine::newImage(&parent, "images/game/number/" + std::to_string(n) + ".png");
  p->name = "numeral";
  p->setScale(kNumeralScale);
  // Clear of the question bar's foot on screens shaped taller than 5:3.
  p->setPosition(kNumeralX, std::max(kNumeralY, LessonFrame::barFoot() + p->height() * kNumeralScale / 2));
  return p;
}

}  // namespace

void WorkerCount::build(engine::Group& group) {
  things = &group;
  numeral = newNumeral(group, 0);
  numeral->setAlpha(0);
}

void WorkerCount::countOne(Solver who, std::function<void()> next) {
  // The count and numeral are updated before next runs, since for the child next is called before
  // this method returns.
  ++n;
  if (numeral) numeral->remove();
  if (things) numeral = newNumeral(*things, n);
  const std::string number = std::to_string(n);
  if (who == Solver::child) {
    classFunction::playAudioVoice(sounds(), "numbers/" + number + INIT.fileNameAudio, {.channel = 2});
    next();
    return;
  }
  later(say("numbers", number) + kAfterDemoCount, std::move(next));
}

void WorkerCount::beforePraise(Solver who, std::function<void()> praise) {
  if (who == Solver::demo) {
    praise();
    return;
  }
  lockTouch();
  celebrate();
  later(kBeforePraise, std::move(praise));
}

void WorkerCount::spellWorker() {
  if (!things) return;
  word = classVocabulary::createVocabulary("worker");
  things->add(word);
  word->setPosition(kWordX, kWordY);
  word->start();
}
