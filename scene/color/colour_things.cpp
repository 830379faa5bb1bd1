#include "scene/color/colour_things.hpp"

#include <map>

namespace colourThings {

namespace {

const std::map<std::string, std::vector<Thing>, std::less<>>& table() {
  static const std::map<std::string, std::vector<Thing>, std::less<>> t = {
      {"red",
       {{"cap", "images/clothes/cap.png", 240, 177},
        {"shorts", "images/clothes/shorts.png", 187, 281},
        {"apple", "images/fruits/apple.png", 244, 262},
        {"tomato", "images/vegetables/tomato.png", 242, 238}}},
      {"yellow",
       {{"banana", "images/fruits/banana.png", 268, 216},
        {"lemon", "images/fruits/lemon.png", 265, 162},
        {"mango", "images/fruits/mango.png", 188, 256}}},
      {"purple",
       {{"eggplant", "images/vegetables/eggplant.png", 225, 262}, {"grapes", "images/fruits/grapes.png", 223, 282}}},
      {"pink", {{"blouse", "images/clothes/blouse.png", 280, 280}, {"car", "images/toys/car.png", 259, 140}}},
      {"green",
       {{"watermelon", "images/fruits/watermelon.png", 230, 274},
        {"candy", "images/foods/candy.png", 138, 258},
        {"bicycle", "images/toys/bicycle.png", 276, 161}}},
      {"blue",
       {{"bowtie", "images/clothes/bowtie.png", 249, 149},
        {"notebook", "images/schools/notebook.png", 202, 246},
        {"schoolbag", "images/schools/schoolbag.png", 243, 280}}},
      {"orange",
       {{"orange", "images/fruits/orange.png", 218, 214},
        {"skirt", "images/clothes/skirt.png", 239, 206},
        {"carrot", "images/vegetables/carrot.png", 182, 275}}},
  };
  return t;
}

}  // namespace

const std::vector<std::string>& colourOrder() {
  static const std::vector<std::string> order{"red", "yellow", "pink", "green", "blue", "orange", "purple"};
  return order;
}

const std::vector<Thing>& thingsOf(const std::string& colour) {
  static const std::vector<Thing> none;
  auto it = table().find(colour);
  return it == table().end() ? none : it->second;
}

}  // namespace colourThings
