// "scene.count.choice_count_number": one to ten copies of one food stand on a cabinet, and the child picks how
// many there are from three numeral cards below. The right card stays on the count board beside the cabinet,
// a sentence says how many of the food there are, and the mascot praises.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classShelf.hpp"
#include "scene/count/answer_cards.hpp"
#include "source/dataImage.hpp"

class ChoiceCountNumber final : public AnswerCardLesson {
 public:
  // A visit with its own draws; a count or a food given fixes it (the other draws stay random).
  explicit ChoiceCountNumber(std::optional<int> count = std::nullopt, std::optional<std::string> food = std::nullopt);
  // The question about copies of the catalogue's item `name`.
  static std::string questionText(const std::string& name);

  std::optional<dataImage::CatalogueItem> food;
  std::vector<std::shared_ptr<engine::Picture>> copies;  // copy i on slot i

  Sight sight() const override;

 protected:
  void build() override;
  std::vector<engine::Point> hintPoints() const override;
  double sayForDemonstration(int value) override;
  void celebrate(Solver who) override;
  void teardown() override;

 private:
  std::optional<int> fixedCount_;
  std::optional<std::string> fixedFood_;
};

extern const LessonRow ChoiceCountNumberRow;
std::unique_ptr<LessonFrame> makeChoiceCountNumber();
