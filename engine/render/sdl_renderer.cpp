// sdl_renderer.cpp: draws DrawLists with SDL_RenderGeometry, with cached picture and text
// textures, each frame only where it differs from the last
//
// This file holds the frame: the damaged areas drawn, their clips, the drawn bounds of each
// command and the picture kept between frames. Its parts: sdl_renderer_cache.cpp (textures,
// budget, samples), sdl_renderer_pictures.cpp, sdl_renderer_text.cpp and sdl_renderer_draw.cpp
// (drawing commands), over the state in sdl_renderer_state.h.
#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/fonts.h"
#include "engine/render/sdl_renderer_state.h"

namespace mv {

using namespace sdl_render;

// The command's own clip decides how it is drawn (see Sample); the renderer is clipped to
// it and, in a partial frame, to the area. False when nothing of the command can show.
bool SdlRenderer::State::SetClip(const DrawCommand& c) {
  clipOn = c.clipped;
  if (clipOn) clip = RectOf(Covering(c.clip));
  SDL_Rect want = clip;
  bool on = clipOn;
  if (partial) {
    PixelBox within = clipOn ? area.Intersection(BoxOf(clip)) : area;
    if (within.Empty()) return false;
    want = RectOf(within);
    on = true;
  }
  if (on != rendererClipOn || (on && !SDL_RectEquals(&want, &rendererClip))) {
    SDL_RenderSetClipRect(renderer, on ? &want : nullptr);
  }
  rendererClip = want;
  rendererClipOn = on;
  return true;
}

void SdlRenderer::State::ClipOff() {
  SDL_RenderSetClipRect(renderer, nullptr);
  rendererClipOn = clipOn = false;
}

// The pixels a command can touch: its rect's (its text block's, which may overflow the
// rect), padded, within its clip and the output.
PixelBox SdlRenderer::State::Bounds(const DrawCommand& c) {
  if (c.color.a <= 0) return {};
  PixelRect drawn{0, 0, 1, 1};
  if (c.kind == DrawCommand::Kind::Text && !PlaceText(c, drawn)) return {};
  Extent extent;
  for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) extent.Add(AreaPoint(c, drawn, corner));
  PixelBox box = Padded(extent.Box(), kDamagePad).Intersection(screen);
  return c.clipped ? box.Intersection(Covering(c.clip)) : box;
}

// The drawn picture's size, and the target texture that keeps the picture on renderers whose
// back buffer is undefined after a present (made again at a new size, or after a loss). The
// software renderer draws at its output's own size; the others at the list's, which a window
// may make smaller than its output to keep within a pixel budget: the copy to the output then
// stretches it.
void SdlRenderer::State::PrepareOutput(const DrawList& list) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  if (!software) {
    w = std::max(1, list.displayWidth);
    h = std::max(1, list.displayHeight);
  }
  if (w != screen.x1 || h != screen.y1) {
    screen = {0, 0, w, h};
    damage.PictureLost();
  }
  if (software) return;
  int tw = 0, th = 0;
  if (target) SDL_QueryTexture(target, nullptr, nullptr, &tw, &th);
  if (!target || tw != w || th != h) {
    DropTarget();
    if (!targetFailed) MakeTarget(w, h);
    damage.PictureLost();
  }
  if (!target) damage.PictureLost();  // nothing kept: every frame is drawn whole
}

void SdlRenderer::State::MakeTarget(int w, int h) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  if (info.flags & SDL_RENDERER_TARGETTEXTURE) {
    Uint32 format = info.num_texture_formats > 0 ? info.texture_formats[0] : Uint32{SDL_PIXELFORMAT_ARGB8888};
    target = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, std::max(w, 1), std::max(h, 1));
  }
  if (!target) {
    targetFailed = true;
    LogWarning(std::string("render: no target texture, every frame is drawn whole: ") + SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
}

void SdlRenderer::State::DropTarget() {
  if (target) SDL_DestroyTexture(target);
  target = nullptr;
}

// One pass over `where`: cleared to the list's colour, then every command that reaches
// into it drawn, clipped to it (the whole output: as it is, with the clear's own call).
void SdlRenderer::State::DrawArea(const DrawList& list, PixelBox where) {
  partial = !where.Contains(screen);
  area = where;
  grow = {};
  ClipOff();
  SDL_Color clear = ToSdl(list.clearColor);
  if (partial || Canvas()) {
    PlainRect(RectOf(where), clear, true);
  } else {
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer);
  }
  const std::vector<PixelBox>& boxes = damage.ShownBoxes();
  for (size_t i = 0; i < list.commands.size(); ++i) {
    const DrawCommand& c = list.commands[i];
    if (c.color.a <= 0) continue;
    if (c.clipped && (c.clip.w <= 0 || c.clip.h <= 0)) continue;
    if (partial && !boxes[i].Intersects(where)) continue;
    if (!SetClip(c)) continue;
    if (c.kind == DrawCommand::Kind::Text) {
      DrawText(c);
    } else {
      DrawImage(c);
    }
    ++stats.commandsDrawn;
  }
  ClipOff();
  partial = false;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* canvas)
    : state_(std::make_unique<State>()) {
  state_->renderer = renderer;
  state_->canvas = canvas;
  SDL_RendererInfo info{};
  state_->software =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  IMG_Init(IMG_INIT_PNG);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  if (Fonts().HasText()) InstallMetrics(&FontMetrics());
}

SdlRenderer::~SdlRenderer() {
  state_->ClearAll();
  state_->DropTarget();
}

bool SdlRenderer::Draw(const DrawList& list) {
  State& s = *state_;
  s.PrepareOutput(list);
  const std::vector<PixelBox>& areas =
      s.damage.Update(list, [&s](const DrawCommand& c) { return s.Bounds(c); });
  RendererStats& stats = s.stats;
  stats.drawnAreas.clear();
  stats.drawnPixels = 0;
  stats.passesAgain = 0;
  stats.commandsDrawn = 0;
  bool any = std::any_of(areas.begin(), areas.end(),
                         [&s](const PixelBox& a) { return !a.Intersection(s.screen).Empty(); });
  if (!any) return false;
  if (s.target) SDL_SetRenderTarget(s.renderer, s.target);
  for (PixelBox area : areas) {
    area = area.Intersection(s.screen);
    if (area.Empty()) continue;
    for (int pass = 1;; ++pass) {
      s.DrawArea(list, area);
      if (s.grow.Empty() || area.Contains(s.screen)) break;
      area = pass < kMaxAreaPasses ? area.Union(s.grow) : s.screen;
      ++stats.passesAgain;
    }
    stats.drawnAreas.push_back(area);
    stats.drawnPixels += area.Area();
    if (area.Contains(s.screen)) break;  // widened to all of it: the other areas are drawn too
  }
  if (s.target) {
    SDL_SetRenderTarget(s.renderer, nullptr);
    SDL_RenderCopy(s.renderer, s.target, nullptr, nullptr);
  }
  s.MakeRoom(0);
  if (std::exchange(s.drewGlyphs, false)) Fonts().ReleaseGlyphs();
  ++s.frame;
  return true;
}

void SdlRenderer::PictureLost() {
  state_->damage.PictureLost();
  // After a device reset the target's texture is gone with the rest: it is made again.
  state_->DropTarget();
}

bool SdlRenderer::ReadPixels(SDL_Surface* into) {
  State& s = *state_;
  if (!into) return false;
  if (s.target) SDL_SetRenderTarget(s.renderer, s.target);
  bool ok = SDL_RenderReadPixels(s.renderer, nullptr, into->format->format, into->pixels, into->pitch) == 0;
  if (s.target) SDL_SetRenderTarget(s.renderer, nullptr);
  return ok;
}

void SdlRenderer::SetTextureBudget(size_t bytes) {
  state_->budget = bytes;
  state_->MakeRoom(0);
}
void SdlRenderer::ClearCaches() {
  state_->ClearAll();
  state_->damage.PictureLost();  // what the textures showed may have changed on disk
}
const RendererStats& SdlRenderer::Stats() const { return state_->stats; }
SDL_Surface* SdlRenderer::LoadPicture(const std::string& path) { return state_->LoadPictureSurface(path); }

}  // namespace mv
