/*
 * Turns a setting's text into a fill policy and settles load requests against it.
 */
#include "sdk/AdFill.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "sdk/SdkSettings.h"

namespace sdk {

AdFill AdFill::Probability(double p) { return AdFill(Mode::Probability, std::clamp(p, 0.0, 1.0)); }

std::optional<AdFill> AdFill::Parse(std::string_view text) {
  if (text == "always") return Always();
  if (text == "never") return Never();
  constexpr std::string_view kPrefix = "probability ";
  if (text.starts_with(kPrefix)) text.remove_prefix(kPrefix.size());
  const auto p = SdkSettings::ParseNumber(text);
  // Out-of-range numbers are refused rather than clamped: "probability 1.5" gives nullopt and
  // never reaches the clamp in Probability().
  if (!p || *p < 0 || *p > 1) return std::nullopt;
  return Probability(*p);
}

bool AdFill::Draw(engine::Random& rng) const {
  switch (mode_) {
    case Mode::Always:
      return true;
    case Mode::Never:
      return false;
    case Mode::Probability:
      break;
  }
  // The two ends are settled without a draw, so they leave the generator's sequence untouched.
  if (probability_ <= 0) return false;
  if (probability_ >= 1) return true;
  return rng.Value() < probability_;
}

}  // namespace sdk
