#pragma once

#include <cstdint>

#include "engine/core/MonoBehaviour.h"

/// A break point on the needle's path: the first time the needle's collider (tagged "Nail")
/// enters its trigger volume it tells the carving which point was reached and switches itself off.
class BreakPointController : public engine::MonoBehaviour {
public:
  void OnTriggerEnter(engine::Collider& other) override;

  int32_t Index = 0;  ///< this point's place in the carving's candyOutScripts

  static constexpr const char* kNailTag = "Nail";
};
