#include "class/script.hpp"

#include "class/init.hpp"
#include "engine/picture.hpp"
#include "engine/runtime.hpp"
#include "engine/shapes.hpp"
#include "engine/text.hpp"
#include "engine/widget/button.hpp"

namespace {

// The dialog speaks in the game's own font, the one of the question bar and every label.
constexpr double kTextSize = 30, kButtonTextSize = 36;

// Takes the dialog off the screen and marks none open, unless another dialog has been opened meanwhile.
void finish(const std::shared_ptr<AlertDialog>& dialog) {
  dialog->remove();
  if (script.object.showAlert == dialog) {
    script.object.showAlert.reset();
    script.params.showAlert = false;
  }
}

// A text whose left edge is at x and top edge at y.
std::shared_ptr<engine::Text> textAt(engine::Group& parent, const std::string& text, double x, double y,
                                     engine::TextOptions options = {}) {
  auto t = engine::newText(&parent, text, x, y, INIT.fontName, kTextSize, options);
  t->anchorX = 0;
  t->anchorY = 0;
  return t;
}

}  // namespace

bool Script::showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& labels,
                       AlertClickHandler onClick, std::function<void()> cancelFunction) {
  if (params.showAlert) return true;
  params.showAlert = true;

  auto dialog = std::make_shared<AlertDialog>();
  dialog->name = "alert";
  engine::stage().add(dialog);
  dialog->lock = engine::newRect(dialog.get(), 400, 240, 800, 480);
  dialog->lock->setFillColor({0, 0, 0, 1});
  dialog->lock->setAlpha(0.5);
  dialog->lock->setTouchListener([](const engine::TouchEvent&) { return true; });
  dialog->bg = engine::newImage(dialog.get(), "images/bg/bg_alert.png");
  dialog->bg->setPosition(400, 240);
  // On "WinPhone" the title is bitmap text, which the engine draws as ordinary text; both texts start
  // 20 units further right there.
  double left = INIT.platformName == "WinPhone" ? 270 : 250;
  dialog->title = textAt(*dialog, title, left, 130);
  dialog->message = textAt(*dialog, message, left, 170, {.width = 450});
  dialog->message->setFillColor({0.898, 0.451, 0.451, 1});
  dialog->cancelFunction = std::move(cancelFunction);

  std::weak_ptr<AlertDialog> weak = dialog;
  for (size_t i = 0; i < labels.size(); ++i) {
    int number = static_cast<int>(i) + 1;
    engine::ButtonOptions b;
    b.defaultFile = "images/bt/bt_alert.png";
    b.overFile = "images/bt/bt_alertOver.png";
    b.label = labels[i];
    b.labelColor = {1, 1, 1, 1};
    b.labelOverColor = {1, 1, 1, 1};
    b.font = INIT.fontName;
    b.fontSize = kButtonTextSize;
    b.id = "button" + std::to_string(number);
    b.onRelease = [weak, number, onClick](const engine::TouchEvent& e) {
      auto open = weak.lock();
      if (!open) return;
      if (onClick) onClick(AlertEvent{e, "clicked", number});
      finish(open);
    };
    dialog->button.push_back(engine::newButton(dialog.get(), 270 + (number - 1) * 240.0, 330, std::move(b)));
  }
  object.showAlert = dialog;
  return true;
}

void Script::closeAlert() {
  std::shared_ptr<AlertDialog> dialog = object.showAlert;
  if (!params.showAlert || !dialog) return;
  if (dialog->cancelFunction) dialog->cancelFunction();
  finish(dialog);
}

void resetScript() {
  if (script.object.showAlert) script.object.showAlert->remove();
  script = Script{};
}
