#include "class/older/classQuestionOlder.hpp"

namespace classQuestionBitmapFont {

std::shared_ptr<classQuestionOlder::OlderQuestionBar> newQuestion(const classQuestionOlder::OlderQuestionOptions& o) {
  auto bar = classQuestionOlder::OlderQuestionBar::framed(o);
  // Bitmap text grows to the right from its left edge.
  bar->txt = engine::newText(bar.get(), o.text, 20, 25, "RobotoFont", 24);
  bar->txt->anchorX = 0;
  bar->finishBuild();
  return bar;
}

}  // namespace classQuestionBitmapFont
