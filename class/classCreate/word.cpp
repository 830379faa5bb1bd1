/*
 * Lays a word out from left to right with a pen that holds the left edge of the next letter. The
 * first character becomes the capital, whose height sets the baseline for the rest; the style
 * supplies folders, gap, descender drops and whether the second letter is kerned. The group is
 * centred once the whole row stands.
 */
#include "class/classCreate/word.hpp"

#include <cctype>
#include <map>

namespace classCreate {
namespace {

// What differs between the two sizes. drops gives, in px, how far a letter's bottom hangs below
// the baseline; a letter without an entry stands on it.
struct LetterStyle {
  std::string capitals, letters;
  double gap;
  std::map<char, double> drops;
  bool kerning;
};

const LetterStyle kLarge{"images/vocabulary/upper/",
                         "images/vocabulary/lower/",
                         0,
                         {{'j', 49}, {'p', 52}, {'q', 52}, {'y', 51.2}, {'g', 52}},
                         true};
const LetterStyle kSmall{"images/vocabulary/small/upper/",
                         "images/vocabulary/small/lower/",
                         5,
                         {{'j', 21}, {'p', 20}, {'q', 20}, {'y', 21}, {'g', 20}},
                         false};

constexpr double kBlankSize = 50;

// How far the second letter moves back towards the capital, for the pairs that need it.
double kerningAfterCapital(char capital, char next) {
  auto in = [next](std::string_view set) { return set.find(next) != std::string_view::npos; };
  if (capital == 'v' && in("aeou")) return 40;
  if (capital == 't' && in("-aeou")) return 40;
  if (capital == 'y' && in("-aeou")) return 50;
  return 0;
}

// The cast matters: std::tolower is undefined for negative char values other than EOF.
char lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

std::shared_ptr<LetterWord> layOut(std::string_view word, const LetterStyle& style) {
  auto group = std::make_shared<LetterWord>();
  // An empty word gives an empty group, and word[0] below is not read.
  if (word.empty()) return group;
  const char first = lower(word[0]);
  auto capital = engine::newImage(group.get(), style.capitals + first + ".png");
  capital->anchorX = capital->anchorY = 0;
  group->imageChar.push_back({capital, std::string(1, first)});
  const double baseline = capital->height();

  double pen = capital->width() + style.gap;
  // Applied once, so later letters shift along with the second. In "to" with a capital 120 px
  // wide, the "o" starts at 80.
  if (style.kerning && word.size() > 1) pen -= kerningAfterCapital(first, lower(word[1]));

  for (char raw : word.substr(1)) {
    const char c = lower(raw);
    std::shared_ptr<engine::Picture> picture;
    double drop = 0;
    if (c == '_') {
      picture = engine::newImageRect(group.get(), "images/bg/empty.png", kBlankSize, kBlankSize);
    } else {
      picture = engine::newImage(group.get(), style.letters + c + ".png");
      if (auto it = style.drops.find(c); it != style.drops.end()) drop = it->second;
    }
    // Left edge at the pen, bottom edge on the capital's bottom lowered by the descender.
    picture->anchorX = 0;
    picture->anchorY = 1;
    // y grows downwards: with a capital 150 px high, a large "g" has its bottom at 202.
    picture->setPosition(pen, baseline + drop);
    group->imageChar.push_back({picture, std::string(1, c)});
    pen += picture->width() + style.gap;
  }
  group->centreOnContent();
  return group;
}

}  // namespace

std::shared_ptr<LetterWord> createWord(std::string_view word) { return layOut(word, kLarge); }
std::shared_ptr<LetterWord> createWordSmall(std::string_view word) { return layOut(word, kSmall); }

}  // namespace classCreate
