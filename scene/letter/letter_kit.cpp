/*
 * Draws random letters, categories and items, and builds the pictures and groups that the letter
 * lessons put on their stages. A lesson usually draws first and then hands the result to a
 * builder: a drawn letter leads to an index entry whose name goes on a poster, and a drawn
 * category leads to items that become baskets or stands. The composite builders place their
 * children from a top-left origin and centre the group last. Failed lookups come back as an empty
 * optional or a shorter list, so the caller decides what to show.
 */
#include "scene/letter/letter_kit.hpp"

#include <cctype>

#include "class/classCreate/tray.hpp"
#include "class/init.hpp"
#include "class/lesson/draw.hpp"
#include "engine/random.hpp"

namespace letterKit {
namespace {

// The large word sits on its poster at this scale; the poster is picked by the word's width there.
constexpr double kPosterWordScale = 0.6;
// Inclusive upper limits, compared with the word's width after scaling. The last one plus the
// margin equals the widest poster's width (730 + 20 = 750), so stretching starts smoothly from 1.
constexpr double kPoster1Up = 355, kPoster2Up = 480, kPoster3Up = 730;
// A word wider than the widest poster stretches it to the word plus this margin.
constexpr double kPosterMargin = 20, kPoster3Width = 750;

constexpr const char* kLabelPicture = "images/scene/other/poster_600x250.png";

// The floor lies 100 above the frame's bottom edge; at scale 0.12 that leaves 12 px under the
// item.
constexpr double kStandWidth = 900, kStandHeight = 1000, kStandFloor = 900;

// The draw takes its range from this array's length, so a name added here joins it. Each must be a
// category dataImage::nameList knows, or drawItems returns nothing.
constexpr std::string_view kCategories[] = {"clothes", "foods", "fruits", "schools", "toys", "vegetables"};

}  // namespace

// The list must not be empty: the draw runs from 1 to its size, then drops by one to become an
// index.
char drawLetter(std::string_view list) {
  return list[static_cast<size_t>(engine::random(1, static_cast<int64_t>(list.size())) - 1)];
}

// The cast keeps toupper defined where char is signed and the value negative.
std::string capital(char letter) { return std::string(1, char(std::toupper(static_cast<unsigned char>(letter)))); }

void askAboutLetter(classQuestion::QuestionOptions& question, std::string_view text, std::string_view file,
                    char letter) {
  question.text = std::string(text) + capital(letter) + ".";
  question.file = std::string(file);
  // The clip is looked up by the letter as passed in, lower case, although the text shows the
  // capital.
  question.file2 = classLearn::Piece("letters", std::string(1, letter));
}

std::string bigCapitalPath(char letter) { return "images/letter/upper/" + capital(letter) + ".png"; }

std::optional<dataImage::AlphabetEntry> drawEntry(const dataImage::AlphabetIndex& index, char letter) {
  auto it = index.find(letter);
  // An empty list is caught too, since a draw from 1 to 0 has no valid index.
  if (it == index.end() || it->second.empty()) return std::nullopt;
  const auto& list = it->second;
  return list[static_cast<size_t>(engine::random(1, static_cast<int64_t>(list.size())) - 1)];
}

PosterChoice choosePoster(double w) {
  if (w <= kPoster1Up) return {"images/scene/other/poster_1.png", 1};
  if (w <= kPoster2Up) return {"images/scene/other/poster_2.png", 1};
  if (w <= kPoster3Up) return {"images/scene/other/poster_3.png", 1};
  // A word 880 px wide gives (880 + 20) / 750 = 1.2.
  return {"images/scene/other/poster_3.png", (w + kPosterMargin) / kPoster3Width};
}

std::shared_ptr<WordPoster> createWordPoster(std::string_view word) {
  auto poster = std::make_shared<WordPoster>();
  poster->word = classCreate::createWord(word);
  poster->word->setScale(kPosterWordScale);
  // The scale is multiplied in by hand: a word of width 600 counts as 360, just past the first
  // limit, and gets the second poster.
  const PosterChoice choice = choosePoster(poster->word->width() * kPosterWordScale);

  poster->bg = engine::newImage(poster.get(), choice.image);
  poster->bg->anchorX = poster->bg->anchorY = 0;
  poster->bg->xScale = choice.xScale;
  poster->add(poster->word);
  // Only x is stretched, so the height is halved without a factor.
  poster->word->setPosition(poster->bg->width() * choice.xScale / 2, poster->bg->height() / 2);
  poster->centreOnContent();
  return poster;
}

std::shared_ptr<WordLabel> createWordLabel(std::string_view word, double posterScale, double fitWidth) {
  auto label = std::make_shared<WordLabel>();
  label->bg = engine::newImage(label.get(), kLabelPicture);
  label->bg->anchorX = label->bg->anchorY = 0;
  label->bg->setScale(posterScale);

  label->word = classCreate::createWordSmall(word);
  const double room = fitWidth * posterScale;
  const double w = label->word->width();
  // Shrinks but never enlarges: with fitWidth 550 and posterScale 0.75 the room is 412.5, so a
  // word 500 wide is scaled to 0.825.
  if (w > room && w > 0) label->word->setScale(room / w);
  label->add(label->word);
  label->word->setPosition(label->bg->width() * posterScale / 2, label->bg->height() * posterScale / 2);
  label->centreOnContent();
  return label;
}

std::shared_ptr<ItemStand> createItemStand(const dataImage::CatalogueItem& item) {
  auto stand = std::make_shared<ItemStand>();
  stand->frame = engine::newImageRect(stand.get(), INIT.imgEmpty, kStandWidth, kStandHeight);
  stand->frame->anchorX = stand->frame->anchorY = 0;
  stand->image = engine::newImage(stand.get(), item.image);
  stand->image->setScale(1.5 + 0.5 * item.size);
  // Centred on x 450, its bottom edge on the frame's floor.
  stand->image->anchorY = 1;
  stand->image->setPosition(kStandWidth / 2, kStandFloor);
  stand->itemName = item.name;
  stand->centreOnContent();
  return stand;
}

bool showsAsBasket(std::string_view cate) { return cate == "fruits" || cate == "vegetables"; }

// The look follows the cate argument; item.cate is not read here.
std::shared_ptr<engine::Group> createItemLook(const dataImage::CatalogueItem& item, std::string_view cate) {
  if (showsAsBasket(cate)) return classCreate::createTrayObject(item);
  return createItemStand(item);
}

std::shared_ptr<engine::Picture> newAnswerTable(engine::Group& group) {
  auto table = engine::newImage(&group, "images/scene/other/table2.png");
  table->setPosition(400, 300);
  table->setScale(0.5, 0.4);
  return table;
}

std::shared_ptr<classHelp::HelpButton> addHintButton(engine::Group& stage) {
  auto help = classHelp::addHelpDraw();
  stage.add(help);
  help->btHelp->setPosition(40, 240);
  return help;
}

std::string drawCategory() {
  return std::string(kCategories[static_cast<size_t>(engine::random(1, static_cast<int64_t>(std::size(kCategories))) - 1)]);
}

std::vector<dataImage::CatalogueItem> drawItems(std::string_view cate, size_t n) {
  std::vector<dataImage::CatalogueItem> out;
  const std::vector<std::string>* list = dataImage::nameList(cate);
  if (!list) return out;
  // A copy, because each draw removes a name and the catalogue's own list must stay whole.
  std::vector<std::string> names = *list;
  // Running out of names also ends the loop, so callers should go by the returned size, not by n.
  while (out.size() < n && !names.empty()) {
    auto item = dataImage::getItemFromName(lessonDraw::takeRandom(names));
    // A name without an item is already used up, so skipping it cannot loop forever.
    if (!item) continue;
    item->cate = std::string(cate);
    out.push_back(std::move(*item));
  }
  return out;
}

}  // namespace letterKit
