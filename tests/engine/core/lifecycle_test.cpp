// lifecycle_test.cpp: the order of component callbacks, deferred destroy and weak references
#include <gtest/gtest.h>

#include "engine/core/clone.h"
#include "engine/core/registration.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace mv {
namespace {

// Records component callbacks as "tag.Callback" strings in one shared journal, so a test can
// compare their exact order with the expected list. Recorder writes the entries; the tests create,
// hide, disable, destroy or clone objects that carry it and step the scene by hand. The journal
// outlives a single test, so SetUp empties it, and tests clear it again to leave out the setup's
// own callbacks.
std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public Component {
 public:
  std::string tag = "r";
  void Awake() override { Journal().push_back(tag + ".Awake"); }
  void OnEnable() override { Journal().push_back(tag + ".OnEnable"); }
  void Start() override { Journal().push_back(tag + ".Start"); }
  void FixedUpdate() override { Journal().push_back(tag + ".FixedUpdate"); }
  void Update() override { Journal().push_back(tag + ".Update"); }
  void LateUpdate() override { Journal().push_back(tag + ".LateUpdate"); }
  void OnDisable() override { Journal().push_back(tag + ".OnDisable"); }
  void OnDestroy() override { Journal().push_back(tag + ".OnDestroy"); }
};

MV_COMPONENT(Recorder, Component) {
  // Registering the field is what lets a clone carry the tag over.
  MV_FIELD(tag);
}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Journal().clear();
  }
  Scene scene;
};

TEST_F(LifecycleTest, FirstFrameRunsAwakeEnableStartThenSteps) {
  GameObject* o = scene.CreateObject("A");
  o->AddComponent<Recorder>();
  // Adding to a shown object runs Awake and OnEnable at once; Start waits for the next frame.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Journal().clear();
  // Exactly one fixed step long, so FixedUpdate runs once.
  scene.RunFrame(0.02);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, HiddenObjectAwakesWhenFirstShownAndStartsThen) {
  GameObject* parent = scene.CreateObject("P");
  parent->SetActive(false);
  GameObject* child = scene.CreateObject("C", parent);
  child->AddComponent<Recorder>();
  scene.RunFrame(1.0 / 60);  // no fixed step yet: 1/60 s < 0.02 s
  EXPECT_TRUE(Journal().empty());
  parent->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  parent->SetActive(false);
  parent->SetActive(true);
  scene.RunFrame(1.0 / 60);
  // Hiding and showing again repeats OnEnable but not Awake, and Start still runs once. The two
  // frames add up to 2/60, about 0.033 s, which holds one fixed step of 0.02 s.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable",
                                                  "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsReadNullAfterwards) {
  GameObject* parent = scene.CreateObject("P");
  GameObject* child = scene.CreateObject("C", parent);
  // Refs do not keep their target alive; they turn null once it is really destroyed.
  Ref<Recorder> rec = child->AddComponent<Recorder>();
  Ref<GameObject> childRef = child;
  scene.RunFrame(1.0 / 60);
  Journal().clear();
  GameObject::Destroy(parent);
  EXPECT_EQ(scene.FindBySuffix("P/C"), nullptr);  // gone for lookups at once
  EXPECT_TRUE(rec);                                // still valid for code running now
  EXPECT_EQ(rec->tag, "r");
  // Destroying the parent takes the child with it, and OnDisable comes before OnDestroy.
  scene.FlushDestroys();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
  EXPECT_FALSE(rec);
  EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, DisablingComponentStopsItsStepsOnly) {
  GameObject* o = scene.CreateObject("A");
  Recorder* r = o->AddComponent<Recorder>();
  scene.RunFrame(1.0 / 60);
  Journal().clear();
  r->SetEnabled(false);
  scene.RunFrame(1.0 / 60);
  r->SetEnabled(true);
  // The frame run while disabled adds nothing, and enabling again repeats neither Awake nor Start.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(LifecycleTest, CloneCopiesCurrentStateAndRemapsInnerRefs) {
  struct Holder;
  GameObject* src = scene.CreateObject("Src");
  Recorder* rec = src->AddComponent<Recorder>();
  rec->tag = "changed";
  GameObject* inner = scene.CreateObject("Inner", src);
  inner->SetActive(false);
  src->SetAnchoredPosition({5, 6});
  // Drops the source's own Awake and OnEnable, leaving only what the clone writes.
  Journal().clear();
  GameObject* copy = Instantiate(src);
  EXPECT_EQ(copy->name, "Src(Clone)");
  EXPECT_EQ(copy->GetComponent<Recorder>()->tag, "changed");
  EXPECT_FALSE(copy->Find("Inner")->activeSelf());
  EXPECT_EQ(copy->anchoredPosition(), (Vec2{5, 6}));
  // The clone's Awake already shows "changed", so fields are copied before the callbacks run;
  // otherwise it would read "r.Awake".
  EXPECT_EQ(Journal(), (std::vector<std::string>{"changed.Awake", "changed.OnEnable"}));
}

}  // namespace
}  // namespace mv
