// page_probes.cpp: what a browser test asks the running page, linked only into the test page
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "engine/app/browser_loop.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"

namespace mv {
namespace {

// The first shown object of that name that `accepts` takes, depth first from the roots in order.
template <typename Accepts>
GameObject* FirstShown(const char* name, Accepts accepts) {
  Scene* scene = BrowserPageScene();
  if (!scene) return nullptr;
  GameObject* found = nullptr;
  auto walk = [&](auto& self, GameObject* o) -> void {
    if (found || !o->activeSelf()) return;
    if (o->name == name && accepts(o)) found = o;
    for (GameObject* child : o->children()) self(self, child);
  };
  for (GameObject* root : scene->roots()) walk(walk, root);
  return found;
}

}  // namespace

// Where the first shown object of that name is, as "x y" in canvas pixels, or "" when none
// is shown: lets a browser test tap the game's buttons by name.
extern "C" EMSCRIPTEN_KEEPALIVE const char* marivelle_locate(const char* name) {
  static char answer[64];
  answer[0] = 0;
  if (GameObject* found = FirstShown(name, [](GameObject*) { return true; })) {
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
  GameObject* found = FirstShown(name, [](GameObject* o) { return o->GetComponent<InputField>() != nullptr; });
  if (found) {
    auto* field = found->GetComponent<InputField>();
    answer = field->text + "\n" + (field->textLabel ? field->textLabel->text : std::string()) + "\n" +
             (field->IsFocused() ? "1" : "0");
  }
  return answer.c_str();
}

}  // namespace mv
#endif
