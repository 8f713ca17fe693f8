// platform.h: the one narrow interface between the engine and a backend (window or headless)
#pragma once
#include <memory>
#include <string>
#include <vector>


namespace mv {

struct DrawList;

// One press or release of the primary pointer, where it happened (display pixels).
struct PointerEdge {
  bool down = false;
  float x = 0, y = 0;
};

// What the backend read this frame.
struct PlatformInput {
  bool quit = false;
  bool pointerDown = false;   // the primary pointer is pressed (mouse button 1 or first finger)
  float pointerX = 0, pointerY = 0;  // display pixels, origin top-left
  // Every press and release since the last poll, in order: a tap shorter than a frame still
  // has both. pointerDown is the state after the last of them.
  std::vector<PointerEdge> pointerEdges;
  float wheelY = 0;           // wheel steps since the last poll; + shows what is further up
  bool back = false;          // Esc or the system back key
  bool focused = true;        // false while the window is minimised, hidden or not focused
  std::string textInput;      // UTF-8 committed by the text input (typing, IME, paste)
  int backspaces = 0;
  bool enter = false;
  bool tab = false;
  int displayWidth = 720, displayHeight = 1280;  // in pixels
};

class Platform {
 public:
  virtual ~Platform() = default;
  // Reads the events of this frame. Scripted hosts leave pointer fields to the caller.
  virtual void PollInput(PlatformInput& input) = 0;
  // Draws the list and shows it.
  virtual void Present(const DrawList& list) = 0;
  // Writes what was last presented as a PNG; false with a log line on failure.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  virtual void StartTextInput() = 0;
  virtual void StopTextInput() = 0;
  // Where the focused text field is, in display pixels, so an IME or an on-screen keyboard can
  // place itself over it. Called every frame while text input is on.
  virtual void SetTextInputArea(float x, float y, float width, float height) {
    (void)x, (void)y, (void)width, (void)height;
  }
  // Makes the display this many pixels (scripted runs test how screens refit); false where
  // the display's size is the player's to choose.
  virtual bool Resize(int width, int height) {
    (void)width, (void)height;
    return false;
  }
  // Plays a WAV resource ("Audio/click"); headless backends only record it.
  virtual void PlaySound(const std::string& clip) = 0;
  virtual double Seconds() const = 0;  // a monotonic clock
};

// How the window presents itself to the desktop.
struct WindowLook {
  std::string title = "Marivelle";
  std::string icon;  // a picture resource ("config/icon"); none when empty
};

// A window of the given pixel size (0 = fit the display, portrait). Null with a log line when
// no display can be opened.
std::unique_ptr<Platform> CreateWindowPlatform(int width, int height, const WindowLook& look = {});
// Draws into an off-screen surface of the given size through the same renderer.
std::unique_ptr<Platform> CreateHeadlessPlatform(int width, int height);

}  // namespace mv
