// clip.cpp: reading, caching, sampling and applying animation clips
#include "engine/anim/clip.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/resources/json_text.h"
#include "engine/resources/resources.h"
#include "engine/ui/graphic.h"

namespace mv {
namespace {

// Turns JSON into animation clips, keeps them by path, samples their tracks and writes the sampled
// values onto objects. ParseClip checks the document and hands the tracks to ParseTrack, which
// uses a table of property forms to bound the number of values in a key. LoadClip looks among the
// clips defined by code, then in the folder cache, and reads the resource when both miss. Sampling
// and applying are separate steps: Sample fills `width` floats, and Apply reads the same width to
// tell a short form from a long one.
struct PropertyForm {
  const char* name;
  AnimTrack::Property property;
  int minWidth, maxWidth;
};

// maxWidth must stay within the four floats of AnimKey::v, as ParseTrack copies values into it
// with no other bound.
constexpr PropertyForm kForms[] = {
    {"position", AnimTrack::Property::Position, 2, 2},
    {"rotation", AnimTrack::Property::Rotation, 1, 3},
    {"scale", AnimTrack::Property::Scale, 2, 3},
    {"size", AnimTrack::Property::Size, 2, 2},
    {"color", AnimTrack::Property::Color, 3, 4},
    {"alpha", AnimTrack::Property::Alpha, 1, 1},
};

bool ParseTrack(const nlohmann::json& j, AnimTrack& t, std::string& err) {
  if (!j.is_object()) { err = "expected an object"; return false; }
  if (auto p = j.find("path"); p != j.end()) {
    if (!p->is_string()) { err = "path: expected a string"; return false; }
    t.path = p->get<std::string>();
  }
  auto prop = j.find("property");
  if (prop == j.end() || !prop->is_string()) { err = "property: expected a string"; return false; }
  const PropertyForm* form = nullptr;
  for (const auto& f : kForms)
    if (*prop == f.name) form = &f;
  if (!form) { err = "property: unknown \"" + prop->get<std::string>() + "\""; return false; }
  t.property = form->property;

  auto keys = j.find("keys");
  if (keys == j.end() || !keys->is_array() || keys->empty()) { err = "keys: expected a list of [t, values...]"; return false; }
  // 0 means no key has been read yet: the first key sets the width and the later ones must match
  // it.
  t.width = 0;
  for (size_t i = 0; i < keys->size(); ++i) {
    const auto& k = (*keys)[i];
    std::string at = "key " + std::to_string(i) + ": ";
    if (!k.is_array() || k.size() < 2) { err = at + "expected [t, values...]"; return false; }
    for (const auto& n : k)
      if (!n.is_number()) { err = at + "expected numbers"; return false; }
    // The time does not count: [0.5, 1.2, 1.2] has width 2, within scale's 2 to 3.
    int width = static_cast<int>(k.size()) - 1;
    if (width < form->minWidth || width > form->maxWidth) {
      err = at + form->name + " takes " + std::to_string(form->minWidth) +
            (form->maxWidth != form->minWidth ? " to " + std::to_string(form->maxWidth) : "") + " values";
      return false;
    }
    if (t.width && width != t.width) { err = at + "every key of a track needs the same number of values"; return false; }
    t.width = width;
    AnimKey key;
    key.time = k[0].get<float>();
    for (int v = 0; v < width; ++v) key.v[v] = k[v + 1].get<float>();
    // Equal times pass, which lets a track jump: with keys at 0, 1, 1 and 2, Sample at t = 1
    // already takes the second of the pair.
    if (!t.keys.empty() && key.time < t.keys.back().time) { err = at + "keys must be in rising time"; return false; }
    t.keys.push_back(key);
  }
  return true;
}

using ClipMap = std::map<std::string, std::shared_ptr<const AnimClip>, std::less<>>;

// Clips read from the resource folder (misses too), kept per folder.
ClipMap& Cache() {
  static ClipMap cache;
  static unsigned generation = resources::RootGeneration();
  // A new root folder is noticed at the next access, not when it is set. Remembered misses go too,
  // so a path missing in the old folder is tried again; clips already handed out live on through
  // their shared_ptr.
  if (generation != resources::RootGeneration()) {
    cache.clear();
    generation = resources::RootGeneration();
  }
  return cache;
}

// Clips put under a path by code; they outlive any change of folder.
ClipMap& Defined() {
  static ClipMap defined;
  return defined;
}

}  // namespace

// On failure `out` keeps the tracks read so far, so a caller uses it only after true, as LoadClip
// does.
bool ParseClip(const nlohmann::json& j, AnimClip& out, std::string& err) {
  out = AnimClip{};
  if (!j.is_object()) { err = "expected an object"; return false; }
  if (auto l = j.find("loop"); l != j.end()) {
    if (!l->is_boolean()) { err = "loop: expected true or false"; return false; }
    out.loop = l->get<bool>();
  }
  auto tracks = j.find("tracks");
  if (tracks == j.end() || !tracks->is_array()) { err = "tracks: expected a list"; return false; }
  float lastKey = 0;
  for (size_t i = 0; i < tracks->size(); ++i) {
    AnimTrack t;
    if (!ParseTrack((*tracks)[i], t, err)) {
      // Each level puts its place in front, giving for example "track 2: key 0: expected numbers".
      err = "track " + std::to_string(i) + ": " + err;
      return false;
    }
    // ParseTrack refuses an empty key list and falling times, so back() exists and is the track's
    // latest key. Tracks ending at 0.5 and 1.0 give 1.0.
    lastKey = std::max(lastKey, t.keys.back().time);
    out.tracks.push_back(std::move(t));
  }
  out.length = lastKey;
  if (auto l = j.find("length"); l != j.end()) {
    if (!l->is_number() || l->get<float>() < 0) { err = "length: expected a number >= 0"; return false; }
    out.length = l->get<float>();
  }
  return true;
}

std::shared_ptr<const AnimClip> LoadClip(std::string_view path) {
  // Defined clips come first, so one hides a resource of the same path even when that was cached
  // earlier.
  if (auto it = Defined().find(path); it != Defined().end()) return it->second;
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::shared_ptr<const AnimClip> result;
  std::string error;
  if (auto text = resources::ReadText(path)) {
    auto j = ParseJson(*text);
    AnimClip clip;
    if (j.is_discarded()) error = "not valid JSON";
    else if (ParseClip(j, clip, error)) result = std::make_shared<const AnimClip>(std::move(clip));
  } else {
    error = "not found";
  }
  if (!result) LogError("animation clip " + std::string(path) + ": " + error);
  // A bad clip is remembered too, so it is reported once and not read on every play.
  cache.emplace(std::string(path), result);
  return result;
}

// Only the map's pointer is replaced: whoever holds the earlier clip keeps it unchanged.
void DefineClip(std::string_view path, AnimClip clip) {
  Defined()[std::string(path)] = std::make_shared<const AnimClip>(std::move(clip));
}

// Needs at least one key and keys in rising time. ParseTrack sees to both; a clip built in code
// must do so itself.
void AnimTrack::Sample(float t, float out[4]) const {
  const AnimKey* hi = nullptr;
  for (const AnimKey& k : keys)
    if (k.time > t) { hi = &k; break; }
  // No later key means t is at or past the end, so the last key holds; a later key that is the
  // first means t lies before the start.
  if (!hi || hi == &keys.front()) {
    const AnimKey& k = hi ? keys.front() : keys.back();
    for (int i = 0; i < width; ++i) out[i] = k.v[i];
    return;
  }
  const AnimKey& lo = hi[-1];
  float span = hi->time - lo.time;
  // Between 1.2 at 0.5 s and 1 at 1 s, t = 0.75 gives f = 0.5 and the value 1.1.
  float f = span > 0 ? (t - lo.time) / span : 1;
  for (int i = 0; i < width; ++i) out[i] = Lerp(lo.v[i], hi->v[i], f);
}

bool AnimTrack::Apply(GameObject& o, const float v[4]) const {
  switch (property) {
    case Property::Position:
      o.SetAnchoredPosition({v[0], v[1]});
      return true;
    case Property::Rotation: {
      Vec3 e = o.localEulerAngles();
      // A single value turns z alone and keeps the object's present x and y.
      o.SetLocalEulerAngles(width == 1 ? Vec3{e.x, e.y, v[0]} : Vec3{v[0], v[1], v[2]});
      return true;
    }
    case Property::Scale:
      o.SetLocalScale({v[0], v[1], width == 3 ? v[2] : o.localScale().z});
      return true;
    case Property::Size:
      o.SetSizeDelta({v[0], v[1]});
      return true;
    case Property::Color:
    case Property::Alpha: {
      Graphic* g = o.GetComponent<Graphic>();
      if (!g) return false;
      // Starts from the present colour, so an alpha track keeps r, g, b and a three-value colour
      // track keeps alpha; the two can run on one Graphic without undoing each other.
      Color c = g->color;
      if (property == Property::Alpha) c.a = v[0];
      else c = {v[0], v[1], v[2], width == 4 ? v[3] : c.a};
      g->SetColor(c);
      return true;
    }
  }
  return true;
}

}  // namespace mv
