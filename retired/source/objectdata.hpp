// The object data service of the object-repair game ("source.objectdata"): everyday objects drawn in
// pieces, and the puzzles each of them offers.
//
// Index: RepairPart, RepairPuzzle, RepairObject (what the service hands out) · ObjectService (what the game
// asks of a service) · the built-in objects (their pictures' geometry, which the asset generator draws from)
// · the built-in service and load.
//
// An object named n is the picture "images/object/" + n + "0.png" (the whole object without its pieces) and
// its pieces "images/object/" + n + k + ".png", k from 1 in the order of its parts.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace objectdata {

// One piece: its name and number, and its centre in the object's coordinates (whose origin is the top-left
// corner of the whole-object picture).
struct RepairPart {
  std::string name;
  int i = 0;
  double x = 0, y = 0;
};

// A puzzle: "fix" (one piece missing, picked among three candidates) or "match" (up to three pieces missing,
// each dragged onto its own gap). For "fix", decoys[k] holds the two pictures offered beside piece k when it
// is the missing one.
struct RepairPuzzle {
  std::string type;
  std::map<int, std::vector<std::string>> decoys;
};

struct RepairObject {
  std::string name;
  std::vector<RepairPart> partsData;
  std::vector<RepairPuzzle> answersData;
};

// What the repair game asks of an object data service. Every object has at least one piece and one puzzle.
class ObjectService {
 public:
  virtual ~ObjectService() = default;
  // The object of that name; nothing when the service has none.
  virtual std::optional<RepairObject> getObject(const std::string& name) = 0;
  // One of its objects, drawn at random.
  virtual std::optional<RepairObject> getRandomObject() = 0;
};

// ---- the built-in objects

// A piece as it is drawn: its name, its centre in the object's coordinates and its picture's size.
struct PieceShape {
  std::string name;
  double x = 0, y = 0;
  int width = 0, height = 0;
  // The decoys offered when this piece is missing: two other pieces, by object name and piece number.
  std::vector<std::pair<std::string, int>> decoys;
};

struct ObjectShape {
  std::string name;
  int width = 0, height = 0;  // the whole-object picture
  std::vector<PieceShape> pieces;
};

// The objects of the built-in service: a house, a teapot, a lamp and a car.
const std::vector<ObjectShape>& objects();
// "images/object/" + name + "0.png".
std::string wholePicture(const std::string& name);
// "images/object/" + name + k + ".png".
std::string piecePicture(const std::string& name, int k);
// The record the service hands out for a built-in object: its parts, a "fix" puzzle and a "match" puzzle.
RepairObject repairObject(const ObjectShape& shape);

// The service over the built-in objects.
std::shared_ptr<ObjectService> builtInService();
// Loading the module installs the built-in service in INIT.objectData, unless a service is installed.
void load();

}  // namespace objectdata
