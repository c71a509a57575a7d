#pragma once

/// One turn of the doll's lights: when it happened on the run's clock (real seconds since the
/// engine started, the clock that input scripts are timed on) and which light came on.
struct PhaseChange {
  double time = 0.0;
  bool green = false;
};
