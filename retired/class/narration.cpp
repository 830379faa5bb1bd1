/*
 * Turns a list of timed words into wrapped text and lights it word by word with timers set beside
 * the voice. setUp comes first, because layOut, placeWords and beginReading use one index for
 * audioData, orgText and overText. play then fades the panel in and hands over to the derived
 * panel's readFromPlay, while beginReading schedules a whole reading at once. Timers and moves are
 * kept in three tables, through which stop and removePanel end them.
 */
#include "retired/class/narration.hpp"

#include <algorithm>

#include "class/classFunction/cleanup.hpp"
#include "class/init.hpp"
#include "engine/files.hpp"
#include "engine/json.hpp"

namespace narration {

// One faulty record rejects the whole file, so a reading never runs with words left out. A
// returned list has at least one word, on which setUp relies when it takes back().
std::optional<std::vector<WordTiming>> getTiming(const std::string& file) {
  if (!engine::files::isPlainName(file)) return std::nullopt;
  std::optional<engine::Json> list = engine::readJson("audio/" + file + ".json", engine::files::Base::resources);
  if (!list || !list->is_array() || list->empty()) return std::nullopt;
  std::vector<WordTiming> words;
  for (const auto& w : *list) {
    if (!w.is_object() || !w.contains("name") || !w["name"].is_string() || !w.contains("start") ||
        !w["start"].is_number() || !w.contains("out") || !w["out"].is_number())
      return std::nullopt;
    words.push_back({w["name"].get<std::string>(), w["start"].get<double>(), w["out"].get<double>(),
                     w.value("newLine", false), w.value("newFrame", false)});
  }
  return words;
}

}  // namespace narration

namespace {

engine::Color colour(const std::array<double, 3>& c) { return engine::Color::rgb255(c[0], c[1], c[2]); }

// Reading mode 3 of INIT.optionsData lights the words without the voice.
bool voiceMuted() {
  const engine::Json& o = INIT.optionsData;
  return o.is_object() && o.contains("readMode") && o["readMode"].is_number() && o["readMode"].get<double>() == 3;
}

}  // namespace

bool NarrationPanel::setUp(const NarrationOptions& options, double defaultMaxWidth, double defaultAutoHide) {
  auto timing = narration::getTiming(options.file);
  if (!timing) {
    print("narration", options.file, "has no word timing");
    return false;
  }
  file = options.file;
  fontSize = options.fontSize.value_or(23);
  fontName = options.font.value_or(INIT.fontName);
  maxWidth = options.maxWidth.value_or(defaultMaxWidth);
  color = options.color;
  colorOver = options.colorOver;
  time_autoHide = options.time_autoHide.value_or(defaultAutoHide);
  audioData = std::move(*timing);
  audioLength = audioData.back().out * 1000;
  audio = engine::audio().load(INIT.audioPath + file + INIT.fileNameAudio);

  y = Oy;
  setAlpha(0);
  groupView = engine::newGroup(this);
  groupView->name = "groupView";
  for (const auto& w : audioData) {
    auto plain = std::make_shared<engine::Text>(w.name, fontName, fontSize);
    plain->setFillColor(colour(color));
    auto lit = std::make_shared<engine::Text>(w.name, fontName, fontSize);
    lit->setFillColor(colour(colorOver));
    lit->setAlpha(0);
    for (auto* t : {plain.get(), lit.get()}) t->anchorX = t->anchorY = 0;
    orgText.push_back(plain);
    overText.push_back(lit);
  }
  return true;
}

std::vector<std::vector<NarrationPanel::Line>> NarrationPanel::layOut(double limit, bool pages) const {
  const double gap = fontSize / 6;
  std::vector<std::vector<Line>> out(1);
  double soFar = 0;  // the line's width so far, the gap after each word included
  for (size_t i = 0; i < audioData.size(); ++i) {
    auto& lines = out.back();
    const auto& word = *orgText[i];
    // With limit 100, a gap of 4 and words 60, 30 and 20 wide, the second still fits (64 + 30 =
    // 94) and the third opens a new line (98 + 20 = 118). A word wider than the limit gets a line
    // of its own and passes the limit.
    if (lines.empty() || audioData[i].newLine || soFar + word.width() > limit) {
      lines.push_back({});
      soFar = 0;
    }
    Line& line = lines.back();
    line.words.push_back(i);
    line.width = soFar + word.width();
    line.height = std::max(line.height, word.height());
    soFar += word.width() + gap;
    // lines refers to an element of out, which emplace_back may reallocate, so it must not be used
    // after this. A mark on the very last word leaves an empty page at the end, which the caller
    // has to accept.
    if (pages && audioData[i].newFrame) {
      out.emplace_back();
      soFar = 0;
    }
  }
  return out;
}

void NarrationPanel::placeWords(engine::Group& page, const std::vector<Line>& lines, double top,
                                const std::function<double(const Line&)>& lineLeft) {
  const double gap = fontSize / 6;
  // Two full passes put every lit copy above all plain ones. Both advance by the plain word's
  // width, so a lit copy starts exactly where its plain one does.
  for (auto* copies : {&orgText, &overText}) {
    double lineTop = top;
    for (const Line& line : lines) {
      double x = lineLeft(line);
      for (size_t i : line.words) {
        auto& t = (*copies)[i];
        t->x = x;
        t->y = lineTop;
        page.add(t);
        x += orgText[i]->width() + gap;
      }
      lineTop += line.height;
    }
  }
}

void NarrationPanel::play(std::optional<double> delay) {
  auto self = weakSelf();
  auto show = [self] {
    auto me = self.lock();
    if (!me) return;
    me->transitions_.add(engine::tween(me, {.alpha = 1}, {.time = 500, .onComplete = [self] {
                                                           if (auto p = self.lock()) p->readFromPlay();
                                                         }}));
  };
  if (!delay || *delay == 0) {
    show();
    return;
  }
  timerShow = later(*delay, show);
}

void NarrationPanel::stop() {
  isPlay = false;
  engine::audio().stop(audioChannel);
  // later enters its timers in timers_, so a pending start of play or an automatic hide armed
  // through it is cancelled along with the reading.
  classFunction::cancelAllTimers(timers_);
  classFunction::cancelAllTimers(wordTimers_);
  classFunction::cancelAllTransitions(transitions_);
  timers_ = {};
  wordTimers_ = {};
  transitions_ = {};
  // Nothing moves any more, so touches on the text are taken again.
  isTrans = false;
  if (showText && showText->alpha() > 0) showText->setAlpha(0);
}

void NarrationPanel::beginReading(const std::vector<std::pair<double, std::function<void()>>>& pageTurns) {
  isPlay = true;
  if (!voiceMuted()) engine::audio().play(audio, {.channel = audioChannel, .owner = weak_from_this()});
  auto self = weakSelf();
  for (size_t i = 0; i < audioData.size(); ++i) {
    auto light = [self, i](bool on) {
      auto me = self.lock();
      if (!me) return;
      me->overText[i]->setAlpha(on ? 1 : 0);
      if (on) me->showText = me->overText[i];
    };
    wordTimers_.add(engine::after(audioData[i].start * 1000, [light] { light(true); }, weak_from_this()));
    wordTimers_.add(engine::after(audioData[i].out * 1000, [light] { light(false); }, weak_from_this()));
  }
  for (const auto& [at, turn] : pageTurns) wordTimers_.add(engine::after(at, turn, weak_from_this()));
  // This timer stands in timers_, apart from the table its callback cancels. With a last out of 9
  // s it fires at 9500 ms, and a page turn due after that is dropped.
  later(audioLength + 500, [self] {
    auto me = self.lock();
    if (!me) return;
    me->isPlay = false;
    classFunction::cancelAllTimers(me->wordTimers_);
    me->wordTimers_ = {};
  });
}

void NarrationPanel::slidePanel(double toY, std::function<void()> done) {
  isTrans = true;
  auto self = weakSelf();
  transitions_.add(engine::tween(shared_from_this(), {.y = toY, .alpha = 1},
                                 {.time = 500, .onComplete = [self, done] {
                                    // isTrans is cleared before done runs, because done may start
                                    // another move that sets it again, as the return to page 1 in
                                    // StoryPanel's read does. done runs even when the panel is
                                    // gone, so it must check for itself.
                                    if (auto me = self.lock()) me->isTrans = false;
                                    if (done) done();
                                  }}));
}

engine::TimerId NarrationPanel::later(double ms, std::function<void()> fn) {
  engine::TimerId id = engine::after(ms, std::move(fn), weak_from_this());
  timers_.add(id);
  return id;
}

void NarrationPanel::removePanel() {
  engine::cancel(timerShow);
  engine::cancel(timerHide);
  // The channel is stopped before its sound is disposed of; no reading may start afterwards, since
  // the voice is released.
  engine::audio().stop(audioChannel);
  engine::audio().dispose(audio);
  classFunction::cancelAllTimers(timers_);
  classFunction::cancelAllTimers(wordTimers_);
  classFunction::cancelAllTransitions(transitions_);
  remove();
}
