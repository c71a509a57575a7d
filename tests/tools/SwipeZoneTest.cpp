/*
 * Feeds pointer events to a zone and checks whether it reports a swipe, a press or nothing. A
 * swipe has to arrive twice, once on the event bus and once through the zone's own ZoneSwiped
 * callback, while presses are counted through ZonePressed. The fixture collects all of this in one
 * Heard record, which outlives the engine. Angles are in degrees, counter-clockwise from right,
 * and are sorted into four directions by a method that a derived zone can replace.
 */
#include "src/tools/SwipeZone.h"

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/tools/OxEventManager.h"
#include "tests/support/EngineFixture.h"

namespace Oxwelle::Tools {
namespace {

using Dir = OxPossibleSwipeDirections;

// What the zone reported.
struct Heard {
  std::vector<OxSwipeEvent> bus, bound;
  int presses = 0;
};

// Subscribed for exactly as long as it lives, so no test leaves a listener on the bus for the next
// one.
class BusListener : public OxEventListener<OxSwipeEvent> {
public:
  explicit BusListener(std::vector<OxSwipeEvent>& out) : out_(out) {
    OxEventManager::AddListener<OxSwipeEvent>(this);
  }
  ~BusListener() override { OxEventManager::RemoveListener<OxSwipeEvent>(this); }
  void OnEvent(OxSwipeEvent e) override { out_.push_back(e); }

private:
  std::vector<OxSwipeEvent>& out_;
};

// Declared before the engine, so it is still there while the engine shuts the zone down.
struct HeardHolder {
  Heard heard;
  // Must come after heard, because its constructor takes a reference to heard.bus and members are
  // built in the order they are declared.
  BusListener listener{heard.bus};
};

class SwipeZoneTest : public HeardHolder, public testing_support::EngineFixture {
protected:
  static constexpr glm::vec2 kOrigin{500.0f, 800.0f};

  void SetUp() override { Bind(engine.CreateGameObject("zone").AddComponent<SwipeZone>()); }
  // Also makes this the zone that Drag sends to. A test may call it again with another zone; the
  // earlier one stays connected but receives no more pointer events.
  void Bind(SwipeZone& z) {
    zone = &z;
    z.ZoneSwiped.AddListener([this](OxSwipeEvent e) { heard.bound.push_back(e); });
    z.ZonePressed.AddListener([this] { ++heard.presses; });
  }
  static engine::PointerEventData At(glm::vec2 position) {
    engine::PointerEventData data;
    data.position = position;
    return data;
  }
  // Sends only the two end points, with no movement in between. A delta of (0, 51) goes from (500,
  // 800) to (500, 851).
  void Drag(glm::vec2 delta) {
    auto down = At(kOrigin);
    zone->OnPointerDown(down);
    auto up = At(kOrigin + delta);
    zone->OnPointerUp(up);
  }

  SwipeZone* zone = nullptr;
};

TEST_F(SwipeZoneTest, ReleaseDistanceDecidesBetweenSwipePressAndNeither) {
  struct Case {
    glm::vec2 delta;
    std::optional<Dir> swipe;  // none: no swipe
    float angle;
    bool press;
  };
  // More than 50 is a swipe, less than 10 is a press, and everything from 10 to 50, both ends
  // included, is neither. The diagonal cases sit just beside the sector borders: (100, 101) is
  // 45.28 degrees and so Up, while (100, -99) is 315.29 and so Right.
  const Case cases[] = {
      {{0, 50}, std::nullopt, 0, false},  // exactly the minimum is not a swipe
      {{0, 51}, Dir::Up, 90, false},
      {{0, -51}, Dir::Down, 270, false},
      {{-51, 0}, Dir::Left, 180, false},
      {{51, 0}, Dir::Right, 0, false},
      {{100, 101}, Dir::Up, 45.28f, false},
      {{100, -101}, Dir::Down, 314.72f, false},
      {{100, -99}, Dir::Right, 315.29f, false},
      {{5, 0}, std::nullopt, 0, true},
      {{0, 0}, std::nullopt, 0, true},
      {{0, 10}, std::nullopt, 0, false},  // exactly the press limit is not a press
      {{30, 0}, std::nullopt, 0, false},
  };
  for (const auto& c : cases) {
    // All cases share one fixture, so what the previous drag left behind must be cleared first.
    heard.bus.clear();
    heard.bound.clear();
    heard.presses = 0;
    Drag(c.delta);
    SCOPED_TRACE(testing::Message() << "delta " << c.delta.x << "," << c.delta.y);
    EXPECT_EQ(heard.presses, c.press ? 1 : 0);
    if (!c.swipe) {
      EXPECT_TRUE(heard.bus.empty());
      EXPECT_TRUE(heard.bound.empty());
      continue;
    }
    // These stop the test on a wrong count, because the lines below read element 0.
    ASSERT_EQ(heard.bus.size(), 1u);
    ASSERT_EQ(heard.bound.size(), 1u);
    const OxSwipeEvent& e = heard.bus[0];
    EXPECT_EQ(e.SwipeDirection, *c.swipe);
    EXPECT_NEAR(e.SwipeAngle, c.angle, 0.01f);
    EXPECT_NEAR(e.SwipeLength, glm::length(c.delta), 1e-3f);
    EXPECT_EQ(e.SwipeOrigin, kOrigin);
    EXPECT_EQ(e.SwipeDestination, kOrigin + c.delta);
    EXPECT_EQ(heard.bound[0].SwipeDirection, e.SwipeDirection);
    EXPECT_EQ(heard.bound[0].SwipeAngle, e.SwipeAngle);
  }
}

TEST_F(SwipeZoneTest, AnglesSortIntoFourDirectionsWithLowerBoundsIncluded) {
  struct Case {
    float angle;
    Dir dir;
  };
  // Each direction includes its lower border and excludes its upper one. Right is the sector that
  // wraps around zero, covering 315 up to 360 and 0 up to 45.
  const Case cases[] = {{0, Dir::Right},   {44.99f, Dir::Right}, {45, Dir::Up},    {134.99f, Dir::Up},
                        {135, Dir::Left},  {224.99f, Dir::Left}, {225, Dir::Down}, {314.99f, Dir::Down},
                        {315, Dir::Right}, {359.99f, Dir::Right}};
  for (const auto& c : cases) EXPECT_EQ(zone->AngleToSwipeDirection(c.angle), c.dir) << c.angle;
}

TEST_F(SwipeZoneTest, EnteringAndLeavingCountOnlyOutsideMouseMode) {
  struct Case {
    bool mouseMode;
    size_t swipes;
    glm::vec2 origin;
  };
  // Outside mouse mode, entering starts a swipe at (0, 0) and leaving ends it at (0, 300), which
  // reads as Up; the later release adds the second swipe, whose details are not checked. In mouse
  // mode both are ignored, leaving one swipe from (500, 800) to (500, 600), which is Down.
  const Case cases[] = {{false, 2, {0, 0}}, {true, 1, kOrigin}};
  for (const auto& c : cases) {
    heard.bus.clear();
    zone->MouseMode = c.mouseMode;
    auto down = At(kOrigin);
    zone->OnPointerDown(down);
    auto enter = At({0, 0});  // a finger sliding in from the corner
    zone->OnPointerEnter(enter);
    auto exit = At({0, 300});  // and out again, straight up
    zone->OnPointerExit(exit);
    auto up = At(kOrigin + glm::vec2(0, -200));
    zone->OnPointerUp(up);
    SCOPED_TRACE(c.mouseMode ? "mouse" : "touch");
    ASSERT_EQ(heard.bus.size(), c.swipes);
    EXPECT_EQ(heard.bus[0].SwipeOrigin, c.origin);
    EXPECT_EQ(heard.bus[0].SwipeDirection, c.mouseMode ? Dir::Down : Dir::Up);
  }
}

// A zone that sorts every swipe by its own rule.
class DownOnlyZone : public SwipeZone {
public:
  OxPossibleSwipeDirections AngleToSwipeDirection(float) override { return Dir::Down; }
};

TEST_F(SwipeZoneTest, ADerivedZoneSortsSwipesItsOwnWay) {
  // Points Drag at the derived zone. The fixture's first zone hears nothing, so the single entry
  // below comes from this one.
  Bind(engine.CreateGameObject("custom").AddComponent<DownOnlyZone>());
  Drag({80, 0});
  ASSERT_EQ(heard.bound.size(), 1u);
  EXPECT_EQ(heard.bound[0].SwipeDirection, Dir::Down);
  // Only the sorting is replaced: a drag straight to the right still measures 0 degrees, although
  // it is now reported as Down.
  EXPECT_EQ(heard.bound[0].SwipeAngle, 0.0f);
}

}  // namespace
}  // namespace Oxwelle::Tools
