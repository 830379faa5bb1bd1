// Drives a runtime on the virtual clock the way a test or a headless run does: time, touches, keys,
// and queries of the display tree.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime.hpp"

namespace engine::headless {

// Finds the first object named `name` under root, depth first, back to front.
std::shared_ptr<DisplayObject> find(const DisplayObject& root, const std::string& name);
// Every object named `name` under root, in tree order.
std::vector<std::shared_ptr<DisplayObject>> findAll(const DisplayObject& root, const std::string& name);
// Finds by a path of names, "layerControl/lockScene", each step a child (at any depth) of the last.
std::shared_ptr<DisplayObject> findPath(const DisplayObject& root, const std::string& path);

// A stable text form of the tree: one line per object with kind, name and placement.
std::string dumpTree(const DisplayObject& root);
// A hash of dumpTree, for determinism checks.
uint64_t treeHash(const DisplayObject& root);

// Touch helpers; each event is dispatched at once at the time of the last frame.
void touchBegan(int id, double x, double y);
void touchMoved(int id, double x, double y);
void touchEnded(int id, double x, double y);
void touchCancelled(int id, double x, double y);
// Down and up at one point.
void tap(double x, double y, int id = 0);
// Down and up at the centre of the object's box on screen.
void tapObject(const DisplayObject& o, int id = 0);
// Down at the first point, a move to each next point one frame apart, up at the last.
void drag(const std::vector<Point>& path, int id = 0);

}  // namespace engine::headless
