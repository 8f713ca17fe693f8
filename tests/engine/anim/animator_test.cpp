// animator_test.cpp: clip reading, state switching, triggers, speed and the animated properties
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/ui/image.h"

namespace mv {
namespace {

// Drives an Animator through whole scene frames and reads the result back from the object it
// moves. Inline JSON becomes clips, which are registered by path once for the suite. Each fixture
// test then builds an object around those paths, advances time in steps of 1/60 s and compares
// position, rotation, size or colour with the value the keys give for that moment. Clip parsing
// and the loading of states from templates are tested without a scene. A malformed inline clip is
// reported as a failed expectation, but the clip is still returned and the test goes on.
AnimClip Clip(const char* text) {
  AnimClip clip;
  std::string error;
  EXPECT_TRUE(ParseClip(nlohmann::json::parse(text), clip, error)) << error;
  return clip;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so these clips are shared: a test that redefined
  // one would change it for the tests after it.
  static void SetUpTestSuite() {
    // x runs 0 → 60 over one second, so after n frames of 1/60 s it reads n.
    DefineClip("Anim/Test/Walk", Clip(R"({"length": 1, "loop": false,
      "tracks": [{"path": "", "property": "position", "keys": [[0, 0, 0], [1, 60, 0]]}]})"));
    // One full turn per second, or 6 degrees a frame at normal speed; looping lets the turn count
    // pass 1.
    DefineClip("Anim/Test/Spin", Clip(R"({"length": 1, "loop": true,
      "tracks": [{"path": "", "property": "rotation", "keys": [[0, 0], [1, 360]]}]})"));
    // The path "Face" addresses a child by name, while an empty path means the animator's own
    // object. The three tracks have different targets, so one clip covers a child's colour, the
    // object's own alpha and its size.
    DefineClip("Anim/Test/Tint", Clip(R"({"length": 1,
      "tracks": [{"path": "Face", "property": "color", "keys": [[0, 1, 0, 0], [1, 0, 0, 1]]},
                 {"path": "", "property": "alpha", "keys": [[0, 1], [1, 0]]},
                 {"path": "", "property": "size", "keys": [[0, 10, 10], [1, 70, 10]]}]})"));
  }
  // The clock is shared by the whole process, so time left over from an earlier test must not leak
  // into the frame counts here.
  void SetUp() override { Time::Reset(); }

  // Adding a component to a shown object wakes it at once, before its states are filled in. Hence
  // the order: hide, add, fill the fields, show. The object belongs to the fixture's scene, so the
  // returned pointer is good only while that scene lives.
  Animator* Make(std::vector<AnimatorState> states, std::vector<AnimatorTransition> transitions = {}) {
    GameObject* o = scene.CreateObject("Hero");
    o->SetActive(false);  // fields first, then shown, as a template would do it
    Animator* a = o->AddComponent<Animator>();
    a->states = std::move(states);
    a->transitions = std::move(transitions);
    o->SetActive(true);
    return a;
  }
  // Whole frames of 1/60 s keep the expected numbers simple: 30 frames are half a second, which
  // puts Walk at x = 30.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.RunFrame(1.0 / 60);
  }
  static float X(Animator* a) { return a->gameObject()->anchoredPosition().x; }
  Scene scene;
};

TEST(AnimClip, ReadsTracksAndRejectsMalformedOnes) {
  // Neither length nor loop is given, so this also checks the defaults.
  AnimClip clip = Clip(R"({"tracks": [{"property": "scale", "keys": [[0, 1, 1], [0.5, 2, 2]]}]})");
  EXPECT_FLOAT_EQ(clip.length, 0.5f);  // defaults to the last key
  EXPECT_FALSE(clip.loop);
  // Room for the widest property, a colour with alpha; a scale track fills only the first two.
  float v[4];
  // 0.25 is halfway between the keys at 0 and 0.5, so x lies halfway between 1 and 2.
  clip.tracks[0].Sample(0.25f, v);
  EXPECT_FLOAT_EQ(v[0], 1.5f);
  // A time past the last key holds that key's value and does not extrapolate.
  clip.tracks[0].Sample(9, v);
  EXPECT_FLOAT_EQ(v[1], 2);

  // Each entry pairs a faulty clip with a fragment of the message it must give. Only a fragment is
  // compared, so the wording around it may change. In the colour entry the fault is the mismatch:
  // three values in the first key, four in the second.
  struct Bad {
    const char* json;
    const char* error;
  } bad[] = {
      {R"({"tracks": [{"property": "wobble", "keys": [[0, 1]]}]})", "unknown \"wobble\""},
      {R"({"tracks": [{"property": "position", "keys": [[0, 1]]}]})", "position takes 2 values"},
      {R"({"tracks": [{"property": "alpha", "keys": [[1, 1], [0, 0]]}]})", "rising time"},
      {R"({"tracks": [{"property": "color", "keys": [[0, 1, 1, 1], [1, 1, 1, 1, 1]]}]})", "same number"},
      {R"({"tracks": [{"property": "alpha", "keys": []}]})", "keys"},
      {R"({"loop": 1, "tracks": []})", "loop"},
      {R"({"tracks": [{"property": "alpha", "keys": [[0, "1"]]}]})", "expected numbers"},
      {R"({"tracks": [{"path": 5, "property": "alpha", "keys": [[0, 1]]}]})", "path: expected a string"},
      {R"({"tracks": [], "length": "2"})", "length: expected a number"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.json);
    std::string error;
    EXPECT_FALSE(ParseClip(nlohmann::json::parse(b.json), clip, error));
    EXPECT_NE(error.find(b.error), std::string::npos) << error;
  }
}

TEST(AnimClip, PackagedClipsLoad) {
  for (const char* path : {"Anim/Pulse", "Anim/FadeIn", "Anim/FadeOut", "Anim/Shake"}) {
    SCOPED_TRACE(path);
    auto clip = LoadClip(path);
    // Must be an ASSERT, since the next line dereferences the clip. A failure here also ends the
    // loop, leaving the remaining paths unchecked.
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length, 0);
  }
  LogCapture log;
  // The error is expected, so it is kept off the console and read through the capture instead. The
  // switch is global and has to be turned back on before the test ends.
  SetLogToStderr(false);
  EXPECT_FALSE(LoadClip("Anim/NoSuchClip"));
  SetLogToStderr(true);
  EXPECT_TRUE(log.Contains("Anim/NoSuchClip"));
}

TEST_F(AnimatorTest, StartsInTheDefaultStateAndPlayRestarts) {
  // With no defaultState set, the first state in the list is entered.
  EXPECT_EQ(Make({{"Spin", "Anim/Test/Spin"}, {"Walk", "Anim/Test/Walk"}})->currentState(), "Spin");
  // Built by hand rather than with Make, because defaultState must be set before the object is
  // first shown.
  GameObject* o = scene.CreateObject("Walker");
  o->SetActive(false);
  Animator* a = o->AddComponent<Animator>();
  a->states = {{"Spin", "Anim/Test/Spin"}, {"Walk", "Anim/Test/Walk"}};
  a->defaultState = "Walk";
  o->SetActive(true);
  EXPECT_EQ(a->currentState(), "Walk");

  Frames(30);
  EXPECT_NEAR(X(a), 30, 1e-3);
  EXPECT_NEAR(a->normalizedTime(), 0.5, 1e-4);
  a->Play("Walk");  // restarts and shows the first pose at once
  EXPECT_EQ(a->normalizedTime(), 0);
  EXPECT_NEAR(X(a), 0, 1e-4);
  // Six frames after the restart x is 6; had Play kept the old time it would be 36.
  Frames(6);
  EXPECT_NEAR(X(a), 6, 1e-3);
  // Play switches state immediately, without waiting for a frame as a trigger does.
  a->Play("Spin");
  EXPECT_TRUE(a->IsInState("Spin"));
}

TEST_F(AnimatorTest, UnknownStateWarnsAndChangesNothing) {
  Animator* a = Make({{"Walk", "Anim/Test/Walk"}});
  Frames(12);
  LogCapture log;
  SetLogToStderr(false);
  a->Play("Run");
  SetLogToStderr(true);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("\"Run\""));
  EXPECT_EQ(a->currentState(), "Walk");
  EXPECT_NEAR(a->normalizedTime(), 0.2, 1e-4);
  // 12 frames before the failed Play and 6 after it give 18, so the running clip was neither
  // restarted nor paused.
  Frames(6);
  EXPECT_NEAR(X(a), 18, 1e-3);
}

TEST_F(AnimatorTest, TriggersTakeTheFirstListeningTransition) {
  // A transition reads from, to, trigger. "any" matches whichever state is current, and an empty
  // trigger means the transition is taken when the clip has played through.
  Animator* a = Make({{"Idle", "Anim/Test/Spin"}, {"Clear", "Anim/Test/Walk"}, {"Hit", "Anim/Test/Walk"}},
                     {{"Idle", "Clear", "clear"}, {"any", "Hit", "hit"}, {"Clear", "Idle", ""}});
  // No transition names this trigger, so arming it must leave the state alone.
  a->SetTrigger("nobody");
  Frames(2);
  EXPECT_EQ(a->currentState(), "Idle");

  a->SetTrigger("clear");
  EXPECT_EQ(a->currentState(), "Idle");  // taken on the next Update
  Frames(1);
  EXPECT_EQ(a->currentState(), "Clear");
  // Counting the frame that entered Clear, this makes 60 frames, the clip's full second. The
  // transition back is taken one frame later, not in the frame that completes the clip.
  Frames(59);  // one second in Clear: played through, so back to Idle
  EXPECT_EQ(a->currentState(), "Clear");
  Frames(1);
  EXPECT_EQ(a->currentState(), "Idle");

  a->SetTrigger("hit");  // from any state
  Frames(1);
  EXPECT_EQ(a->currentState(), "Hit");
  a->SetTrigger("clear");  // Hit does not listen: stays armed until Idle takes it
  // 70 frames outlast Hit's one-second clip. Hit has no transition of its own for the end of a
  // clip, so it stays.
  Frames(70);
  EXPECT_EQ(a->currentState(), "Hit");
  // Play leaves armed triggers armed: "clear", set while in Hit, is taken on the first frame in
  // Idle.
  a->Play("Idle");
  Frames(1);
  EXPECT_EQ(a->currentState(), "Clear");
  a->SetTrigger("hit");
  // Disarmed before an Update could see it, so even the "any" transition is not taken.
  a->ResetTrigger("hit");
  Frames(1);
  EXPECT_EQ(a->currentState(), "Clear");
}

TEST_F(AnimatorTest, SpeedZeroAndDisablingHoldThePose) {
  Animator* a = Make({{"Walk", "Anim/Test/Walk"}});
  Frames(10);
  a->SetSpeed(0);
  Frames(20);
  EXPECT_NEAR(X(a), 10, 1e-3);
  // At double speed 5 frames move x by 10, from 10 to 20. The 20 frames at speed zero added
  // nothing.
  a->SetSpeed(2);
  Frames(5);
  EXPECT_NEAR(X(a), 20, 1e-3);

  a->SetEnabled(false);
  // A value the clip would not produce: if the disabled animator still wrote its pose, the -5
  // would be lost.
  a->gameObject()->SetAnchoredPosition({-5, 0});
  Frames(10);
  EXPECT_EQ(X(a), -5);  // not sampled while off
  a->SetEnabled(true);
  // One frame at speed 2 takes x from 20 to 22, overwriting the -5 set by hand.
  Frames(1);
  EXPECT_NEAR(X(a), 22, 1e-3);  // resumes where it was

  // Hiding and showing again does not go back to the start of the default state: the next frame
  // continues from 22 to 24.
  a->gameObject()->SetActive(false);
  a->gameObject()->SetActive(true);
  EXPECT_EQ(a->currentState(), "Walk");
  Frames(1);
  EXPECT_NEAR(X(a), 24, 1e-3);
}

TEST_F(AnimatorTest, LoopingClipsWrapAndOnceClipsHoldTheEnd) {
  // The third value of a state is its own speed factor, here half.
  Animator* spin = Make({{"Spin", "Anim/Test/Spin", 0.5f}});
  Animator* walk = Make({{"Walk", "Anim/Test/Walk"}});
  Frames(150);  // 2.5 s: the spin at half speed is 1.25 turns in, the walk long done
  // 1.25 turns are 450 degrees, which reads as 90. normalizedTime keeps the whole turns for a
  // looping clip but stops at 1 for one that plays once.
  EXPECT_NEAR(spin->gameObject()->localEulerAngles().z, 90, 0.05);
  EXPECT_NEAR(spin->normalizedTime(), 1.25, 1e-3);
  EXPECT_NEAR(X(walk), 60, 1e-4);
  EXPECT_EQ(walk->normalizedTime(), 1);
}

TEST_F(AnimatorTest, ColourAlphaAndSizeTracksReachGraphicsAndChildren) {
  GameObject* o = scene.CreateObject("Hero");
  o->SetActive(false);
  Image* body = o->AddComponent<Image>();
  GameObject* face = scene.CreateObject("Face", o);
  Image* faceImage = face->AddComponent<Image>();
  // An alpha other than 1, so that a colour track which wrongly reset it would be noticed.
  faceImage->color.a = 0.5f;
  Animator* a = o->AddComponent<Animator>();
  a->states = {{"Tint", "Anim/Test/Tint"}};
  o->SetActive(true);
  // 15 frames are a quarter of the clip: red falls from 1 to 0.75, blue rises to 0.25, alpha falls
  // to 0.75, and the width is 10 + 0.25 * 60 = 25.
  Frames(15);
  EXPECT_NEAR(faceImage->color.r, 0.75f, 1e-3);
  EXPECT_NEAR(faceImage->color.b, 0.25f, 1e-3);
  EXPECT_FLOAT_EQ(faceImage->color.a, 0.5f);  // an rgb track keeps alpha
  EXPECT_NEAR(body->color.a, 0.75f, 1e-3);
  EXPECT_FLOAT_EQ(body->color.r, 1);           // an alpha track keeps the colour
  EXPECT_NEAR(o->sizeDelta().x, 25, 1e-3);
}

TEST(AnimatorFields, StatesAndTransitionsLoadFromTemplates) {
  // The loader's signature asks for a resolver, but these fields hold no references, so stubs are
  // enough. Fail discards its message; the test judges by the returned flag and the error string.
  struct NoRefs : RefResolver {
    GameObject* ResolveObject(const std::string&, std::string&) override { return nullptr; }
    Component* ResolveComponent(const std::string&, std::string&,
                                const std::function<Component*(GameObject*)>&) override { return nullptr; }
    void Defer(std::function<void()>) override {}
    void Fail(const std::string&) override {}
  } refs;
  const TypeInfo* type = FindType("Animator");
  ASSERT_TRUE(type);
  Animator a;
  std::string error;
  // A state may be written as an object or in the short form "name=clip". Both appear in one list
  // to show that they can be mixed.
  ASSERT_TRUE(type->FindField("states")->load(
      a, nlohmann::json::parse(R"([{"name": "Idle", "clip": "Anim/Pulse", "speed": 2}, "Clear=Anim/FadeOut"])"),
      refs, error)) << error;
  ASSERT_EQ(a.states.size(), 2u);
  EXPECT_EQ(a.states[0].speed, 2);
  EXPECT_EQ(a.states[1].name, "Clear");
  EXPECT_EQ(a.states[1].clip, "Anim/FadeOut");
  ASSERT_TRUE(type->FindField("transitions")->load(
      a, nlohmann::json::parse(R"([{"from": "any", "to": "Clear", "trigger": "clear"}])"), refs, error));
  EXPECT_EQ(a.transitions[0].trigger, "clear");
  // A short form without "=" names no clip and is refused, as is a transition that says only where
  // it leads.
  EXPECT_FALSE(type->FindField("states")->load(a, nlohmann::json::parse(R"(["Idle"])"), refs, error));
  EXPECT_FALSE(type->FindField("transitions")->load(a, nlohmann::json::parse(R"([{"to": "Idle"}])"), refs, error));
  EXPECT_TRUE(type->FindMethod("SetTrigger"));
}

}  // namespace
}  // namespace mv
