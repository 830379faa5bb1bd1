// Four goods on a small cabinet of two levels: slots 1 and 2 above (left, right), 3 and 4 below. The odd one
// flies into the cart once it has grown while its name is said; an alike one's check mark fades in over the
// same time. The walk comes 2000 ms after the praise.
#include "scene/different/choice_different_same.hpp"

#include "class/lesson/shelf_fill.hpp"

const LessonRow ChoiceDifferentItemRow{.scene = "scene.different.choice_different_item",
                                       .removeAllOnHide = true};
const LessonRow ChoiceSameItemRow{.scene = "scene.different.choice_same_item",
                                  .removeAllOnHide = true};

// The cabinet at 0.4 on (430, 230), cut into cells of 140 x 110.
const shelfFill::ShelfSpec kFourGoodsCabinet{.type = 800, .compartments = 1, .sx = 0.4, .x = 430, .y = 230,
                                             .cellWidth = 140, .cellHeight = 110};

namespace {

constexpr double kItemScale = 0.3;
constexpr double kMarkScale = 0.3;
const char* const kMark = "images/scene/other/choice1.png";

}  // namespace

ChoiceDifferentItem::ChoiceDifferentItem(std::optional<std::vector<std::string>> names)
    : OddOneOut(ChoiceDifferentItemRow, {kFourGoodsCabinet, kItemScale}, std::move(names)) {
  question.text = "Which one is different from the others?";
  question.file = "voice_choice_different_item";
}

ChoiceSameItem::ChoiceSameItem(std::optional<std::vector<std::string>> names)
    : OddOneOut(ChoiceSameItemRow, {kFourGoodsCabinet, kItemScale}, std::move(names)) {
  question.text = "Tap the items that are the same.";
  question.file = "voice_choice_same_item";
}

// Each of the three alike carries its check mark, unseen until it is marked, above the cabinet and the goods.
void ChoiceSameItem::build() {
  OddOneOut::build();
  for (size_t i = 1; i < items_.size(); ++i) {
    auto mark = engine::newImage(content.get(), kMark);
    mark->setScale(kMarkScale);
    const engine::Point at = aimInto(*content, screenCentre(*items_[i].picture));
    mark->setPosition(at.x, at.y);
    mark->setAlpha(0);
    items_[i].choice = mark;
  }
}

void ChoiceSameItem::take(size_t i, Solver who, std::function<void()> taken) {
  const double t = answer(i, who);
  move(items_[i].choice, {.alpha = 1}, {.time = kShow + t, .onComplete = [this, taken = std::move(taken)] {
                                          stopBurst();
                                          taken();
                                        }});
}

std::unique_ptr<LessonFrame> makeChoiceDifferentItem() { return std::make_unique<ChoiceDifferentItem>(); }
std::unique_ptr<LessonFrame> makeChoiceSameItem() { return std::make_unique<ChoiceSameItem>(); }
