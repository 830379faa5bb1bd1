/*
 * Stands different numerals in a small cabinet and works out what each one says about itself.
 * buildNumerals must run first: it fills numerals, finds the indices smallest and largest, and
 * derives every role from them. sentence turns a role into voice pieces, and explain speaks these
 * and keeps their length for the caller's timing.
 */
#include "scene/compare/numeral_cabinet.hpp"

#include <algorithm>

#include "class/lesson/backing.hpp"
#include "class/lesson/draw.hpp"
#include "class/lesson/shelf_fill.hpp"

namespace numeralCabinet {

namespace {

// Its top stands clear of the question bar.
const shelfFill::ShelfSpec kCabinet{.type = 800, .compartments = 1, .sx = 0.5, .x = 430, .y = 248,
                                    .cellWidth = 115, .cellHeight = 110};

}  // namespace

std::shared_ptr<classShelf::Shelf> build(engine::Group& content) { return shelfFill::build(content, kCabinet); }

// Each value is taken out of left, so none comes twice; asking for more than 10 gives just 10.
std::vector<int> drawValues(size_t n) {
  std::vector<int> left;
  for (int v = 1; v <= 10; ++v) left.push_back(v);
  std::vector<int> out;
  for (size_t i = 0; i < n && !left.empty(); ++i) out.push_back(lessonDraw::takeRandom(left));
  return out;
}

std::shared_ptr<engine::Picture> stand(classShelf::Shelf& cabinet, int value, int slot) {
  auto p = engine::newImage(nullptr, "images/number/" + std::to_string(value) + ".png");
  p->name = "numeral" + std::to_string(value);
  p->setScale(kNumeralScale);
  // The scale is set before half the drawn height is measured, as that height lifts the picture
  // onto the slot's floor.
  shelfFill::standOnSlot(cabinet, p, slot, shelfFill::halfDrawnHeight(*p));
  return p;
}

}  // namespace numeralCabinet

NumeralLesson::NumeralLesson(const LessonRow& row, Roles roles, std::vector<int> slots,
                             std::optional<std::vector<int>> values)
    : LessonFrame(row), roles_(roles), slots_(std::move(slots)), values_(std::move(values)) {}

void NumeralLesson::buildNumerals(double alpha) {
  cabinet = numeralCabinet::build(*content);
  const std::vector<int> values = values_ ? *values_ : numeralCabinet::drawValues(slots_.size());
  // Stops at the shorter list, so surplus slots stay empty and surplus values are ignored.
  for (size_t i = 0; i < slots_.size() && i < values.size(); ++i) {
    Numeral n;
    n.number = values[i];
    n.slot = slots_[i];
    n.picture = numeralCabinet::stand(*cabinet, n.number, n.slot);
    n.picture->setAlpha(alpha);
    lessonKit::backThing(n.picture);
    numerals.push_back(std::move(n));
  }
  // The first drawn is both the smallest and the largest until a smaller or a larger one comes.
  for (size_t i = 1; i < numerals.size(); ++i) {
    // Both results are indices, not values: 4, 9, 2 gives smallest = 2 and largest = 1.
    if (numerals[i].number < numerals[smallest].number) smallest = i;
    if (numerals[i].number > numerals[largest].number) largest = i;
  }
  for (size_t i = 0; i < numerals.size(); ++i) {
    // The role is also part of a voice clip's name in sentence, so its spelling must match the
    // clips.
    std::string& learn = numerals[i].learn;
    switch (roles_) {
      case Roles::pair: learn = i == largest ? "bigger" : "smaller"; break;
      case Roles::biggest: learn = i == largest ? "biggest_number" : "not_the_biggest_number"; break;
      case Roles::smallest: learn = i == smallest ? "smallest_number" : "not_the_smallest_number"; break;
    }
  }
}

std::vector<classLearn::Piece> NumeralLesson::sentence(size_t i) const {
  const Numeral& n = numerals[i];
  if (roles_ == Roles::pair) {
    // In a pair the other numeral is the opposite extreme: for 3 and 7, numeral 0 is the smallest
    // and is compared with numeral 1.
    const Numeral& other = numerals[i == largest ? smallest : largest];
    return {{"numbers", n.number}, {"learns", "is_" + n.learn + "_than"}, {"numbers", other.number}};
  }
  // With 4, 9, 2 and Roles::biggest, numeral 1 says its number and then "is_the_biggest_number";
  // the other two say the single clip "this_is_not_the_biggest_number", without their number.
  const bool isAnswer = i == (roles_ == Roles::biggest ? largest : smallest);
  if (isAnswer) return {{"numbers", n.number}, {"learns", "is_the_" + n.learn}};
  return {{"learns", "this_is_" + n.learn}};
}

// The count of pieces picks the form of say: a lone piece goes by type and clip name, a longer
// sentence as a list.
double NumeralLesson::explain(size_t i) {
  const auto pieces = sentence(i);
  // A numeral that is not the answer says one clip; the others a sentence of pieces.
  lastSentence = pieces.size() == 1 ? say(pieces[0].type, pieces[0].learn) : say(pieces);
  return lastSentence;
}

void NumeralLesson::fadeNumerals(double alpha, double ms) {
  for (const auto& n : numerals) move(n.picture, {.alpha = alpha}, {.time = ms});
}

void NumeralLesson::teardown() {
  // The cabinet is null until buildNumerals has run, hence the check.
  if (cabinet) cabinet->removeObject();
  for (const auto& n : numerals)
    if (n.picture) n.picture->remove();
}

LessonFrame::Sight NumeralLesson::sight() const {
  Sight s;
  if (cabinet) s.shown.push_back(cabinet->image);
  for (const auto& n : numerals) {
    s.shown.push_back(n.picture);
    // The numerals are listed twice, as things shown and as the things the child judges; the
    // cabinet is only shown.
    s.judged.push_back(n.picture);
  }
  return s;
}
