// The letter card of the spelling lessons: a face-down card that turns over to show a coloured capital.
// Three pictures on one centre, back to front: the face, the letter (tinted with a random material colour,
// at half width when shown) and the back. Face and letter start edge-on, so only the back is seen.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/display.hpp"
#include "engine/picture.hpp"

namespace lessonKit {

class LetterCard : public engine::Group {
 public:
  // The face "images/scene/card/<design>.png", the big capital, the back "images/scene/card/<design>b.png".
  std::shared_ptr<engine::Picture> bg, image, bg2;
  // The card's letter, in lower case.
  char letter = 0;
  // ms of each half of the turn.
  double half = 500;

  // Turns the card: the back narrows to edge-on in one half and is hidden; then the letter widens to half
  // width and the face to full width in the other half, and onDone runs. The turn's transitions belong to
  // the card alone and end with it.
  void action(std::function<void()> onDone = {});
  // True once the face shows fully.
  bool turned() const { return turned_; }

 private:
  bool turned_ = false;
};

// A card of the letter (lower case) in card design 1 to 5, turning in two halves of `half` ms; the letter's
// colour is drawn at once. The card is centred on its position.
std::shared_ptr<LetterCard> createLetterCard(char letter, int design, double half);

}  // namespace lessonKit
