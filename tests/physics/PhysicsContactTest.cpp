/*
 * Checks the trigger and collision messages that components receive when colliders meet. Recorders
 * on the objects write each message as a line into a shared log; a test places objects, runs fixed
 * steps and counts the lines. Racers are driven at a constant velocity without gravity, so the
 * step in which they reach something follows from their starting place.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine {
namespace {

// What the recorders heard: "<receiver> trigger <other>" or "<receiver> collision <other>".
struct Heard {
  std::vector<std::string> lines;
  std::vector<Collision> collisions;  // as received, in the same order as the collision lines
  // Runs parallel to collisions: the entry at the same index names the object that received it.
  std::vector<std::string> collisionReceivers;
};

class Recorder : public MonoBehaviour {
public:
  explicit Recorder(Heard& heard) : heard_(heard) {}
  void OnTriggerEnter(Collider& other) override {
    heard_.lines.push_back(gameObject().name() + " trigger " + other.gameObject().name());
  }
  void OnCollisionEnter(Collision& collision) override {
    heard_.lines.push_back(gameObject().name() + " collision " + collision.gameObject()->name());
    // Stores a copy, so the tests can look at the contacts after the callback has returned.
    heard_.collisions.push_back(collision);
    heard_.collisionReceivers.push_back(gameObject().name());
  }

private:
  Heard& heard_;
};

// Sets its body's velocity every fixed step.
class Driver : public MonoBehaviour {
public:
  explicit Driver(glm::vec3 velocity) : velocity_(velocity) {}
  void FixedUpdate() override { GetComponent<Rigidbody>()->SetVelocity(velocity_); }

private:
  glm::vec3 velocity_;
};

// Switches off whatever enters its trigger.
class Bouncer : public MonoBehaviour {
public:
  void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
};

// Stands for a faulty script: its exception must not keep the message from other components.
class Thrower : public MonoBehaviour {
public:
  void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
};

// The log outlives the engine, which still tears objects down when it goes.
struct HeardHolder {
  Heard heard;
};
// Bases are built in the order listed and destroyed in reverse. With the two swapped, the log
// would go first and leave the recorders with a dangling reference during teardown.
class PhysicsContactTest : public HeardHolder, public testing_support::PhysicsFixture {
protected:
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(heard.lines.begin(), heard.lines.end(), line));
  }
  GameObject& Racer(const std::string& name, const glm::vec3& position) {
    GameObject& racer = engine.CreateGameObject(name);
    racer.transform().SetPosition(position);
    // A capsule 2 high with its centre at 1 reaches from 0 to 2, so the object's position is at
    // its feet.
    racer.AddComponent<CapsuleCollider>(0.5f, 2.0f).SetCenter({0, 1, 0});
    Rigidbody& body = racer.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetFreezeRotation(true);
    // At 7 units per second and 0.02 s per step, a racer advances 0.14 per step.
    racer.AddComponent<Driver>(glm::vec3(0, 0, 7));
    racer.AddComponent<Recorder>(heard);
    return racer;
  }
};

TEST_F(PhysicsContactTest, FinishLineTriggerTellsBothObjectsOnce) {
  GameObject& finish = TriggerBox("finish", {0, 1, 5}, {10, 2, 1});
  finish.SetTag("FinishTag");
  finish.AddComponent<Recorder>(heard);
  GameObject& racer = Racer("racer", {0, 0, 0});

  // The line reaches from z = 4.5 to 5.5. The capsule's front, 0.5 ahead, gets there at z = 4,
  // about step 29; after 40 steps the racer is at 5.6 and still overlaps it.
  Steps(40);  // through the line, and a while inside it
  EXPECT_GT(racer.transform().position().z, 5.0f);
  EXPECT_EQ(Count("racer trigger finish"), 1);
  EXPECT_EQ(Count("finish trigger racer"), 1);
  EXPECT_EQ(heard.lines.size(), 2u);
  Steps(100);  // out the other side
  EXPECT_EQ(heard.lines.size(), 2u);
  EXPECT_NEAR(racer.transform().position().z, 7.0f * 140 * 0.02f, 1e-2f);  // triggers do not block
}

TEST_F(PhysicsContactTest, CollisionEnterReachesBothObjects) {
  GameObject& ground = Ground();
  ground.AddComponent<Recorder>(heard);
  GameObject& ball = Ball("ball", {0, 2, 0});
  ball.AddComponent<Recorder>(heard);

  Steps(100);  // falls, lands and rests
  ASSERT_EQ(Count("ball collision ground"), 1);
  ASSERT_EQ(Count("ground collision ball"), 1);
  // Each side receives its own view of the same contact: the normal points towards the receiver,
  // and this and the other collider change places.
  for (size_t i = 0; i < heard.collisions.size(); ++i) {
    const Collision& c = heard.collisions[i];
    const bool toBall = heard.collisionReceivers[i] == "ball";
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].normal.y, toBall ? 1.0f : -1.0f, 1e-3f);
    // Where ball and ground met when Bullet found the contact, a fraction of a step deep.
    EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.15f);
    // Contacts are already found within this offset, so a small gap still counts as touching.
    EXPECT_LE(c.contacts[0].separation, PhysicsWorld::kContactOffset);
    EXPECT_EQ(c.collider.Get(), toBall ? static_cast<Collider*>(ground.GetComponent<BoxCollider>())
                                       : static_cast<Collider*>(ball.GetComponent<SphereCollider>()));
    EXPECT_EQ(c.contacts[0].thisCollider.Get(),
              toBall ? static_cast<Collider*>(ball.GetComponent<SphereCollider>())
                     : static_cast<Collider*>(ground.GetComponent<BoxCollider>()));
    // Names the other side's body: set when the ground hears of the ball, empty when the ball
    // hears of the ground, which has none.
    EXPECT_EQ(static_cast<bool>(c.rigidbody), !toBall);
    // Falling 1.5 m: the impact speed is about sqrt(2 g h), seen as the ground rushing up at the ball.
    EXPECT_NEAR(c.relativeVelocity.y, toBall ? 5.4f : -5.4f, 0.4f);
  }
}

TEST_F(PhysicsContactTest, PairIsNewAgainAfterItSeparates) {
  Ground().AddComponent<Recorder>(heard);
  GameObject& ball = Ball("ball", {0, 1, 0});
  Steps(50);
  ASSERT_EQ(Count("ground collision ball"), 1);
  // Lifting the ball ends the contact. It then falls 2.5 m in about 0.7 s, some 36 steps, so 60
  // are enough for the second landing.
  ball.transform().SetPosition({0, 3, 0});
  Steps(60);
  EXPECT_EQ(Count("ground collision ball"), 2);
}

TEST_F(PhysicsContactTest, ObjectDeactivatedThenDestroyedBetweenStepsNeverReports) {
  GameObject& finish = TriggerBox("finish", {0, 1.5f, 1.2f}, {10, 2, 1});
  finish.AddComponent<Recorder>(heard);
  Ground().AddComponent<Recorder>(heard);
  GameObject& racer = Racer("racer", {0, 0, 0});   // one step short of the line
  GameObject& ball = Ball("ball", {3, 0.52f, 0});  // about to touch the ground
  ball.AddComponent<Recorder>(heard);
  // The count is taken after the sync and before the objects are switched off, so the drop of two
  // comes from SetActive alone, without a step.
  world.SyncTransforms();
  const int bodies = world.BodyCount();

  racer.SetActive(false);
  ball.SetActive(false);
  EXPECT_EQ(world.BodyCount(), bodies - 2);
  engine.Destroy(&racer);
  engine.Destroy(&ball);
  Steps(30);
  EXPECT_TRUE(heard.lines.empty());
}

TEST_F(PhysicsContactTest, ReactivatedObjectReportsAgain) {
  GameObject& finish = TriggerBox("finish", {0, 1, 0}, {10, 2, 10});
  finish.AddComponent<Recorder>(heard);
  GameObject& racer = Racer("racer", {0, 0, 0});
  // The racer starts inside the zone and now stays there, so a second message can come only from
  // switching it off and on.
  racer.GetComponent<Driver>()->SetEnabled(false);
  Steps(2);
  ASSERT_EQ(Count("finish trigger racer"), 1);
  racer.SetActive(false);
  Steps(2);
  racer.SetActive(true);
  Steps(2);
  EXPECT_EQ(Count("finish trigger racer"), 2);
  EXPECT_EQ(Count("racer trigger finish"), 2);
}

// One component switches the racer off while the message about it is being delivered. The finish's
// own recorder must still hear it, while the half meant for the racer is left out.
TEST_F(PhysicsContactTest, MessageThatSwitchesOffTheOtherObjectStopsItsHalf) {
  GameObject& finish = TriggerBox("finish", {0, 1, 0}, {10, 2, 10});
  finish.AddComponent<Bouncer>();
  finish.AddComponent<Recorder>(heard);
  GameObject& first = Racer("first", {-2, 0, 0});
  GameObject& second = Racer("second", {2, 0, 0});
  Steps(3);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_FALSE(second.activeSelf());
  // The finish hears each racer once; the racers, switched off first, hear nothing.
  EXPECT_EQ(Count("finish trigger first"), 1);
  EXPECT_EQ(Count("finish trigger second"), 1);
  EXPECT_EQ(heard.lines.size(), 2u);
}

TEST_F(PhysicsContactTest, FailingMessageIsLoggedAndTheOthersStillArrive) {
  LogCapture log(engine.Logger());
  GameObject& finish = TriggerBox("finish", {0, 1, 0}, {10, 2, 10});
  finish.AddComponent<Thrower>();
  // Shares the object with the Thrower, so the test shows that an exception stops neither the
  // component next to it nor the message to the racer.
  finish.AddComponent<Recorder>(heard);
  Racer("racer", {0, 0, 0});
  Steps(2);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Exception in OnTriggerEnter of 'finish': boom"));
  EXPECT_EQ(Count("finish trigger racer"), 1);
  EXPECT_EQ(Count("racer trigger finish"), 1);
}

TEST_F(PhysicsContactTest, IgnoredLayersSendNoTriggerMessages) {
  world.IgnoreLayerCollision(8, 9);
  GameObject& finish = TriggerBox("finish", {0, 1, 5}, {10, 2, 1});
  finish.SetLayer(9);
  finish.AddComponent<Recorder>(heard);
  Racer("racer", {0, 0, 0}).SetLayer(8);
  // 60 steps take the racer to z = 8.4, well past the line's far side at 5.5, so the silence isn't
  // due to stopping short.
  Steps(60);
  EXPECT_TRUE(heard.lines.empty());
}

TEST_F(PhysicsContactTest, TriggerOnTheRacerItselfIsSilentButMeetsOthers) {
  GameObject& racer = Racer("racer", {0, 0, 0});
  racer.AddComponent<SphereCollider>(1.5f).SetIsTrigger(true);
  GameObject& post = Box("post", {0, 1, 4}, {1, 2, 1});
  post.AddComponent<Recorder>(heard);
  // The post begins at z = 3.5. The trigger sphere of radius 1.5 reaches it at z = 2, the solid
  // capsule at z = 3, about step 22, so both kinds of message have come by step 40.
  Steps(40);
  EXPECT_EQ(Count("racer trigger racer"), 0);
  EXPECT_EQ(Count("racer trigger post"), 1);
  EXPECT_EQ(Count("post trigger racer"), 1);
  EXPECT_EQ(Count("racer collision post"), 1);
}

TEST_F(PhysicsContactTest, CollidersBelowARigidbodyBelongToIt) {
  GameObject& racer = Racer("racer", {0, 0, 0});
  GameObject& shield = engine.CreateChild(racer.transform(), "shield");
  shield.transform().SetLocalPosition({0.3f, 1, 0});  // overlapping the racer's own capsule
  // The box spans x from -0.2 to 0.8 and the capsule from -0.5 to 0.5. If the two collided, the
  // solver would push the racer sideways, which the check on x would catch.
  shield.AddComponent<BoxCollider>();
  shield.AddComponent<Recorder>(heard);
  GameObject& sensor = engine.CreateChild(racer.transform(), "sensor");
  sensor.AddComponent<SphereCollider>(2.0f).SetIsTrigger(true);
  sensor.AddComponent<Recorder>(heard);
  Steps(50);
  EXPECT_TRUE(heard.lines.empty());
  EXPECT_NEAR(racer.transform().position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(racer.transform().position().z, 7.0f, 1e-3f);
  // They still meet everything else, where the racer now is.
  RaycastHit hit;
  // At x = 0.75 the ray misses the capsule and comes down on the shield's top at y = 1.5. The
  // sensor sphere is higher there, at about 1.85, so the ray has to pass through a trigger to hit
  // the shield.
  ASSERT_TRUE(world.Raycast({0.75f, 5, 7}, {0, -1, 0}, 10, kAllLayers, hit));  // beside the capsule
  EXPECT_EQ(hit.gameObject(), &shield);
}

// Neither object has a rigidbody and neither moves, yet the overlap they start with is reported to
// both, and only once over five steps.
TEST_F(PhysicsContactTest, StaticTriggerOverAStaticColliderReports) {
  GameObject& zone = TriggerBox("zone", {0, 0, 0}, {2, 2, 2});
  zone.AddComponent<Recorder>(heard);
  Box("rock", {0, 0, 0}, {1, 1, 1}).AddComponent<Recorder>(heard);
  Steps(5);
  EXPECT_EQ(Count("zone trigger rock"), 1);
  EXPECT_EQ(Count("rock trigger zone"), 1);
}

}  // namespace
}  // namespace engine
