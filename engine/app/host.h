// host.h: the program around the engine: options, the window loop, headless runs, screenshots
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/scene.h"

namespace mv {

class ScriptRunner;
class UISystem;
class Platform;

struct HostOptions {
  bool headless = false;
  bool drawFrames = false;  // --draw: a script run presents every frame
  std::string script;
  bool seedGiven = false;
  uint64_t seed = 0;
  std::string prefsDir;
  int width = 0, height = 0;  // 0 = default
  std::string screenshotOut;
  std::string openPath;
  std::string logFile;
  std::string resourceDir;  // --resources: empty = the packaged resources
  bool help = false;
};

// False with `error` set on an unknown or incomplete option.
bool ParseHostOptions(int argc, char** argv, HostOptions& out, std::string& error);
const char* HostUsage();

// What the game plugs into the host.
struct GameHooks {
  // Builds the game's scene (the scripted runner's `launch` does the same).
  std::function<void(Scene&)> launch;
  // Adds the game's own script verbs.
  std::function<void(ScriptRunner&)> addVerbs;
  // Opens one template as the only screen for a screenshot (default: under a bare canvas).
  std::function<bool(Scene&, const std::string& path)> openForScreenshot;
  // Runs before every frame (platform stand-ins that advance with the frames).
  std::function<void()> beforeFrame;
  // Runs after the settings store is installed and before anything else.
  std::function<void(const HostOptions&)> configure;
};

int RunHost(const HostOptions& options, GameHooks& hooks);

// Runs one frame of `scene` as every loop does (window, page, script, headless): the
// frame's settings writes after its input are held back and committed together just before
// it is drawn, so whatever it shows is durable by the time it is shown, and nothing is held
// while the platform reads input (where a pause or a quit is reported) or between frames.
void RunSavedFrame(Scene& scene, double seconds);

// The window's loop until the player quits: fixed steps of game logic at the platform's clock
// and a draw each display frame (DisplayFrames).
int RunFrameLoop(GameHooks& hooks, Scene& scene, UISystem& ui, Platform& platform);

// The window's title and icon from the resource "config/window" ({"title": ..., "icon":
// PICTURE}); the defaults when there is none.
struct WindowLook;
WindowLook ReadWindowLook();

// Puts a bare canvas root in the scene (screenshots, tests); returns it.
GameObject* CreateCanvasRoot(Scene& scene, const std::string& name = "Canvas");

}  // namespace mv
