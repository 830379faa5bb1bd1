/*
 * Builds the pictures that the height and size lessons compare, sets their scales apart and puts
 * together the sentences about them. Both builders return a Thing whose object takes the taps: the
 * surrounding group for a height picture, the picture itself for a size copy. Neither fills in
 * learn, so the caller sets it before asking for a quiz sentence.
 */
#include "scene/size/size_things.hpp"

#include <algorithm>
#include <cmath>

#include "class/classFunction/names.hpp"

namespace sizeThings {

const std::vector<HeightKind>& heightKinds() {
  static const std::vector<HeightKind> kinds{{"glasses_of_juice", "foods"}, {"bottles_of_milk", "foods"},
                                             {"compasses", "schools"},      {"doll", "toys"},
                                             {"robot", "toys"},             {"candy", "foods"}};
  return kinds;
}

std::string heightPicturePath(std::string_view kind, bool taller) {
  return "images/scene/compare/" + std::string(kind) + (taller ? "2" : "1") + ".png";
}

Thing newHeightPicture(engine::Group& parent, const HeightKind& kind, bool taller, double x, double baseLine) {
  auto group = engine::newGroup(&parent);
  Thing t{.object = group, .name = std::string(kind.name), .cate = std::string(kind.cate)};
  t.picture = engine::newImage(group.get(), heightPicturePath(kind.name, taller));
  t.picture->setScale(kHeightScale);
  group->name = t.picture->name = t.name;
  group->setPosition(x, baseLine - t.picture->height() * kHeightScale / 2);
  return t;
}

Thing newSizeCopy(engine::Group& parent, const dataImage::CatalogueItem& item, double scale, double x, double y) {
  Thing t{.name = item.name, .cate = item.cate.value_or("")};
  t.picture = engine::newImage(&parent, item.image);
  t.picture->setScale(scale);
  t.picture->setPosition(x, y);
  t.picture->name = item.name;
  t.object = t.picture;
  return t;
}

Scales drawnApart(double biggerCover, double smallerCover, Scales at, double ratio, double biggerMax) {
  const double bigger = biggerCover * at.bigger * at.bigger, smaller = smallerCover * at.smaller * at.smaller;
  if (bigger <= 0 || bigger >= ratio * smaller) return at;
  // The factor by which the bigger's scale must outgrow the smaller's.
  const double apart = std::sqrt(ratio * smaller / bigger);
  // Covers 1000 and 4000 at scales 1, with ratio 1 and biggerMax 1.2, give apart 2: the bigger
  // would grow by 1.41 but stops at 1.2, and the smaller becomes 1.2 / 2 = 0.6, so both cover
  // 1440. The outer max keeps a bigger already past biggerMax from shrinking.
  const double grow = std::max(1.0, std::min(std::sqrt(apart), biggerMax / at.bigger));
  return {at.bigger * grow, at.smaller * grow / apart};
}

Scales drawnApart(const std::string& bigger, const std::string& smaller, Scales at, double ratio, double biggerMax) {
  const auto b = engine::pictureCoverage(bigger), s = engine::pictureCoverage(smaller);
  if (!b || !s) return at;
  return drawnApart(double(b->opaque), double(s->opaque), at, ratio, biggerMax);
}

std::string teachingVoice(std::string_view learn) { return "this_is_the_" + std::string(learn) + "_item"; }

std::vector<classLearn::Piece> copySentence(const Thing& thing) {
  return {{"learns", "this"}, {"learns", "one"}, {"learns", "is_" + thing.learn}};
}

std::vector<classLearn::Piece> namedSentence(const Thing& thing) {
  return {{"learns", "this"},
          {thing.cate, classFunction::changeSingularPluralNameAudio(thing.name)},
          {"learns", "is_" + thing.learn}};
}

}  // namespace sizeThings
