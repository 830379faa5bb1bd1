// Checks shared by the tests of the shape lessons: the board under the shapes, and each shape's three
// pictures on one centre, stacked base, tap, finished, each shape above those drawn before it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/display.hpp"
#include "engine/picture.hpp"
#include "scene/shape/shape_entry.hpp"

inline void expectShapeBoard(const engine::Group& content, const std::shared_ptr<engine::Picture>& board,
                             double xScale, double yScale) {
  EXPECT_EQ(content.children().front(), board);
  EXPECT_EQ(board->path(), "images/scene/shape/shape_bg.png");
  EXPECT_DOUBLE_EQ(board->x, 400);
  EXPECT_DOUBLE_EQ(board->y, 240);
  EXPECT_DOUBLE_EQ(board->xScale, xScale);
  EXPECT_DOUBLE_EQ(board->yScale, yScale);
}

inline void expectShapesAsDrawn(const engine::Group& content, const std::vector<ShapeEntry>& shapes,
                                double scale) {
  int lastIndex = -1;
  for (size_t i = 0; i < shapes.size(); ++i) {
    const ShapeEntry& e = shapes[i];
    EXPECT_EQ(e.idx, static_cast<int>(i) + 1);
    EXPECT_EQ(e.sides, shapes::sides(e.shape));
    const std::string stem = "images/scene/shape/" + e.shape;
    EXPECT_EQ(e.base->path(), stem + "1.png");
    EXPECT_EQ(e.tap->path(), stem + "2.png");
    EXPECT_EQ(e.finished->path(), stem + "3.png");
    for (const auto& p : {e.base, e.tap, e.finished}) {
      EXPECT_DOUBLE_EQ(p->x, e.tap->x);
      EXPECT_DOUBLE_EQ(p->y, e.tap->y);
      EXPECT_DOUBLE_EQ(p->xScale, scale);
      EXPECT_DOUBLE_EQ(p->yScale, scale);
      const int at = content.indexOf(p.get());
      EXPECT_GT(at, lastIndex);
      lastIndex = at;
    }
    EXPECT_DOUBLE_EQ(e.base->alpha(), 1);
    EXPECT_DOUBLE_EQ(e.tap->alpha(), 1);
    EXPECT_DOUBLE_EQ(e.finished->alpha(), 0);
    EXPECT_TRUE(e.isClick);
  }
}
