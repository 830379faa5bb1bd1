// The object-repair game ("source.library"): an everyday object drawn in pieces, with some pieces missing,
// and a bar of candidate pieces above it. In a "fix" puzzle one piece is missing and the player taps one of
// three candidates (the right piece or one of two decoys); in a "match" puzzle up to three pieces are missing
// and the player drags each candidate onto its own gap. A solved puzzle leads, 1000 ms later, to the next
// page of the game, "scene.game".
//
// The objects come from the object data service in INIT.objectData (retired/source/objectdata.hpp).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/classFunction/handle_table.hpp"
#include "engine/display.hpp"
#include "engine/picture.hpp"
#include "retired/source/objectdata.hpp"

namespace library {

// A piece's picture, or a candidate's: name (the display object's own) and idx.
class RepairPicture : public engine::Picture {
 public:
  using Picture::Picture;
  int idx = 0;
};

// The object: the whole-object picture with its top-left corner at (0, 0) and the pieces at their centres.
class RepairView : public engine::Group {
 public:
  std::shared_ptr<engine::Picture> main;
  std::vector<std::shared_ptr<RepairPicture>> parts;
  std::vector<objectdata::RepairPart> partsData;
  // The hidden pieces' numbers: one in "fix", in order in "match".
  std::vector<int> miss;
};

// The bar of candidates, with the game's own timers and flights.
class RepairControl : public engine::Group {
 public:
  objectdata::RepairPuzzle answersData;
  std::shared_ptr<engine::Picture> bg;
  // In "fix": idx 1 the right piece, 2 and 3 the decoys; in "match": idx the piece each one fills.
  std::vector<std::shared_ptr<RepairPicture>> answers;
  // True while a candidate flies; no candidate takes a touch meanwhile.
  bool isTrans = false;
  // "match": the pieces put back so far.
  int isMatch = 0;
  classFunction::TimerTable timers;
  classFunction::TransitionTable transitions;
};

struct RepairGame {
  std::shared_ptr<RepairView> view;
  std::shared_ptr<RepairControl> control;
};

// Builds a game of the named object, or of one the service draws at random. Both groups are placed by the
// centre of their content, where they were built (the bar's centre at (400, 50)); the caller puts them into
// its scene and moves them. Nothing when no service is installed or it gives no object with a piece and a
// puzzle.
std::optional<RepairGame> newRepairGame(std::optional<std::string> name = std::nullopt);

// Where a candidate for piece k comes to rest, in the bar's units: the piece's place on screen.
engine::Point targetOf(const RepairGame& game, int k);

}  // namespace library
