/*
 * Searches and prints a display tree, and feeds touches to runtime(). The searches share one
 * depth-first walk that starts at the root's children, so the root itself is never a result, while
 * a dump begins with the root. Of the touch helpers only drag runs frames; after a tap the caller
 * runs those it needs.
 */
#include "engine/headless/driver.hpp"

#include <cstdio>
#include <functional>
#include <sstream>

namespace engine::headless {
namespace {

// Calls fn on an object before its children. A false from fn skips only what lies below that
// object; its siblings are still visited.
void walk(const std::shared_ptr<DisplayObject>& o, const std::function<bool(const std::shared_ptr<DisplayObject>&)>& fn) {
  if (!fn(o)) return;
  if (o->isGroup())
    for (auto& c : static_cast<Group*>(o.get())->children()) walk(c, fn);
}

std::shared_ptr<DisplayObject> findIn(const DisplayObject& root, const std::string& name) {
  std::shared_ptr<DisplayObject> found;
  if (!root.isGroup()) return nullptr;
  for (auto& c : static_cast<const Group&>(root).children()) {
    walk(c, [&](const std::shared_ptr<DisplayObject>& o) {
      // Siblings of the match and of its ancestors can still arrive here, and must not replace the
      // first match.
      if (found) return false;
      if (o->name == name) found = o;
      return !found;
    });
    if (found) break;
  }
  return found;
}

void dumpLine(std::ostringstream& out, const DisplayObject& o, int depth) {
  char buf[256];
  // The empty string padded to depth * 2 makes the indent: four spaces at depth 2.
  std::snprintf(buf, sizeof buf, "%*s%s '%s' x=%.2f y=%.2f s=%.3f,%.3f r=%.2f a=%.3f%s w=%.1f h=%.1f\n", depth * 2, "",
                kindName(o.kind()), o.name.c_str(), o.x, o.y, o.xScale, o.yScale, o.rotation, o.alpha(),
                o.visible ? "" : " hidden", o.width(), o.height());
  out << buf;
  if (o.isGroup())
    for (auto& c : static_cast<const Group&>(o).children()) dumpLine(out, *c, depth + 1);
}

}  // namespace

std::shared_ptr<DisplayObject> find(const DisplayObject& root, const std::string& name) { return findIn(root, name); }

std::vector<std::shared_ptr<DisplayObject>> findAll(const DisplayObject& root, const std::string& name) {
  std::vector<std::shared_ptr<DisplayObject>> out;
  if (!root.isGroup()) return out;
  for (auto& c : static_cast<const Group&>(root).children())
    walk(c, [&](const std::shared_ptr<DisplayObject>& o) {
      if (o->name == name) out.push_back(o);
      return true;
    });
  return out;
}

std::shared_ptr<DisplayObject> findPath(const DisplayObject& root, const std::string& path) {
  const DisplayObject* at = &root;
  std::shared_ptr<DisplayObject> found;
  std::stringstream ss(path);
  std::string step;
  while (std::getline(ss, step, '/')) {
    // Each step settles on its first match: "a/b" gives null when only a second "a" holds "b". An
    // empty path takes no step and also gives null.
    found = findIn(*at, step);
    if (!found) return nullptr;
    at = found.get();
  }
  return found;
}

std::string dumpTree(const DisplayObject& root) {
  std::ostringstream out;
  dumpLine(out, root, 0);
  return out.str();
}

// Sees only what the dump prints: x of 1.001 and of 1.004 both print as 1.00 and hash alike.
uint64_t treeHash(const DisplayObject& root) {
  // FNV-1a: stable across runs and libraries.
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : dumpTree(root)) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

void touchBegan(int id, double x, double y) { runtime().touch(Phase::began, id, x, y); }
void touchMoved(int id, double x, double y) { runtime().touch(Phase::moved, id, x, y); }
void touchEnded(int id, double x, double y) { runtime().touch(Phase::ended, id, x, y); }
void touchCancelled(int id, double x, double y) { runtime().touch(Phase::cancelled, id, x, y); }

void tap(double x, double y, int id) {
  touchBegan(id, x, y);
  touchEnded(id, x, y);
}

void tapObject(const DisplayObject& o, int id) {
  Point c = o.screenBounds().centre();
  tap(c.x, c.y, id);
}

// Three points give began, frame, moved, frame, moved, frame, ended. A single point still gets one
// frame between down and up.
void drag(const std::vector<Point>& path, int id) {
  if (path.empty()) return;
  touchBegan(id, path.front().x, path.front().y);
  for (size_t i = 1; i < path.size(); ++i) {
    runtime().runFrame();
    touchMoved(id, path[i].x, path[i].y);
  }
  runtime().runFrame();
  touchEnded(id, path.back().x, path.back().y);
}

}  // namespace engine::headless
