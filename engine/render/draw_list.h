// draw_list.h: what a frame draws, as a flat list of commands both backends render
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_types.h"

namespace mv {

enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };

struct ImageDraw {
  // Resource path of a picture ("Level/apple"), empty for a plain colour.
  std::string picture;
  // Corner radius of a rounded plate in pixels (0 = square); -1 = round (ellipse).
  float cornerRadius = 0;
  FillMethod fill = FillMethod::None;
  float fillAmount = 1;
  int fillOrigin = 0;     // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 top
  bool fillClockwise = true;
  float saturation = 1;   // 0 = greyscale, 1 = full colour
  bool preserveAspect = false;
  bool operator==(const ImageDraw&) const = default;
};

struct TextDraw {
  std::string text;       // UTF-8
  float fontSize = 28;    // in pixels
  bool bold = false;
  TextAlign align = TextAlign::MiddleCenter;
  bool wrap = true;       // wrap at the rect's width
  float lineSpacing = 1;
  bool operator==(const TextDraw&) const = default;
};

struct DrawCommand {
  using Kind = DrawKind;
  Kind kind = Kind::Image;
  // Corners in display pixels: bottom-left, top-left, top-right, bottom-right of the rect.
  Vec2 corners[4];
  float width = 0, height = 0;  // the rect's own size in pixels, before rotation
  Color color;
  bool clipped = false;
  PixelRect clip;               // valid when clipped
  ImageDraw image;
  TextDraw text;
  bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
  int displayWidth = 720, displayHeight = 1280;
  Color clearColor{0, 0, 0, 1};
  std::vector<DrawCommand> commands;
  void Clear() { commands.clear(); used_ = 0; }

  // Frame-to-frame building that reuses the commands (and their strings' storage):
  // Begin(), then Add() per command, then Finish().
  void Begin() { used_ = 0; }
  DrawCommand& Add() {
    if (used_ == commands.size()) commands.emplace_back();
    return commands[used_++];
  }
  void Finish() { commands.resize(used_); }
  size_t Count() const { return used_; }
  bool operator==(const DrawList&) const = default;

 private:
  size_t used_ = 0;
};

}  // namespace mv
