// shell_verbs.h: the scripted runner's steps that know the game's screens
#pragma once
#include <functional>
#include <string>

#include "engine/app/script_runner.h"

// expect screen NAME, expect toast TEXT, open screen NAME.
void AddShellVerbs(mv::ScriptRunner& runner);
// True when the screen manager shows screens; otherwise false with the reason in `e`.
bool NeedScreens(std::string& e);

// For a screenshot: a screen template (UI/StartUI, ...) opens in the launched game scene once
// sign-in is through; "Scene/Main" shows the scene as it starts; any other template is shown
// alone under a bare canvas. False when nothing could be opened.
bool OpenForScreenshot(mv::Scene& scene, const std::string& path,
                       const std::function<void(mv::Scene&)>& launch,
                       const std::function<void()>& beforeFrame);
