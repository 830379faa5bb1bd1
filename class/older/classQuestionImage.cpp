/*
 * Builds the question bar that shows its question as a picture: the shared builder makes the
 * frame, the picture goes in after it, and finishBuild comes last.
 */
#include "class/older/classQuestionOlder.hpp"

namespace classQuestionImage {

std::shared_ptr<classQuestionOlder::OlderQuestionBar> newQuestion(const classQuestionOlder::OlderQuestionOptions& o) {
  auto bar = classQuestionOlder::OlderQuestionBar::framed(o);
  bar->text = engine::newImage(bar.get(), "images/txt/" + o.file.value_or("") + ".png");
  bar->text->setPosition(400, 25);
  bar->finishBuild();
  return bar;
}

}  // namespace classQuestionImage
