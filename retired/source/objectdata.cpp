/*
 * Keeps a fixed table of four objects and turns an entry into a fresh record whenever one is asked
 * for by name or at random. A piece's place in its list, counted from 1, is its number in the
 * record, in its picture's file name and in the decoys of other objects, so reordering pieces
 * changes what those refer to.
 */
#include "retired/source/objectdata.hpp"

#include "class/init.hpp"
#include "engine/random.hpp"

namespace objectdata {

// A decoy names an object and a piece number that must exist there: {"house", 5} is the round
// window.
const std::vector<ObjectShape>& objects() {
  static const std::vector<ObjectShape> list = {
      {"house",
       300,
       300,
       {{"roof", 150, 70, 280, 120, {{"lamp", 1}, {"teapot", 1}}},
        {"door", 150, 235, 60, 100, {{"car", 2}, {"lamp", 2}}},
        {"window", 85, 175, 60, 60, {{"car", 3}, {"teapot", 2}}},
        {"chimney", 225, 45, 30, 50, {{"teapot", 3}, {"car", 1}}},
        {"round window", 215, 175, 60, 60, {{"car", 1}, {"lamp", 2}}}}},
      {"teapot",
       320,
       240,
       {{"lid", 160, 62, 110, 50, {{"lamp", 1}, {"house", 1}}},
        {"spout", 272, 120, 80, 90, {{"house", 4}, {"car", 3}}},
        {"handle", 48, 140, 70, 100, {{"car", 1}, {"house", 2}}}}},
      {"lamp",
       200,
       320,
       {{"shade", 100, 70, 180, 120, {{"house", 1}, {"teapot", 1}}},
        {"base", 100, 290, 140, 50, {{"house", 2}, {"car", 2}}}}},
      {"car",
       360,
       220,
       {{"wheel", 270, 175, 80, 80, {{"house", 5}, {"teapot", 3}}},
        {"window", 185, 65, 100, 50, {{"house", 3}, {"lamp", 2}}},
        {"headlight", 335, 115, 30, 30, {{"house", 5}, {"teapot", 2}}}}},
  };
  return list;
}

std::string wholePicture(const std::string& name) { return "images/object/" + name + "0.png"; }

std::string piecePicture(const std::string& name, int k) {
  return "images/object/" + name + std::to_string(k) + ".png";
}

// Gives one "fix" puzzle covering every piece and one "match" puzzle without decoys. For the
// house, decoys[1] becomes "images/object/lamp1.png" and "images/object/teapot1.png".
RepairObject repairObject(const ObjectShape& shape) {
  RepairObject o{shape.name, {}, {}};
  RepairPuzzle fix{"fix", {}};
  for (size_t k = 1; k <= shape.pieces.size(); ++k) {
    const PieceShape& p = shape.pieces[k - 1];
    o.partsData.push_back({p.name, int(k), p.x, p.y});
    for (const auto& [object, piece] : p.decoys) fix.decoys[int(k)].push_back(piecePicture(object, piece));
  }
  o.answersData = {fix, {"match", {}}};
  return o;
}

namespace {

class BuiltIn : public ObjectService {
 public:
  std::optional<RepairObject> getObject(const std::string& name) override {
    // A linear search with exact comparison, so an unknown name or different case gives nothing.
    for (const ObjectShape& s : objects())
      if (s.name == name) return repairObject(s);
    return std::nullopt;
  }
  std::optional<RepairObject> getRandomObject() override { return repairObject(engine::rng().pick(objects())); }
};

}  // namespace

std::shared_ptr<ObjectService> builtInService() { return std::make_shared<BuiltIn>(); }

void load() {
  if (!INIT.objectData) INIT.objectData = builtInService();
}

}  // namespace objectdata
