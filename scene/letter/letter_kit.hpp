// The letter kit: what the letter and word lessons share. The two letter lists, a draw from the first-letter
// index, the descender drops of the large small letters, and three builders: the word poster (a word in the
// large letters on a poster that fits it), the word label (a word in the small letters on a label) and the
// item stand (an item on an invisible frame of one size, drawn by its size class). Fruits and vegetables are
// shown as a basket of copies instead of a stand.
//
// Index: letter lists · first-letter draws · descender drops · WordPoster · WordLabel · ItemStand · item look ·
// category draws.
//
// Each lesson calls these when it builds and owns what they return; nothing here keeps state.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "class/classCreate/word.hpp"
#include "class/classHelp.hpp"
#include "class/classQuestion.hpp"
#include "class/classVocabulary.hpp"
#include "engine/display.hpp"
#include "engine/picture.hpp"
#include "source/dataImage.hpp"

namespace letterKit {

// ---- letter lists
// The 21 letters that begin an item of the catalogue (never q, u, v, x, z), in alphabetical order.
inline constexpr std::string_view itemLetters = "abcdefghijklmnoprstwy";
// The whole alphabet, a to z.
inline constexpr std::string_view allLetters = "abcdefghijklmnopqrstuvwxyz";

// A letter of the list drawn uniformly.
char drawLetter(std::string_view list);
// The capital of a lower-case letter ('a' -> "A").
std::string capital(char letter);
// The question that names a letter: the text, then the capital and a full stop; the voice file, then the
// letter's own clip.
void askAboutLetter(classQuestion::QuestionOptions& question, std::string_view text, std::string_view file,
                    char letter);
// The big capital picture of a letter: "images/letter/upper/" + the capital + ".png".
std::string bigCapitalPath(char letter);

// ---- first-letter draws
// One of the items that begin with the letter, drawn uniformly; nothing for a letter without items.
std::optional<dataImage::AlphabetEntry> drawEntry(const dataImage::AlphabetIndex& index, char letter);

// ---- descender drops
// How far the small letter of "images/vocabulary/lower/" hangs below the base line at scale 1 (j, p, q, y
// and g; 0 for the others): the drops of the spelled words.
using classVocabulary::descenderDrop;

// ---- the word poster
// A word in the large letters at scale 0.6 on the poster picture that fits its width; centred on its
// position (the poster's centre).
class WordPoster : public engine::Group {
 public:
  std::shared_ptr<engine::Picture> bg;            // the poster picture
  std::shared_ptr<classCreate::LetterWord> word;  // the word; its glyphs are word->imageChar
};
// The poster picture for a word w px wide at scale 0.6, and its x scale.
struct PosterChoice {
  std::string image;
  double xScale = 1;
};
PosterChoice choosePoster(double wordWidth);
std::shared_ptr<WordPoster> createWordPoster(std::string_view word);

// ---- the word label
// A word in the small letters on the label picture at posterScale, shrunk to fitWidth x posterScale when it
// is wider; centred on its position (the label's centre).
class WordLabel : public engine::Group {
 public:
  std::shared_ptr<engine::Picture> bg;
  std::shared_ptr<classCreate::LetterWord> word;
};
std::shared_ptr<WordLabel> createWordLabel(std::string_view word, double posterScale, double fitWidth);

// ---- the item stand
// An invisible 900 x 1000 frame with the item's picture standing on y 900, at 2, 2.5 or 3 times its size for
// size classes 1, 2 and 3; centred on its position (the frame's centre). Every stand takes the same room.
class ItemStand : public engine::Group {
 public:
  std::shared_ptr<engine::Picture> frame, image;
  std::string itemName;  // the item's name
};
std::shared_ptr<ItemStand> createItemStand(const dataImage::CatalogueItem& item);

// ---- the item look of the answer lessons
// Whether items of the category are shown as a basket of copies (fruits and vegetables).
bool showsAsBasket(std::string_view cate);
// The item as an answer looks: a basket heaped with copies for fruits and vegetables, a stand otherwise.
std::shared_ptr<engine::Group> createItemLook(const dataImage::CatalogueItem& item, std::string_view cate);

// ---- the table and the hint button of the answer lessons
// The table the answers stand on: "images/scene/other/table2.png" at (400, 300), x scale 0.5, y scale 0.4.
std::shared_ptr<engine::Picture> newAnswerTable(engine::Group& group);
// The drawn hint's button, put on the stage with its think button at (40, 240).
std::shared_ptr<classHelp::HelpButton> addHintButton(engine::Group& stage);

// ---- category draws of the answer lessons
// One of "clothes", "foods", "fruits", "schools", "toys" and "vegetables", drawn uniformly.
std::string drawCategory();
// n different items of the category, each drawn uniformly from the names not yet drawn (n at most the
// category's size); each item's `cate` is the category.
std::vector<dataImage::CatalogueItem> drawItems(std::string_view cate, size_t n);

}  // namespace letterKit
