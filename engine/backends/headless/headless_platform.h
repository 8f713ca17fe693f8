// headless_platform.h: the off-screen backend (tests, scripted runs, screenshots)
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/render/sdl_renderer.h"

namespace mv {

// Draws through the shared renderer into a software surface; no display, no audio device.
class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform(int width, int height);
  ~HeadlessPlatform() override;

  // Reports the display size and the events queued below since the last poll; scripted
  // hosts feed pointers and text themselves.
  void PollInput(PlatformInput& input) override;
  void Present(const DrawList& list) override;
  bool SaveScreenshot(const std::string& path) override;
  void StartTextInput() override { textInput_ = true; }
  void StopTextInput() override { textInput_ = false; }
  // Records the clip name instead of playing it.
  void PlaySound(const std::string& clip) override { sounds_.push_back(clip); }
  double Seconds() const override;

  // Synthetic events for the next poll, as a window would report them.
  void QueuePointer(bool down, Vec2 pixel);
  void QueueWheel(float steps) { wheel_ += steps; }
  void QueueBack() { back_ = true; }
  void SetFocused(bool focused) { focused_ = focused; }
  // The display changes size (a window resized); the surface is made anew.
  bool Resize(int width, int height) override;

  bool TextInputActive() const { return textInput_; }
  const std::vector<std::string>& PlayedSounds() const { return sounds_; }
  void ClearPlayedSounds() { sounds_.clear(); }
  // The presented pixel at (x, y); transparent black outside the surface.
  Color PixelAt(int x, int y) const;
  int Width() const;
  int Height() const;
  // Null when the surface could not be made.
  SdlRenderer* Renderer();

 private:
  struct State;
  std::unique_ptr<State> state_;
  std::vector<std::string> sounds_;
  bool textInput_ = false;
  std::vector<PointerEdge> edges_;
  bool down_ = false, back_ = false, focused_ = true;
  Vec2 pointer_;
  float wheel_ = 0;
};

// The clips a headless platform was asked to play (empty for any other platform).
const std::vector<std::string>& PlayedSounds(const Platform& platform);

}  // namespace mv
