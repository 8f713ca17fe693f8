// shell_verbs.cpp: script steps and screenshots for the game's screens
#include "game/shell/shell_verbs.h"

#include "engine/app/host.h"
#include "engine/core/clone.h"
#include "engine/core/log.h"
#include "engine/resources/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/shell/data_manager.h"
#include "game/shell/ui_manager.h"

namespace {

// The names of the open screens, for messages.
std::string OpenScreens(const UIManager& m) {
  std::string out;
  for (const auto& [value, screen] : m.UIList) {
    // An entry can outlive its screen as an empty reference, which has nothing to report.
    if (!screen) continue;
    if (!out.empty()) out += ", ";
    out += UIScreen::GetEnumName(value);
  }
  return out.empty() ? "none" : out;
}

// Reads the step's first word as a screen name. `out` is written only on success; on failure `e`
// already holds the usage or the unknown name, so a caller can just return false.
bool ScreenArg(const mv::ScriptRunner::Step& s, const char* usage, UIScreenEnum& out, std::string& e) {
  if (s.words.empty()) {
    e = std::string("usage: ") + usage;
    return false;
  }
  auto value = UIScreen::FromName(s.words[0]);
  if (!value) {
    e = "'" + s.words[0] + "' is not a screen name (MainUI, StartUI, TeaUI, ...)";
    return false;
  }
  out = *value;
  return true;
}

}  // namespace

bool NeedScreens(std::string& e) {
  // Having an instance is not enough: the manager exists before start-up shows the first screen,
  // and until then OpenUI refuses.
  if (UIManager::Instance && UIManager::Instance->ShowsScreens()) return true;
  e = "no screen manager is running (not launched, or sign-in has not completed)";
  return false;
}

void AddShellVerbs(mv::ScriptRunner& runner) {
  runner.AddVerb("expect screen", [](mv::ScriptRunner&, const mv::ScriptRunner::Step& s, std::string& e) {
    UIScreenEnum want;
    // The name is checked first, so a misspelt one is reported even with no manager running. The
    // dereference below relies on NeedScreens having passed.
    if (!ScreenArg(s, "expect screen NAME", want, e) || !NeedScreens(e)) return false;
    const UIManager& m = *UIManager::Instance;
    auto it = m.UIList.find(want);
    // The wanted screen must be the sole entry and active along with its parents; an extra entry
    // fails the step even if its reference is empty.
    bool ok = m.UIList.size() == 1 && it != m.UIList.end() && it->second &&
              it->second->gameObject()->activeInHierarchy();
    if (!ok) e = "expected screen " + s.words[0] + ", found " + OpenScreens(m);
    return ok;
  });
  runner.AddVerb("expect toast", [](mv::ScriptRunner&, const mv::ScriptRunner::Step& s, std::string& e) {
    if (s.rest.empty()) {
      e = "usage: expect toast TEXT";
      return false;
    }
    if (!NeedScreens(e)) return false;
    mv::GameObject* toast = UIManager::Instance->CurrentToast();
    if (!toast || !toast->activeInHierarchy()) {
      e = "expected a toast '" + s.rest + "', found none";
      return false;
    }
    mv::Label* label = toast->GetComponentInChildren<mv::Label>(true);
    // A toast without a label counts as empty text, which never matches because an empty `rest`
    // was refused above.
    std::string found = label ? label->text : "";
    if (found != s.rest) {
      e = "expected a toast '" + s.rest + "', found '" + found + "'";
      return false;
    }
    return true;
  });
  // The main menu has no way in from the start screen; scripts open screens like this.
  runner.AddVerb("open screen", [](mv::ScriptRunner& r, const mv::ScriptRunner::Step& s, std::string& e) {
    UIScreenEnum screen;
    if (!ScreenArg(s, "open screen NAME", screen, e) || !NeedScreens(e)) return false;
    if (!UIManager::Instance->OpenUI(screen)) {
      e = "screen " + s.words[0] + " could not be opened (see the log)";
      return false;
    }
    // One frame runs before the step ends, so the next step does not meet a screen that was only
    // just created.
    r.RunFrames(1);
    return true;
  });
}

bool OpenForScreenshot(mv::Scene& scene, const std::string& path,
                       const std::function<void(mv::Scene&)>& launch,
                       const std::function<void()>& beforeFrame) {
  auto screen = UIScreen::FromPath(path);
  // "Scene/Main" is not a screen path but still needs the launched game, so it is kept out of the
  // template branch.
  if (!screen && path != "Scene/Main") {
    const mv::GameObject* tpl = mv::LoadTemplate(path);
    if (!tpl) return false;
    mv::GameObject* canvas = mv::CreateCanvasRoot(scene);
    canvas->GetComponent<mv::Canvas>()->clearColor = {1.0f, 0.957f, 0.902f, 1};
    mv::Instantiate(tpl, canvas)->SetActive(true);
    return true;
  }
  if (!launch) return false;
  launch(scene);
  // Sign-in may take a few frames with the real stand-ins.
  auto showing = [] { return UIManager::Instance && UIManager::Instance->ShowsScreens(); };
  // Up to 600 frames of 1/60 s, so 10 seconds of scene time. The loop stops as soon as screens
  // show, and runs no frame if `launch` already got that far.
  for (int i = 0; i < 600 && !showing(); ++i) {
    if (beforeFrame) beforeFrame();
    scene.RunFrame(1.0 / 60);
  }
  if (!showing()) {
    mv::LogError("screenshot of " + path + ": sign-in did not complete");
    return false;
  }
  // Without a screen value the scene stays as start-up left it. Otherwise OpenUI replaces the
  // start screen, and a null result means failure.
  return !screen || UIManager::Instance->OpenUI(*screen) != nullptr;
}
