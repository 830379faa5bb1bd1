// "scene.number.choice_quantity": twenty-four things of one category stand on a wide cabinet of three rows, and
// the question asks for N of them, N from 1 to 10. Each tap takes the thing tapped: the count's next number
// is said while the thing flies, shrinking, into the mascot's cart, which keeps a small copy of it. There is
// no wrong thing; the N-th solves the lesson.
#include "scene/number/choice_quantity.hpp"

#include "class/classFunction/layout.hpp"
#include "class/lesson/cart_flight.hpp"
#include "class/lesson/shelf_fill.hpp"
#include "engine/random.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"
#include "source/dataImage.hpp"

extern const LessonRow ChoiceQuantityRow{.scene = "scene.number.choice_quantity",
                                         .removeAllOnHide = true};

namespace {

// ---- layout, in design coordinates
// The wide cabinet with two dividers at half size on (420, 240), cut into cells of 81 x 75: three rows of
// eight, slot k in row (k - 1) / 8 + 1 from the top, left to right.
// Its top stands clear of the question bar.
const shelfFill::ShelfSpec kCabinet{.type = 1400, .compartments = 2, .sx = 0.5, .x = 420, .y = 248,
                                    .cellWidth = 81, .cellHeight = 75};
constexpr int kItems = 24;
// A thing stands at 0.27, made smaller for smaller things: 0.4 + 0.2 x its size class of that.
constexpr double kItemScale = 0.27;
constexpr double kSizeStep = 0.2;

// ---- pacing
// The things pop in over a second as the lesson shows; a thing flies for 500 ms + its number's length.
constexpr double kPopIn = 1000;
constexpr double kFlight = 500;

}  // namespace

ChoiceQuantity::ChoiceQuantity(std::optional<int> n) : LessonFrame(ChoiceQuantityRow), fixedN_(n) {}

std::string ChoiceQuantity::questionText(int n) {
  return "Can you please get " + std::to_string(n) + (n == 1 ? " item?" : " items?");
}

void ChoiceQuantity::build() {
  shelf_ = shelfFill::build(*content, kCabinet);
  n_ = fixedN_ ? *fixedN_ : static_cast<int>(engine::random(1, 10));
  const std::vector<std::string> categories = dataImage::getCategory();
  category_ = categories[static_cast<size_t>(engine::random(1, static_cast<int64_t>(categories.size())) - 1)];

  // Every slot gets a thing of the category drawn afresh, so a thing may stand on several slots.
  for (int k = 1; k <= kItems; ++k) {
    auto data = dataImage::getItemFromCate(category_);
    if (!data) continue;
    Item item{engine::newImage(nullptr, data->image), data->name, data->height, data->size, category_};
    item.picture->name = data->name;
    item.picture->setScale(kItemScale);
    classFunction::changeRealSize(*item.picture, item.size, kSizeStep);
    shelfFill::standOnSlot(*shelf_, item.picture, k, item.dheight * item.picture->yScale / 2);
    items_.push_back(std::move(item));
  }

  finder_.emplace(*this, items_.size(),
                  FindEvery::Rules{.n = n_, .take = [this](size_t i, Solver who, std::function<void()> taken) {
                                     take(i, who, std::move(taken));
                                   }});
  for (size_t i = 0; i < items_.size(); ++i)
    onTap(items_[i].picture, [this, i] { finder_->tap(i); }, [this, i] { return isClick(i); });

  // The question's voice is the same for one thing as for more.
  question.text = questionText(n_);
  question.file = "voice_choice_quantity";
  question.file2 = classLearn::Piece("numbers", n_);
  question.file3 = classLearn::Piece("learns", "items");
}

void ChoiceQuantity::entrance(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::will) return;
  for (size_t i = 0; i < items_.size(); ++i)
    keep(plimbTransition::showAlpha(items_[i].picture, {.time = kPopIn, .transition = engine::Ease::outBounce}),
         "showItem" + std::to_string(i + 1));
}

// Thing i goes into the cart: its landing point is drawn first, then the click (for the child) and the
// hearts, the count's next number, and the flight in front of the other things.
void ChoiceQuantity::take(size_t i, Solver who, std::function<void()> taken) {
  const auto& pic = items_[i].picture;
  const engine::Point landing = cartFlight::landingPoint();
  if (who == Solver::child) acknowledge(pic, {.click = true, .burstGroup = shelf_->contentGroup});
  else burst(pic, shelf_->contentGroup, 0);
  const double t = say("numbers", std::to_string(finder_->count() + 1));
  pic->toFront();
  keep(cartFlight::flyIntoCart(pic, landing, items_[i].name, kFlight + t, [this, taken = std::move(taken)] {
    stopBurst();
    taken();
  }));
}

void ChoiceQuantity::teardown() {
  if (shelf_) shelf_->removeObject();
  for (const auto& item : items_) item.picture->remove();
}

std::optional<Move> ChoiceQuantity::nextMove() const {
  return finder_ ? finder_->nextMove([this](size_t i) { return items_[i].picture; }, true) : std::nullopt;
}

LessonFrame::Sight ChoiceQuantity::sight() const {
  Sight s;
  if (shelf_) s.shown.push_back(shelf_->image);
  return s;
}

std::unique_ptr<LessonFrame> makeChoiceQuantity() { return std::make_unique<ChoiceQuantity>(); }
