/*
 * Drives the event bus through its static calls and checks who hears which event, in what order.
 * Listeners subscribe per event type and append to a Trace that the test owns, so a single
 * comparison covers both delivery and order. Subscriptions are not tied to a test, so every
 * listener must be off the bus, by removal or destruction, before its test ends. The Trace is
 * declared before the listeners because they hold a reference to it.
 */
#include "src/tools/OxEventManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/tools/OxGameEvent.h"
#include "src/tools/OxSfxEvent.h"

namespace Oxwelle::Tools {
namespace {

using Trace = std::vector<std::string>;

// Notes each game event it hears under its own label, then runs an optional extra step.
class GameListener : public OxEventListener<OxGameEvent> {
public:
  GameListener(Trace& trace, std::string label) : trace_(trace), label_(std::move(label)) {}
  void OnEvent(OxGameEvent e) override {
    trace_.push_back(label_ + ":" + e.EventName);
    e.EventName = "changed";  // its own copy: the next subscriber must not see this
    if (onEvent) onEvent();
  }
  // Runs after the entry is recorded, so the trace keeps the delivery order even when this step
  // changes the subscriptions. Left empty, the listener only records.
  std::function<void()> onEvent;

private:
  Trace& trace_;
  std::string label_;
};

// Hears two kinds of event.
class BothListener : public OxEventListener<OxGameEvent>, public OxEventListener<OxSfxEvent> {
public:
  explicit BothListener(Trace& trace) : trace_(trace) {}
  void OnEvent(OxGameEvent e) override { trace_.push_back("game:" + e.EventName); }
  void OnEvent(OxSfxEvent e) override { trace_.push_back("sfx:" + e.ClipToPlay); }
  // The event type is named in each call because the class has two listener bases. The two
  // subscriptions are independent and can be removed one at a time.
  void Subscribe() {
    OxEventManager::AddListener<OxGameEvent>(this);
    OxEventManager::AddListener<OxSfxEvent>(this);
  }

private:
  Trace& trace_;
};

TEST(OxEventManagerTest, TriggeringATypeNobodyHearsDoesNothing) {
  Trace trace;
  GameListener game(trace, "a");
  OxEventManager::TriggerEvent(OxGameEvent("Start"));  // no list at all yet
  OxEventManager::AddListener<OxGameEvent>(&game);
  OxEventManager::TriggerEvent(OxSfxEvent("boom"));  // a list exists, but not for this type
  EXPECT_TRUE(trace.empty());
  OxEventManager::RemoveListener<OxGameEvent>(&game);
}

TEST(OxEventManagerTest, SubscribersHearInOrderEachWithItsOwnCopy) {
  Trace trace;
  GameListener a(trace, "a"), b(trace, "b"), c(trace, "c");
  // Subscribes b before a, so the expected trace can only come from subscription order, not from
  // declaration order. All three entries read "Go" although each listener overwrites its own
  // event.
  for (auto* l : {&b, &a, &c}) OxEventManager::AddListener<OxGameEvent>(l);
  OxEventManager::TriggerEvent(OxGameEvent("Go"));
  EXPECT_EQ(trace, (Trace{"b:Go", "a:Go", "c:Go"}));
  for (auto* l : {&a, &b, &c}) OxEventManager::RemoveListener<OxGameEvent>(l);
}

TEST(OxEventManagerTest, AddingTwiceSubscribesOnceAndRemovingStopsDelivery) {
  Trace trace;
  GameListener a(trace, "a"), stranger(trace, "x");
  OxEventManager::AddListener<OxGameEvent>(&a);
  // The second add must be ignored; otherwise one trigger would leave two "a:One" entries.
  OxEventManager::AddListener<OxGameEvent>(&a);
  OxEventManager::TriggerEvent(OxGameEvent("One"));
  EXPECT_EQ(trace, (Trace{"a:One"}));

  OxEventManager::RemoveListener<OxGameEvent>(&stranger);  // never subscribed: harmless
  OxEventManager::RemoveListener<OxGameEvent>(&a);
  OxEventManager::RemoveListener<OxGameEvent>(&a);
  OxEventManager::TriggerEvent(OxGameEvent("Two"));
  EXPECT_EQ(trace, (Trace{"a:One"}));
}

TEST(OxEventManagerTest, EachTypeReachesOnlyItsOwnSubscribers) {
  Trace trace;
  BothListener both(trace);
  GameListener game(trace, "g");
  both.Subscribe();
  OxEventManager::AddListener<OxGameEvent>(&game);
  OxEventManager::TriggerEvent(OxSfxEvent("laser"));
  OxEventManager::TriggerEvent(OxGameEvent("End"));
  EXPECT_EQ(trace, (Trace{"sfx:laser", "game:End", "g:End"}));

  // Drops only the sound subscription: the next "laser" adds nothing, while "Again" still reaches
  // both listeners.
  OxEventManager::RemoveListener<OxSfxEvent>(&both);
  OxEventManager::TriggerEvent(OxSfxEvent("laser"));
  OxEventManager::TriggerEvent(OxGameEvent("Again"));
  EXPECT_EQ(trace, (Trace{"sfx:laser", "game:End", "g:End", "game:Again", "g:Again"}));
  OxEventManager::RemoveListener<OxGameEvent>(&both);
  OxEventManager::RemoveListener<OxGameEvent>(&game);
}

TEST(OxEventManagerTest, AFreedSubscriberLeavesTheBus) {
  Trace trace;
  GameListener keep(trace, "keep");
  auto gone = std::make_unique<BothListener>(trace);
  gone->Subscribe();
  OxEventManager::AddListener<OxGameEvent>(&keep);
  // Freed without any RemoveListener call. The bus must stop delivering both event types to it, or
  // the triggers below would call into freed memory.
  gone.reset();
  OxEventManager::TriggerEvent(OxGameEvent("After"));
  OxEventManager::TriggerEvent(OxSfxEvent("After"));
  EXPECT_EQ(trace, (Trace{"keep:After"}));
  OxEventManager::RemoveListener<OxGameEvent>(&keep);
}

TEST(OxEventManagerTest, ChangesDuringDeliveryTakeEffectSafely) {
  Trace trace;
  GameListener first(trace, "1");
  auto second = std::make_unique<GameListener>(trace, "2");
  GameListener late(trace, "late");
  // Changes the list in the middle of delivery. While "A" is being sent, the second listener
  // vanishes and a new one joins, yet the trace gains only "1:A".
  first.onEvent = [&] {
    second.reset();                                   // freed before its turn: must not be called
    OxEventManager::AddListener<OxGameEvent>(&late);  // hears from the next event on
  };
  OxEventManager::AddListener<OxGameEvent>(&first);
  OxEventManager::AddListener<OxGameEvent>(second.get());
  OxEventManager::TriggerEvent(OxGameEvent("A"));
  EXPECT_EQ(trace, (Trace{"1:A"}));

  // Replaces the earlier step, so late is not added again. The listener now unsubscribes itself
  // from inside its own call: it still records "B", the loop goes on to late, and "C" reaches late
  // alone.
  first.onEvent = [&] { OxEventManager::RemoveListener<OxGameEvent>(&first); };
  OxEventManager::TriggerEvent(OxGameEvent("B"));
  OxEventManager::TriggerEvent(OxGameEvent("C"));
  EXPECT_EQ(trace, (Trace{"1:A", "1:B", "late:B", "late:C"}));
  OxEventManager::RemoveListener<OxGameEvent>(&late);
}

}  // namespace
}  // namespace Oxwelle::Tools
