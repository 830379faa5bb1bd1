// The hat scene: the street picture at full size behind two drifting clouds and the shop fronts. The workers
// at 0.7, tinted with their colour; the carpet (hidden until the question comes down, then fading in over
// 500 ms) in a group of its own above them, its hats at 0.7 on eleven places 60 px apart, each hat on a place
// drawn from those still free. The numeral "0" fades in over a second once the scene is on screen.
//
// A tap on a hat sends it in 500 ms to its worker's head with hearts every 200 ms. A hat of the workers'
// colour: the worker's own hat shows, the flown one goes back unseen, and the count follows. A hat of another
// colour: the mascot comforts at once, 1000 ms later the hat flies back in 500 ms, and the lesson opens again.
// The demonstration puts the hats of the workers' colour still on the carpet on, in worker order.
#include "scene/count/count_hat.hpp"

#include "class/classFunction/aspect.hpp"
#include "class/init.hpp"
#include "class/lesson/draw.hpp"
#include "class/lesson/street.hpp"
#include "engine/random.hpp"

const LessonRow CountHatRow{.scene = "scene.count.z_hat", .stopIdleOnSolve = false};

namespace {

constexpr double kFigureScale = 0.7, kFigureStep = 145, kRow1Y = 130, kRow2X = 70, kRow2Y = 190;
constexpr double kCarpetX = 450, kCarpetY = 410, kCarpetSX = 0.5, kCarpetSY = 0.45;
constexpr int kPlaces = 11;
constexpr double kFirstPlace = 150, kPlaceStep = 60, kHatY = 405, kHatScale = 0.7;
constexpr double kFlight = 500, kRestOnHead = 1000, kBackHome = 500;
constexpr double kNumeralFade = 1000, kCarpetFade = 500;

}  // namespace

CountHat::CountHat(Fixed fixed) : LessonFrame(CountHatRow), fixed_(fixed) {}

void CountHat::buildBackdrop() {
  if (!INIT.dataMap) return;
  const auto& map = *INIT.dataMap;
  auto street = engine::newImage(backdrop.get(), map.linkImage + "bg_map" + std::to_string(map.background.number) + ".png");
  street->setPosition(400, 240);
  for (int i = 0; i < 2; ++i) {
    auto cloud = engine::newImage(backdrop.get(), map.linkImage + "cloud" + std::to_string(engine::random(1, 3)) + ".png");
    cloud->name = "cloud";
    cloud->setPosition(10.0 * double(engine::random(40, 70)), 10.0 * double(engine::random(5, 12)));
    move(cloud, {.x = -100}, {.time = (cloud->x + 100) * 10 * double(engine::random(5, 10))});
    clouds.push_back(cloud);
  }
  newStreetForeground(*backdrop, map.background, map.linkImage, 400);
}

void CountHat::build() {
  c = fixed_.colour.value_or(int(engine::random(1, 7)));
  k = fixed_.count.value_or(int(engine::random(1, 10)));
  const engine::Color colour = hatWorkers::kColours[size_t(c - 1)].rgb;
  for (int i = 1; i <= k; ++i) {
    auto w = hatWorkers::newWorker();
    content->add(w);
    w->setScale(kFigureScale);
    if (i <= 5) w->setPosition(kFigureStep * (i - 1), kRow1Y);
    else w->setPosition(kRow2X + kFigureStep * (i - 6), kRow2Y);
    w->setColor(colour);
    w->isVisibleHat(false);
    workers.push_back(w);
  }
  counter.build(*content);

  carpet = sideGroup(SidePlacement::origin);
  carpet->name = "carpet";
  carpet->setAlpha(0);
  auto rug = engine::newImage(carpet.get(), "images/game/other/bg_carpet.png");
  rug->setScale(kCarpetSX, kCarpetSY);
  rug->setPosition(kCarpetX, kCarpetY);
  classFunction::changePosition(rug);
  // No lesson-map record names this scene, so none gives its variant: each visit draws it.
  type = fixed_.type.value_or(int(engine::random(1, 2)));
  layHats();
  ask();

  puts_ = std::make_unique<FindEvery>(
      *this, hats.size(),
      FindEvery::Rules{.n = k,
                       .isRight = [this](size_t i) { return int(i) < k; },
                       .take = [this](size_t i, Solver who, std::function<void()> taken) { putOn(i, who, std::move(taken)); },
                       .wrong = [this](size_t i) { tryOn(i); },
                       .beforePraise = [this](Solver who, std::function<void()> praise) {
                         counter.beforePraise(who, std::move(praise));
                       },
                       .atPraiseEnd = [this] { counter.spellWorker(); }});
  for (size_t i = 0; i < hats.size(); ++i)
    onTap(hats[i], [this, i] { puts_->tap(i); }, [this] { return !busy(); });
}

void CountHat::layHats() {
  const engine::Color colour = hatWorkers::kColours[size_t(c - 1)].rgb;
  for (int i = 1; i <= k; ++i) {
    auto h = hatWorkers::newHat();
    h->setColor(colour);
    h->idx = i;
    h->isHat = true;
    hats.push_back(h);
  }
  if (type == 2) {
    // Other colours never orange: drawn from the first six, less the workers' own.
    std::vector<int> others;
    for (int o = 1; o < hatWorkers::kOrange; ++o)
      if (o != c) others.push_back(o);
    const int d = k > 5 ? kPlaces - k : k;
    for (int j = 1; j <= d; ++j) {
      auto h = hatWorkers::newHat();
      h->color = others[size_t(engine::random(1, int64_t(others.size())) - 1)];
      h->setColor(hatWorkers::kColours[size_t(*h->color - 1)].rgb);
      h->idx = j;
      hats.push_back(h);
    }
  }
  std::vector<int> free;
  for (int p = 1; p <= kPlaces; ++p) free.push_back(p);
  for (const auto& h : hats) {
    const int place = lessonDraw::takeRandom(free);
    places.push_back(place);
    carpet->add(h);
    h->setScale(kHatScale);
    h->setPosition(kFirstPlace + kPlaceStep * (place - 1), kHatY);
    classFunction::changePosition(h);
  }
}

std::string CountHat::questionText(int type, int k, const std::string& colour) {
  const std::string kText = std::to_string(k);
  if (type == 1 && k == 1) return "Tap 1 hat to put it on the tolvo worker.";
  if (type == 1) return "Tap " + kText + " hats to put them on the tolvo workers.";
  if (k == 1) return "Tap 1 " + colour + " hat to put it on the tolvo worker.";
  return "Tap " + kText + " " + colour + " hats to put them on the tolvo workers.";
}

void CountHat::ask() {
  const auto name = std::string(hatWorkers::kColours[size_t(c - 1)].name);
  question.text = questionText(type, k, name);
  if (type == 1 && k == 1) {
    question.file = "voice_hat_1";
  } else if (type == 1) {
    question.file = "voice_hat_2_01";
    question.file2 = classLearn::Piece("numbers", k);
    question.file3 = classLearn::Piece("questions", "voice_hat_2_02");
  } else if (k == 1) {
    question.file = "voice_hat_3_01";
    question.file2 = classLearn::Piece("colors", name);
    question.file3 = classLearn::Piece("questions", "voice_hat_3_02");
  } else {
    question.file = "voice_hat_4_01";
    question.file2 = classLearn::Piece("numbers", k);
    question.file3 = classLearn::Piece("colors", name);
    question.file4 = classLearn::Piece("questions", "voice_hat_4_02");
  }
  question.fontSize = questionSize(type);
}

void CountHat::entrance(engine::ScenePhase phase) {
  if (phase == engine::ScenePhase::did) move(counter.numeral, {.alpha = 1}, {.time = kNumeralFade});
}

void CountHat::onEntranceStep() { move(carpet, {.alpha = 1}, {.time = kCarpetFade}); }

void CountHat::pickUp(size_t i) {
  // The flight is short and the other hats wait for it: the lock stays down, so the lesson menu stays open
  // to the child.
  setBusy(true);
  setPhase(LessonPhase::busy);
  click();
  burst(hats[i], carpet, 0);
}

void CountHat::putOn(size_t i, Solver who, std::function<void()> taken) {
  if (who == Solver::child) pickUp(i);
  else burst(hats[i], carpet, 0);
  const auto& hat = hats[i];
  const Home home = Home::of(*hat);
  const auto worker = workers[size_t(hat->idx - 1)];
  flight_.fly(hat, {.target = worker->hat[0], .time = kFlight, .scale = hat->maxScale},
              [this, hat, worker, home, who, taken = std::move(taken)] {
                worker->isVisibleHat(true);
                hat->visible = false;
                home.restore(*hat);
                hat->isHat = false;
                counter.countOne(who, taken);
              });
}

void CountHat::tryOn(size_t i) {
  pickUp(i);
  const auto& hat = hats[i];
  const Home home = Home::of(*hat);
  const auto worker = workers[size_t(hat->idx - 1)];
  flight_.fly(hat, {.target = worker->hat[0], .time = kFlight, .scale = hat->maxScale}, [this, hat, home] {
    flight_.sendBack(hat, home, {.pause = kRestOnHead, .time = kBackHome});
  });
}

void CountHat::demonstrate() { puts_->demonstrate(); }

void CountHat::teardown() {
  for (auto& w : workers) w->remove();
  for (auto& h : hats) h->remove();
}

std::optional<Move> CountHat::nextMove() const {
  if (phase() != LessonPhase::open || !puts_) return std::nullopt;
  auto i = puts_->nextRight();
  if (!i) return std::nullopt;
  return Move{hats[*i], {}};
}

std::optional<Move> CountHat::wrongMove() const {
  if (phase() != LessonPhase::open || !puts_) return std::nullopt;
  auto i = puts_->firstWrong();
  if (!i) return std::nullopt;
  return Move{hats[*i], {}};
}

LessonFrame::Sight CountHat::sight() const {
  Sight s;
  if (counter.numeral) s.shown.push_back(counter.numeral);
  return s;
}

std::unique_ptr<LessonFrame> makeCountHat() { return std::make_unique<CountHat>(); }
