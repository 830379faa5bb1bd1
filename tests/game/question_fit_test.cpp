// Every question a lesson can write over all its draws (every item of the catalogue and every count, colour,
// shape and number a lesson may name) fits the question bar: its letters lie inside the bar's inner panel and
// clear of the lesson menu's button, at the lesson's size wherever that fits, smaller only where it does not.
// The texts come from the lessons' own question writers; the sizes from their rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "class/classFunction/names.hpp"
#include "class/classLayerButton.hpp"
#include "class/classQuestion.hpp"
#include "class/init.hpp"
#include "scene/color/color_school.hpp"
#include "scene/color/colour_things.hpp"
#include "scene/count/choice_count_among.hpp"
#include "scene/count/choice_count_number.hpp"
#include "scene/count/count_hat.hpp"
#include "scene/count/hat_workers.hpp"
#include "scene/market/select_basket.hpp"
#include "scene/market/shelf_shopping.hpp"
#include "scene/number/choice_quantity.hpp"
#include "scene/number/choice_quantity_tiles.hpp"
#include "scene/number/learn_number.hpp"
#include "scene/number/number_after_before.hpp"
#include "scene/number/write_number.hpp"
#include "scene/registry.hpp"
#include "scene/shape/choice_shape.hpp"
#include "scene/shape/choice_shape_object.hpp"
#include "source/dataImage.hpp"
#include "tests/game/lesson_pixels.hpp"
#include "tests/game/lesson_sight.hpp"
#include "tests/support/lesson_fixture.hpp"

namespace {

struct Question {
  std::string scene, text;
  double size;
};

// Every item's name in the catalogue, every count a lesson asks for, every colour word and shape word a
// lesson names.
std::vector<std::string> everyItem() {
  std::vector<std::string> out;
  for (const auto& cate : dataImage::getCategory())
    if (const auto* names = dataImage::nameList(cate)) out.insert(out.end(), names->begin(), names->end());
  return out;
}
const int kCounts[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
std::vector<std::string> everyColour() {
  std::set<std::string> all(classFunction::materialColorNames().begin(), classFunction::materialColorNames().end());
  all.insert(colourThings::colourOrder().begin(), colourThings::colourOrder().end());
  for (const auto& c : hatWorkers::kColours) all.insert(std::string(c.name));
  for (const auto& p : ColorSchool::colourTable()) all.insert(p.word);
  return {all.begin(), all.end()};
}
std::vector<std::string> everyShape() {
  std::set<std::string> all(ChoiceShape::kinds().begin(), ChoiceShape::kinds().end());
  all.insert(ChoiceShapeObject::kinds().begin(), ChoiceShapeObject::kinds().end());
  for (auto s : QuantityTiles::shapes()) all.insert(std::string(s));
  return {all.begin(), all.end()};
}

std::vector<Question> everyQuestion() {
  std::vector<Question> out;
  auto add = [&](const char* scene, std::string text, std::optional<double> size = std::nullopt) {
    out.push_back({scene, std::move(text), size ? *size : double(lessonRow(scene).fontSize)});
  };
  const auto items = everyItem();
  const auto colours = everyColour();
  const auto shapes = everyShape();
  for (const auto& item : items) {
    add("scene.count.choice_count_number", ChoiceCountNumber::questionText(item));
    add("scene.count.choice_count_number_item", ChoiceCountAmong::questionText(ChoiceCountAmong::Kind::item, item));
    for (int n : kCounts) {
      add("scene.market.select_basket", SelectBasket::questionText(n, item));
      add("scene.market.select_all_item", SelectAllItem::questionText(item, n));
    }
  }
  for (const auto& colour : colours) {
    add("scene.count.choice_count_number_color",
        ChoiceCountAmong::questionText(ChoiceCountAmong::Kind::colour, colour));
    add("scene.color.color_school", ColorSchool::questionText(colour));
  }
  for (int n : kCounts) {
    for (int type : {1, 2})
      for (const auto& colour : colours)
        add("scene.count.z_hat", CountHat::questionText(type, n, colour), CountHat::questionSize(type));
    add("scene.number.choice_quantity", ChoiceQuantity::questionText(n));
    add("scene.number.choice_after_number", NumberAfterBefore::questionText(NumberAfterBefore::Way::after, n));
    add("scene.number.choice_before_number", NumberAfterBefore::questionText(NumberAfterBefore::Way::before, n));
    add("scene.number.write_number", WriteNumber::questionText(n));
    add("scene.number.learn_number", LearnNumber::questionText(n));
    for (const auto& colour : colours) {
      add("scene.number.choice_quantity_color",
          QuantityTiles::questionText(QuantityTiles::Named::colour, n, colour, ""));
      for (const auto& shape : shapes)
        add("scene.number.choice_quantity_color_shape",
            QuantityTiles::questionText(QuantityTiles::Named::colourAndShape, n, colour, shape));
    }
    for (const auto& shape : shapes)
      add("scene.number.choice_quantity_shape", QuantityTiles::questionText(QuantityTiles::Named::shape, n, "", shape));
  }
  for (const auto& shape : shapes) {
    add("scene.shape.choice_shape", ChoiceShape::questionText(shape));
    add("scene.shape.choice_shape_object", ChoiceShapeObject::questionText(shape));
  }
  return out;
}

struct Shape {
  int width, height;
};

class QuestionFit : public LessonTest, public ::testing::WithParamInterface<Shape> {
 protected:
  QuestionFit() { screen = {GetParam().width, GetParam().height}; }
  void SetUp() override {
    LessonTest::SetUp();
    // Only the written question is looked at: the bars load no voice.
    INIT.options["isAudioVoice"] = false;
  }

  // The problems of one question written in a bar on the stage, one line each.
  std::vector<std::string> problemsOf(const Question& q) {
    auto bar = classQuestion::newQuestion({.text = q.text, .fontSize = q.size});
    rt->stage().add(bar);
    std::vector<std::string> problems;
    const engine::Bounds panel = bar->innerFrame();
    const engine::Bounds ink = inkOf(*bar->txt);
    if (ink.isEmpty())
      problems.push_back("nothing is written");
    else if (!within(ink, panel, kMargin))
      problems.push_back("its letters at " + lessonSight::box(ink) + " leave the inner panel " +
                         lessonSight::box(panel));
    if (!ink.isEmpty() && meets(ink, menuButton()))
      problems.push_back("its letters at " + lessonSight::box(ink) + " reach the menu's button at " +
                         lessonSight::box(menuButton()));
    // Written at the lesson's size wherever that fits, a margin clear of the panel's sides (and the side
    // bearings of the first and last letter, which the ink leaves out).
    if (bar->txt->fontSize() < q.size) {
      auto usual = engine::newText(&rt->stage(), q.text, bar->txt->x, bar->txt->y, INIT.fontName, q.size);
      const engine::Bounds full = inkOf(*usual);
      const engine::Bounds room{panel.xMin + classQuestion::kTextMargin + kBearings, panel.yMin,
                                panel.xMax - classQuestion::kTextMargin - kBearings, panel.yMax};
      if (within(full, room, 0) && !meets(full, menuButton()))
        problems.push_back("it is written at " + std::to_string(bar->txt->fontSize()) + " though it fits at " +
                           std::to_string(q.size));
      usual->remove();
    }
    bar->removeObject();
    return problems;
  }

 private:
  // A letter may reach the panel's edge, no further.
  static constexpr double kMargin = 0, kBearings = 3;
  static engine::Bounds inkOf(const engine::Text& t) {
    return lessonPixels::Coverage(t, lessonPixels::pixelsOf(t.screenBounds(), 2), false).inked(0.3f);
  }
  static bool within(const engine::Bounds& b, const engine::Bounds& outer, double margin) {
    return b.xMin >= outer.xMin + margin && b.yMin >= outer.yMin + margin && b.xMax <= outer.xMax - margin &&
           b.yMax <= outer.yMax - margin;
  }
  static bool meets(const engine::Bounds& a, const engine::Bounds& b) {
    return a.xMax > b.xMin && a.xMin < b.xMax && a.yMax > b.yMin && a.yMin < b.yMax;
  }
  // What the menu's button draws, on the stage.
  engine::Bounds menuButton() {
    if (!button_) {
      const auto& b = *INIT.layerButton->btShowView;
      button_ = lessonPixels::Coverage(b, lessonPixels::pixelsOf(b.screenBounds(), 1), false).inked(0.5f);
    }
    return *button_;
  }
  std::optional<engine::Bounds> button_;
};

TEST_P(QuestionFit, EveryQuestionOfEveryLessonFitsTheBar) {
  ASSERT_TRUE(INIT.layerButton && INIT.layerButton->btShowView);
  const auto questions = everyQuestion();
  ASSERT_GT(questions.size(), 1000u);
  const auto lessons = everyLessonScene();
  for (const auto& q : questions) ASSERT_EQ(std::ranges::count(lessons, q.scene), 1) << q.scene << " is no lesson";
  for (const auto& q : questions)
    for (const auto& p : problemsOf(q)) ADD_FAILURE() << q.scene << ": '" << q.text << "' " << p;
}

// The longest of them is written smaller to fit, and a short one keeps its size.
TEST_P(QuestionFit, TheLongestQuestionIsWrittenSmallerAndAShortOneKeepsItsSize) {
  const auto questions = everyQuestion();
  const auto longest =
      std::ranges::max_element(questions, {}, [](const Question& q) { return q.text.size() * q.size; });
  auto bar = classQuestion::newQuestion({.text = longest->text, .fontSize = longest->size});
  EXPECT_LT(bar->txt->fontSize(), longest->size) << longest->text;
  auto brief = classQuestion::newQuestion({.text = "Which one is a fruit?", .fontSize = 30});
  EXPECT_EQ(brief->txt->fontSize(), 30);
}

INSTANTIATE_TEST_SUITE_P(Shapes, QuestionFit, ::testing::Values(Shape{800, 480}, Shape{1024, 768}, Shape{2400, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
