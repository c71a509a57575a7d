#pragma once

#include <optional>
#include <string_view>

namespace engine {
class Random;
}

namespace sdk {

/// Whether an ad network answers a load request with an advert: always, never, or with a
/// probability drawn anew for each request.
class AdFill {
public:
  enum class Mode { Always, Never, Probability };

  static AdFill Always() { return AdFill(Mode::Always, 1.0); }
  static AdFill Never() { return AdFill(Mode::Never, 0.0); }
  /// Fills each request with probability p (clamped to 0..1).
  static AdFill Probability(double p);

  /// Reads "always", "never", "probability P" or a bare "P", P from 0 to 1; absent otherwise.
  static std::optional<AdFill> Parse(std::string_view text);

  /// Decides one load request; draws from rng only for a probability.
  bool Draw(engine::Random& rng) const;

  Mode GetMode() const { return mode_; }
  double GetProbability() const { return probability_; }

private:
  AdFill(Mode mode, double probability) : mode_(mode), probability_(probability) {}

  Mode mode_;
  double probability_;  ///< chance of a fill for Mode::Probability, 0..1
};

}  // namespace sdk
