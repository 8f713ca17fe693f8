// clip.h: key-framed animation clips read from JSON resources ("Anim/Pulse")
//
//   {"length": 1.0, "loop": true,
//    "tracks": [{"path": "", "property": "scale", "keys": [[0, 1, 1], [0.5, 1.2, 1.2], [1, 1, 1]]}]}
//
// `path` names a child of the animated object ("" = the object itself). Values per key:
//   position  x y        anchored position
//   rotation  z | x y z  local Euler angles, degrees
//   scale     x y | x y z
//   size      x y        size delta
//   color     r g b | r g b a   the object's Graphic (0–1 floats)
//   alpha     a          the object's Graphic
// Keys are [time, values...] in rising time; values between keys are linear, outside them the
// nearest key holds. `length` defaults to the last key's time, `loop` to false.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace mv {

class GameObject;

struct AnimKey {
  float time = 0;
  float v[4] = {0, 0, 0, 0};
};

struct AnimTrack {
  enum class Property { Position, Rotation, Scale, Size, Color, Alpha };
  std::string path;
  Property property = Property::Position;
  int width = 0;  // values per key
  std::vector<AnimKey> keys;

  // The value at time t (clip seconds) into out[0..width).
  void Sample(float t, float out[4]) const;
  // Writes a sampled value onto the target; false when a colour track finds no Graphic there.
  bool Apply(GameObject& target, const float value[4]) const;
};

struct AnimClip {
  float length = 0;
  bool loop = false;
  std::vector<AnimTrack> tracks;
};

// False with `error` set when the JSON is not a clip.
bool ParseClip(const nlohmann::json& j, AnimClip& out, std::string& error);

// The clip at a resource path, read once and kept; null (with an error logged once) when it is
// missing or malformed.
std::shared_ptr<const AnimClip> LoadClip(std::string_view path);
// Puts a clip under a path without a file (clips built in code, tests); replaces any earlier one.
void DefineClip(std::string_view path, AnimClip clip);

}  // namespace mv
