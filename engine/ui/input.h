// input.h: this frame's primary pointer, text input and display size, for code that reads them
#pragma once
#include <algorithm>
#include <string>

#include "engine/core/math.h"

namespace mv {

struct Input {
  static bool pointerWentDown;   // pressed this frame
  static bool pointerHeld;
  static bool pointerReleased;   // released this frame
  static Vec2 pointerPosition;   // display pixels, origin top-left
  static std::string textInput;  // committed this frame
  static int backspaces;
  static bool enter;
  static bool tab;
  static int displayWidth, displayHeight;
  // Set while an input field has the focus, so the backend turns its text input on.
  static bool textInputWanted;
  // The focused field's box in display pixels (top-left and bottom-right), while one has focus.
  static Vec2 textInputMin, textInputMax;
  // Real seconds during which new presses are dropped with their release (see LockPresses).
  static float pressLock;

  // Drops presses that begin within `seconds` of real time from now: a screen that has just
  // opened must not take the second tap of a double tap aimed at the screen before it.
  static void LockPresses(float seconds) { pressLock = std::max(pressLock, seconds); }

  // The usual engines' names for the same state.
  static bool GetMouseButtonDown(int) { return pointerWentDown; }
  static bool GetMouseButton(int) { return pointerHeld; }
  static bool GetMouseButtonUp(int) { return pointerReleased; }
  // Origin bottom-left, as screen positions in the usual engines.
  static Vec3 mousePosition() { return {pointerPosition.x, displayHeight - pointerPosition.y, 0}; }

  // Feeds one frame of pointer state (backends and the scripted runner).
  static void FeedPointer(bool down, Vec2 position);
};

}  // namespace mv
