// animator.h: the animation player: named states of clips, triggered transitions, speed
//
// Templates give the states and transitions as lists:
//   "states": [{"name": "Idle", "clip": "Anim/Pulse", "speed": 1}, "Clear=Anim/Fade"],
//   "defaultState": "Idle",
//   "transitions": [{"from": "Idle", "to": "Clear", "trigger": "clear"},
//                   {"from": "Clear", "to": "Idle"}]
// A transition from "any" listens in every state. A transition with no trigger is taken when
// the state's clip has played through once. States switch at once (no blending).
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/core/object.h"
#include "engine/core/registration.h"

namespace mv {

struct AnimatorState {
  std::string name;
  std::string clip;  // resource path, "Anim/Pulse"
  float speed = 1;
};

struct AnimatorTransition {
  std::string from;  // a state name or "any"
  std::string to;
  std::string trigger;  // empty = when the clip has played through once
};

class Animator : public Component {
 public:
  std::vector<AnimatorState> states;
  std::string defaultState;  // empty = the first state
  std::vector<AnimatorTransition> transitions;
  float speed = 1;  // scales every state; 0 holds the pose where it is

  // Switches to the state at once and plays its clip from the start. An unknown state logs a
  // warning and changes nothing.
  void Play(const std::string& state);
  // Arms a trigger; the first transition from the current state (or "any") that listens for it
  // takes it on the next Update. It stays armed until taken or reset.
  void SetTrigger(const std::string& trigger);
  void ResetTrigger(const std::string& trigger);
  void SetSpeed(float s) { speed = s; }
  float GetSpeed() const { return speed; }

  const std::string& currentState() const { return current_; }
  bool IsInState(const std::string& state) const { return current_ == state; }
  // Played time over clip length; past 1 on a loop counts the turns, a clip played once stays at 1.
  float normalizedTime() const;
  // Seconds into the current state's clip, after state speed and looping.
  float clipTime() const;

  void OnEnable() override;
  void Update() override;

 private:
  struct Binding {
    const AnimTrack* track;
    Ref<GameObject> target;
    bool warned = false;
  };
  const AnimatorState* FindState(const std::string& name) const;
  void Enter(const AnimatorState& state);
  bool TakeTransition();
  void Sample();

  std::string current_;
  float stateSpeed_ = 1;
  double time_ = 0;  // state seconds played, speed applied, not wrapped
  std::shared_ptr<const AnimClip> clip_;
  std::vector<Binding> bindings_;
  std::set<std::string> armed_;
};

// A state reads from {"name", "clip", "speed"} or the short form "name=Anim/Clip".
const FieldCodec& CodecFor(FieldTag<AnimatorState>);

// A transition reads from {"from", "to", "trigger"}.
const FieldCodec& CodecFor(FieldTag<AnimatorTransition>);

}  // namespace mv
