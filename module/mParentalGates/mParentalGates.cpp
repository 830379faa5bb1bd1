/*
 * Puts an overlay on the stage that asks for three numbers in a given order and runs one of two
 * callbacks when it closes. Each button release is added to the current attempt, and the third one
 * decides: a match leaves through the pass action, a mismatch starts again with a fresh code. The
 * back button shares the same exit but runs the other callback.
 */
#include "module/mParentalGates/mParentalGates.hpp"

#include "class/init.hpp"
#include "engine/random.hpp"
#include "engine/runtime.hpp"

namespace mParentalGates {
namespace {

constexpr const char* kFolder = "module/mParentalGates/";
constexpr std::array<const char*, 6> kWords = {"One", "Two", "Three", "Four", "Five", "Six"};
// The number buttons' centres, in the 1600 x 960 space.
constexpr std::array<engine::Point, 6> kButtons = {{{800, 332}, {1100, 332}, {1400, 332},
                                                     {800, 641}, {1100, 641}, {1400, 641}}};

}  // namespace

// Erasing each drawn number keeps the three distinct. Positions 4, 1, 4 give 4 from {1..6}, 1 from
// {1,2,3,5,6}, then 6 from {2,3,5,6}.
Code drawCode() {
  std::vector<int> pool = {1, 2, 3, 4, 5, 6};
  Code code{};
  for (int& n : code) {
    size_t at = size_t(engine::random(1, int64_t(pool.size()))) - 1;
    n = pool[at];
    pool.erase(pool.begin() + long(at));
  }
  return code;
}

// Needs a drawn code: the zeros of a default Code would index before the first word.
std::string codeText(const Code& code) {
  std::string text;
  for (int n : code) text += (text.empty() ? "" : ", ") + std::string(kWords[size_t(n - 1)]);
  return text;
}

ParentalGate::ParentalGate(std::function<void()> pass, std::function<void()> back)
    : pass_(std::move(pass)), back_(std::move(back)) {
  name = "parentalGate";
  bg = engine::newImage(this, std::string(kFolder) + "bg.png");
  bg->x = 800;
  bg->y = 480;
  bg->setTouchListener([](const engine::TouchEvent&) { return true; });
  // Buttons are added in order 1 to 6, so btNumber[n - 1] is the button for n, which
  // numberReleased relies on.
  for (int n = 1; n <= 6; ++n) {
    std::string file = std::string(kFolder) + std::to_string(n) + ".png";
    btNumber.push_back(engine::newButton(this, kButtons[size_t(n - 1)].x, kButtons[size_t(n - 1)].y,
                                         {.defaultFile = file,
                                          .overFile = file,
                                          .font = INIT.fontName,
                                          .id = "btNumber" + std::to_string(n),
                                          .onRelease = [this, n](const engine::TouchEvent&) { numberReleased(n); }}));
  }
  text = engine::newImage(this, std::string(kFolder) + "text.png");
  text->x = 295;
  text->y = 400;
  viewCode = engine::newText(this, "", 295, 510, INIT.fontName, 40);
  viewCode->setFillColor(engine::Color::rgb255(32, 179, 121));
  std::string backFile = std::string(kFolder) + "back.png";
  btBack = engine::newButton(this, 100, 860,
                             {.defaultFile = backFile,
                              .overFile = backFile,
                              .font = INIT.fontName,
                              .id = "btBack",
                              .onRelease = [this](const engine::TouchEvent&) { leave(false); }});
  // Comes last because it writes into viewCode, which must exist by then.
  newCode();
}

void ParentalGate::newCode() {
  code = drawCode();
  value.clear();
  viewCode->setText(codeText(code));
}

void ParentalGate::numberReleased(int n) {
  value.push_back(n);
  btNumber[size_t(n - 1)]->visible = false;
  // Nothing is judged before the third number. With code 4, 1, 6, the taps 4, 6, 1 fail at the
  // second place, but only after the last tap.
  if (value.size() < 3) return;
  if (value[0] == code[0] && value[1] == code[1] && value[2] == code[2]) return leave(true);
  newCode();
  for (auto& b : btNumber) b->visible = true;
}

void ParentalGate::leave(bool passed) {
  // The gate may be gone once it is off the stage: what runs next is held here.
  auto keep = shared_from_this();
  // Copied to a local so the call below does not depend on the gate's members; an empty callback
  // just closes the gate.
  std::function<void()> then = passed ? pass_ : back_;
  remove();
  if (then) then();
}

// Callers must accept a null result, and by then pass has already run.
std::shared_ptr<ParentalGate> createParentalGates(std::function<void()> pass, std::function<void()> back) {
  if (INIT.platformName != "iPhone OS") {
    if (pass) pass();
    return nullptr;
  }
  auto gate = std::make_shared<ParentalGate>(std::move(pass), std::move(back));
  engine::stage().add(gate);
  gate->setScale(0.5);
  gate->x = 0;
  gate->y = 0;
  return gate;
}

}  // namespace mParentalGates
