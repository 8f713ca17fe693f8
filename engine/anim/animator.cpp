// animator.cpp: state switching, triggers and per-frame sampling of the animation player
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/field_traits.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace mv {

MV_COMPONENT(Animator, Component) {
  MV_FIELD(states);
  MV_FIELD(defaultState);
  MV_FIELD(transitions);
  MV_FIELD(speed);
  MV_METHOD(Play);
  MV_METHOD(SetTrigger);
  MV_METHOD(ResetTrigger);
  MV_METHOD(SetSpeed);
}

namespace {

// Returns false only with err filled in. A missing optional key counts as success and leaves out
// untouched, so the caller's default stands.
bool ReadString(const nlohmann::json& j, const char* key, std::string& out, bool required, std::string& err) {
  auto it = j.find(key);
  if (it == j.end()) {
    if (required) err = std::string(key) + ": missing";
    return !required;
  }
  if (!it->is_string()) { err = std::string(key) + ": expected a string"; return false; }
  out = it->get<std::string>();
  return true;
}

// Leads every warning with the object's path, and copes with a component that has no game object.
std::string Where(const Component& c) {
  return c.gameObject() ? "animator on " + c.gameObject()->Path() : std::string("animator");
}

}  // namespace

// A state reads from {"name", "clip", "speed"} or the short form "name=Anim/Clip".
template <>
struct FieldTraits<AnimatorState> : PlainFieldTraits<AnimatorState> {
  static bool Load(AnimatorState& v, const nlohmann::json& j, RefResolver&, std::string& err);
};
// A transition reads from {"from", "to", "trigger"}.
template <>
struct FieldTraits<AnimatorTransition> : PlainFieldTraits<AnimatorTransition> {
  static bool Load(AnimatorTransition& v, const nlohmann::json& j, RefResolver&, std::string& err);
};
const FieldCodec& CodecFor(FieldTag<AnimatorState>) { return TraitsCodec<AnimatorState>(); }
const FieldCodec& CodecFor(FieldTag<AnimatorTransition>) { return TraitsCodec<AnimatorTransition>(); }

bool FieldTraits<AnimatorState>::Load(AnimatorState& v, const nlohmann::json& j, RefResolver&, std::string& err) {
  // Start from the defaults, so that an omitted clip or speed doesn't keep what v held before.
  v = AnimatorState{};
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // Splits at the first "=": "Idle=Anim/Pulse" gives name Idle, clip Anim/Pulse and speed 1. An
    // empty name is refused, but "Idle=" passes as a state without a clip.
    size_t eq = s.find('=');
    if (eq == std::string::npos || eq == 0) { err = "expected \"name=Anim/Clip\""; return false; }
    v.name = s.substr(0, eq);
    v.clip = s.substr(eq + 1);
    return true;
  }
  if (!j.is_object()) { err = "expected {\"name\", \"clip\", \"speed\"} or \"name=Anim/Clip\""; return false; }
  if (!ReadString(j, "name", v.name, true, err) || !ReadString(j, "clip", v.clip, false, err)) return false;
  if (auto s = j.find("speed"); s != j.end()) {
    if (!s->is_number()) { err = "speed: expected a number"; return false; }
    v.speed = s->get<float>();
  }
  return true;
}

bool FieldTraits<AnimatorTransition>::Load(AnimatorTransition& v, const nlohmann::json& j, RefResolver&,
                                           std::string& err) {
  v = AnimatorTransition{};
  if (!j.is_object()) { err = "expected {\"from\", \"to\", \"trigger\"}"; return false; }
  return ReadString(j, "from", v.from, true, err) && ReadString(j, "to", v.to, true, err) &&
         ReadString(j, "trigger", v.trigger, false, err);
}

// The first of duplicate names wins. The pointer goes into states, so it must not be kept across a
// change to that list.
const AnimatorState* Animator::FindState(const std::string& name) const {
  for (const AnimatorState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::OnEnable() {
  // Coming back from hidden or disabled resumes where it was; only the first showing enters.
  if (!current_.empty() || states.empty()) return;
  // These checks only warn; the faulty transitions stay in the list. "any" is a wildcard in from
  // alone: in to it is looked up like any other name.
  for (const AnimatorTransition& t : transitions) {
    if (t.from != "any" && !FindState(t.from)) LogWarning(Where(*this) + ": transition from unknown state \"" + t.from + "\"");
    if (!FindState(t.to)) LogWarning(Where(*this) + ": transition to unknown state \"" + t.to + "\"");
  }
  const AnimatorState* first = FindState(defaultState);
  if (!first) {
    if (!defaultState.empty()) LogWarning(Where(*this) + ": no state \"" + defaultState + "\"; starting in the first");
    first = &states.front();
  }
  Enter(*first);
}

void Animator::Play(const std::string& state) {
  const AnimatorState* s = FindState(state);
  if (!s) {
    LogWarning(Where(*this) + ": no state \"" + state + "\"");
    return;
  }
  Enter(*s);
  // Shows the new clip's opening pose now rather than at the next Update. While inactive, only the
  // state is switched.
  if (isActiveAndEnabled()) Sample();
}

// Armed names form a set, so arming one twice before it is taken still fires a single transition.
void Animator::SetTrigger(const std::string& trigger) { armed_.insert(trigger); }
void Animator::ResetTrigger(const std::string& trigger) { armed_.erase(trigger); }

// Copies the name and speed instead of keeping a pointer to the state. Bindings point into the
// tracks that clip_ keeps alive, so the two have to be replaced together.
void Animator::Enter(const AnimatorState& state) {
  current_ = state.name;
  stateSpeed_ = state.speed;
  time_ = 0;
  clip_ = state.clip.empty() ? nullptr : LoadClip(state.clip);
  bindings_.clear();
  if (!clip_) return;
  for (const AnimTrack& track : clip_->tracks) {
    GameObject* target = track.path.empty() ? gameObject() : gameObject()->Find(track.path);
    if (!target) LogWarning(Where(*this) + ": clip " + state.clip + " animates missing child \"" + track.path + "\"");
    // A missing child is bound as null too, and Sample skips it. Targets are looked up only here,
    // so a child added later is not animated until a state is entered again.
    bindings_.push_back({&track, target});
  }
}

float Animator::normalizedTime() const {
  // Without a playable clip the state counts as played through, so a transition with no trigger
  // leaves it on the next Update.
  if (!clip_ || clip_->length <= 0) return 1;
  double n = time_ / clip_->length;
  return static_cast<float>(clip_->loop ? n : std::clamp(n, 0.0, 1.0));
}

float Animator::clipTime() const {
  if (!clip_ || clip_->length <= 0) return 0;
  double len = clip_->length;
  if (!clip_->loop) return static_cast<float>(std::clamp(time_, 0.0, len));
  // With a length of 2, time 5 gives 1. Under negative speed, time -0.5 leaves a remainder of
  // -0.5, which is moved up to 1.5.
  double t = std::fmod(time_, len);
  return static_cast<float>(t < 0 ? t + len : t);
}

// List order is priority, and at most one transition is taken per call. Time beyond the clip's end
// is dropped: a 1 s clip left at 1.2 s starts the next state at 0.
bool Animator::TakeTransition() {
  bool playedThrough = normalizedTime() >= 1;
  for (const AnimatorTransition& t : transitions) {
    if (t.from != current_ && t.from != "any") continue;
    bool fires = t.trigger.empty() ? playedThrough : armed_.count(t.trigger) != 0;
    if (!fires) continue;
    const AnimatorState* to = FindState(t.to);
    if (!to) continue;  // reported when the player first started
    // Disarmed only once the target state is known to exist, so a transition to an unknown state
    // leaves the trigger for a later one in the list.
    if (!t.trigger.empty()) armed_.erase(t.trigger);
    Enter(*to);
    return true;
  }
  return false;
}

// Time advances first, so a clip that ends this frame can switch state at once, and sampling comes
// last to show the state just entered. At speed 0 triggers are still taken and the held pose is
// still applied each frame.
void Animator::Update() {
  if (current_.empty()) return;
  time_ += static_cast<double>(Time::deltaTime) * speed * stateSpeed_;
  TakeTransition();
  Sample();
}

void Animator::Sample() {
  if (!clip_) return;
  float t = clipTime();
  for (Binding& b : bindings_) {
    GameObject* target = b.target.get();
    if (!target) continue;
    float v[4];
    b.track->Sample(t, v);
    // A failing track is retried every frame but logged once per binding. Enter rebuilds the
    // bindings, so coming back to the state can log it again.
    if (!b.track->Apply(*target, v) && !b.warned) {
      LogWarning(Where(*this) + ": colour track on " + target->Path() + ", which has no Graphic");
      b.warned = true;
    }
  }
}

}  // namespace mv
