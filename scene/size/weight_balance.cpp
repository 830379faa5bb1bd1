/*
 * Sets two pieces of produce on a balance, makes one the heavier and explains either piece with
 * hearts, a voice and a hop. build() draws the rows, derives weights, scales and the asked-for
 * piece from them, seats the pictures and then calls the derived lesson's buildLesson(). The
 * pictures stay transparent until the scene is on screen, and the weights reach the balance only
 * when the bar has arrived. The pieces array is the shared state: sentence(), pan() and explain()
 * take its index, 0 for pan A and 1 for pan B.
 */
#include "scene/size/weight_balance.hpp"

#include <algorithm>

#include "class/classFunction/names.hpp"
#include "class/lesson/backing.hpp"
#include "engine/random.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"
#include "scene/size/size_things.hpp"

namespace weightBalance {
namespace {

constexpr double kBalanceScale = 0.7, kFadeIn = 1000, kBurstDelay = 500;
constexpr engine::Point kBalanceAt{400, 240};
// Same produce: one piece is this much heavier and drawn larger.
constexpr int kExtraWeight = 4;
constexpr double kHeavierScale = 0.5, kLighterScale = 0.4;
// The heavier piece covers at least as much of the screen as the lighter.
constexpr double kNeverSmaller = 1;
constexpr int kTopClass = 7;

// A fixed value above 0 is returned as given, so a Draw must name rows from 1 to 26, and 1 or 2
// for the heavy piece and the question.
int drawn(int fixed, int from, int to) { return fixed > 0 ? fixed : int(engine::random(from, to)); }

}  // namespace

std::string Produce::picture() const { return "images/" + std::string(cate) + "/" + std::string(name) + ".png"; }

const std::array<Produce, 26>& produce() {
  static const std::array<Produce, 26> rows{{
      {"apple", "fruits", 5, 6},        {"avocado", "fruits", 4, 5},       {"grapes", "fruits", 5, 6},
      {"mango", "fruits", 5, 6},        {"orange", "fruits", 4, 5},        {"peach", "fruits", 4, 5},
      {"pear", "fruits", 4, 5},         {"pineapple", "fruits", 6, 7},     {"watermelon", "fruits", 6, 7},
      {"cabbage", "vegetables", 6, 7},  {"cauliflower", "vegetables", 6, 7}, {"eggplant", "vegetables", 4, 5},
      {"banana", "fruits", 2, 2},       {"cherry", "fruits", 1, 1},        {"kiwi", "fruits", 2, 2},
      {"lemon", "fruits", 2, 2},        {"peanut", "fruits", 1, 1},        {"strawberry", "fruits", 1, 1},
      {"carrot", "vegetables", 3, 3},   {"pepper", "vegetables", 1, 1},    {"cucumber", "vegetables", 3, 3},
      {"garlic", "vegetables", 1, 1},   {"mushroom", "vegetables", 1, 1},  {"onion", "vegetables", 1, 1},
      {"potato", "vegetables", 3, 3},   {"tomato", "vegetables", 2, 2},
  }};
  return rows;
}

double ladderScale(int cls) { return 0.3 + 0.05 * cls; }

WeightLesson::WeightLesson(const LessonRow& row, Kind kind, Draw draw) : LessonFrame(row), kind_(kind), draw_(draw) {}

void WeightLesson::build() {
  balance = classCreate::createBalanceTwo();
  content->add(balance);
  balance->setPosition(kBalanceAt.x, kBalanceAt.y);
  balance->setScale(kBalanceScale);

  const auto& table = produce();
  const int row1 = drawn(draw_.row1, 1, int(table.size()));
  int rows[2] = {row1, row1};
  // Left to chance, the second row comes from the other half, so the weights cannot tie: clsTwo is
  // 5 to 7 in rows 1 to 12 and 1 to 3 in rows 13 to 26.
  if (kind_ == Kind::twoQuiz)
    rows[1] = row1 <= kHeavyRows ? drawn(draw_.row2, kHeavyRows + 1, int(table.size())) : drawn(draw_.row2, 1, kHeavyRows);
  for (size_t i = 0; i < 2; ++i) {
    Piece& p = pieces[i];
    const Produce& r = table[size_t(rows[i]) - 1];
    p.row = rows[i];
    p.idObject = int(i) + 1;
    p.name = std::string(r.name);
    p.cate = std::string(r.cate);
    p.weight = kind_ == Kind::twoQuiz ? r.clsTwo : r.cls;
    p.picture = engine::newImage(nullptr, r.picture());
    p.picture->setAlpha(0);
  }
  // With one produce in both pans the weights start equal, so one piece gets 4 more: two apples of
  // class 5 end at 9 and 5.
  if (kind_ != Kind::twoQuiz) pieces[size_t(drawn(draw_.heavy, 1, 2)) - 1].weight += kExtraWeight;
  const size_t heavier = pieces[0].weight > pieces[1].weight ? 0 : 1;
  Piece& heavy = pieces[heavier];
  Piece& light = pieces[1 - heavier];
  heavy.learn = "heavier";
  light.learn = "lighter";
  sizeThings::Scales scales{kHeavierScale, kLighterScale};
  // A pear of class 5 against a potato of class 3 starts at 0.55 and 0.45.
  if (kind_ == Kind::twoQuiz) scales = {ladderScale(heavy.weight), ladderScale(light.weight)};
  // The scales say the heavier is the larger: it is never drawn covering less than the lighter (a slim pear
  // beside a round potato), growing no further than the ladder's top.
  scales = sizeThings::drawnApart(heavy.picture->path(), light.picture->path(), scales, kNeverSmaller,
                                  std::max(scales.bigger, ladderScale(kTopClass)));
  heavy.picture->setScale(scales.bigger);
  light.picture->setScale(scales.smaller);
  if (kind_ != Kind::teaching) {
    asked = drawn(draw_.asked, 1, 2);
    // With asked 2 the lighter piece is the correct one: both comparisons are false for it, and so
    // equal.
    for (size_t i = 0; i < 2; ++i) pieces[i].isCorrect = (i == heavier) == (asked == 1);
  }
  balance->setItemAB(pieces[0].picture, pieces[1].picture);
  for (auto& p : pieces) {
    // Read only after setItemAB() has seated the picture; explain() puts the piece back at this
    // height.
    p.restY = p.picture->y;
    lessonKit::backThing(p.picture);
  }
  // Comes last so that the derived lesson finds the pieces, their learn words and asked already
  // set.
  buildLesson();
}

void WeightLesson::entrance(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::did) return;
  for (const auto& p : pieces) move(p.picture, {.alpha = 1}, {.time = kFadeIn});
}

void WeightLesson::onBarArrived() { balance->actionWeight(pieces[0].weight, pieces[1].weight); }

void WeightLesson::teardown() {
  // balance is still null if build() has not run.
  if (balance) balance->removeObject();
}

std::shared_ptr<engine::DisplayObject> WeightLesson::pan(size_t i) const {
  return i == 0 ? balance->weightA : balance->weightB;
}

std::vector<classLearn::Piece> WeightLesson::sentence(size_t i) const {
  const Piece& p = pieces[i];
  switch (kind_) {
    case Kind::teaching: return {{"learns", "this_is_the_" + p.learn + "_item"}};
    case Kind::sameQuiz: return {{"learns", "this"}, {"learns", "one"}, {"learns", "is_" + p.learn}};
    case Kind::twoQuiz:
      return {{"learns", "this"}, {p.cate, classFunction::changeSingularPluralNameAudio(p.name)},
              {"learns", "is_" + p.learn}};
  }
  return {};
}

double WeightLesson::explain(size_t i) {
  burst(pan(i), balance, kBurstDelay);
  const auto words = sentence(i);
  // Teaching has a single voice piece and the quizzes a list of three, hence the two forms of
  // say().
  voice = words.size() == 1 ? say(words[0].type, words[0].learn) : say(words);
  // A hop still running from an earlier explanation ends first, with the piece back where it stands.
  const Piece& p = pieces[i];
  // The hop is stopped before y and rotation are reset, since a running one would go on changing
  // them.
  plimbTransition::stop(*p.picture);
  p.picture->y = p.restY;
  p.picture->rotation = 0;
  plimbTransition::actionBayLenLacLac(p.picture, {.loop = 4});
  return voice;
}

}  // namespace weightBalance
