// Choosing the named item: a tapped item says its name; the right one moves to the middle in 200 ms + its
// name (500 ms + its name in the demonstration) while the others fade in 500 ms, and the mascot praises when
// it arrives. A wrong one hops for as long as its name, the mascot comforts 200 ms after that, and when the
// comfort has been said it goes back in 500 ms. The label holds its word in front for as long as the word.
#include "scene/letter/choice_item_word.hpp"

#include "class/lesson/draw.hpp"
#include "plugin/plimbTransition/plimbTransition.hpp"

const LessonRow ChoiceItemWordRow{.scene = "scene.letter.choice_item_word",
                                  .removeAllOnHide = true};

namespace {

// ---- layout, in design coordinates
// The label, its top edge on y 260; forward it shows at (400, 350), 0.4.
constexpr double kLabelX = 400, kLabelTop = 260, kLabelScale = 0.35;
constexpr double kLabelPosterScale = 1, kLabelFit = 580;
const ShowLargeRules kLabelForward{.at = {400, 350}, .scale = 0.4};
// The answers stand on the table, bottom edges on y 270, at the slots dealt from these.
const std::vector<double> kSlots{200, 400, 600};
constexpr double kAnswerFloor = 270, kMiddle = 400;

// ---- pacing
constexpr double kEntrance = 1000;
constexpr double kFade = 500;
constexpr double kToMiddle = 200, kToMiddleDemo = 500;
constexpr double kComfortAfterHop = 200;

}  // namespace

ChoiceItemWord::ChoiceItemWord() : LessonFrame(ChoiceItemWordRow) {}

void ChoiceItemWord::build() {
  table = letterKit::newAnswerTable(*content);

  cate = letterKit::drawCategory();
  const std::vector<dataImage::CatalogueItem> items = letterKit::drawItems(cate, 3);
  word = items.empty() ? std::string() : items[0].name;

  label = letterKit::createWordLabel(word, kLabelPosterScale, kLabelFit);
  label->name = "label";
  content->add(label);
  label->setScale(kLabelScale);
  label->setPosition(kLabelX, kLabelTop + label->height() * kLabelScale / 2);
  onTap(label, [this] {
    showLarge.run(label, {.at = kLabelForward.at, .scale = kLabelForward.scale, .folder = cate, .name = word});
  });

  answerGroup = sideGroup(SidePlacement::likeContent);
  answerGroup->name = "answers";
  std::vector<double> slots = kSlots;
  for (size_t a = 0; a < items.size(); ++a) {
    Answer answer{.name = items[a].name, .cate = cate, .idx = int(a) + 1, .slot = lessonDraw::takeRandom(slots)};
    answer.group = letterKit::createItemLook(items[a], cate);
    answer.group->name = "answer_" + answer.name;
    answerGroup->add(answer.group);
    answer.group->setScale(answer.maxScale);
    answer.group->setPosition(answer.slot, kAnswerFloor - answer.group->height() * answer.maxScale / 2);
    answers.push_back(std::move(answer));
    onTap(answers[a].group, [this, a] { chosen(a); }, [this, a] { return answers[a].isClick; });
  }

  question.text = "Find the correct item for this word.";
  question.file = "voice_choice_item_word";
}

void ChoiceItemWord::buildExtras() {
  // Laid out as every word lesson lays it, but at alpha 0 it takes no taps: this lesson gives no hint.
  help = letterKit::addHintButton(*stage);
  help->btHelp->setAlpha(0);
}

void ChoiceItemWord::entrance(engine::ScenePhase phase) {
  if (phase != engine::ScenePhase::will) return;
  keep(plimbTransition::showAlpha(label->bg, {.time = kEntrance, .transition = engine::Ease::outBounce}));
  for (const auto& a : answers)
    keep(plimbTransition::showLine(a.group, {.time = kEntrance, .type = "fromRight",
                                             .transition = engine::Ease::outBounce}));
}

void ChoiceItemWord::chosen(size_t a) {
  Answer& answer = answers[a];
  acknowledge(answer.group, {.burstGroup = answerGroup});
  const double t = say(answer.cate, answer.name);
  if (answer.name == word) {
    stopIdle();
    answer.isClick = false;
    toMiddle(a, kToMiddle + t, [this] {
      stopBurst();
      solve(Solver::child);
    });
    return;
  }
  later(t + kComfortAfterHop, [this] { stopBurst(); });
  hop.run(answer.group, {.hop = t, .comfortAt = t + kComfortAfterHop, .homeOverComfort = false,
                         .homeKey = "transAnswer"});
}

void ChoiceItemWord::toMiddle(size_t a, double ms, std::function<void()> done) {
  for (size_t o = 0; o < answers.size(); ++o)
    if (o != a) move(answers[o].group, {.alpha = 0}, {.time = kFade});
  const auto& g = answers[a].group;
  move(g, {.x = kMiddle, .y = kAnswerFloor - g->height() * answers[a].maxScale / 2,
           .xScale = answers[a].maxScale, .yScale = answers[a].maxScale},
       {.time = ms, .onComplete = std::move(done)}, "transAnswer");
}

void ChoiceItemWord::demonstrate() {
  Answer& answer = answers[0];
  burst(answer.group, answerGroup, 500);
  const double t = say(answer.cate, answer.name);
  toMiddle(0, kToMiddleDemo + t, [this] {
    stopBurst();
    answers[0].isClick = false;
    solve(Solver::demo);
  });
}

void ChoiceItemWord::teardown() {
  if (table) table->remove();
  if (label) label->remove();
  if (help) help->removeObject();
}

std::optional<Move> ChoiceItemWord::nextMove() const {
  if (answers.empty() || !answers[0].isClick) return std::nullopt;
  return Move{answers[0].group, {}};
}

std::optional<Move> ChoiceItemWord::wrongMove() const {
  if (answers.size() < 2 || !answers[0].isClick) return std::nullopt;
  return Move{answers[1].group, {}};
}

std::vector<std::shared_ptr<engine::DisplayObject>> ChoiceItemWord::sideTaps() const { return {label}; }

LessonFrame::Sight ChoiceItemWord::sight() const {
  Sight s;
  if (label) s.shown.push_back(label);
  return s;
}

std::unique_ptr<LessonFrame> makeChoiceItemWord() { return std::make_unique<ChoiceItemWord>(); }
