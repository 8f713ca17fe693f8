// math.h: the small vector, colour and 2D affine types the engine works in
#pragma once
#include <cmath>

namespace mv {

// Small value types for positions, colours and 2D transforms, with arithmetic that returns new
// values. A Vec2 turns into a Vec3 implicitly with z at 0, and xy() goes back by dropping z.
// Affine maps work on Vec2 and are chained by multiplication, with the right-hand map applied
// first.
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  // Multiplies axis by axis and is not a dot product: (2, 3) * (4, 5) is (8, 15).
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
// t is not clamped, so values outside 0 to 1 extrapolate: Lerp(0, 10, 1.5) is 15.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Each axis has its own t.
inline Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) { return {Lerp(a.x, b.x, t.x), Lerp(a.y, b.y, t.y)}; }
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  // Takes 0xRRGGBB: 0xFF8000 gives 1, about 0.502 and 0. Bits above the lowest 24 are ignored;
  // alpha comes only from its own argument.
  static Color Hex(unsigned rgb, float alpha = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
  }
};

// 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
  // The defaults are the identity map.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the translation, as suits directions and offsets.
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // Order matters: with a move by (5, 0) and a scale by 2, move * scale takes (1, 0) to (7, 0),
  // while scale * move takes it to (12, 0).
  Affine operator*(const Affine& o) const {  // this after o
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  float Determinant() const { return a * d - b * c; }
  // False when the map is degenerate (a rect scaled or turned edge-on).
  bool Inverse(Affine& out) const {
    float det = Determinant();
    // Returns before out is written, so the caller's value survives a failure.
    if (std::fabs(det) < 1e-12f) return false;
    float id = 1 / det;
    // The last two terms undo the translation in the inverted axes: for x' = 2x + 6 with y also
    // doubled, tx becomes -3, and 10 maps back to 2.
    out = {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    return true;
  }
  static Affine Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
};

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

}  // namespace mv
