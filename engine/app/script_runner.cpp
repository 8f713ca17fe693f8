// script_runner.cpp: the scripted runner's engine verbs and pointer gestures
#include "engine/app/script_runner.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/app/host.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/settings/settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"

namespace mv {

// Plays a text script against a running scene: its lines name verbs that move a simulated pointer,
// type, let time pass, or check what is shown and saved. Run feeds the lines to RunLine, which
// picks a verb from a table first filled by the constructor and hands it a parsed Step; the first
// verb to return false ends the run. Gestures set a shared pointer position and held flag, which
// reach the UI when RunFrames runs a frame, so a press and its release need a frame each. Frames
// run game code that may destroy objects, so a target needed after one is held through a Ref.
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

namespace {

// The text after the first `n` words of a line, spaces inside kept.
std::string RestAfter(const std::string& line, size_t n) {
  // Each round skips blanks and then one word, so "type  Name  a  b" with n = 2 leaves "a  b". A
  // line that ends with the n-th word has nothing after it and gives an empty text.
  size_t pos = 0;
  for (size_t i = 0; i < n; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return "";
    pos = line.find_first_of(" \t", pos);
    if (pos == std::string::npos) return "";
  }
  pos = line.find_first_not_of(" \t", pos);
  if (pos == std::string::npos) return "";
  std::string rest = line.substr(pos);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
  return rest;
}

// A TEXT argument: the rest of the line, or exactly what lies between the quotes when the rest
// is quoted, so a text may begin or end with spaces or be empty.
std::string TextAfter(const std::string& line, size_t n) {
  std::string rest = RestAfter(line, n);
  // The size check keeps a lone quote from counting as both the opening and the closing one.
  // Quotes further in are plain characters: "a"b" gives a"b.
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') return rest.substr(1, rest.size() - 2);
  return rest;
}

// The line up to its comment: a '#' at the start or after a space, outside quotes (a '#' inside
// a word is a NAME#k target).
std::string WithoutComment(const std::string& line) {
  // In "tap Item#2 # second" the first '#' follows a letter and stays; the second follows a space
  // and ends the line. An unclosed quote keeps everything after it, '#' included.
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == '#' && !quoted && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  }
  return line;
}

// An object counts as inside itself, and a null `o` is inside nothing.
bool IsInside(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// The search starts at the parent, so a mask on the object itself does not count. The nearest
// active mask wins, and null means nothing clips the object.
GameObject* MaskedAncestor(GameObject* o) {
  for (GameObject* p = o->parent(); p; p = p->parent())
    for (const auto& c : p->components())
      if (c->HasRole(Component::kMask) && c->isActiveAndEnabled()) return p;
  return nullptr;
}

bool PixelInRect(const GameObject* rect, Vec2 pixel) {
  Vec2 local;
  if (!ScreenPointToLocal(rect, pixel, local)) return false;
  Vec2 size = rect->rectSize();
  // Local points are measured from the pivot: a 100 by 40 rect with pivot (0.5, 0.5) runs from
  // (-50, -20) to (50, 20), edges included.
  Vec2 lo = -(rect->pivot() * size);
  return local.x >= lo.x && local.x <= lo.x + size.x && local.y >= lo.y && local.y <= lo.y + size.y;
}

// The whole word must be a number: "12x" and an empty word fail. `out` is written even then, so it
// counts only after true.
bool ParseInt(const std::string& s, long long& out) {
  char* end = nullptr;
  out = std::strtoll(s.c_str(), &end, 10);
  return !s.empty() && end && *end == '\0';
}

// The whole word as a finite number: "1,5", "two" and "3s" are none.
bool ParseReal(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The finite test refuses "inf" and "nan", which strtod accepts, and numbers too large for a
  // double, which it turns into infinity.
  return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

// The step's i-th word as a count of at least `least`, or a message naming what was meant.
bool CountArg(const ScriptRunner::Step& s, size_t i, const char* what, long long least, long long& out, std::string& e) {
  // The word must exist, so callers check the step's length first.
  if (ParseInt(s.words[i], out) && out >= least) return true;
  e = std::string("expected ") + what + " as a whole number of at least " + std::to_string(least) + ", found '" +
      s.words[i] + "'";
  return false;
}

// Signs and fractions pass; a verb with a narrower range checks it itself, as `wait` does for
// negative seconds.
bool RealArg(const ScriptRunner::Step& s, size_t i, const char* what, double& out, std::string& e) {
  if (ParseReal(s.words[i], out)) return true;
  e = std::string("expected ") + what + " as a number, found '" + s.words[i] + "'";
  return false;
}

// "WxH" in pixels, each side from 1 to 8192 (a larger off-screen surface would take a
// quarter of a gigabyte and more, far past any phone or monitor).
bool ParseSize(const std::string& s, int& w, int& h) {
  // "720x1280" splits into 720 and 1280; "720x" fails because ParseInt refuses the empty second
  // half. w and h are set only on success.
  size_t x = s.find('x');
  long long a = 0, b = 0;
  if (x == std::string::npos || !ParseInt(s.substr(0, x), a) || !ParseInt(s.substr(x + 1), b)) return false;
  // Checked while still long long, before the casts to int below.
  if (a < 1 || b < 1 || a > 8192 || b > 8192) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// False, with the verb's usage as the error, when the step has fewer than n words.
bool NeedWords(const ScriptRunner::Step& s, size_t n, const char* usage, std::string& error) {
  // The step's words exclude the verb's own, so "expect text TARGET" counts as one.
  if (s.words.size() >= n) return true;
  error = std::string("usage: ") + usage;
  return false;
}

// The far edges are outside: on a display 720 wide, x = 719.5 is on it and 720 is not.
bool OnDisplay(Vec2 pixel) {
  return pixel.x >= 0 && pixel.y >= 0 && pixel.x < Input::displayWidth && pixel.y < Input::displayHeight;
}

}  // namespace

ScriptRunner::ScriptRunner(Scene& scene, UISystem& ui, Platform& platform)
    : scene_(scene), ui_(ui), platform_(platform) {
  ui_.SetScriptedPointer(true);
  AddEngineVerbs();
}

// The key is one word, or two joined by a single space, as RunLine builds it. Adding the same
// words again replaces the verb, so one added after construction can take the place of an engine
// verb.
void ScriptRunner::AddVerb(const std::string& words, Verb verb) { verbs_[words] = std::move(verb); }

// Pointer changes made by the verbs reach the UI here. The position is handed over again before
// each frame, so a held pointer stays down until held_ is cleared and another frame has run.
void ScriptRunner::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    if (beforeFrame) beforeFrame();
    ui_.SetPointer(held_, pointer_);
    RunSavedFrame(scene_, 1.0 / 60);
  }
}

void ScriptRunner::RunSeconds(double seconds) {
  // Waits for game time rather than counting frames; the 1e-9 in the loop keeps a rounding error
  // from costing an extra frame.
  double until = Time::time + seconds;
  // Ends the wait if game time stops advancing: after 864000 frames, four hours at 60 a second.
  int guard = 0;
  while (Time::time + 1e-9 < until && guard++ < 60 * 60 * 24 * 10) RunFrames(1);
}

GameObject* ScriptRunner::Find(const std::string& target, bool includeHidden) const {
  std::string path = target;
  int k = 1;
  // Only a last '#' followed by a whole number from 1 up picks a match: "Item#2" is the second
  // Item, while "Item#0" and "Item#x" are looked up as they stand.
  size_t hash = target.rfind('#');
  if (hash != std::string::npos) {
    long long n = 0;
    if (ParseInt(target.substr(hash + 1), n) && n >= 1) {
      k = static_cast<int>(n);
      path = target.substr(0, hash);
    }
  }
  // The k-th match in hierarchy order among shown objects (hidden ones too when asked).
  int seen = 0;
  GameObject* found = nullptr;
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    if (found) return;
    // Leaves out the whole subtree, so a child switched on under a hidden parent is not found
    // either.
    if (!includeHidden && !o->activeSelf()) return;
    if (PathEndsWith(o, path) && ++seen == k) {
      found = o;
      return;
    }
    for (GameObject* ch : o->children()) walk(ch);
  };
  for (GameObject* root : scene_.roots()) walk(root);
  return found;
}

// Without a main canvas the scale is 1. At 2 pixels per unit, (100, 50) becomes (200, 100).
Vec2 ScriptRunner::CanvasToPixel(Vec2 c) const {
  Canvas* canvas = Canvas::Main();
  float s = canvas ? canvas->PixelsPerUnit() : 1;
  return c * s;
}

GameObject* ScriptRunner::Require(const std::string& target, std::string& error) const {
  if (GameObject* o = Find(target)) return o;
  // The second search only makes the message clearer, telling a hidden object from a missing or
  // misspelt one; the result is null either way.
  if (GameObject* hidden = Find(target, true))
    error = "expected '" + target + "' shown, found it hidden at " + hidden->Path();
  else
    error = "expected an object '" + target + "', found none";
  return nullptr;
}

bool ScriptRunner::ScrollIntoView(const Ref<GameObject>& target) {
  // With no mask above it the target cannot be scrolled, and that counts as success: whether it is
  // on the display is for Reachable to check.
  Ref<GameObject> viewport = MaskedAncestor(target.get());
  if (!viewport) return true;
  for (int attempt = 0; attempt < 40; ++attempt) {
    // Each drag runs frames, in which the game may destroy the target or its view.
    if (!target || !viewport) return false;
    Vec2 at = RectScreenCenter(target.get());
    if (PixelInRect(viewport.get(), at)) return true;
    Vec2 centre = RectScreenCenter(viewport.get());
    Vec2 corners[4];
    RectScreenCorners(viewport.get(), corners);
    // Corners 0 and 2 are opposite. A drag starts at the centre and covers at most 35% of the view
    // each way, so the pointer stays inside it. In a view 1000 pixels high, a target 600 away
    // takes a drag of 350 and then one of 250, if the content follows the pointer.
    float maxX = std::fabs(corners[2].x - corners[0].x) * 0.35f;
    float maxY = std::fabs(corners[0].y - corners[2].y) * 0.35f;
    // Content moves with the finger, so the drag runs from the target towards the centre of the
    // view.
    Vec2 delta = centre - at;
    delta.x = std::clamp(delta.x, -maxX, maxX);
    delta.y = std::clamp(delta.y, -maxY, maxY);
    // A slow drag, so the content does not fly on after the release.
    held_ = true;
    pointer_ = centre;
    RunFrames(1);
    const int steps = 20;
    for (int i = 1; i <= steps; ++i) {
      pointer_ = centre + delta * (static_cast<float>(i) / steps);
      RunFrames(1);
    }
    // The pointer rests for 3 frames before it lets go, and 30 more pass before the target is
    // measured again. One attempt takes 54 frames with the press and the 20 moves.
    RunFrames(3);
    held_ = false;
    RunFrames(30);
  }
  // The loop looks before a drag, not after it, so the result of the last drag is checked here.
  return target && viewport && PixelInRect(viewport.get(), RectScreenCenter(target.get()));
}

// Gives up after 600 frames, ten seconds, and lets the caller go on even if presses are still
// locked.
void ScriptRunner::WaitForPressUnlock() {
  // As a player would: a screen that has just opened does not take a press yet.
  for (int guard = 0; Input::pressLock > 0 && guard < 600; ++guard) RunFrames(1);
}

// Gives the pixel where a press on the target would land, or the reason why none would. The order
// matters: waiting and scrolling can change the scene, so the position and the hit test come after
// them.
bool ScriptRunner::Reachable(GameObject* target, Vec2& pixel, std::string& error) {
  // Waiting and scrolling run frames, and the game may destroy the target in any of them: it
  // is held weakly, and its path kept for the message.
  Ref<GameObject> ref = target;
  const std::string path = target->Path();
  // Gone means either an emptied Ref or an object still in memory but marked as destroyed.
  auto gone = [&] {
    if (ref && !ref->IsDestroyed()) return false;
    error = "'" + path + "' was destroyed while the runner reached for it";
    return true;
  };
  WaitForPressUnlock();
  if (gone()) return false;
  if (!ref->activeInHierarchy()) {
    error = "'" + path + "' is hidden";
    return false;
  }
  bool inView = ScrollIntoView(ref);
  // Asked before inView is looked at, since ScrollIntoView also returns false for a destroyed
  // target and the message would then blame the scrolling.
  if (gone()) return false;
  if (!inView) {
    error = "'" + path + "' could not be scrolled into view";
    return false;
  }
  // Measured after scrolling, which may have moved the target.
  pixel = RectScreenCenter(ref.get());
  if (!OnDisplay(pixel)) {
    error = "the centre of '" + path + "' is off screen";
    return false;
  }
  GameObject* hit = RaycastTopmost(scene_, pixel);
  if (!hit) {
    error = "nothing on screen takes a tap at the centre of '" + path + "'";
    return false;
  }
  // Either direction is fine: the hit may be a part of the target, such as the label on a button,
  // or the target may be a part of what takes the tap. Anything else lies on top of it.
  if (!IsInside(hit, ref.get()) && !IsInside(ref.get(), hit)) {
    error = "'" + path + "' is covered by '" + hit->Path() + "'";
    return false;
  }
  return true;
}

bool ScriptRunner::Tap(GameObject* target, std::string& error) {
  Vec2 pixel;
  if (!Reachable(target, pixel, error)) return false;
  pointer_ = pixel;
  held_ = true;
  // The press needs a frame of its own: without it the release would overwrite held_ before the UI
  // had been given the press. The target is not touched after this, as the frame may destroy it.
  RunFrames(1);
  held_ = false;
  RunFrames(1);
  return true;
}

// Takes steps + 2 frames: the press at the start, the moves, and the release at `to`. From x = 100
// to 200 in 10 steps the pointer moves 10 pixels a frame and ends exactly on 200. `to` is in
// display pixels.
bool ScriptRunner::Drag(GameObject* from, Vec2 to, int steps, std::string& error) {
  Vec2 start;
  if (!Reachable(from, start, error)) return false;
  steps = std::max(1, steps);
  pointer_ = start;
  held_ = true;
  RunFrames(1);
  for (int i = 1; i <= steps; ++i) {
    pointer_ = start + (to - start) * (static_cast<float>(i) / steps);
    RunFrames(1);
  }
  held_ = false;
  RunFrames(1);
  return true;
}

// Unlike Reachable this neither scrolls nor tests what is on top, so a drag may end on a spot that
// something else covers.
bool ScriptRunner::PointerAt(const std::string& target, Vec2& pixel, std::string& error) {
  GameObject* o = Find(target);
  if (!o) {
    error = "no shown object matches '" + target + "'";
    return false;
  }
  if (!o->activeInHierarchy()) {
    error = "'" + o->Path() + "' is hidden";
    return false;
  }
  pixel = RectScreenCenter(o);
  return true;
}

bool ScriptRunner::TypeInto(const std::string& target, const std::string& text, std::string& error) {
  GameObject* o = Require(target, error);
  if (!o) return false;
  // The target may be the field itself or an object that holds it.
  InputField* found = o->GetComponent<InputField>();
  if (!found) found = o->GetComponentInChildren<InputField>();
  if (!found) {
    error = "expected an input field at '" + o->Path() + "', found none";
    return false;
  }
  // The tap runs frames, and the game may close the screen with the field in them.
  Ref<InputField> field = found;
  if (!Tap(o, error)) return false;
  if (!field) {
    error = "the input field at '" + target + "' was destroyed by the tap";
    return false;
  }
  // Typed text names no field of its own, so without the focus it could not be meant for this one.
  if (!field->IsFocused()) {
    error = "'" + field->gameObject()->Path() + "' did not take the focus";
    return false;
  }
  // As a person would: delete what is there, then type; the field sees both in one frame.
  ui_.SetScriptedText(text, Utf8Length(field->text));
  RunFrames(2);
  return true;
}

GameObject* ScriptRunner::FindClickableByText(const std::string& text) const {
  std::vector<Label*> labels;
  for (GameObject* root : scene_.roots())
    if (root->activeInHierarchy())
      for (Label* l : root->GetComponentsInChildren<Label>()) labels.push_back(l);
  // Whole matches are tried on all labels before partial ones, so "Play" finds the label "Play"
  // even when "Play again" comes earlier in the scene.
  for (int pass = 0; pass < 2; ++pass)
    for (Label* l : labels) {
      if (!l->gameObject()->activeInHierarchy() || !l->enabled()) continue;
      bool match = pass == 0 ? l->text == text : l->text.find(text) != std::string::npos;
      if (!match) continue;
      GameObject* owner = nullptr;
      FindHandler(l->gameObject(), PointerKind::Click, &owner);
      // A matching label that nothing clickable owns is passed over and the search goes on, so a
      // heading with the same words as a button does not block it.
      if (owner) return owner;
    }
  return nullptr;
}

std::vector<std::string> ScriptRunner::LineWords(const std::string& raw) { return SplitWords(WithoutComment(raw)); }

// `words` and `rest` leave out the verb, but `line` keeps it. A verb that calls TextAfter on the
// line must therefore count its own words too: 3 for "expect text TARGET".
ScriptRunner::Step ScriptRunner::ParseStep(const std::string& raw, int number, size_t verbWords) {
  Step step;
  step.line = WithoutComment(raw);
  step.lineNumber = number;
  std::vector<std::string> words = SplitWords(step.line);
  if (words.size() > verbWords) step.words.assign(words.begin() + static_cast<long>(verbWords), words.end());
  step.rest = TextAfter(step.line, verbWords);
  return step;
}

bool ScriptRunner::RunLine(const std::string& raw, int number, std::string& error) {
  std::vector<std::string> words = LineWords(raw);
  if (words.empty()) return true;
  // Two-word verbs come first. "expect text Title Hi" matches at once with "expect text"; "tap
  // Play" finds no such pair, falls back to "tap", and "Play" stays an argument.
  auto it = words.size() >= 2 ? verbs_.find(words[0] + " " + words[1]) : verbs_.end();
  size_t verbWords = 2;
  if (it == verbs_.end()) {
    it = verbs_.find(words[0]);
    verbWords = 1;
  }
  if (it == verbs_.end()) {
    error = "unknown step '" + words[0] + "'";
    return false;
  }
  return it->second(*this, ParseStep(raw, number, verbWords), error);
}

// Stops at the first failed step and returns 1, or 0 when all passed; the host uses this as the
// exit code of a script run.
int ScriptRunner::Run(const std::string& text, const std::string& name) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the printed numbers match the script as an editor
    // shows it.
    ++number;
    // getline leaves the '\r' of a Windows line ending in place.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string error;
    std::vector<std::string> words = SplitWords(line);
    if (words.empty() || words[0][0] == '#') continue;
    bool ok = RunLine(line, number, error);
    if (!ok) {
      std::printf("FAIL %s:%d: %s\n  %s\n", name.c_str(), number, line.c_str(), error.c_str());
      std::fflush(stdout);
      return 1;
    }
    std::printf("ok   %s:%d: %s\n", name.c_str(), number, line.c_str());
    // Flushed after each step, so the output shows how far the script came even if a later step
    // crashes.
    std::fflush(stdout);
  }
  std::printf("PASS %s\n", name.c_str());
  return 0;
}

void ScriptRunner::AddEngineVerbs() {
  AddTimeVerbs();
  AddPointerVerbs();
  AddKeyVerbs();
  AddDisplayVerbs();
  AddSceneChecks();
  AddPrefVerbs();
}

// The clock: game time and frames pass.
void ScriptRunner::AddTimeVerbs() {
  AddVerb("wait", [](ScriptRunner& r, const Step& s, std::string& e) {
    double seconds = 0;
    if (!NeedWords(s, 1, "wait SECONDS", e) || !RealArg(s, 0, "SECONDS", seconds, e)) return false;
    // Zero is allowed and runs no frame.
    if (seconds < 0) { e = "expected SECONDS of at least 0, found " + s.words[0]; return false; }
    r.RunSeconds(seconds);
    return true;
  });
  AddVerb("frames", [](ScriptRunner& r, const Step& s, std::string& e) {
    long long n = 0;
    if (!NeedWords(s, 1, "frames N", e) || !CountArg(s, 0, "N", 0, n, e)) return false;
    r.RunFrames(static_cast<int>(n));
    return true;
  });
}

// The pointer: taps, drags and presses where a finger would make them.
void ScriptRunner::AddPointerVerbs() {
  AddVerb("tap", [](ScriptRunner& r, const Step& s, std::string& e) {
    if (!NeedWords(s, 1, "tap TARGET", e)) return false;
    GameObject* o = r.Require(s.words[0], e);
    if (!o) return false;
    return r.Tap(o, e);
  });
  AddVerb("tapText", [](ScriptRunner& r, const Step& s, std::string& e) {
    if (!NeedWords(s, 1, "tapText TEXT", e)) return false;
    // Uses the rest of the line, not the first word, so a label with spaces needs no quotes:
    // tapText New game.
    GameObject* o = r.FindClickableByText(s.rest);
    if (!o) { e = "expected a shown clickable object labelled '" + s.rest + "', found none"; return false; }
    return r.Tap(o, e);
  });
  AddVerb("drag", [](ScriptRunner& r, const Step& s, std::string& e) {
    if (!NeedWords(s, 2, "drag FROM TO [STEPS]", e)) return false;
    // Without STEPS the drag takes 12 frames: the press, 10 moves and the release.
    long long steps = 10;
    if (s.words.size() > 2 && !CountArg(s, 2, "STEPS", 1, steps, e)) return false;
    GameObject* from = r.Require(s.words[0], e);
    if (!from) return false;
    Vec2 to;
    if (!r.PointerAt(s.words[1], to, e)) return false;
    return r.Drag(from, to, static_cast<int>(steps), e);
  });
  AddVerb("rub", [](ScriptRunner& r, const Step& s, std::string& e) {
    long long n = 0;
    if (!NeedWords(s, 2, "rub TARGET N", e) || !CountArg(s, 1, "N", 0, n, e)) return false;
    GameObject* o = r.Require(s.words[0], e);
    if (!o) return false;
    Vec2 at;
    if (!r.Reachable(o, at, e)) return false;
    r.pointer_ = at;
    r.held_ = true;
    r.RunFrames(1);
    // Alternating moves of 12 pixels: each frame's move is one drag event.
    for (int i = 0; i < n; ++i) {
      // Even moves go 12 pixels to the right and odd ones come back, so the pointer stays near the
      // target's centre. N = 3 ends on the right, after 5 frames with the press and the release.
      r.pointer_ = i % 2 == 0 ? at + Vec2{12, 0} : at;
      r.RunFrames(1);
    }
    r.held_ = false;
    r.RunFrames(1);
    return true;
  });
  AddVerb("hold", [](ScriptRunner& r, const Step& s, std::string& e) {
    long long frames = 0;
    // At least one frame, as a press that no frame sees would not happen. 30 holds for half a
    // second of 60 Hz frames.
    if (!NeedWords(s, 2, "hold TARGET FRAMES", e) || !CountArg(s, 1, "FRAMES", 1, frames, e)) return false;
    GameObject* o = r.Require(s.words[0], e);
    if (!o) return false;
    Vec2 at;
    if (!r.Reachable(o, at, e)) return false;
    r.pointer_ = at;
    r.held_ = true;
    r.RunFrames(static_cast<int>(frames));
    r.held_ = false;
    r.RunFrames(1);
    return true;
  });
  AddVerb("press", [](ScriptRunner& r, const Step& s, std::string& e) {
    double x = 0, y = 0;
    if (!NeedWords(s, 2, "press X Y", e) || !RealArg(s, 0, "X", x, e) || !RealArg(s, 1, "Y", y, e)) return false;
    r.WaitForPressUnlock();
    r.pointer_ = r.CanvasToPixel({static_cast<float>(x), static_cast<float>(y)});
    // Stays set when the step ends, so a `wait` or `move` that follows runs with the pointer down
    // until `release` or another gesture lets go. No object is looked up: X and Y are canvas
    // units.
    r.held_ = true;
    r.RunFrames(1);
    return true;
  });
  AddVerb("move", [](ScriptRunner& r, const Step& s, std::string& e) {
    double x = 0, y = 0;
    if (!NeedWords(s, 2, "move X Y", e) || !RealArg(s, 0, "X", x, e) || !RealArg(s, 1, "Y", y, e)) return false;
    // held_ is left as it is: after `press` this drags, otherwise the pointer moves without
    // touching.
    r.pointer_ = r.CanvasToPixel({static_cast<float>(x), static_cast<float>(y)});
    r.RunFrames(1);
    return true;
  });
  AddVerb("release", [](ScriptRunner& r, const Step&, std::string&) {
    // The pointer lets go where it last was.
    r.held_ = false;
    r.RunFrames(1);
    return true;
  });
}

// The keyboard: keys and typed text.
void ScriptRunner::AddKeyVerbs() {
  AddVerb("key", [](ScriptRunner& r, const Step& s, std::string& e) {
    if (!NeedWords(s, 1, "key back|enter|tab", e)) return false;
    const std::string& name = s.words[0];
    // With other names refused here, the last branch below can only mean tab.
    if (name != "back" && name != "enter" && name != "tab") { e = "expected back, enter or tab, found '" + name + "'"; return false; }
    r.ui().PressKey(name == "back" ? UISystem::Key::Back : name == "enter" ? UISystem::Key::Enter : UISystem::Key::Tab);
    r.RunFrames(1);
    return true;
  });
  AddVerb("type", [](ScriptRunner& r, const Step& s, std::string& e) {
    if (!NeedWords(s, 2, "type TARGET TEXT", e)) return false;
    // Two words are skipped, the verb and the target. Quotes keep outer spaces, as in type Name "
    // Ann ".
    return r.TypeInto(s.words[0], TextAfter(s.line, 2), e);
  });
  AddVerb("clear", [](ScriptRunner& r, const Step& s, std::string& e) {
    if (!NeedWords(s, 1, "clear TARGET", e)) return false;
    // An empty text leaves only the deletion of what the field held.
    return r.TypeInto(s.words[0], "", e);
  });
}

// The display: its size and what it shows.
void ScriptRunner::AddDisplayVerbs() {
  // The display changes size as a window would; the frame that follows refits the canvas.
  AddVerb("resize", [](ScriptRunner& r, const Step& s, std::string& e) {
    int w = 0, h = 0;
    if (!NeedWords(s, 1, "resize WxH", e)) return false;
    if (!ParseSize(s.words[0], w, h)) { e = "expected a size WxH in pixels, found '" + s.words[0] + "'"; return false; }
    if (!r.platform().Resize(w, h)) { e = "this display cannot be resized"; return false; }
    r.RunFrames(1);
    return true;
  });
  AddVerb("screenshot", [](ScriptRunner& r, const Step& s, std::string& e) {
    if (!NeedWords(s, 1, "screenshot FILE.png", e)) return false;
    // A script run draws its frames only with --draw, so the present state is drawn here before it
    // is saved.
    r.ui().PresentNow();
    if (!r.platform().SaveScreenshot(s.words[0])) { e = "could not write " + s.words[0]; return false; }
    return true;
  });

}

// Checks on the scene: texts and what is shown, hidden or absent.
void ScriptRunner::AddSceneChecks() {
  AddVerb("expect text", [](ScriptRunner& r, const Step& s, std::string& e) {
    if (!NeedWords(s, 1, "expect text TARGET TEXT", e)) return false;
    GameObject* o = r.Require(s.words[0], e);
    if (!o) return false;
    Label* label = o->GetComponentInChildren<Label>();
    // Skips "expect", "text" and the target. Leaving TEXT out is allowed and expects an empty
    // label.
    std::string want = TextAfter(s.line, 3);
    if (!label) { e = "expected a label under '" + o->Path() + "', found none"; return false; }
    if (label->text != want) {
      e = "expected text '" + want + "', found '" + label->text + "'";
      return false;
    }
    return true;
  });
  AddVerb("expect shown", [](ScriptRunner& r, const Step& s, std::string& e) {
    if (!NeedWords(s, 1, "expect shown TARGET", e)) return false;
    GameObject* o = r.Find(s.words[0]);
    if (!o || !o->activeInHierarchy()) {
      e = "expected '" + s.words[0] + "' shown, found " + (o ? "it hidden" : "no such object");
      return false;
    }
    return true;
  });
  // Hidden means there is such an object, so a misspelt name fails; absent means there is none.
  AddVerb("expect hidden", [](ScriptRunner& r, const Step& s, std::string& e) {
    if (!NeedWords(s, 1, "expect hidden TARGET", e)) return false;
    // Hidden objects are counted here, so NAME#2 may be another object than the one `expect shown`
    // finds under the same target.
    GameObject* o = r.Find(s.words[0], true);
    if (!o) {
      e = "expected '" + s.words[0] + "' hidden, found no such object (expect absent says there is none)";
      return false;
    }
    if (o->activeInHierarchy()) {
      e = "expected '" + s.words[0] + "' hidden, found it shown at " + o->Path();
      return false;
    }
    return true;
  });
  AddVerb("expect absent", [](ScriptRunner& r, const Step& s, std::string& e) {
    if (!NeedWords(s, 1, "expect absent TARGET", e)) return false;
    GameObject* o = r.Find(s.words[0], true);
    if (o) {
      e = "expected no object '" + s.words[0] + "', found it " + (o->activeInHierarchy() ? "shown" : "hidden") + " at " + o->Path();
      return false;
    }
    return true;
  });
}

// The saved game: checked, cleared and set.
void ScriptRunner::AddPrefVerbs() {
  AddVerb("expect pref", [](ScriptRunner&, const Step& s, std::string& e) {
    if (!NeedWords(s, 2, "expect pref KEY VALUE | expect pref KEY >|<|>=|<= N", e)) return false;
    const std::string& key = s.words[0];
    Settings& prefs = Prefs();
    // The store is asked with defaults that serve as markers: getting this text back is read as no
    // string under the key, and kNone below does the same for integers.
    static const std::string kMissing = "\x01missing";
    std::string asText = prefs.GetString(key, kMissing);
    bool isString = asText != kMissing;
    const int kNone = -2147483647 - 1;
    int asInt = prefs.GetInt(key, kNone);
    // Describes the value for the messages, trying string, integer and then float; "nothing" means
    // the key is absent.
    std::string found = isString ? "'" + asText + "'" : (asInt != kNone ? std::to_string(asInt) : (prefs.HasKey(key) ? std::to_string(prefs.GetFloat(key)) : "nothing"));
    const std::string& op = s.words[1];
    // Without a third word the sign is not an operator: expect pref KEY > compares the value with
    // the text ">".
    if ((op == ">" || op == "<" || op == ">=" || op == "<=") && s.words.size() >= 3) {
      long long n = 0;
      if (!ParseInt(s.words[2], n)) { e = "expected an integer after " + op; return false; }
      // Only an integer can pass a comparison. A missing key or a string fails rather than
      // counting as 0, so `< 5` does not pass on an empty save.
      bool ok = asInt != kNone && ((op == ">" && asInt > n) || (op == "<" && asInt < n) ||
                                   (op == ">=" && asInt >= n) || (op == "<=" && asInt <= n));
      if (!ok) e = "expected " + key + " " + op + " " + s.words[2] + ", found " + found;
      return ok;
    }
    std::string want = TextAfter(s.line, 3);
    long long n = 0;
    // A string is compared as text, so a stored "05" does not equal 5; an integer is compared as a
    // number, so 05 matches a stored 5.
    bool ok = isString ? asText == want : (ParseInt(want, n) && asInt != kNone && asInt == n);
    // Reached when the key holds neither a string nor an integer. Floats get a tolerance, as a
    // decimal such as 0.1 has no exact binary form: a stored 0.5 matches 0.50005 but not 0.501.
    if (!ok && !isString && asInt == kNone && prefs.HasKey(key))
      ok = std::fabs(prefs.GetFloat(key) - std::atof(want.c_str())) < 1e-4;
    if (!ok) e = "expected " + key + " = " + want + ", found " + found;
    return ok;
  });
  AddVerb("prefs clear", [](ScriptRunner&, const Step&, std::string&) {
    Prefs().DeleteAll();
    return true;
  });
  AddVerb("pref set", [](ScriptRunner&, const Step& s, std::string& e) {
    // VALUE is needed for a string too, so an empty one is written as "".
    if (!NeedWords(s, 3, "pref set KEY int|str VALUE", e)) return false;
    if (s.words[1] == "int") {
      long long n = 0;
      if (!ParseInt(s.words[2], n)) { e = "expected an integer value"; return false; }
      Prefs().SetInt(s.words[0], static_cast<int>(n));
    } else if (s.words[1] == "str") {
      // Four words come before the value: pref, set, the key and str.
      Prefs().SetString(s.words[0], TextAfter(s.line, 4));
    } else {
      e = "expected int or str, found " + s.words[1];
      return false;
    }
    return true;
  });
}

}  // namespace mv
