/*
 * Boots the whole game around small three-box lessons, each of which can be given one deliberate
 * flaw for a test to detect. `boot` registers the lessons under their scene names and then starts
 * the game, and `runFor` drives it frame by frame. In a lesson, a tap or the demonstration says a
 * number and waits for it before solving or reopening.
 */
#include "tests/proving/boot_fixture.hpp"

#include "app/start.hpp"
#include "class/init.hpp"
#include "engine/files.hpp"
#include "engine/resources.hpp"
#include "engine/scene_manager.hpp"
#include "engine/shapes.hpp"
#include "scene/registry.hpp"
#include "source/dataMap.hpp"

void BoxLesson::build() {
  for (size_t i = 0; i < 3; ++i) {
    auto b = engine::newRect(content.get(), 200 + 200 * double(i), 300, 120, 120);
    b->name = "box" + std::to_string(i);
    boxes.push_back(b);
    onTap(b, [this, i] { tapped(i); });
  }
  question.text = "Which box?";
  question.file = "voice_choice_number";
  switch (flaw_) {
    case Flaw::timerLeft:
      // An endless timer no one owns: it outlives the visit.
      engine::delay(1000, [](int) {}, 0);
      break;
    case Flaw::objectLeft:
      // A picture on the stage, outside the lesson's view, that no one removes.
      engine::newRect(&engine::stage(), 10, 10, 4, 4)->name = "leftBehind";
      break;
    case Flaw::soundLeft:
      // A sound loaded and never disposed.
      (void)engine::audio().load(INIT.audioPath + "au_e_click.mp3");
      break;
    // Loads sounds too, but keeps their handles in `voices_` so that teardown() can dispose of
    // them; with the other flaws that list stays empty.
    case Flaw::ownSounds:
      for (const char* n : {"1", "2", "3"})
        voices_.push_back(engine::audio().load(INIT.audioPath + "numbers/" + n + ".mp3"));
      break;
    default:
      break;
  }
}

void BoxLesson::teardown() {
  for (engine::Sound v : voices_) engine::audio().dispose(v);
}

void BoxLesson::tapped(size_t i) {
  acknowledge(boxes[i], {.burstGroup = content});
  double t = say("numbers", std::to_string(i + 1));
  // The wait is 500 ms plus the spoken number. Index 1, the box that says "2", is the right
  // answer; the others reopen the lesson after the comfort.
  later(500 + t, [this, i] {
    stopBurst();
    if (i == 1) solve(Solver::child);
    else later(comfort(), [this] { reopen(); });
  });
}

void BoxLesson::demonstrate() {
  if (flaw_ == Flaw::neverDemonstrates) return;
  burst(boxes[1], content);
  later(500 + say("numbers", "2"), [this] {
    stopBurst();
    solve(Solver::demo);
  });
}

void BootTest::SetUp() {
  GameTest::SetUp();
  // Comes after the base set-up so that these folders are the ones in force, and the uses noted so
  // far are cleared last.
  engine::files::setFolder(engine::files::Base::resources, VENDARO_TEST_ASSETS);
  engine::setResourceDir(VENDARO_TEST_ASSETS);
  engine::clearResourceUses();
}

void BootTest::TearDown() { GameTest::TearDown(); }

void BootTest::boot(const std::vector<StandIn>& lessons, uint32_t seed) {
  engine::LaunchOptions launch;
  launch.seed = seed;
  boot(lessons, launch);
}

void BootTest::boot(const std::vector<StandIn>& lessons, engine::LaunchOptions launch) {
  if (!launch.seed) launch.seed = 1;
  registerFrontScenes();
  auto& sm = engine::scenes();
  for (const auto& l : lessons) {
    auto row = std::make_shared<LessonRow>();
    auto name = std::make_shared<std::string>(l.scene);
    // `scene` is a bare pointer into `name`. The factory below captures both shared pointers, so
    // the row and its text live as long as the registration does.
    row->scene = name->c_str();
    Flaw flaw = l.flaw;
    sm.registerScene(l.scene, [row, name, flaw] { return std::make_unique<BoxLesson>(*row, flaw); });
  }
  app::startGame(launch);
  rt->systemEvent("applicationStart");
}

void BootTest::runFor(double ms, app::Monkey* monkey) {
  double end = rt->now() + ms;
  // The 1e-9 lets a frame due exactly at the end still run despite rounding. The monkey acts
  // before each frame and may itself ask to quit, so that is checked again before the frame runs.
  while (!rt->quitRequested() && rt->nextFrameTime() <= end + 1e-9) {
    if (monkey) monkey->step();
    if (rt->quitRequested()) break;
    rt->runFrame();
  }
}
