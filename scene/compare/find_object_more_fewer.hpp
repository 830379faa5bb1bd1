// "scene.compare.find_object_more_fewer": a wide shelf holds an odd number of things, 5 to 17, each one the
// lesson's school thing or its toy, mixed at random. The question asks which kind there is more of, or less
// of. A tapped thing says whether its kind has more or less while all things of its kind blink; a right kind
// makes the other kind vanish and a sentence compares the two ("there are more balls than pencils"); a wrong
// one gets the mascot's comfort and another try. Two hint buttons on the shelf's empty bottom level count each kind aloud.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classHelp.hpp"
#include "class/classShelf.hpp"
#include "class/lesson/lesson_frame.hpp"
#include "engine/picture.hpp"
#include "source/dataImage.hpp"

class FindObjectMoreFewer final : public LessonFrame {
 public:
  FindObjectMoreFewer();

  enum Kind { school = 1, toy = 2 };
  enum Asked { more = 1, less = 2 };

  struct Thing {
    std::shared_ptr<engine::Picture> picture;
    std::string name, cate;  // its voice: the clip name in the folder cate
    int typeObject = 0;      // Kind
    bool isChoice = false;   // of the kind that answers the question
    std::string learn;       // "more" or "less": whether its kind has more things on the shelf
    int slot = 0;
  };

  // The draws: the number of things (5, 7, ... 17) and, for each slot, the kind standing there (both kinds
  // always present).
  static int drawCount();
  static std::vector<int> drawKinds(int n);

  std::shared_ptr<classShelf::Shelf> shelf;
  std::optional<dataImage::CatalogueItem> schoolItem, toyItem;
  std::vector<Thing> things;                 // in slot order, thing i on slot i + 1
  std::vector<size_t> schools, toys;         // the things of each kind, in slot order
  int asked = more;
  size_t moreNamed = 0, lessNamed = 0;       // the first thing of the kind with more things, and of the other
  std::shared_ptr<classHelp::HelpButton> schoolHelp, toyHelp;

  // The things of one kind, in slot order.
  const std::vector<size_t>& ofKind(int kind) const { return kind == school ? schools : toys; }
  // The closing sentence, the kind that answers named first.
  std::vector<classLearn::Piece> sentence() const;

  std::optional<Move> nextMove() const override;
  Sight sight() const override;
  std::optional<Move> wrongMove() const override;
  std::vector<std::shared_ptr<engine::DisplayObject>> sideTaps() const override;

 protected:
  void build() override;
  void buildExtras() override;
  void entrance(engine::ScenePhase phase) override;
  void demonstrate() override;
  void teardown() override;

 private:
  // Says whether the thing's kind has more or less while its kind blinks; the length said.
  double explain(const Thing& thing);
  void judge(size_t i);
  void right(Solver who);
};

extern const LessonRow FindObjectMoreFewerRow;
std::unique_ptr<LessonFrame> makeFindObjectMoreFewer();
