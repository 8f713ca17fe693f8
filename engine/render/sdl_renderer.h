// sdl_renderer.h: draws a DrawList through an SDL_Renderer (both backends share it)
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace mv {

// What the texture caches did, for tests and for keeping an eye on memory.
struct RendererStats {
  int texturesMade = 0;      // every texture created, of any kind
  int textTexturesMade = 0;  // text blocks rendered
  int picturesLoaded = 0;    // picture files read and decoded (PNG or emoji descriptor)
  int texturesEvicted = 0;
  size_t cachedTextures = 0;  // alive now
  size_t textureBytes = 0;    // pixels held by the cached textures now
  int commandsDrawn = 0;      // in the last frame
};

// Limits on content, so a damaged or absurd template cannot exhaust memory: longer texts are
// cut, larger font sizes drawn at the largest, larger pictures drawn as the placeholder, each
// with one log line.
inline constexpr size_t kMaxTextBytes = 16 * 1024;
inline constexpr int kMaxFontPixels = 512;
inline constexpr int kMaxPicturePixels = 4096;  // along either side

// Pixels the texture caches may hold before the least recently drawn textures are freed: a
// phone's share for the UI. A screen at 720 x 1280 draws 1 to 3 MB of textures (the tea shop
// about 1 MB), so the screen left last mostly stays and draws at once when it is reopened.
inline constexpr size_t kDefaultTextureBudget = 3u << 20;

class SdlRenderer {
 public:
  // Does not own the SDL_Renderer. Opens the fonts and installs the font-backed metrics.
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears to the list's colour and draws every command in order; the caller presents.
  void Draw(const DrawList& list);
  // Once the cached textures hold more than `bytes`, the least recently drawn are freed until
  // they fit; textures drawn in the current frame are kept whatever the total.
  void SetTextureBudget(size_t bytes);
  // Drops every cached texture and picture (e.g. after resources changed on disk).
  void ClearCaches();
  const RendererStats& Stats() const;
  // A picture resource (PNG or emoji descriptor) as a new surface the caller frees; null with
  // a log line when it is missing or unreadable (window icons).
  SDL_Surface* LoadPicture(const std::string& path);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace mv
