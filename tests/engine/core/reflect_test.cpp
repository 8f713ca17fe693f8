// reflect_test.cpp: the registry schedules the steps a type declares and refuses a name twice
#include <gtest/gtest.h>

#include "engine/core/registration.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

// Every component's unit includes reflect.h; the whole JSON library must stay out of it.
#ifdef INCLUDE_NLOHMANN_JSON_HPP_
#error "reflect.h pulls in nlohmann/json.hpp; include json_fwd.hpp and read JSON in a .cpp"
#endif

namespace mv {
namespace {

// Shared bases invite calling the base step from an override; that must not unschedule it.
class CallsBase : public Component {
 public:
  int fixed = 0, update = 0, late = 0;
  void FixedUpdate() override { ++fixed; Component::FixedUpdate(); }
  void Update() override { ++update; Component::Update(); }
  void LateUpdate() override { ++late; Component::LateUpdate(); }
};
MV_COMPONENT(CallsBase, Component) {}

class NoSteps : public Component {
 public:
  void Start() override {}
};
MV_COMPONENT(NoSteps, Component) {}

class OnlyLate : public Component {
 public:
  void LateUpdate() override {}
};
MV_COMPONENT(OnlyLate, Component) {}

// Declares nothing itself: the steps come from its base.
class InheritsLate : public OnlyLate {};
MV_COMPONENT(InheritsLate, OnlyLate) {}

class Unregistered : public Component {};

TEST(FrameStepsTest, AnOverrideCallingTheBaseRunsEveryFrame) {
  Time::Reset();
  Scene scene;
  auto* c = scene.CreateObject("A")->AddComponent<CallsBase>();
  for (int i = 0; i < 5; ++i) scene.RunFrame(0.02);
  EXPECT_EQ(c->fixed, 5);
  EXPECT_EQ(c->update, 5);
  EXPECT_EQ(c->late, 5);
}

TEST(FrameStepsTest, TheSceneSchedulesOnlyTheStepsATypeDeclares) {
  struct Case {
    const char* name;
    Component* (*add)(GameObject*);
    bool fixed, update, late;
  };
  const Case cases[] = {
      {"CallsBase", [](GameObject* o) -> Component* { return o->AddComponent<CallsBase>(); }, true, true, true},
      {"NoSteps", [](GameObject* o) -> Component* { return o->AddComponent<NoSteps>(); }, false, false, false},
      {"OnlyLate", [](GameObject* o) -> Component* { return o->AddComponent<OnlyLate>(); }, false, false, true},
      {"InheritsLate", [](GameObject* o) -> Component* { return o->AddComponent<InheritsLate>(); }, false, false, true},
      {"Unregistered", [](GameObject* o) -> Component* { return o->AddComponent<Unregistered>(); }, true, true, true},
  };
  Scene scene;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Component* c = k.add(scene.CreateObject(k.name));
    EXPECT_EQ(c->HasFixedUpdate(), k.fixed);
    EXPECT_EQ(c->HasUpdate(), k.update);
    EXPECT_EQ(c->HasLateUpdate(), k.late);
  }
}

class Twin : public Component {};

// Death tests need a process to fork, which the web build's node programs lack.
#if GTEST_HAS_DEATH_TEST
TEST(RegistryDeathTest, ASecondTypeUnderATakenNameStopsTheProgram) {
  auto none = [](TypeBuilder<Twin>&) {};
  // NoSteps already holds the name; the registry must not drop it for another type.
  EXPECT_DEATH(RegisterType<Twin>("NoSteps", "Component", none), "NoSteps.*registered twice");
}
#endif

}  // namespace
}  // namespace mv
