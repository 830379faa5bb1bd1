#include "class/older/classQuestionOlder.hpp"

namespace classQuestionBitmapFont {

std::shared_ptr<classQuestionOlder::OlderQuestionBar> newQuestion(const classQuestionOlder::OlderQuestionOptions& o) {
  auto bar = std::make_shared<classQuestionOlder::OlderQuestionBar>();
  bar->file = o.file;
  bar->bg = engine::newImage(bar.get(), "images/bg/bg_question.png");
  bar->bg->setPosition(400, 25);
  // Bitmap text grows to the right from its left edge.
  bar->txt = engine::newText(bar.get(), o.text, 20, 25, "RobotoFont", 24);
  bar->txt->anchorX = 0;
  bar->finishBuild();
  return bar;
}

}  // namespace classQuestionBitmapFont
