// One size per picture: every place that states how large a catalogue item's picture is (the catalogue row, the
// manifest entry that makes it, a lesson's own table of things) states the same size, and the generated picture
// is that size.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "assets/generator/manifest.hpp"
#include "scene/color/colour_things.hpp"
#include "scene/shape/choice_shape_object.hpp"
#include "scene/shape/match_shape.hpp"
#include "scene/size/weight_balance.hpp"
#include "source/dataImage.hpp"
#include "tests/assets/picture.hpp"

namespace {

struct Size {
  int w = 0, h = 0;
};

// Every catalogue item by its category and name.
const dataImage::CatalogueRow* rowOf(const std::string& cate, const std::string& name) {
  const dataImage::CatalogueTable* t = dataImage::table(cate);
  if (!t) return nullptr;
  auto it = t->find(name);
  return it == t->end() ? nullptr : &it->second;
}

// The item a picture path shows: "images/fruits/strawberry3.png" and "images/fruits/strawberry.png" both show
// the catalogue's strawberry (a name with its picture's number dropped); nothing for a path of no item.
const dataImage::CatalogueRow* itemOfPath(const std::string& path) {
  for (const std::string& cate : dataImage::getCategory()) {
    const std::string folder = "images/" + cate + "/";
    if (path.rfind(folder, 0) != 0 || path.size() < folder.size() + 4) continue;
    for (const auto& [name, row] : *dataImage::table(cate))
      if (row.image == path) return &row;
    std::string stem = path.substr(folder.size(), path.size() - folder.size() - 4);
    while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back()))) stem.pop_back();
    return rowOf(cate, stem);
  }
  return nullptr;
}

}  // namespace

TEST(PictureSizes, EveryPlaceThatStatesAnItemPicturesSizeAgreesWithTheCatalogueAndThePicture) {
  std::vector<std::string> errors;
  const std::vector<gen::Entry> manifest = gen::loadManifest(VENDARO_MANIFEST_DIR, errors);
  for (const std::string& e : errors) ADD_FAILURE() << e;
  std::map<std::string, const gen::Entry*> made;
  for (const gen::Entry& e : manifest)
    if (e.kind == gen::OutputKind::picture) made[e.output] = &e;

  // Says where a size for the item's picture at `path` is stated and checks it against the catalogue's row.
  auto agrees = [](const std::string& where, const std::string& path, double w, double h) {
    const dataImage::CatalogueRow* row = itemOfPath(path);
    ASSERT_NE(row, nullptr) << where << ": " << path << " shows no catalogue item";
    EXPECT_EQ(w, row->width) << where << ": " << path << " is stated " << w << " x " << h << ", the catalogue "
                             << row->width << " x " << row->height;
    EXPECT_EQ(h, row->height) << where << ": " << path << " is stated " << w << " x " << h << ", the catalogue "
                              << row->width << " x " << row->height;
  };

  // The catalogue's own pictures, and every other picture the manifest makes of an item (the balance's
  // strawberry): made at the catalogue's size and generated at it.
  for (const auto& [path, e] : made) {
    if (!itemOfPath(path)) continue;
    agrees("the manifest", path, e->width, e->height);
    const testpics::Picture pic = testpics::load(path);
    ASSERT_TRUE(pic.ok()) << path << " is not generated";
    agrees("the generated picture", path, pic.w, pic.h);
  }
  for (const std::string& cate : dataImage::getCategory())
    for (const auto& [name, row] : *dataImage::table(cate)) EXPECT_TRUE(made.count(row.image)) << row.image;

  // The colour lessons' things: catalogue items, laid out by their pictures' sizes.
  for (const std::string& colour : colourThings::colourOrder())
    for (const colourThings::Thing& t : colourThings::thingsOf(colour)) {
      const auto item = dataImage::getItemFromName(t.name);
      ASSERT_TRUE(item) << t.name;
      EXPECT_EQ(t.image, item->image) << t.name;
      agrees("the " + colour + " things", t.image, t.width, t.height);
    }
  // The shape lessons' things, where a row states a size of its own.
  for (const MatchShape::ThingRow& r : MatchShape::things())
    if (r.size && itemOfPath(r.picture)) {
      agrees("the shape matching", r.picture, r.size->first, r.size->second);
    }
  for (const std::string& kind : ChoiceShapeObject::kinds())
    for (const ChoiceShapeObject::Row& r : ChoiceShapeObject::rows(kind))
      if (const dataImage::CatalogueRow* row = itemOfPath(r.image); row && r.height > 0) {
        EXPECT_EQ(r.height, row->height) << "the " << kind << " shelf: " << r.image << " is stated " << r.height
                                         << " high, the catalogue " << row->height;
      }
  // The balance's produce: every picture is made, those of catalogue items at the catalogue's size.
  for (const weightBalance::Produce& p : weightBalance::produce()) EXPECT_TRUE(made.count(p.picture())) << p.picture();
}
