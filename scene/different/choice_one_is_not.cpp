// Eight goods on the wide cabinet with one divider: slots 1 to 4 on the upper level, 5 to 8 on the lower, each
// from the left. The found one grows while its name is said, flies into the cart, and then the sentence about
// it; the praise follows the sentence, and the walk 2000 ms after the praise.
#include "scene/different/choice_one_is_not.hpp"

#include <cctype>
#include <map>

#include "class/classFunction/names.hpp"

const LessonRow ChoiceOneNotItemRow{.scene = "scene.different.choice_one_not_item",
                                    .removeAllOnHide = true};
const LessonRow ChoiceOneIsItemRow{.scene = "scene.different.choice_one_is_item",
                                   .removeAllOnHide = true};

namespace {

// The wide cabinet at 0.45 across and 0.5 down on (430, 248), cut into cells of 145 x 110; its top stands
// clear of the question bar.
const shelfFill::ShelfSpec kEightGoodsCabinet{.type = 1400, .compartments = 1, .sx = 0.45, .sy = 0.5,
                                              .x = 430, .y = 248, .cellWidth = 145, .cellHeight = 110};
constexpr double kItemScale = 0.36;
// The kind every question of these lessons asks about.
const std::string kAsked = "fruits";

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

namespace oddOneOut {

std::string singularName(const std::string& cate) {
  static const std::map<std::string, std::string> names{
      {"clothes", "Clothes"}, {"foods", "Food & Drink"}, {"fruits", "Fruit"},
      {"schools", "School Supply"}, {"toys", "Toy"}, {"vegetables", "Vegetable"}};
  auto it = names.find(cate);
  return it == names.end() ? cate : it->second;
}

}  // namespace oddOneOut

KindOfFruit::KindOfFruit(const LessonRow& row, bool oneIsFruit, std::optional<std::vector<std::string>> names)
    : OddOneOut(row, {kEightGoodsCabinet, kItemScale}, std::move(names)), oneIsFruit_(oneIsFruit) {
  const std::string kind = lower(oddOneOut::singularName(kAsked));
  question.text = oneIsFruit ? "Which one is a " + kind + "?" : "Which one is not a " + kind + "?";
  question.file = oneIsFruit ? "voice_choice_one_is_item" : "voice_choice_one_not_item";
}

std::vector<classLearn::Piece> KindOfFruit::sentence() const {
  if (items_.empty()) return {};
  const Item& found = items_.front();
  return {classLearn::Piece("learns", classFunction::getA_AnItemNameAudio(found.name)),
          classLearn::Piece(found.cate, found.name),
          classLearn::Piece("learns", oneIsFruit_ ? "is_a_kind_of_fruit" : "is_not_a_kind_of_fruit")};
}

// Once the item is in the cart the idle timer stops and the sentence is said; the praise comes when it ends.
void KindOfFruit::beforePraise(Solver who, std::function<void()> praise) {
  stopIdle();
  if (who == Solver::child) setPhase(LessonPhase::celebrating);
  const double s = say(sentence());
  if (s > 0) later(s, std::move(praise));
  else praise();
}

ChoiceOneIsItem::ChoiceOneIsItem(std::optional<std::vector<std::string>> names)
    : KindOfFruit(ChoiceOneIsItemRow, true, std::move(names)) {}

ChoiceOneNotItem::ChoiceOneNotItem(std::optional<std::vector<std::string>> names)
    : KindOfFruit(ChoiceOneNotItemRow, false, std::move(names)) {}

std::unique_ptr<LessonFrame> makeChoiceOneNotItem() { return std::make_unique<ChoiceOneNotItem>(); }
std::unique_ptr<LessonFrame> makeChoiceOneIsItem() { return std::make_unique<ChoiceOneIsItem>(); }
