/*
 * Builds a card from three stacked pictures and turns it by changing their widths, with no real
 * rotation. The factory leaves face and letter edge-on under a full-width back. The turn then runs
 * in two stages, the end of the first starting the second, and its callbacks hold the card weakly,
 * so a pending turn does not keep it alive.
 */
#include "class/lesson/letter_card.hpp"

#include <cctype>

#include "class/classFunction/names.hpp"
#include "engine/runtime.hpp"

namespace lessonKit {
namespace {

// Edge-on: too thin to be seen, still a box with a centre.
constexpr double kEdgeOn = 0.001;
// The letter is shown at half width and height on the card.
constexpr double kLetterScale = 0.5;
// The pictures' common centre inside the card (the cards are 300 x 500).
constexpr double kCentreX = 150, kCentreY = 250;

}  // namespace

std::shared_ptr<LetterCard> createLetterCard(char letter, int design, double half) {
  auto card = std::make_shared<LetterCard>();
  card->letter = letter;
  card->half = half;
  const std::string d = std::to_string(design);
  card->bg = engine::newImage(card.get(), "images/scene/card/" + d + ".png");
  card->bg->setScale(kEdgeOn, 1);
  // toupper is undefined for a negative char, hence the cast; 'b' gives
  // "images/letter/upper/B.png".
  card->image = engine::newImage(card.get(), "images/letter/upper/" + std::string(1, char(std::toupper(static_cast<unsigned char>(letter)))) + ".png");
  card->image->setFillColor(classFunction::getMaterialColor());
  card->image->setScale(kEdgeOn, kLetterScale);
  card->bg2 = engine::newImage(card.get(), "images/scene/card/" + d + "b.png");
  for (const auto& p : {card->bg, card->image, card->bg2}) p->setPosition(kCentreX, kCentreY);
  card->centreOnContent();
  return card;
}

void LetterCard::action(std::function<void()> onDone) {
  // shared_from_this needs a card already held by a shared_ptr, as createLetterCard returns it.
  std::weak_ptr<LetterCard> weak = std::static_pointer_cast<LetterCard>(shared_from_this());
  engine::tween(bg2, {.xScale = kEdgeOn},
                {.time = half, .onComplete = [weak, onDone = std::move(onDone)] {
                   auto card = weak.lock();
                   if (!card) return;
                   card->bg2->visible = false;
                   engine::tween(card->image, {.xScale = kLetterScale}, {.time = card->half});
                   // Letter and face widen over the same time, so the face's end stands for both:
                   // with half = 500, onDone runs about 1000 ms after the call.
                   engine::tween(card->bg, {.xScale = 1}, {.time = card->half, .onComplete = [weak, onDone] {
                                   auto c = weak.lock();
                                   if (!c) return;
                                   // Set before onDone, so that the callback already finds
                                   // turned() true.
                                   c->turned_ = true;
                                   if (onDone) onDone();
                                 }});
                 },
                 .owner = weak});
}

}  // namespace lessonKit
