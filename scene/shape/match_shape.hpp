// "scene.shape.match_shape": three coloured silhouettes of flat shapes stand on the top level of a wide cabinet,
// and below it the three pictures of things they stand for, in another order. A tap flies a picture onto its own
// silhouette, where it stays, and the shape is named; when all three are in place the mascot praises. Every
// picture has exactly one silhouette, so nothing can be wrong.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classShelf.hpp"
#include "class/lesson/flight.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "class/lesson/tap_each.hpp"
#include "engine/picture.hpp"
#include "engine/shapes.hpp"

class MatchShape final : public LessonFrame {
 public:
  // One thing a pair may show: its picture, its shape, and the size its silhouette takes (its width and
  // height in px, or its triangle's corners; neither: the picture's own size).
  struct ThingRow {
    std::string picture;
    std::string kind;
    std::optional<std::pair<double, double>> size;
    int triangle = 0;  // the triangle picture whose corners it has
  };
  static const std::vector<ThingRow>& things();

  // A visit with its own draws; rows given (1 to 13) fix the three pairs' things.
  explicit MatchShape(std::optional<std::array<int, 3>> rows = std::nullopt);

  struct Pair {
    int row = 0;  // 1 to 13
    std::string kind;
    std::shared_ptr<engine::Shape> silhouette;  // on slot 2i of the cabinet
    std::shared_ptr<engine::Picture> picture;   // over the silhouette, unseen until matched
    std::shared_ptr<engine::Picture> answer;    // below the cabinet, in the controls group
  };

  std::shared_ptr<classShelf::Shelf> shelf;
  std::shared_ptr<engine::Group> controls;
  std::array<Pair, 3> pairs;  // by pair number
  int matched = 0;
  TapEach taps{*this};

  std::optional<Move> nextMove() const override;
  // The cabinet and the answers below it.
  Sight sight() const override;

 protected:
  void build() override;
  void onEntranceStep() override;
  void demonstrate() override;
  void teardown() override;

 private:
  // The silhouette of a pair's thing, coloured, sized and edged as its shape asks.
  std::shared_ptr<engine::Shape> silhouetteOf(const ThingRow& row, const engine::Picture& picture);
  // Flies answer i onto its silhouette and names the shape; done 200 ms after the name's length.
  double place(size_t i, TapEach::Done done);

  std::optional<std::array<int, 3>> rows_;
  Flight flight_{*this};
};

extern const LessonRow MatchShapeRow;
std::unique_ptr<LessonFrame> makeMatchShape();
