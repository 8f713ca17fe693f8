// browser_loop.h: the game in a web page, its frames run from the browser's animation frames
#pragma once
#ifdef __EMSCRIPTEN__
#include <memory>

#include "engine/app/host.h"

namespace mv {

// Builds the scene on the platform and hands the frames to the browser. Returns at once; the
// game lives on after main returns, until the page closes.
int RunBrowserLoop(GameHooks& hooks, std::unique_ptr<Platform> platform);

// The running page's scene, or null before RunBrowserLoop: for the test page's probes.
Scene* BrowserPageScene();

}  // namespace mv
#endif
