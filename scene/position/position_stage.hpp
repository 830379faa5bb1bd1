// The stages of the position lessons. Each of the five topics (above and below; left and right; left, right
// and middle; top, bottom and middle; inside and outside) has a quiz, where one position is asked and the
// child taps the thing there, and a teaching scene, where the child taps every thing and hears where it
// stands. Both scenes of a topic build the same stage: a cabinet with two or three things standing on the
// floors of chosen slots, or a table with one fruit or vegetable shown twice, once in a basket and once in
// front of it. A sixth pair, built but never played, stands in front of a house: a bookcase with five books
// or five toys, on its left, right, top, bottom and middle. Here are those stages, the position words, the
// questions, the sentences that name a thing's place, and the bob or blink of a tapped thing.
//
// Index: Topic, Motion, Place, TopicSpec and topicSpec · Thing and Stage · build and newPositionBasket ·
// sentences · animate.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "class/classLearn/voices.hpp"
#include "class/classShelf.hpp"
#include "class/lesson/shelf_fill.hpp"
#include "engine/picture.hpp"
#include "source/dataImage.hpp"

namespace positionStage {

enum class Topic { aboveBelow, leftRight, leftRightMiddle, topBottomMiddle, insideOutside, bookcase };

// How a tapped thing moves: a bob of four cycles spread over a given time, two blinks of 500 ms, or not at all.
enum class Motion { bob, blink, none };

// One position of a topic, in the order of the quiz's draw (index 1 first).
struct Place {
  std::string_view word;      // "above", "left", "middle", "inside"...
  int slot = 0;               // the cabinet slot the thing stands on (cabinet topics)
  std::string_view question;  // the quiz's text when this position is asked
  std::string_view file;      // and its question clip
  // The bookcase: where a book stands and at what scale, and where a toy stands (at scale 1).
  engine::Point book{}, toy{};
  double bookScale = 0;
};

struct TopicSpec {
  Topic topic;
  shelfFill::ShelfSpec cabinet;  // unused for the table
  std::string_view cate;         // the things' category and their name voices' folder; empty for the table
  double thingScale = 0.4;
  Motion motion = Motion::bob;       // in both scenes (the inside and outside quiz does not move its baskets)
  std::string_view panelKind;        // the teaching panel's layout; empty: the thing's own position word
  std::string_view learnFile;        // the teaching scene's question clip
  std::vector<Place> places;
  bool table() const { return topic == Topic::insideOutside; }
  bool bookcase() const { return topic == Topic::bookcase; }
};

const TopicSpec& topicSpec(Topic topic);

// The teaching scenes' question text.
inline constexpr std::string_view kLearnQuestion = "Let's learn about positions.";

// Which scene builds the stage: the baskets swap sides between them.
enum class Side { quiz, teaching };

// One thing of the stage: a picture standing on the cabinet, or a basket group on the table.
struct Thing {
  std::shared_ptr<engine::DisplayObject> object;  // what the child taps and what bursts
  std::shared_ptr<engine::Picture> tools;         // the item picture of a basket; the picture itself on the cabinet
  std::string name;                               // the catalogue name
  std::string cate;                               // its name voice's folder; empty for a basket
  std::string learn;                              // its position word
  bool isCorrect = false;                         // the quiz's asked position
  double restY = 0, restAlpha = 1;                // where the moving picture rests, and its alpha after the fade
};

struct Stage {
  std::shared_ptr<classShelf::Shelf> shelf;                      // cabinet topics
  std::shared_ptr<engine::Picture> table, cloth, clothColour;   // the table topic
  std::shared_ptr<engine::Picture> bookcase;                     // the bookcase topic
  std::string kind;                                              // the bookcase's things: "book" or "tools"
  std::vector<Thing> things;                                     // in the order of the places
  // Removes the cabinet (with its things), the table, its cloth and both baskets, or the bookcase and its
  // things.
  void remove();
};

// Builds the topic's stage into content (design coordinates), every thing at alpha 0.
Stage build(engine::Group& content, Topic topic, Side side);

// What stands behind the bookcase, into backdrop: the street picture at full size, and the house the mascot
// has come to: its inside when the scene before was in a house, otherwise its front with the door closed.
void buildHouse(engine::Group& backdrop);

// A basket group: a fixed 320 x 300 touch area, the back and front of the basket and the item, in front of the
// basket ("outside") or between its back and front ("inside"); placed by the centre of its contents. tools is
// set to the item's picture.
std::shared_ptr<engine::Group> newPositionBasket(const dataImage::CatalogueItem& item, std::string_view position,
                                                 std::shared_ptr<engine::Picture>* tools = nullptr);

// The quiz's sentence for a thing: "this", its name (or "item" in a basket) and its position's piece.
std::vector<classLearn::Piece> quizSentence(const Thing& thing);
// The piece that names a position after "this" and the thing: "is_above", "is_on_the_left", "is_in_the_middle",
// "is_inside_the_tray".
std::string positionPiece(std::string_view word);

// Starts the tapped thing's motion on its moving picture: the bob of four cycles over time (four cycles of
// 400 ms when time is 0), or the blink of 1000 ms. Another motion of the thing still running is ended first
// and the picture set back where it rests, so taps in quick succession never leave it displaced or faded.
void animate(const Thing& thing, Motion motion, double time);

}  // namespace positionStage
