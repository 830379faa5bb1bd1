// The answer row: the cards a child picks from. The right value is card 1; each decoy is drawn from what is
// left, so no two cards are alike; the places are dealt to the cards in turn, each from those not yet dealt.
// The cards stand in a side group of the lesson, each on its own plate where the lesson has plates. Also the
// numeral cards most rows are made of: a numeral picture in a group of its own, centred on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "class/lesson/draw.hpp"
#include "class/lesson/flight.hpp"
#include "engine/display.hpp"
#include "engine/picture.hpp"

namespace answerRow {

// The values of the cards: right first, then `decoys` values each drawn uniformly from the pool less the right
// value and the decoys before it. Fewer decoys when the pool runs out.
template <class T>
std::vector<T> values(const T& right, std::vector<T> pool, size_t decoys = 2) {
  std::vector<T> out{right};
  std::erase(pool, right);
  for (size_t i = 0; i < decoys && !pool.empty(); ++i) out.push_back(lessonDraw::takeRandom(pool));
  return out;
}

// The whole numbers from a to b, both included (a pool for values()).
std::vector<int> range(int a, int b);

// The places of `count` cards: card 1, 2... each takes a place drawn uniformly from those not yet dealt.
std::vector<double> deal(std::vector<double> places, size_t count);

// Where the cards stand, in design coordinates.
struct Layout {
  double cardY = 405;
  double cardScale = 0.4;
  std::string plate;  // the picture under each card; none when empty
  double plateY = 430;
  double plateScale = 0.6;
  // The group sits at the origin, so every card and plate is moved by the content's offset (changePosition).
  bool offset = true;
};

struct Row {
  std::vector<std::shared_ptr<engine::DisplayObject>> cards;  // card 1 first
  std::vector<std::shared_ptr<engine::Picture>> plates;       // plate i under card i; empty without plates
};

// Puts card i at (xs[i], cardY), scaled, over its plate, into group: plate 1, card 1, plate 2, card 2...
Row lay(engine::Group& group, std::vector<std::shared_ptr<engine::DisplayObject>> cards,
        const std::vector<double>& xs, const Layout& layout);

// The group of card i (from 0) of a row of cards, or nothing past the last (for the test oracles).
template <class Card>
std::shared_ptr<engine::Group> cardGroup(const std::vector<Card>& cards, size_t i) {
  return i < cards.size() ? cards[i].group : nullptr;
}

// A numeral card: the picture prefix + value + ".png" in a group ("card" + idx) centred on it.
struct NumeralCard {
  std::shared_ptr<engine::Group> group;     // takes the taps and flies
  std::shared_ptr<engine::Picture> number;  // the numeral picture
  int idx = 0;          // which card it is (1 the right one where there is one), or its basket
  int value = 0;        // the numeral it shows
  double maxScale = 0;  // its scale where it lands
  Home home;            // where it stands in the row
  bool landed = false;
};
void makeNumeralCard(NumeralCard& card, const std::string& prefix, int idx, int value, double maxScale);

// Cards of the values (card i gets idx i + 1) laid in the row at xs, each remembering its place; the plates
// under them, where the layout has plates, go to plates. Card may be a lesson's own card made on NumeralCard.
template <class Card = NumeralCard>
std::vector<Card> numeralCards(engine::Group& group, const std::string& prefix, const std::vector<int>& values,
                               const std::vector<double>& xs, const Layout& layout, double maxScale,
                               std::vector<std::shared_ptr<engine::Picture>>* plates = nullptr) {
  std::vector<Card> cards(values.size());
  std::vector<std::shared_ptr<engine::DisplayObject>> groups;
  for (size_t i = 0; i < values.size(); ++i) {
    makeNumeralCard(cards[i], prefix, static_cast<int>(i) + 1, values[i], maxScale);
    groups.push_back(cards[i].group);
  }
  Row row = lay(group, groups, xs, layout);
  for (auto& c : cards) c.home = Home::of(*c.group);
  if (plates) *plates = std::move(row.plates);
  return cards;
}

}  // namespace answerRow
