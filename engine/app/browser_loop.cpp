// browser_loop.cpp: the game in a web page, its frames run from the browser's animation frames
#ifdef __EMSCRIPTEN__
#include "engine/app/browser_loop.h"

#include <emscripten.h>

#include <cstdio>
#include <functional>
#include <string>

#include "engine/app/display_frames.h"
#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/render/fonts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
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
  std::unique_ptr<DisplayFrames> display;
  long frames = 0;
  bool launched = false;
};

Page* g_page = nullptr;

void Frame(void* arg) {
  Page& page = *static_cast<Page*>(arg);
  // The scene loads in the first animation frame, not inside main: the page's start-up is
  // then a few tasks of its own (the window, the scene, the first draw), none blocking long.
  if (!page.launched) {
    page.launched = true;
    if (page.hooks.launch) page.hooks.launch(page.scene);
    page.display = std::make_unique<DisplayFrames>(page.scene, *page.ui, *page.platform, page.hooks.beforeFrame);
    return;
  }
  page.display->Run(page.platform->Seconds());
  // The page loads its fuller fonts, and hides its loading bar, once the game has drawn.
  if (++page.frames == 2) EM_ASM(if (Module.onGameShown) Module.onGameShown(););
}

}  // namespace

// Where the first shown object of that name is, as "x y" in canvas pixels, or "" when none
// is shown: lets a browser test tap the game's buttons by name.
extern "C" EMSCRIPTEN_KEEPALIVE const char* marivelle_locate(const char* name) {
  static char answer[64];
  answer[0] = 0;
  if (!g_page) return answer;
  GameObject* found = nullptr;
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    if (found || !o->activeSelf()) return;
    if (o->name == name) found = o;
    for (GameObject* child : o->children()) walk(child);
  };
  for (GameObject* root : g_page->scene.roots()) walk(root);
  if (found) {
    Vec2 at = RectScreenCenter(found);
    std::snprintf(answer, sizeof answer, "%.1f %.1f", at.x, at.y);
  }
  return answer;
}

// Whether a screen that has just opened still refuses presses (Input::LockPresses): a browser
// test waits for it, as a player's tap would come later.
extern "C" EMSCRIPTEN_KEEPALIVE int marivelle_presses_locked() { return Input::pressLock > 0 ? 1 : 0; }

// The text of the first shown input field of that name, what its text label shows and whether
// it has the focus, as "text\nshown\n0|1", or "" when none is shown: lets a browser test type
// only once the field takes text, and check the text reached the field and its label.
extern "C" EMSCRIPTEN_KEEPALIVE const char* marivelle_field_text(const char* name) {
  static std::string answer;
  answer.clear();
  if (!g_page) return answer.c_str();
  InputField* found = nullptr;
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    if (found || !o->activeSelf()) return;
    if (o->name == name) found = o->GetComponent<InputField>();
    for (GameObject* child : o->children()) walk(child);
  };
  for (GameObject* root : g_page->scene.roots()) walk(root);
  if (found) {
    answer = found->text + "\n" + (found->textLabel ? found->textLabel->text : std::string()) + "\n" +
             (found->IsFocused() ? "1" : "0");
  }
  return answer.c_str();
}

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
