// The parental gate: its layout, the three taps in the order named, a wrong attempt, the back button, the
// platforms that pass at once, the touches it swallows, the even spread of its 120 codes; and the title's
// unbound handler for other apps, which opens the catalogue through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "class/init.hpp"
#include "engine/device.hpp"
#include "engine/headless/driver.hpp"
#include "engine/scene_manager.hpp"
#include "engine/shapes.hpp"
#include "module/mMoreApps/mMoreApps.hpp"
#include "module/mMoreApps/settings.hpp"
#include "module/mParentalGates/mParentalGates.hpp"
#include "scene/title.hpp"
#include "tests/support/lesson_fixture.hpp"

using mParentalGates::Code;
using mParentalGates::ParentalGate;

namespace {

class Gate : public LessonTest {
 protected:
  std::string platform() override { return "iPhone OS"; }
  std::shared_ptr<ParentalGate> make() {
    return mParentalGates::createParentalGates([this] { ++passed; }, [this] { ++left; });
  }
  void press(ParentalGate& g, int n) { engine::headless::tapObject(*g.btNumber[size_t(n - 1)]); }
  int passed = 0, left = 0;
};

}  // namespace

TEST_F(Gate, CoversTheScreenAboveEverythingWithSixNumbersAndTheCodeInWords) {
  auto g = make();
  ASSERT_TRUE(g);
  EXPECT_EQ(g->parent(), &rt->stage());
  EXPECT_EQ(rt->stage().child(rt->stage().numChildren() - 1), g) << "above the scene and the overlays";
  EXPECT_EQ(g->xScale, 0.5);
  EXPECT_EQ(g->bg->screenBounds(), (engine::Bounds{0, 0, 800, 480}));
  const engine::Point centres[] = {{400, 166}, {550, 166}, {700, 166}, {400, 320.5}, {550, 320.5}, {700, 320.5}};
  for (int n = 1; n <= 6; ++n) {
    auto b = g->btNumber[size_t(n - 1)]->screenBounds();
    EXPECT_EQ((engine::Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2}), centres[n - 1]) << n;
    EXPECT_EQ(g->btNumber[size_t(n - 1)]->id(), "btNumber" + std::to_string(n));
  }
  EXPECT_EQ(g->viewCode->text(), mParentalGates::codeText(g->code));
  EXPECT_EQ(g->viewCode->fill, engine::Color::rgb255(32, 179, 121));
  EXPECT_EQ(mParentalGates::codeText({4, 1, 6}), "Four, One, Six");
  EXPECT_EQ(g->btBack->id(), "btBack");
}

TEST_F(Gate, TheThreeNumbersInTheOrderNamedPassAndTheGateGoes) {
  auto g = make();
  Code code = g->code;
  press(*g, code[0]);
  press(*g, code[1]);
  EXPECT_EQ(passed, 0);
  press(*g, code[2]);
  EXPECT_EQ(passed, 1);
  EXPECT_EQ(left, 0);
  EXPECT_TRUE(g->removed());
}

TEST_F(Gate, TheRightNumbersInAnotherOrderDrawANewCodeAndShowEveryButtonAgain) {
  auto g = make();
  Code code = g->code;
  press(*g, code[1]);
  press(*g, code[0]);
  EXPECT_FALSE(g->btNumber[size_t(code[1] - 1)]->visible) << "a tapped number is hidden for the attempt";
  // A hidden button takes no touches: tapping where it was does nothing.
  press(*g, code[1]);
  EXPECT_EQ(g->value, (std::vector<int>{code[1], code[0]}));
  press(*g, code[2]);
  EXPECT_EQ(passed, 0);
  EXPECT_FALSE(g->removed());
  EXPECT_TRUE(g->value.empty());
  for (auto& b : g->btNumber) EXPECT_TRUE(b->visible);
  EXPECT_EQ(g->viewCode->text(), mParentalGates::codeText(g->code));
}

TEST_F(Gate, OneWrongNumberInAnyPlaceFailsTheAttemptAndTheNewCodeThenPasses) {
  for (size_t wrongAt = 0; wrongAt < 3; ++wrongAt) {
    SCOPED_TRACE(wrongAt);
    passed = 0;
    auto g = make();
    const Code code = g->code;
    // A number the code does not hold, in place of the one at wrongAt; the other two are right and in place.
    int other = 1;
    while (std::find(code.begin(), code.end(), other) != code.end()) ++other;
    for (size_t i = 0; i < 3; ++i) press(*g, i == wrongAt ? other : code[i]);
    EXPECT_EQ(passed, 0);
    EXPECT_FALSE(g->removed());
    EXPECT_TRUE(g->value.empty());
    for (int n : g->code) press(*g, n);
    EXPECT_EQ(passed, 1);
    EXPECT_TRUE(g->removed());
  }
}

TEST_F(Gate, AWrongAttemptDrawsAnotherCode) {
  auto g = make();
  const Code first = g->code;
  bool changed = false;
  // A new code may repeat the old one by chance (1 in 120), so a few attempts in a row.
  for (int attempt = 0; attempt < 5 && !changed; ++attempt) {
    const Code code = g->code;
    for (int n : {code[1], code[0], code[2]}) press(*g, n);
    changed = g->code != first;
    EXPECT_EQ(g->viewCode->text(), mParentalGates::codeText(g->code));
  }
  EXPECT_TRUE(changed);
  EXPECT_EQ(passed, 0);
}

TEST_F(Gate, BackAfterOneOrTwoTapsCallsOnlyTheBackFunction) {
  for (int taps : {0, 1, 2}) {
    SCOPED_TRACE(taps);
    passed = left = 0;
    auto g = make();
    for (int i = 0; i < taps; ++i) press(*g, g->code[size_t(i)]);
    engine::headless::tapObject(*g->btBack);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(passed, 0);
    EXPECT_TRUE(g->removed());
  }
  // Without a back function the gate just goes.
  auto g = mParentalGates::createParentalGates([this] { ++passed; });
  engine::headless::tapObject(*g->btBack);
  EXPECT_TRUE(g->removed());
  EXPECT_EQ(passed, 0);
}

TEST_F(Gate, TouchesBetweenTheButtonsReachNothingBelow) {
  int below = 0;
  auto under = engine::newRect(&rt->stage(), 400, 240, 800, 480);
  under->setTouchListener([&](const engine::TouchEvent&) { return ++below, true; });
  auto g = make();
  for (engine::Point p : {engine::Point{475, 166}, {150, 100}, {550, 243}, {790, 470}}) engine::headless::tap(p.x, p.y);
  EXPECT_EQ(below, 0);
  EXPECT_TRUE(g->value.empty());
}

TEST_F(Gate, EveryOneOfThe120CodesIsEquallyLikely) {
  // A seeded count: with this seed the spread is fixed, and a biased draw (a pool position never drawn, or
  // drawn from the wrong range) would empty some codes or push the spread far past chance.
  rt->random().reseed(2024);
  std::map<Code, int> counts;
  const int perCode = 500;
  for (int i = 0; i < 120 * perCode; ++i) {
    Code c = mParentalGates::drawCode();
    ASSERT_TRUE(c[0] != c[1] && c[1] != c[2] && c[0] != c[2]);
    for (int n : c) ASSERT_TRUE(n >= 1 && n <= 6);
    ++counts[c];
  }
  ASSERT_EQ(counts.size(), 120u);
  double chi2 = 0;
  for (auto& [code, n] : counts) chi2 += double(n - perCode) * (n - perCode) / perCode;
  // 119 degrees of freedom: the 99.9th percentile lies near 167.
  EXPECT_LT(chi2, 167) << "chi-square " << chi2;
}

// The game is made for the platform; "WinPhone" (whose sound tree this build does not make) is set afterwards.
class OnPlatform : public Gate, public ::testing::WithParamInterface<const char*> {
 protected:
  std::string platform() override { return GetParam() == std::string("WinPhone") ? "Linux" : GetParam(); }
  void SetUp() override {
    Gate::SetUp();
    INIT.platformName = GetParam();
  }
};

class GateElsewhere : public OnPlatform {};

TEST_P(GateElsewhere, ThePassFunctionHasRunWhenItReturnsAndTheScreenIsUnchanged) {
  size_t before = rt->stage().numChildren();
  auto g = make();
  EXPECT_FALSE(g);
  EXPECT_EQ(passed, 1);
  EXPECT_EQ(rt->stage().numChildren(), before);
}

INSTANTIATE_TEST_SUITE_P(Platforms, GateElsewhere, ::testing::Values("Android", "WinPhone", "Linux"));

// ---------------------------------------------------------------- the title's handler for other apps

class TitleOtherApps : public OnPlatform {
 protected:
  TitleScene& title() {
    engine::scenes().gotoScene("scene.title");
    rt->advance(100);
    return *dynamic_cast<TitleScene*>(engine::scenes().currentScene());
  }
};

TEST_P(TitleOtherApps, OpensTheCatalogueBehindTheGateOrTheWebSiteOnWinPhone) {
  std::vector<std::string> opened;
  engine::device::setUrlOpener([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  std::string platform = GetParam();
  title().otherApps();
  if (platform == "iPhone OS") {
    auto* gate = dynamic_cast<ParentalGate*>(rt->stage().child(rt->stage().numChildren() - 1).get());
    ASSERT_TRUE(gate);
    rt->advance(1000);
    EXPECT_EQ(engine::scenes().currentSceneName(), "scene.title") << "nothing before the gate has passed";
    for (int n : Code(gate->code)) engine::headless::tapObject(*gate->btNumber[size_t(n - 1)]);
  }
  rt->advance(600);
  if (platform == "WinPhone") {
    EXPECT_EQ(opened, (std::vector<std::string>{std::string(mMoreApps::kWebSite)}));
    EXPECT_EQ(engine::scenes().currentSceneName(), "scene.title");
  } else {
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(engine::scenes().currentSceneName(), mMoreApps::kSceneName);
    EXPECT_EQ(engine::scenes().previousSceneName(), "scene.title");
  }
}

INSTANTIATE_TEST_SUITE_P(Platforms, TitleOtherApps, ::testing::Values("iPhone OS", "Android", "WinPhone"));
