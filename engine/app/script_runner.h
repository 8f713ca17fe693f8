// script_runner.h: plays a script of steps against the running game, as a person would
//
// A script is lines of words; '#' starts a comment; a TEXT in double quotes is taken exactly. Each step prints one line; the run stops
// at the first step that fails and says what was expected and what was found. Taps and drags
// are real pointer events at on-screen positions, so hidden or covered things cannot be hit.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace mv {

class UISystem;
class Platform;

class ScriptRunner {
 public:
  struct Step {
    std::vector<std::string> words;
    std::string rest;     // the TEXT after the verb's words (quotes taken off)
    std::string line;     // the line without its comment
    int lineNumber = 0;
  };
  // False with `error` set when the step did not hold.
  using Verb = std::function<bool(ScriptRunner&, const Step&, std::string& error)>;

  ScriptRunner(Scene& scene, UISystem& ui, Platform& platform);
  // `words` is the verb, one or two words ("tap", "expect screen").
  void AddVerb(const std::string& words, Verb verb);
  // Runs every line; 0 when all held, 1 at the first failure.
  int Run(const std::string& text, const std::string& name);
  bool RunLine(const std::string& line, int number, std::string& error);
  // The words of a line without its comment, and the step a verb of `verbWords` words gets.
  static std::vector<std::string> LineWords(const std::string& raw);
  static Step ParseStep(const std::string& raw, int number, size_t verbWords);

  // --- for verbs ---
  void RunFrames(int frames);
  void RunSeconds(double seconds);
  // Resolves a TARGET (name or path suffix, NAME#k for the k-th match, 1-based).
  GameObject* Find(const std::string& target, bool includeHidden = false) const;
  // Find for a step: null with a message saying whether it is hidden or missing.
  GameObject* Require(const std::string& target, std::string& error) const;
  bool Tap(GameObject* target, std::string& error);
  bool Drag(GameObject* from, Vec2 toPixel, int steps, std::string& error);
  bool PointerAt(const std::string& target, Vec2& pixel, std::string& error);
  // Focuses the input field at `target` with a tap and replaces its text with `text`.
  bool TypeInto(const std::string& target, const std::string& text, std::string& error);
  Vec2 CanvasToPixel(Vec2 canvasTopLeft) const;
  Scene& scene() { return scene_; }
  UISystem& ui() { return ui_; }
  Platform& platform() { return platform_; }
  std::function<void()> beforeFrame;

  // The first shown label text matching exactly, then containing (for tapText).
  GameObject* FindClickableByText(const std::string& text) const;

 private:
  // Runs frames while Input::LockPresses holds presses back.
  void WaitForPressUnlock();
  bool Reachable(GameObject* target, Vec2& pixel, std::string& error);
  // False when the target could not be brought into its view (or was destroyed meanwhile).
  bool ScrollIntoView(const Ref<GameObject>& target);
  // The verbs every script has, by what they work on.
  void AddEngineVerbs();
  void AddTimeVerbs();
  void AddPointerVerbs();
  void AddKeyVerbs();
  void AddDisplayVerbs();
  void AddSceneChecks();
  void AddPrefVerbs();
  Scene& scene_;
  UISystem& ui_;
  Platform& platform_;
  std::map<std::string, Verb> verbs_;
  bool held_ = false;
  Vec2 pointer_;
};

// Splits a line into words (a TEXT argument keeps its spaces through Step::rest).
std::vector<std::string> SplitWords(const std::string& line);

}  // namespace mv
