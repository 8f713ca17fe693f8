// shell_verbs.cpp: script steps and screenshots for the game's screens
#include "game/shell/shell_verbs.h"

#include "engine/app/host.h"
#include "engine/core/clone.h"
#include "engine/core/log.h"
#include "engine/resources/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/level/level_ui.h"
#include "game/shell/data_manager.h"
#include "game/shell/ui_manager.h"

namespace {

// The names of the open screens, for messages.
std::string OpenScreens(const UIManager& m) {
  std::string out;
  for (const auto& [value, screen] : m.UIList) {
    if (!screen) continue;
    if (!out.empty()) out += ", ";
    out += UIScreen::GetEnumName(value);
  }
  return out.empty() ? "none" : out;
}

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

// The table's row for a level template, or a record of its own for a template no row names
// (the starting point of new levels): id 0, so it shows as level 0 and skipping does nothing.
Framework::Data::LevelPtr RecordForPrefab(const std::string& prefab) {
  DataManager::Instance();  // loads the tables
  for (const auto& [id, level] : Framework::Data::DataTable::level)
    if (level && level->prefab == prefab) return level;
  auto record = std::make_shared<Framework::Data::LevelTemplate>();
  record->id = "0";
  record->nextId = "100";
  record->prefab = prefab;
  return record;
}

bool NeedManager(std::string& e) {
  if (UIManager::Instance) return true;
  e = "no screen manager is running (not launched, or sign-in has not completed)";
  return false;
}

}  // namespace

void AddShellVerbs(mv::ScriptRunner& runner) {
  runner.AddVerb("expect screen", [](mv::ScriptRunner&, const mv::ScriptRunner::Step& s, std::string& e) {
    UIScreenEnum want;
    if (!ScreenArg(s, "expect screen NAME", want, e) || !NeedManager(e)) return false;
    const UIManager& m = *UIManager::Instance;
    auto it = m.UIList.find(want);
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
    if (!NeedManager(e)) return false;
    mv::GameObject* toast = UIManager::Instance->CurrentToast();
    if (!toast || !toast->activeInHierarchy()) {
      e = "expected a toast '" + s.rest + "', found none";
      return false;
    }
    mv::Label* label = toast->GetComponentInChildren<mv::Label>(true);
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
    if (!ScreenArg(s, "open screen NAME", screen, e) || !NeedManager(e)) return false;
    if (!UIManager::Instance->OpenUI(screen)) {
      e = "screen " + s.words[0] + " could not be opened (see the log)";
      return false;
    }
    r.RunFrames(1);
    return true;
  });
  // Plays a level template on the level screen, whether or not the level table lists it.
  runner.AddVerb("open level", [](mv::ScriptRunner& r, const mv::ScriptRunner::Step& s, std::string& e) {
    if (s.words.size() != 1) {
      e = "usage: open level PREFAB (Level7, NullLevel, ...)";
      return false;
    }
    if (!NeedManager(e)) return false;
    auto* screen = dynamic_cast<LevelUI*>(UIManager::Instance->OpenUI(UIScreenEnum::LevelUI));
    if (!screen) {
      e = "the level screen could not be opened (see the log)";
      return false;
    }
    screen->InitLevel(RecordForPrefab(s.words[0]));
    r.RunFrames(1);
    return true;
  });
}

bool OpenForScreenshot(mv::Scene& scene, const std::string& path,
                       const std::function<void(mv::Scene&)>& launch,
                       const std::function<void()>& beforeFrame) {
  auto screen = UIScreen::FromPath(path);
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
  for (int i = 0; i < 600 && !UIManager::Instance; ++i) {
    if (beforeFrame) beforeFrame();
    scene.RunFrame(1.0 / 60);
  }
  if (!UIManager::Instance) {
    mv::LogError("screenshot of " + path + ": sign-in did not complete");
    return false;
  }
  return !screen || UIManager::Instance->OpenUI(*screen) != nullptr;
}
