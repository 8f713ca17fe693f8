// rub_fade.h: how rubbing wears a thing away: each rub takes a fixed step off its opacity
#pragma once

namespace mv {
class GameObject;
}

struct RubFade {
  float step;       // opacity (0–255 units) that one rub takes off
  float goneBelow;  // the thing counts as rubbed away once its opacity is below this

  // One rub on `opacity`, with no floor; true once it is below goneBelow.
  bool Rub(float& opacity) const {
    opacity -= step;
    return opacity < goneBelow;
  }
  // Rub, and show the new opacity on the label and image of `target` (LevelTools::ClearColor).
  bool RubOn(float& opacity, mv::GameObject* target) const;
};

// The wiping levels: from 255 in steps of 5, wiped on the 46th rub (after 45 it is exactly 30).
inline constexpr RubFade WIPE_FADE{5, 30};
