// browser_loop.cpp: the game in a web page, its frames run from the browser's animation frames
#ifdef __EMSCRIPTEN__
#include "engine/app/browser_loop.h"

#include <emscripten.h>

#include <string>

#include "engine/app/display_frames.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/render/fonts.h"
#include "engine/ui/ui_system.h"

namespace mv {
namespace {

// Lives as long as the page: the browser calls Frame after RunBrowserLoop's stack is gone.
struct Page {
  GameHooks hooks;
  std::unique_ptr<Platform> platform;
  Scene scene;
  std::unique_ptr<UISystem> ui;
  std::shared_ptr<PhysicsWorld> physics;
  std::unique_ptr<DisplayFrames> display;  // made once the scene is launched
  long frames = 0;
};

Page* g_page = nullptr;

void Frame(void* arg) {
  Page& page = *static_cast<Page*>(arg);
  // The scene loads in the first animation frame, not inside main: the page's start-up is
  // then a few tasks of its own (the window, the scene, the first draw), none blocking long.
  if (!page.display) {
    if (page.hooks.launch) page.hooks.launch(page.scene);
    page.display = std::make_unique<DisplayFrames>(page.scene, *page.ui, *page.platform, page.hooks.beforeFrame);
    return;
  }
  page.display->Run(page.platform->Seconds());
  // The page loads its fuller fonts, and hides its loading bar, once the game has drawn.
  if (++page.frames == 2) EM_ASM(if (Module.onGameShown) Module.onGameShown(););
}

}  // namespace

Scene* BrowserPageScene() { return g_page ? &g_page->scene : nullptr; }

// The page calls this when fonts with more characters have arrived in the file system.
extern "C" EMSCRIPTEN_KEEPALIVE void marivelle_use_fonts(const char* regular, const char* bold) {
  FontFiles files = LocateFonts();
  files.regular = {regular, 0};
  files.bold = {bold, 0};
  SetFontOverrides(files);
}

int RunBrowserLoop(GameHooks& hooks, std::unique_ptr<Platform> platform) {
  auto* page = g_page = new Page;
  page->hooks = hooks;
  page->platform = std::move(platform);
  page->ui = std::make_unique<UISystem>(page->scene, *page->platform);
  page->physics = InstallPhysics(page->scene);
  audio::SetOutput([page](const std::string& clip, float) { page->platform->PlaySound(clip); });
  emscripten_set_main_loop_arg(Frame, page, 0, false);
  return 0;
}

}  // namespace mv
#endif
