/*
 * Builds a row in steps: pools and places are worked out first, then lay() puts finished cards
 * into the group and hands them back with their plates.
 */
#include "class/lesson/answer_row.hpp"

#include "class/classFunction/aspect.hpp"

namespace answerRow {

std::vector<int> range(int a, int b) {
  std::vector<int> out;
  for (int v = a; v <= b; ++v) out.push_back(v);
  return out;
}

// The places come in by value, so drawing them out one by one leaves the caller's list whole.
std::vector<double> deal(std::vector<double> places, size_t count) {
  std::vector<double> out;
  for (size_t i = 0; i < count && !places.empty(); ++i) out.push_back(lessonDraw::takeRandom(places));
  return out;
}

Row lay(engine::Group& group, std::vector<std::shared_ptr<engine::DisplayObject>> cards,
        const std::vector<double>& xs, const Layout& layout) {
  Row row;
  for (size_t i = 0; i < cards.size() && i < xs.size(); ++i) {
    // The plate joins the group before its card, which keeps it underneath. The offset is applied
    // after setPosition, which would otherwise overwrite it.
    if (!layout.plate.empty()) {
      auto plate = engine::newImage(&group, layout.plate);
      plate->setScale(layout.plateScale);
      plate->setPosition(xs[i], layout.plateY);
      if (layout.offset) classFunction::changePosition(plate);
      row.plates.push_back(plate);
    }
    auto& card = cards[i];
    group.add(card);
    card->setScale(layout.cardScale);
    card->setPosition(xs[i], layout.cardY);
    if (layout.offset) classFunction::changePosition(card);
  }
  // Cards beyond the last x stay in the row but never join the group.
  row.cards = std::move(cards);
  return row;
}

void makeNumeralCard(NumeralCard& c, const std::string& prefix, int idx, int value, double maxScale) {
  c.group = engine::newGroup();
  c.group->name = "card" + std::to_string(idx);
  c.number = engine::newImage(c.group.get(), prefix + std::to_string(value) + ".png");
  c.idx = idx;
  c.value = value;
  c.maxScale = maxScale;
}

}  // namespace answerRow
