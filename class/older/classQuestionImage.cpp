#include "class/older/classQuestionOlder.hpp"

namespace classQuestionImage {

std::shared_ptr<classQuestionOlder::OlderQuestionBar> newQuestion(const classQuestionOlder::OlderQuestionOptions& o) {
  auto bar = std::make_shared<classQuestionOlder::OlderQuestionBar>();
  bar->file = o.file;
  bar->bg = engine::newImage(bar.get(), "images/bg/bg_question.png");
  bar->bg->setPosition(400, 25);
  bar->text = engine::newImage(bar.get(), "images/txt/" + o.file.value_or("") + ".png");
  bar->text->setPosition(400, 25);
  bar->finishBuild();
  return bar;
}

}  // namespace classQuestionImage
