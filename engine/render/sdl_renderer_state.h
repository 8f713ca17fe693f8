// sdl_renderer_state.h: the SDL renderer's state and its shared helpers, for engine/render's
// own files only (the caches, pictures, text blocks, drawing commands and the frame)
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/sdl_renderer.h"

namespace mv {
namespace sdl_render {

// A point of the rect in its own (u, v) space, (0, 0) top-left, mapped through the corners
// (bottom-left, top-left, top-right, bottom-right).
inline Vec2 MapCorners(const Vec2 (&c)[4], Vec2 uv) {
  Vec2 top = c[1] + (c[2] - c[1]) * uv.x;
  Vec2 bottom = c[0] + (c[3] - c[0]) * uv.x;
  return top + (bottom - top) * uv.y;
}

// Point `p` of the sub-rect `area` (both in the rect's own (u, v) space) on the screen.
inline Vec2 AreaPoint(const DrawCommand& c, PixelRect area, Vec2 p) {
  return MapCorners(c.corners, {area.x + p.x * area.w, area.y + p.y * area.h});
}

inline bool Within(const SDL_Rect& r, const SDL_Rect& bounds) {
  SDL_Rect common;
  return SDL_IntersectRect(&r, &bounds, &common) && SDL_RectEquals(&common, &r);
}

// The triangles FillTriangles makes for an image with nothing cut away.
inline bool IsWholeQuad(const std::vector<Vec2>& tris) {
  return tris.size() == 6 && tris[0] == Vec2{0, 0} && tris[1] == Vec2{1, 0} &&
         tris[2] == Vec2{1, 1} && tris[5] == Vec2{0, 1};
}

inline SDL_Color ToSdl(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The smallest box of whole pixels around the points added.
struct Extent {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  void Add(Vec2 p) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  PixelBox Box() const { return x0 > x1 ? PixelBox{} : Covering({x0, y0, x1 - x0, y1 - y0}); }
};

inline PixelBox BoxOf(const SDL_Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }
inline SDL_Rect RectOf(const PixelBox& b) { return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}; }
inline PixelBox Padded(PixelBox b, int by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }

// A cached texture: its size, and the frames that last used and drew it, for the budget.
struct Tex {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  float scale = 1;  // texture pixels -> drawing units (text made at a whole font size)
  uint64_t used = 0;
  uint64_t drawn = ~uint64_t{0};  // the last frame that drew it as it is
  size_t Bytes() const { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4; }
};

// A picture's entry outlives its texture, which may be freed and decoded again.
struct Picture {
  Tex tex;
  int w = 0, h = 0;
  bool missing = false;
};

}  // namespace sdl_render

struct SdlRenderer::State {
  using Tex = sdl_render::Tex;
  using Picture = sdl_render::Picture;

  SDL_Renderer* renderer = nullptr;
  uint64_t frame = 0;
  size_t budget = kDefaultTextureBudget;
  RendererStats stats;
  std::unordered_map<std::string, Picture> pictures;
  std::unordered_map<std::string, Tex> variants;  // rounded / grey pictures
  std::unordered_map<std::string, Tex> plates;    // plain rounded masks
  std::unordered_map<std::string, Tex> texts;
  std::unordered_map<std::string, Tex> samples;  // pictures and variants stretched to a size
  std::unordered_map<std::string, std::pair<int, int>> lastMissed;  // size last without a sample
  Tex placeholder;
  std::set<std::string> reported;  // pictures already logged as missing
  bool reportedLongText = false, reportedBigFont = false;
  bool clipOn = false;     // the command being drawn has a clip of its own
  SDL_Rect clip{};         // that clip
  bool rendererClipOn = false;
  SDL_Rect rendererClip{};  // what the renderer is clipped to: the command's clip, the area or both
  bool software = false;  // an SDL software renderer (the headless backend's)
  bool drewGlyphs = false;  // this frame rendered text or emoji into a new texture
  SDL_Surface* canvas = nullptr;  // a software renderer's surface, when given
  PixelBox screen;                // the output, in pixels
  DamageTracker damage;
  bool partial = false;  // drawing a damaged area, clipped to it
  PixelBox area;         // that area
  PixelBox grow;         // scaled pictures in part inside it, found while drawing it
  // Where the back buffer is not kept between presents: the picture, drawn into in part.
  SDL_Texture* target = nullptr;
  bool targetFailed = false;

  // ---- texture cache and budget ----

  // A `stretchable` texture can be read back for samples: on the software renderer a
  // streaming texture's pixels are its surface's own, no copy.
  Tex MakeTexture(SDL_Surface* surface, bool stretchable = false);
  void Free(Tex& t);

  // A cached texture not drawn in this frame, by when it last was.
  struct Idle {
    uint64_t used;
    int cache;
    std::string key;
  };
  template <typename Map>
  void CollectIdle(Map& map, int cache, std::vector<Idle>& out);
  void EvictFrom(std::unordered_map<std::string, Picture>& map, const std::string& key);
  void EvictFrom(std::unordered_map<std::string, Tex>& map, const std::string& key);
  void MakeRoom(size_t incoming);
  void ClearAll();
  void Release(const std::string& key);
  Tex* Sample(const DrawCommand& c, const std::vector<Vec2>& tris, PixelRect area,
              const std::string& key, int w, int h, const std::function<Tex*()>& source,
              SDL_Rect& at);
  Tex Stretch(Tex& from, int w, int h);

  // ---- pictures and plates ----

  void ReportOnce(const std::string& path, const std::string& why);
  template <class T>
  T DescField(const nlohmann::json& desc, const char* name, T def, const std::string& path);
  SDL_Surface* ComposeEmoji(const nlohmann::json& desc, const std::string& path);
  SDL_Surface* LoadPictureSurface(const std::string& path);
  Picture& GetPicture(const std::string& path);
  void Decode(const std::string& path, Picture& p);
  Tex* PictureTexture(const std::string& path, Picture& p);
  Tex& Placeholder();
  static std::string VariantKey(const std::string& path, int radius, bool round, float saturation,
                                Color tint);
  Tex* Variant(const std::string& path, int radius, bool round, float saturation, Color tint);
  Tex* PlateMask(int w, int h, float radius, SDL_Color color);

  // ---- text blocks ----

  SDL_Surface* RenderLine(const std::string& line, TTF_Font* font, int size, Color color);
  TextDraw Limited(const TextDraw& text);
  Tex* TextBlock(const TextDraw& asGiven, float wrapWidth, Color color);
  Tex* PlaceText(const DrawCommand& c, PixelRect& block);
  void DrawText(const DrawCommand& c);

  // ---- drawing commands ----

  void DrawImage(const DrawCommand& c);
  void DrawPlain(const DrawCommand& c, const std::vector<Vec2>& tris, float screenW,
                 float screenH, float pxPerUnit);
  void DrawPicture(const DrawCommand& c, const std::vector<Vec2>& tris, float rectW, float rectH);
  bool DrawSlicedPlate(const DrawCommand& c, const std::vector<Vec2>& tris, int w, int h,
                       float radius, SDL_Color rgb, Uint8 alpha);
  void Emit(const DrawCommand& c, const std::vector<Vec2>& tris, PixelRect area, Tex* tex,
            Color tint);
  bool OnPixelGrid(const DrawCommand& c, PixelRect area, SDL_Rect& out) const;
  static bool SoftwareCopyRect(const DrawCommand& c, PixelRect area, SDL_Rect& out);
  static bool Upright(const DrawCommand& c);
  static std::vector<Vec2> CutForSoftware(const DrawCommand& c, const std::vector<Vec2>& tris,
                                          PixelRect area, int textureSize);
  bool BlendOnCanvas(const DrawCommand& c, PixelRect area, SDL_Color color);
  void PlainRect(const SDL_Rect& r, SDL_Color color, bool replace = false);
  SDL_Surface* Canvas();
  void NoteTextured(const std::vector<SDL_Vertex>& verts);

  // ---- the frame and the picture kept between frames ----

  bool SetClip(const DrawCommand& c);
  void ClipOff();
  PixelBox Bounds(const DrawCommand& c);
  void PrepareOutput(const DrawList& list);
  void MakeTarget(int w, int h);
  void DropTarget();
  void DrawArea(const DrawList& list, PixelBox where);
};

}  // namespace mv
