// A runtime on the virtual clock for each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/headless/driver.hpp"
#include "engine/runtime.hpp"
#include "engine/shapes.hpp"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { rt = std::make_unique<engine::Runtime>(options()); }
  void TearDown() override { rt.reset(); }
  virtual engine::RuntimeOptions options() { return {}; }

  // A plain rectangle on the stage (or in parent), centred on (x, y).
  std::shared_ptr<engine::Rect> box(double x, double y, double w, double h, engine::Group* parent = nullptr) {
    return engine::newRect(parent ? parent : &rt->stage(), x, y, w, h);
  }

  std::unique_ptr<engine::Runtime> rt;
};
