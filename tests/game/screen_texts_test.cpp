// The texts of the scenes around the lessons, in their pixels on four screen shapes (tests/game/lesson_pixels.hpp):
// the exit dialog over the title, the reward shelf's counts, the name entry, the other-apps catalogue. Each lies
// whole inside its frame and on the screen, under nothing, and stands out from what lies around it.
#include <gtest/gtest.h>

#include "class/init.hpp"
#include "class/script.hpp"
#include "class/startup.hpp"
#include "engine/text.hpp"
#include "module/mMoreApps/mMoreApps.hpp"
#include "scene/entername.hpp"
#include "tests/game/lesson_pixels.hpp"
#include "tests/support/lesson_fixture.hpp"

namespace {

struct Shape {
  int width, height;
};

class ScreenTexts : public LessonTest, public ::testing::WithParamInterface<Shape> {
 protected:
  ScreenTexts() { screen = {GetParam().width, GetParam().height}; }
  void SetUp() override {
    LessonTest::SetUp();
    soundsOn();
  }
  // The texts shown now, and what the check finds wrong with them.
  size_t textsShown() const {
    size_t n = 0;
    auto walk = [&](auto& self, const engine::DisplayObject& o) -> void {
      if (!o.visible || o.alpha() <= 0) return;
      if (o.isGroup())
        for (const auto& c : static_cast<const engine::Group&>(o).children()) self(self, *c);
      else if (o.kind() == engine::Kind::text && !static_cast<const engine::Text&>(o).text().empty())
        n += o.screenBounds().xMax > 0 && o.screenBounds().xMin < 800 && o.screenBounds().yMax > 0 &&
             o.screenBounds().yMin < 480;
    };
    walk(walk, rt->stage());
    return n;
  }
  void expectReadable(const std::string& what, size_t atLeast) {
    EXPECT_GE(textsShown(), atLeast) << what;
    for (const auto& p : lessonPixels::checkScreenTexts(*rt)) ADD_FAILURE() << what << ": " << p;
  }
};

TEST_P(ScreenTexts, TheExitDialogOverTheTitle) {
  engine::scenes().gotoScene("scene.title");
  rt->advance(3000);
  app::onKeyEvent({"back", "up"});
  rt->advance(1000);
  ASSERT_TRUE(script.params.showAlert);
  // Its title, its question and the labels of its two buttons.
  expectReadable("the exit dialog", 4);
}

TEST_P(ScreenTexts, TheRewardShelfsCounts) {
  for (int i = 1; i <= 10; ++i) INIT.localData["achivement"]["achi" + std::to_string(i)] = (i * 7) % 13;
  engine::scenes().gotoScene("scene.achivement", {.params = true});
  rt->advance(4000);
  expectReadable("the reward shelf", 10);
}

TEST_P(ScreenTexts, TheNameEntry) {
  engine::scenes().gotoScene("scene.entername");
  rt->advance(1500);
  auto* entry = dynamic_cast<EnterNameScene*>(engine::scenes().currentScene());
  ASSERT_TRUE(entry);
  for (const char* letter : {"m", "w", "a", "l", "l", "y"})
    for (const auto& k : entry->keys)
      if (k.name == letter) tapObject(k.object);
  rt->advance(500);
  // The OK button's label.
  expectReadable("the name entry", 1);
}

TEST_P(ScreenTexts, TheOtherAppsCatalogue) {
  engine::scenes().gotoScene("scene.title");
  rt->advance(500);
  engine::scenes().gotoScene(mMoreApps::kSceneName);
  rt->advance(2000);
  // Its footer.
  expectReadable("the other-apps catalogue", 1);
}

// The dialog's question moved past the right edge of its panel runs out of its frame.
class SpoiledScreen : public LessonTest {};

TEST_F(SpoiledScreen, ADialogsQuestionPastItsPanelRunsOutOfItsFrame) {
  engine::scenes().gotoScene("scene.title");
  rt->advance(3000);
  app::onKeyEvent({"back", "up"});
  rt->advance(1000);
  ASSERT_TRUE(script.object.showAlert);
  ASSERT_TRUE(lessonPixels::checkScreenTexts(*rt).empty());
  script.object.showAlert->message->x += 250;
  bool found = false;
  for (const auto& p : lessonPixels::checkScreenTexts(*rt))
    found |= p.find("text 'Do you want to exit?'") != std::string::npos &&
             p.find("runs out of its frame, picture images/bg/bg_alert.png") != std::string::npos;
  EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenTexts,
                         ::testing::Values(Shape{800, 480}, Shape{1024, 768}, Shape{1920, 1080}, Shape{2400, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
