// The basket row of the number lessons: baskets of items standing on a table, a poster hanging from the
// question bar over each basket and, where the lesson shows them, the numeral of each basket's count on its
// poster. A tapped basket is shown large in the middle and says how many items it holds. The poster count
// reads the numerals from left to right: each grows as it is said and shrinks back while it sounds.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classCreate/tray.hpp"
#include "class/classSpeaker.hpp"
#include "class/lesson/answer_row.hpp"
#include "class/lesson/counting_run.hpp"
#include "class/lesson/flight.hpp"
#include "class/lesson/show_large.hpp"
#include "engine/picture.hpp"
#include "source/dataImage.hpp"

// Where the row stands, in design units.
struct BasketRowLayout {
  std::vector<double> xs;  // the centres of the baskets and their posters, left to right
  double tableXScale = 0.6, tableYScale = 0.4;
  double basketScale = 0.1;
  bool numerals = true;        // each poster shows its basket's count
  std::string numeralPrefix = "images/number/";  // the numeral picture: prefix + count + ".png"
  double numeralScale = 0.35;
  bool postersFirst = true;    // posters drawn under the baskets (else over them)
};

class BasketRow : public LessonHelper {
 public:
  struct Basket {
    std::shared_ptr<classCreate::Tray> tray;
    std::shared_ptr<engine::Picture> poster;
    std::shared_ptr<engine::Picture> numeral;  // none where the posters show no numeral
    int count = 0;
  };

  // The table, the baskets and the posters.
  static constexpr const char* kTable = "images/scene/other/table2.png";
  static constexpr const char* kPoster = "images/scene/other/poster_4.png";
  static constexpr double kTableY = 350, kBasketBottom = 310, kPosterScale = 0.3;
  // The top share of the poster's picture taken by the strings it hangs from.
  static constexpr double kPosterStrings = 0.16;
  // A poster's numeral stands this far below the poster's centre.
  static constexpr double kNumeralDrop = 20;

  using LessonHelper::LessonHelper;

  // The first of four counts in a row: a draw from 1 to 10 in which 8, 9 and 10 count as 7.
  static int drawFirstCount();
  // "fruits" or "vegetables", one each half of the time.
  static std::string drawCategory();

  // Lays the row out in group (design units): basket i holds counts[i] copies of items[i].
  void build(engine::Group& group, const std::vector<std::optional<dataImage::CatalogueItem>>& items,
             const std::vector<int>& counts, const BasketRowLayout& layout);
  // The row of four baskets holding first to first + 3 copies of items of one category drawn for the row (an
  // item drawn anew for every basket), each poster with its numeral.
  void buildFour(engine::Group& group, int first);
  // At will-show the numerals pop in (a second, bouncing) to the alpha they have, and the cards in ms.
  void popIn(const std::vector<answerRow::NumeralCard>& cards, double ms);
  // From now on a basket tapped while the lesson is open is shown large and says its count.
  void tappable();
  // From now on each numeral says its number when tapped while it is shown.
  void addSpeakers();
  // The poster count; done runs when the last numeral has shrunk back.
  void posterCount(std::function<void()> done);
  void teardown();
  // What the child sees of the row: the copies it counts in the baskets, the posters and their numerals.
  void addSight(LessonFrame::Sight& sight) const;

  std::shared_ptr<engine::Picture> table;
  std::vector<Basket> baskets;

 private:
  ShowLarge show_{frame()};
  CountingRun run_{frame()};
  std::vector<std::shared_ptr<classSpeaker::Speaker>> speakers_;
};

