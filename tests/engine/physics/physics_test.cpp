// physics_test.cpp: begin-overlap events between box colliders on rects
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"

namespace mv {
namespace {

// Writes every begin event its object hears as "trigger:Other" / "contact:Other".
class Hits : public Component {
 public:
  std::vector<std::string> seen;
  void OnTriggerEnter2D(GameObject* other) override { seen.push_back("trigger:" + other->name); }
  void OnCollisionEnter2D(GameObject* other) override { seen.push_back("contact:" + other->name); }
};

using Seen = std::vector<std::string>;

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    // Installed once per test. The table tests call scene.Clear() between cases and still expect
    // events, so the installation has to survive a clear.
    InstallPhysics(scene);
  }
  // A root rect of the given size centred at `at`; root rects measure in world units.
  GameObject* Box(const std::string& name, Vec2 at, Vec2 size = {100, 100}, bool trigger = false,
                  bool body = false) {
    GameObject* o = scene.CreateObject(name);
    o->SetSizeDelta(size);
    o->SetAnchoredPosition(at);
    o->AddComponent<BoxCollider2D>()->isTrigger = trigger;
    if (body) o->AddComponent<Rigidbody2D>();
    o->AddComponent<Hits>();
    return o;
  }
  // Enough 1/60 frames for at least one 0.02 s fixed step.
  void Steps(int frames = 3) {
    // Three frames make 0.05 s, enough for two fixed steps; one frame of about 0.017 s is shorter
    // than a step. Running more than one step also shows up events that repeat while boxes stay
    // overlapped.
    for (int i = 0; i < frames; ++i) scene.RunFrame(1.0 / 60);
  }
  static const Seen& SeenBy(GameObject* o) { return o->GetComponent<Hits>()->seen; }
  Scene scene;
};

TEST_F(PhysicsTest, KindOfEventFollowsTriggersAndNeedsABody) {
  // One body on either side is enough for an event, and one trigger on either side makes it a
  // trigger event rather than a contact. Without a body there is none, even with a trigger.
  struct Case {
    bool aTrigger, aBody, bTrigger, bBody;
    const char* kind;  // "" = no event
  } cases[] = {
      {true, true, false, false, "trigger"},   {false, false, true, true, "trigger"},
      {true, false, true, true, "trigger"},    {false, true, false, false, "contact"},
      {false, true, false, true, "contact"},   {true, false, false, false, ""},
      {false, false, false, false, ""},
  };
  for (const Case& c : cases) {
    // gtest prints a bool as a word, so the first case is traced as truetruefalsefalse, in the
    // order of the fields.
    SCOPED_TRACE(testing::Message() << c.aTrigger << c.aBody << c.bTrigger << c.bBody);
    // Without this the boxes of the case before would still lie in the same place and add their
    // own events.
    scene.Clear();
    GameObject* a = Box("A", {0, 0}, {100, 100}, c.aTrigger, c.aBody);
    // Two 100 wide boxes whose centres are 60 and 30 apart share an area of 40 × 70, so the flags
    // alone decide the result.
    GameObject* b = Box("B", {60, 30}, {100, 100}, c.bTrigger, c.bBody);
    Steps();
    std::string kind = c.kind;
    EXPECT_EQ(SeenBy(a), kind.empty() ? Seen{} : Seen{kind + ":B"});
    EXPECT_EQ(SeenBy(b), kind.empty() ? Seen{} : Seen{kind + ":A"});
  }
}

// A's half width is 50, so B at 60 with half width 10 just touches it. Turned by 45 degrees, A's
// corner reaches 70.7, past B's left edge at 55. For B at (48, 48) the nearest corner is (38, 38):
// inside the upright box, but 38 + 38 = 76 lies beyond the diamond's 70.7. Scale 2 reaches 100,
// past 80; a 60 wide collider stops at 30, short of 35.
TEST_F(PhysicsTest, BoxesTakeRotationScaleAndColliderSize) {
  // A is 100 × 100 at the origin; B is a small box near its right edge or corner.
  struct Case {
    const char* what;
    float rotation, scale;
    Vec2 bAt, bSize;
    Vec2 colliderSize;  // 0 = A's rect
    bool parentTurned;  // the rotation sits on A's parent instead
    bool overlap;
  } cases[] = {
      {"edges only touch", 0, 1, {60, 0}, {20, 20}, {}, false, false},
      {"turned corner reaches past the edge", 45, 1, {65, 0}, {20, 20}, {}, false, true},
      {"turned by the parent", 45, 1, {65, 0}, {20, 20}, {}, true, true},
      {"inside the box but off the turned diamond", 45, 1, {48, 48}, {20, 20}, {}, false, false},
      {"same place unturned overlaps", 0, 1, {48, 48}, {20, 20}, {}, false, true},
      {"scale 2 reaches further", 0, 2, {90, 0}, {20, 20}, {}, false, true},
      {"smaller collider than the rect", 0, 1, {45, 0}, {20, 20}, {60, 60}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene.Clear();
    GameObject* a = Box("A", {0, 0}, {100, 100}, true, true);
    a->GetComponent<BoxCollider2D>()->size = c.colliderSize;
    a->SetLocalScale({c.scale, c.scale, 1});
    if (c.parentTurned) {
      GameObject* p = scene.CreateObject("P");
      p->SetSizeDelta({0, 0});
      a->SetParent(p);
      // Turned after A is attached, so the turn reaches A through its parent whether or not
      // SetParent keeps the world pose.
      p->SetLocalEulerAngles({0, 0, c.rotation});
    } else {
      a->SetLocalEulerAngles({0, 0, c.rotation});
    }
    GameObject* b = Box("B", c.bAt, c.bSize);
    Steps();
    EXPECT_EQ(SeenBy(b).size(), c.overlap ? 1u : 0u);
  }
}

// At x = 50 the boxes overlap by half; at 300 B's left edge is at 250, far from A's right edge at
// 50. Ten frames hold several fixed steps, yet one stay gives one event on each side.
TEST_F(PhysicsTest, BeginFiresOncePerOverlapStart) {
  GameObject* a = Box("A", {0, 0}, {100, 100}, true, true);
  GameObject* b = Box("B", {50, 0});
  Steps(10);
  EXPECT_EQ(SeenBy(a), Seen{"trigger:B"});
  b->SetAnchoredPosition({300, 0});
  Steps();
  b->SetAnchoredPosition({50, 0});
  Steps(10);
  EXPECT_EQ(SeenBy(a), (Seen{"trigger:B", "trigger:B"}));
  EXPECT_EQ(SeenBy(b), (Seen{"trigger:A", "trigger:A"}));
}

TEST_F(PhysicsTest, HiddenDisabledAndDestroyedCollidersDropOut) {
  GameObject* a = Box("A", {0, 0}, {100, 100}, true, true);
  GameObject* b = Box("B", {50, 0});
  b->SetActive(false);
  Steps();
  EXPECT_TRUE(SeenBy(a).empty());
  EXPECT_TRUE(SeenBy(b).empty());

  b->SetActive(true);  // shown again while overlapping: a new begin
  Steps();
  EXPECT_EQ(SeenBy(a), Seen{"trigger:B"});

  b->GetComponent<BoxCollider2D>()->SetEnabled(false);
  // A fixed step has to run while the collider is off, so that the overlap ends and enabling it
  // counts as a new begin.
  Steps();
  b->GetComponent<BoxCollider2D>()->SetEnabled(true);
  Steps();
  EXPECT_EQ(SeenBy(a).size(), 2u);

  // C covers x from -100 to 0 and would overlap A, so a third event would show that the destroyed
  // object still took part.
  GameObject* c = Box("C", {-50, 0});
  GameObject::Destroy(c);  // gone for physics at once, although it lives until the frame ends
  Steps();
  EXPECT_EQ(SeenBy(a).size(), 2u);
}

TEST_F(PhysicsTest, EveryComponentHearsItAndABodyOnAParentCounts) {
  GameObject* holder = scene.CreateObject("Holder");
  // The one body in this test sits on the parent; A and B have none, so without looking up the
  // parents there would be no contact.
  holder->AddComponent<Rigidbody2D>();
  GameObject* a = Box("A", {0, 0}, {100, 100}, false, false);
  a->SetParent(holder);
  Hits* quiet = a->AddComponent<Hits>();
  // A disabled component still hears the event.
  quiet->SetEnabled(false);
  GameObject* b = Box("B", {50, 0});
  Steps();
  EXPECT_EQ(SeenBy(a), Seen{"contact:B"});
  EXPECT_EQ(quiet->seen, Seen{"contact:B"});
  EXPECT_EQ(SeenBy(b), Seen{"contact:A"});
}

// Relies on A's handlers running before B's. Hiding B during A's turn must cancel the event B has
// not yet received.
TEST_F(PhysicsTest, HandlerHidingTheOtherSideStopsItsEvent) {
  struct Hider : Component {
    Ref<GameObject> victim;
    void OnTriggerEnter2D(GameObject*) override {
      if (victim) victim->SetActive(false);
    }
  };
  GameObject* a = Box("A", {0, 0}, {100, 100}, true, true);
  GameObject* b = Box("B", {50, 0});
  a->AddComponent<Hider>()->victim = b;
  Steps();
  EXPECT_EQ(SeenBy(a), Seen{"trigger:B"});
  EXPECT_TRUE(SeenBy(b).empty());
}

TEST(BoxesOverlap, SeparatingAxesOfTurnedBoxes) {
  auto box = [](Vec2 c, float half, float deg, Vec2 out[4]) {
    float r = deg * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    const Vec2 local[4] = {{-half, -half}, {-half, half}, {half, half}, {half, -half}};
    for (int i = 0; i < 4; ++i)
      out[i] = {c.x + cs * local[i].x - sn * local[i].y, c.y + sn * local[i].x + cs * local[i].y};
  };
  Vec2 a[4], b[4];
  box({0, 0}, 1, 45, a);
  box({1.6f, 1.6f}, 1, 45, b);  // edge to edge on the diagonal, bounding boxes overlapping
  EXPECT_FALSE(BoxesOverlap(a, b));
  // Both boxes reach 1 from their centres along the shared diagonal, so they meet when the centres
  // are closer than 2. At 1.6 the distance is 1.6 × 1.414 = 2.26, a gap; at 1.3 it is 1.84, an
  // overlap.
  box({1.3f, 1.3f}, 1, 45, b);
  EXPECT_TRUE(BoxesOverlap(a, b));
  box({0, 0}, 1, 0, a);
  box({2, 0}, 1, 0, b);  // shared edge
  // Touching is not overlapping: the projections share an end point but no length.
  EXPECT_FALSE(BoxesOverlap(a, b));
  // No edges cross when one box lies inside the other, so a check for crossing edges would miss
  // this.
  box({0.5f, 0.5f}, 0.1f, 0, b);  // inside
  EXPECT_TRUE(BoxesOverlap(a, b));
}

}  // namespace
}  // namespace mv
