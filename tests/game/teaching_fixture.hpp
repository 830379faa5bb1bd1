// Fixtures of the lesson kit's panel and button tests.
//
// PanelTest: the lesson kit's test (sounds on, channels reserved as the splash leaves them, 1 ms frames, the
// mascot on request) with a group on the stage to put panels in.
// OnScreen<Fixture, W, H>: a fixture on a screen of W x H pixels, for the aspect correction.
#pragma once

#include <memory>

#include "engine/runtime.hpp"
#include "tests/game/question_kit_fixture.hpp"

class PanelTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    layer = engine::newGroup(&rt->stage());
  }

  std::shared_ptr<engine::Group> layer;
};

template <class Fixture, int W, int H>
class OnScreen : public Fixture {
 protected:
  engine::RuntimeOptions runtimeOptions() override {
    engine::RuntimeOptions o = Fixture::runtimeOptions();
    o.pixelWidth = W;
    o.pixelHeight = H;
    return o;
  }
};
