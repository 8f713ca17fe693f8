// sdl_renderer.h: draws a DrawList through an SDL_Renderer (both backends share it)
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/damage.h"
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
  int commandsDrawn = 0;      // in the last frame, once for each area and pass
  std::vector<PixelBox> drawnAreas;  // what the last frame drew again (none: it was still)
  long long drawnPixels = 0;         // their pixels
  int passesAgain = 0;  // areas drawn again, widened over a scaled picture they cut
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

// Most passes over one damaged area before the frame is drawn whole instead.
inline constexpr int kMaxAreaPasses = 3;

class SdlRenderer {
 public:
  // Does not own the SDL_Renderer. Opens the fonts and installs the font-backed metrics.
  // `canvas`: the surface a software renderer draws into, for the fills done on its pixels
  // directly; a window's software renderer finds its own.
  explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* canvas = nullptr);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Brings the picture up to `list`: only the areas where it differs from the list drawn
  // last are cleared to the list's colour and drawn again, clipped (the whole picture the
  // first time, after PictureLost, or when most of it changed), with the same pixels as a
  // whole redraw. False when nothing changed: the caller has nothing to present. On renderers that
  // do not keep the back buffer between presents the picture is kept in a target texture and
  // copied to the back buffer whole; the caller presents.
  bool Draw(const DrawList& list);
  // The display lost the picture (exposed, resized, the renderer reset): the next Draw is whole.
  void PictureLost();
  // The picture as drawn, into a surface of the output's size.
  bool ReadPixels(SDL_Surface* into);
  // Once the cached textures hold more than `bytes`, the least recently drawn are freed until
  // they fit; textures drawn in the current frame are kept whatever the total.
  void SetTextureBudget(size_t bytes);
  // Drops every cached texture and picture (e.g. after resources changed on disk); the next
  // Draw is whole.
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
