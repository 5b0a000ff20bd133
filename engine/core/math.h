#pragma once
// Small value types of the 2D engine: vectors, colours and the usual helpers.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace mathf {
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.f;
inline constexpr float kRad2Deg = 180.f / kPi;

/// `v` held within 0 to 1.
inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
/// From `a` to `b` by `t` (not clamped: pass 0 to 1).
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
/// From `a` to `b` by `t`, beyond them for `t` outside 0 to 1.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// The shortest signed difference from angle a to angle b, in degrees (-180, 180].
inline float DeltaAngle(float a, float b) {
  float d = std::fmod(b - a, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}
/// True when `a` and `b` differ by at most `eps`.
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }
}  // namespace mathf

struct Vec2 {
  float x = 0, y = 0;

  /// The zero vector.
  constexpr Vec2() = default;
  /// The vector (x, y).
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;

  /// Euclidean length.
  float Length() const { return std::sqrt(x * x + y * y); }
  /// Squared length: cheaper, for comparisons.
  constexpr float SqrLength() const { return x * x + y * y; }
  /// Same direction, length 1; zero for a (near) zero vector.
  Vec2 Normalized() const { const float l = Length(); return l > 1e-9f ? *this / l : Vec2{}; }
  /// Dot product.
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  /// z of the 3D cross product: positive when `b` turns counter-clockwise from `a`.
  static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  /// Distance between two points.
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  /// From `a` to `b` by `t` (not clamped).
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;

  /// The zero vector.
  constexpr Vec3() = default;
  /// The vector (x, y, z).
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  /// A 2D vector with a depth.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}  // NOLINT: as the game expects

  /// The 2D part: x and y.
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;

  /// Euclidean length, z included.
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  /// Distance between two points, z included.
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  /// From `a` to `b` by `t` (not clamped).
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  /// Component-wise product.
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  /// (1, 1, 1): the unit scale.
  static constexpr Vec3 One() { return {1, 1, 1}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

/// Linear RGBA colour, components 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  /// Opaque white.
  constexpr Color() = default;
  /// The colour from components 0 to 1; opaque by default.
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  /// From 0xRRGGBB bytes and an alpha.
  static constexpr Color FromRgb(std::uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
  }
  /// From `x` to `y` by `t`, alpha too (not clamped).
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  /// The same colour with another alpha.
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr bool operator==(const Color&) const = default;

  /// Opaque white: the tint that changes nothing.
  static constexpr Color White() { return {1, 1, 1, 1}; }
  /// Opaque black.
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  /// Transparent black.
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
