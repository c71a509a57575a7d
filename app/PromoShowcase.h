#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"

/// For a developer looking at the cross-promotion views (--show-promo video|image): once the home
/// screen has been up for kOpenAfterSeconds (so its icon is seen first) and the campaign provider
/// has a cached video (or full-screen picture), opens it through the provider's show operation,
/// once. Gives up with a warning when nothing is cached after kPatienceSeconds of real time.
class PromoShowcase : public engine::MonoBehaviour {
public:
  static constexpr double kPatienceSeconds = 60.0;
  static constexpr double kOpenAfterSeconds = 3.0;
  static constexpr int kHomeScene = 1;

  std::string kind;  ///< "video" or "image"

  void Update() override;

private:
  bool done_ = false;
  double startedAt_ = -1.0;
  double homeSince_ = -1.0;  // real time the home screen was first seen up
};
