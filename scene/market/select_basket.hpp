// "scene.market.select_basket": three trays of one fruit or vegetable stand on a table, each holding a
// different number of copies (2 to 10), under a blank count poster each. The question asks for the tray
// that holds a given number. A tapped tray says its count; half a second after the count the right tray
// fills every poster with its tray's numeral and the mascot praises, a wrong one gets the mascot's comfort
// and can be tapped again. The demonstration taps the asked tray.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/lesson/lesson_frame.hpp"
#include "scene/number/basket_row.hpp"

class SelectBasket final : public LessonFrame {
 public:
  // A visit with its own draws; counts (three, left to right) or the asked place (1 to 3) given fix them.
  explicit SelectBasket(std::optional<std::vector<int>> counts = std::nullopt,
                        std::optional<int> askedPlace = std::nullopt);

  // Three different counts from 2 to 10, drawn one after another from what is left.
  static std::vector<int> drawCounts();
  // The question for n of the catalogue's item `name`.
  static std::string questionText(int n, const std::string& name);

  std::string category;  // "fruits" or "vegetables"
  std::optional<dataImage::CatalogueItem> item;
  BasketRow trays{*this};
  int asked = 0;  // 1 to 3: the place of the tray asked for

  int askedCount() const;
  // Whether the posters show their numerals.
  bool numeralsShown() const;

  std::optional<Move> nextMove() const override;
  Sight sight() const override;
  std::optional<Move> wrongMove() const override;
  std::vector<std::shared_ptr<engine::DisplayObject>> sideTaps() const override;

 protected:
  void build() override;
  void entrance(engine::ScenePhase phase) override;
  void demonstrate() override;
  void teardown() override;

 private:
  // Says tray i's count over its hearts; returns when to judge it.
  double sayCount(size_t i);
  void tapped(size_t i);
  void showNumerals();

  std::optional<std::vector<int>> counts_;
  std::optional<int> askedPlace_;
};

extern const LessonRow SelectBasketRow;
std::unique_ptr<LessonFrame> makeSelectBasket();
