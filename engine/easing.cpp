/*
 * Computes eased progress from ten "in" curves; the out, inOut and outIn forms are built by
 * mirroring and joining them. The number of a curve, its name and its formula are tied by
 * position: the Ease enum, the family and form tables and the cases of inCurve must keep the same
 * order, four forms to a family after linear. Progress outside 0 to 1 is cut to the ends before a
 * curve is evaluated.
 */
#include "engine/easing.hpp"

#include <array>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr double kBack = 1.70158;

// The "in" form of each family; out, inOut and outIn are derived from it.
double inCurve(int family, double t) {
  switch (family) {
    case 0: return t * t;
    case 1: return t * t * t;
    case 2: return t * t * t * t;
    case 3: return t * t * t * t * t;
    case 4: return 1 - std::cos(t * M_PI / 2);
    // At 0 the power would still give about 0.001, so the start is set to exactly 0.
    case 5: return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
    case 6: return 1 - std::sqrt(std::max(0.0, 1 - t * t));
    // Goes below zero while t is under kBack / (kBack + 1), about 0.63, so callers must accept
    // values outside 0 to 1.
    case 7: return t * t * ((kBack + 1) * t - kBack);
    case 8: {
      if (t == 0 || t == 1) return t;
      const double p = 0.3, s = p / 4;
      double u = t - 1;
      return -(std::pow(2, 10 * u) * std::sin((u - s) * (2 * M_PI) / p));
    }
    case 9: {
      // in-bounce is the mirror of out-bounce
      double u = 1 - t;
      double v;
      if (u < 1 / 2.75) v = 7.5625 * u * u;
      else if (u < 2 / 2.75) { u -= 1.5 / 2.75; v = 7.5625 * u * u + 0.75; }
      else if (u < 2.5 / 2.75) { u -= 2.25 / 2.75; v = 7.5625 * u * u + 0.9375; }
      else { u -= 2.625 / 2.75; v = 7.5625 * u * u + 0.984375; }
      return 1 - v;
    }
  }
  return t;
}

// Turns the curve by half a turn: for Quad at 0.25 this is 1 - 0.75 * 0.75 = 0.4375.
double outCurve(int family, double t) { return 1 - inCurve(family, 1 - t); }

constexpr std::array<std::string_view, 10> kFamilies = {"Quad", "Cubic", "Quart", "Quint", "Sine",
                                                         "Expo", "Circ",  "Back",  "Elastic", "Bounce"};
constexpr std::array<std::string_view, 4> kForms = {"in", "out", "inOut", "outIn"};

}  // namespace

double ease(Ease e, double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (e == Ease::linear) return t;
  // For outBounce, number 38, the index is 37, which gives family 9 and form 1.
  int index = static_cast<int>(e) - 1;
  int family = index / 4, form = index % 4;
  switch (form) {
    case 0: return inCurve(family, t);
    case 1: return outCurve(family, t);
    // Each half runs a full curve at double speed and half height: inOutQuad gives 0.125 at 0.25
    // and 0.875 at 0.75.
    case 2: return t < 0.5 ? inCurve(family, 2 * t) / 2 : 0.5 + outCurve(family, 2 * t - 1) / 2;
    default: return t < 0.5 ? outCurve(family, 2 * t) / 2 : 0.5 + inCurve(family, 2 * t - 1) / 2;
  }
}

std::optional<Ease> easeByName(std::string_view name) {
  if (name == "linear") return Ease::linear;
  for (int f = 0; f < 10; ++f)
    for (int m = 0; m < 4; ++m) {
      std::string_view form = kForms[m], fam = kFamilies[f];
      // The length is compared first, which keeps substr within the name and stops "in" from
      // matching a name that starts with "inOut".
      if (name.size() == form.size() + fam.size() && name.substr(0, form.size()) == form &&
          name.substr(form.size()) == fam)
        return static_cast<Ease>(1 + f * 4 + m);
    }
  return std::nullopt;
}

std::string_view easeName(Ease e) {
  // Built once and kept for the run, since the views handed out point into these strings.
  static const auto names = [] {
    std::array<std::string, 41> n;
    n[0] = "linear";
    for (int f = 0; f < 10; ++f)
      for (int m = 0; m < 4; ++m) n[1 + f * 4 + m] = std::string(kForms[m]) + std::string(kFamilies[f]);
    return n;
  }();
  return names[static_cast<int>(e)];
}

}  // namespace engine
