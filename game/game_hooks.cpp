// game_hooks.cpp: the game's scene, its script verbs and the stand-ins' frame step
#include "game/game_hooks.h"

#include "engine/core/clone.h"
#include "engine/resources/template.h"
#include "game/level/level_verbs.h"
#include "game/platform/platform_verbs.h"
#include "game/shell/shell_verbs.h"

mv::GameHooks MakeGameHooks() {
  mv::GameHooks hooks;
  hooks.launch = [](mv::Scene&) {
    // The game's single scene: the canvas with the screen and sound managers.
    if (const mv::GameObject* scene = mv::LoadTemplate("Scene/Main")) {
      mv::GameObject* root = mv::Instantiate(scene);
      root->name = scene->name;
    }
  };
  hooks.addVerbs = [launch = hooks.launch](mv::ScriptRunner& runner) {
    runner.AddVerb("launch", [launch](mv::ScriptRunner& r, const mv::ScriptRunner::Step&, std::string& e) {
      if (!mv::LoadTemplate("Scene/Main")) {
        e = "the scene template Scene/Main could not be loaded";
        return false;
      }
      // A second launch is a restart: everything goes, the saved game stays.
      if (!r.scene().roots().empty()) r.scene().Clear();
      launch(r.scene());
      r.RunFrames(1);
      SettleSignIn(r);
      return true;
    });
    AddShellVerbs(runner);
    AddLevelVerbs(runner);
    AddPlatformVerbs(runner);
  };
  hooks.beforeFrame = PlatformBeforeFrame;
  hooks.configure = PlatformConfigure;
  hooks.openForScreenshot = [launch = hooks.launch](mv::Scene& scene, const std::string& path) {
    return OpenForScreenshot(scene, path, launch, PlatformBeforeFrame);
  };
  return hooks;
}
