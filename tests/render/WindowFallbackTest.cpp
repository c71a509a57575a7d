#include "engine/render/Window.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Without a display SDL quietly opens its off-screen driver; the game must then say there is no
// display (and play headless) rather than run a window nobody sees.
TEST(WindowFallbackTest, OnlyAnUnaskedOffScreenOrDummyDriverCountsAsNoDisplay) {
  struct Case {
    const char* current;
    const char* asked;
    bool unseen;
  };
  const Case cases[] = {
      {"x11", nullptr, false},
      {"wayland", "wayland", false},
      {"offscreen", nullptr, true},
      {"dummy", nullptr, true},
      {"offscreen", "", true},
      {"offscreen", "x11", true},
      {"offscreen", "offscreen", false},  // tests, benchmarks and screenshots ask for it
      {"offscreen", "OFFSCREEN", false},
      {"offscreen", "x11,offscreen", false},
      {"offscreen", "offscreen2", true},
      {nullptr, nullptr, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Window::IsUnseenFallback(c.current, c.asked), c.unseen)
        << (c.current ? c.current : "(none)") << " asked " << (c.asked ? c.asked : "(nothing)");
}

}  // namespace
}  // namespace engine
