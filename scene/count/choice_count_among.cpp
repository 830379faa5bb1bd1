/*
 * Fills the wide shelf with 22 things and asks how many have one colour or one name. One of two
 * draws picks the target and gives drawThings a function that makes either a counted thing or a
 * decoy. build then stands the things, counts them in slot order, lays a hidden numeral on each
 * counted one, and only after that makes the board and the cards. The base class handles the
 * answer and calls celebrate, which shows those numerals in turn, speaks the sentence and ends
 * with solve.
 */
#include "scene/count/choice_count_among.hpp"

#include <algorithm>

#include "class/classFunction/names.hpp"
#include "class/classFunction/sound.hpp"
#include "class/init.hpp"
#include "class/lesson/draw.hpp"
#include "class/lesson/shelf_fill.hpp"
#include "engine/random.hpp"
#include "scene/compare/wide_shelf.hpp"
#include "scene/color/colour_things.hpp"

const LessonRow ChoiceCountNumberColorRow{.scene = "scene.count.choice_count_number_color"};
const LessonRow ChoiceCountNumberItemRow{.scene = "scene.count.choice_count_number_item"};

namespace {

const wideShelf::Layout kShelf{.sx = 0.5, .sy = 0.47, .x = 440, .y = 240, .cellWidth = 80, .cellHeight = 60};
// 22 things, none on the leftmost slot of the top and middle levels: the board hangs over the first and the foot
// of the second; the think button stands on the second, lowered clear of the board.
constexpr int kThings = 22;
constexpr int kSlots = 24;
constexpr AnswerCardLesson::HintPlace kHint{.slot = 9, .dy = 28};
// The 24 slots less these two leave 22, exactly kThings, so every free slot gets a thing; with
// more things or another empty slot, drawThings would run out of slots.
const int kEmptySlots[] = {1, kHint.slot};
constexpr double kThingScale = 0.25;
constexpr double kNumeralScale = 0.2;
constexpr double kBoardX = 100;
// The child's card flies as long as its number is said and this much more; the demonstration's in 500 ms.
constexpr double kFlightMargin = 200, kDemoFlight = 500;
// The child's count rests this long before the sentence; the demonstration's goes on at once.
constexpr double kAfterChildsCount = 1000;
constexpr int kChildsCountChannel = 5, kDemoCountChannel = 3;

std::vector<int> freeSlots() {
  std::vector<int> free;
  for (int s = 1; s <= kSlots; ++s)
    if (std::find(std::begin(kEmptySlots), std::end(kEmptySlots), s) == std::end(kEmptySlots)) free.push_back(s);
  return free;
}

}  // namespace

// The parameter k is the Kind and hides the inherited count k inside this constructor; the count
// is set later, in drawThings.
ChoiceCountAmong::ChoiceCountAmong(Kind k, std::optional<int> count, std::optional<std::string> targetName)
    : AnswerCardLesson(k == Kind::colour ? ChoiceCountNumberColorRow : ChoiceCountNumberItemRow, kFlightMargin, kHint),
      kind(k),
      fixedCount_(count),
      fixedTarget_(std::move(targetName)) {}

bool ChoiceCountAmong::counted(const Thing& t) const {
  return kind == Kind::colour ? t.color == colour : target && t.name == target->name;
}

void ChoiceCountAmong::drawColourThings() {
  // The target colour leaves this list whether it is given or drawn, so no decoy can be made in
  // the counted colour.
  std::vector<std::string> colours = colourThings::colourOrder();
  if (fixedTarget_) {
    colour = *fixedTarget_;
    std::erase(colours, colour);
  } else {
    colour = lessonDraw::takeRandom(colours);
  }
  drawThings([&](bool isCounted) {
    Thing t;
    t.color = isCounted ? colour : engine::rng().pick(colours);
    const auto& thing = engine::rng().pick(colourThings::thingsOf(t.color));
    t.name = thing.name;
    t.dheight = thing.height;
    t.picture = engine::newImage(nullptr, thing.image);
    return t;
  });
}

std::string ChoiceCountAmong::questionText(Kind kind, const std::string& target) {
  return kind == Kind::colour ? "How many " + target + " items are there?"
                              : "How many " + classFunction::changeSingularPluralName(target) + " are there?";
}

void ChoiceCountAmong::drawItems() {
  if (fixedTarget_) {
    // The loop visits every category, but cate.empty() keeps the first one that lists the name;
    // the decoys are drawn from that category.
    for (const auto& c : dataImage::getCategory())
      if (const auto* names = dataImage::nameList(c); names && std::ranges::count(*names, *fixedTarget_) && cate.empty())
        cate = c;
    target = dataImage::getItemFromName(*fixedTarget_);
  } else {
    cate = engine::rng().pick(dataImage::getCategory());
    target = dataImage::getItemFromCate(cate);
  }
  drawThings([&](bool isCounted) {
    Thing t;
    auto data = isCounted ? target : dataImage::getItemFromCateExcept(cate, target ? target->name : std::string());
    if (data) {
      t.name = data->name;
      t.dheight = data->height;
    }
    t.picture = engine::newImage(nullptr, data ? data->image : std::string());
    return t;
  });
}

// The first k things made are the counted ones, but each takes a random slot, so they end up
// scattered: with k at 3, things 1 to 3 may stand on 17, 2 and 5. takeRandom also takes the slot
// out of free, so no two things share one.
void ChoiceCountAmong::drawThings(const std::function<Thing(bool isCounted)>& make) {
  k = fixedCount_ ? *fixedCount_ : static_cast<int>(engine::random(1, 10));
  std::vector<int> free = freeSlots();
  for (int i = 1; i <= kThings; ++i) {
    const int slot = lessonDraw::takeRandom(free);
    Thing t = make(i <= k);
    t.slot = slot;
    things.push_back(std::move(t));
  }
}

void ChoiceCountAmong::build() {
  shelf = wideShelf::build(*content, kShelf);
  if (kind == Kind::colour) drawColourThings();
  else drawItems();
  for (size_t i = 0; i < things.size(); ++i) {
    auto& t = things[i];
    t.picture->name = "thing" + std::to_string(i + 1);
    t.picture->setScale(kThingScale);
    // The centre is lifted by half the scaled height: a dheight of 200 gives 200 * 0.25 / 2 = 25.
    if (shelf) shelfFill::standOnSlot(*shelf, t.picture, t.slot, t.dheight * kThingScale / 2);
  }

  // Counted again from the shelf, in slot order: each counted thing's slot gets the next numeral, unseen.
  k = 0;
  // Taking k from what counted accepts, not from the draw, keeps the board, the cards and the
  // hidden numerals in agreement. Counted things on 17, 2 and 5 get numeral 1 on slot 2, numeral 2
  // on slot 5 and numeral 3 on slot 17.
  for (int s = 1; s <= kSlots && shelf; ++s) {
    auto it = std::find_if(things.begin(), things.end(), [&](const Thing& t) { return t.slot == s; });
    if (it == things.end() || !counted(*it)) continue;
    ++k;
    const auto* centre = shelf->getSlotXY(s);
    auto n = engine::newImage(content.get(), dataImage::getSetNumber() + std::to_string(k) + ".png");
    n->name = "countNumeral" + std::to_string(k);
    n->setScale(kNumeralScale);
    n->setPosition(centre->x, centre->y);
    n->setAlpha(0);
    numerals.push_back(n);
    countedSlots.push_back(s);
  }
  // The board and the cards both read k, so they have to come after the count.
  buildBoard(kBoardX);
  buildCards();

  if (kind == Kind::colour) {
    question.text = questionText(kind, colour);
    question.file = "voice_choice_count_number_color1";
    question.file2 = classLearn::Piece("colors", colour);
    question.file3 = classLearn::Piece("questions", "voice_choice_count_number_color2");
  } else {
    const std::string name = target ? target->name : std::string();
    question.text = questionText(kind, name);
    question.file = "voice_choice_count_number_item1";
    // The question passes a fixed 2 where celebrate passes k, so the noun is asked for in the same
    // form whatever the answer is.
    question.file2 = classLearn::Piece(cate, classFunction::changeSingularPluralNameAudio(name, 2));
    question.file3 = classLearn::Piece("questions", "voice_choice_count_number_item2");
  }
}

// countedSlots was filled in slot order, so the think button counts the things in the same order
// as the celebration. Slots are numbered from 1 and the vector from 0: slot 9 is element 8.
std::vector<engine::Point> ChoiceCountAmong::hintPoints() const {
  std::vector<engine::Point> points;
  for (int s : countedSlots) {
    const auto& slot = (*shelf->slot)[static_cast<size_t>(s - 1)];
    points.push_back(screenPoint({slot.x, slot.y}));
  }
  return points;
}

// The voice is started but its length is not used; the card flies 500 ms however long the number
// takes to say.
double ChoiceCountAmong::sayForDemonstration(int value) {
  classFunction::playAudioVoice(sounds, "numbers/" + std::to_string(value) + INIT.fileNameAudio);
  return kDemoFlight;
}

void ChoiceCountAmong::celebrate(Solver who) {
  std::vector<CountStep> steps;
  for (size_t i = 0; i < numerals.size(); ++i)
    steps.push_back({.name = std::to_string(i + 1), .object = numerals[i], .kind = CountKind::show});
  const bool child = who == Solver::child;
  count.start(std::move(steps),
              {.channel = child ? kChildsCountChannel : kDemoCountChannel, .pacing = CountPacing::clipEnd,
               .tail = child ? kAfterChildsCount : 0, .onDone = [this, who] {
                 // This runs when the count is over, after celebrate has returned, so who is
                 // captured by value. The wording follows k: in the colour lesson a count of 1
                 // ends the sentence with item, a count of 4 with items. solve waits until the
                 // sentence has been said.
                 classLearn::Piece noun =
                     kind == Kind::colour
                         ? classLearn::Piece("colors", colour)
                         : classLearn::Piece(cate, classFunction::changeSingularPluralNameAudio(target ? target->name : "", k));
                 std::vector<classLearn::Piece> sentence = countKit::countSentence(k, noun);
                 if (kind == Kind::colour) sentence.push_back({"learns", k == 1 ? "item" : "items"});
                 const double s = say(sentence);
                 later(s, [this, who] { solve(who); });
               }});
}

void ChoiceCountAmong::teardown() {
  AnswerCardLesson::teardown();
  if (shelf) shelf->removeObject();
  for (auto& t : things) t.picture->remove();
  for (auto& n : numerals) n->remove();
}

LessonFrame::Sight ChoiceCountAmong::sight() const {
  Sight s = AnswerCardLesson::sight();
  for (const auto& t : things) s.counted.push_back(t.picture);
  // In the colour lesson the same pictures are listed as judged too; in the item lesson that list
  // stays as the base class gave it.
  if (kind == Kind::colour) s.judged = s.counted;
  return s;
}

std::unique_ptr<LessonFrame> makeChoiceCountNumberColor() {
  return std::make_unique<ChoiceCountAmong>(ChoiceCountAmong::Kind::colour);
}
std::unique_ptr<LessonFrame> makeChoiceCountNumberItem() {
  return std::make_unique<ChoiceCountAmong>(ChoiceCountAmong::Kind::item);
}
