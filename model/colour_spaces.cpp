/*
 * Converts colours between sRGB and the other spaces, with linear sRGB as the meeting point. CIE
 * Lab and the wide RGB spaces reach it through XYZ matrices, which are derived once from primaries
 * and whites, while HSL and HWB work on the encoded channels directly. The conversions themselves
 * do not clip. OklabIntoSrgb and SrgbIntoSrgb are the last step to 8 bits: they ask ShowsInSrgb
 * whether plain rounding will do and otherwise have the colour mapped into the gamut.
 */
#include "colour_spaces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "srgb.h"

namespace pigmora {

namespace {

using Vector = std::array<double, 3>;
using Matrix = std::array<Vector, 3>;

constexpr double kDegree = std::numbers::pi / 180;

Vector Apply(const Matrix& m, const Vector& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) m[i][j] += a[i][k] * b[k][j];
  return m;
}

// Divides the adjugate by the determinant without testing it for zero, so m must be invertible.
// For a matrix of primaries that means three chromaticities that are not on one line.
Matrix Inverse(const Matrix& m) {
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  Matrix r{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // The cofactor of (j, i), by the cyclic rule that needs no signs.
      const int a = (j + 1) % 3, b = (j + 2) % 3, c = (i + 1) % 3, d = (i + 2) % 3;
      r[i][j] = (m[a][c] * m[b][d] - m[a][d] * m[b][c]) / det;
    }
  }
  return r;
}

// XYZ of a chromaticity, scaled so that Y is 1. D65 gives 0.3127 / 0.3290 = 0.9505 for X and
// 0.3583 / 0.3290 = 1.0891 for Z.
Vector WhiteOf(double x, double y) { return {x / y, 1, (1 - x - y) / y}; }
const Vector kD65 = WhiteOf(0.3127, 0.3290);
const Vector kD50 = WhiteOf(0.3457, 0.3585);

// Linear RGB to XYZ for three primaries and a white, given as chromaticities.
Matrix RgbToXyz(double xr, double yr, double xg, double yg, double xb, double yb, const Vector& white) {
  const Matrix primaries = {{{xr / yr, xg / yg, xb / yb}, {1, 1, 1},
                             {(1 - xr - yr) / yr, (1 - xg - yg) / yg, (1 - xb - yb) / yb}}};
  // The columns hold the primaries at Y = 1. Solving for the white gives the weight of each, and
  // scaling the columns by these weights makes RGB (1, 1, 1) land exactly on the white.
  const Vector s = Apply(Inverse(primaries), white);
  Matrix m = primaries;
  for (auto& row : m)
    for (int j = 0; j < 3; ++j) row[static_cast<std::size_t>(j)] *= s[static_cast<std::size_t>(j)];
  return m;
}

// The linear Bradford adaptation from one white to another.
Matrix Bradford(const Vector& from, const Vector& to) {
  const Matrix cone = {{{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};
  const Vector f = Apply(cone, from), t = Apply(cone, to);
  const Matrix scale = {{{t[0] / f[0], 0, 0}, {0, t[1] / f[1], 0}, {0, 0, t[2] / f[2]}}};
  // The rightmost factor acts first: into cone responses, each scaled by the ratio of the two
  // whites, then back to XYZ. The white `from` therefore comes out as `to`.
  return Multiply(Inverse(cone), Multiply(scale, cone));
}

struct Matrices {
  Matrix srgbToXyz, xyzToSrgb, d65ToD50, d50ToD65, p3ToXyz, a98ToXyz, prophotoToXyzD50, rec2020ToXyz;
  Matrices() {
    srgbToXyz = RgbToXyz(0.64, 0.33, 0.30, 0.60, 0.15, 0.06, kD65);
    xyzToSrgb = Inverse(srgbToXyz);
    d65ToD50 = Bradford(kD65, kD50);
    d50ToD65 = Bradford(kD50, kD65);
    p3ToXyz = RgbToXyz(0.680, 0.320, 0.265, 0.690, 0.150, 0.060, kD65);
    a98ToXyz = RgbToXyz(0.64, 0.33, 0.21, 0.71, 0.15, 0.06, kD65);
    // The one RGB matrix here that ends in XYZ under D50; SpaceToLinear has to add d50ToD65 before
    // xyzToSrgb can be used.
    prophotoToXyzD50 = RgbToXyz(0.734699, 0.265301, 0.159597, 0.840403, 0.036598, 0.000105, kD50);
    rec2020ToXyz = RgbToXyz(0.708, 0.292, 0.170, 0.797, 0.131, 0.046, kD65);
  }
};

// Built on the first call, which C++ makes safe between threads. The constructor reads kD65 and
// kD50, which may be set at run time, so static initialisers of other source files must not depend
// on it.
const Matrices& Get() {
  static const Matrices m;
  return m;
}

// A transfer curve applied to the magnitude, the sign kept.
template <typename F>
Vector Mirrored(const Vector& v, F f) {
  Vector r{};
  // The curve must see magnitudes only: std::pow of a negative number with a fractional exponent
  // is NaN.
  for (std::size_t i = 0; i < 3; ++i) r[i] = std::copysign(f(std::fabs(v[i])), v[i]);
  return r;
}

double NormalHue(double degrees) {
  // fmod keeps the sign of its first argument, so -30 stays -30 here and needs the added 360 to
  // become 330.
  const double h = std::fmod(degrees, 360.0);
  return h < 0 ? h + 360 : h;
}

// Hue of a point in the a-b plane, in degrees 0..360.
double HueOf(double a, double b) { return NormalHue(std::atan2(b, a) / kDegree); }

}  // namespace

Srgb SrgbOf(DisplayColor c) { return {RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0}; }

DisplayColor RoundToDisplay(const Srgb& c) {
  std::array<int, 3> code{};
  // The small allowance keeps an exact half, such as 127.5, from falling
  // below it through the division by 255 on its way here.
  for (std::size_t i = 0; i < 3; ++i) code[i] = static_cast<int>(std::floor(std::clamp(c[i], 0.0, 1.0) * 255 + 0.5 + 1e-9));
  return MakeDisplayColor(code[0], code[1], code[2]);
}

bool ShowsInSrgb(const Srgb& c) {
  // Half a code is about 0.00196, so a channel of 1.001 still counts as shown and one of 1.01 does
  // not.
  constexpr double kHalfCode = 0.5 / 255;
  return std::all_of(c.begin(), c.end(), [](double v) { return v > -kHalfCode && v < 1 + kHalfCode; });
}

Srgb EncodeSrgb(const LinearRgb& linear) { return Mirrored(linear, LinearToSrgb); }

LinearRgb DecodeSrgb(const Srgb& encoded) { return Mirrored(encoded, SrgbToLinear); }

Srgb HslToSrgb(const Hsl& hsl) {
  const double hue = NormalHue(hsl.h), s = hsl.s / 100, l = hsl.l / 100;
  const auto f = [&](double n) {
    // One formula serves all three channels; n shifts the hue, counted in twelfths of the circle.
    // For hue 120, saturation 100 and lightness 50, a is 0.5 and k is 4, 0 and 8 for red, green
    // and blue, which gives 0, 1 and 0.
    const double k = std::fmod(n + hue / 30, 12.0);
    const double a = s * std::min(l, 1 - l);
    return l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
  };
  return {f(0), f(8), f(4)};
}

Hsl SrgbToHsl(const Srgb& c) {
  const auto [r, g, b] = c;
  const double max = std::max({r, g, b}), min = std::min({r, g, b}), d = max - min;
  Hsl hsl{0, 0, (min + max) / 2 * 100};
  const double l = hsl.l / 100;
  if (d != 0) {
    // Channels outside 0..1 can differ and still average to exactly 0 or 1, where the division
    // would be by zero.
    double s = (l == 0 || l == 1) ? 0 : (max - l) / std::min(l, 1 - l);
    // The added 6 keeps the hue positive between magenta and red: (1, 0, 0.5) gives -0.5 + 6 =
    // 5.5, which is 330 degrees.
    double h = max == r ? (g - b) / d + (g < b ? 6 : 0) : max == g ? (b - r) / d + 2 : (r - g) / d + 4;
    h *= 60;
    // Far outside the gamut the saturation comes out negative: the same
    // colour is then the opposite hue with a positive one.
    if (s < 0) {
      h += 180;
      s = -s;
    }
    hsl.h = NormalHue(h);
    hsl.s = s * 100;
  }
  return hsl;
}

Srgb HwbToSrgb(const Hwb& hwb) {
  const double w = hwb.w / 100, b = hwb.b / 100;
  // Whiteness and blackness that fill the whole leave no room for the hue, and only their ratio
  // counts: 60 and 60 give a grey of 0.5.
  if (w + b >= 1) {
    const double grey = w / (w + b);
    return {grey, grey, grey};
  }
  Srgb c = HslToSrgb({hwb.h, 100, 50});
  // Squeezes the pure hue's 0..1 into w..1-b: with w 0.2 and b 0.3, a channel of 0 becomes 0.2 and
  // one of 1 becomes 0.7.
  for (double& v : c) v = v * (1 - w - b) + w;
  return c;
}

Hwb SrgbToHwb(const Srgb& c) {
  return {SrgbToHsl(c).h, std::min({c[0], c[1], c[2]}) * 100, (1 - std::max({c[0], c[1], c[2]})) * 100};
}

namespace {
// Kept as exact fractions so that the straight and the cubic piece of the Lab curve meet. Their
// product is 8, the lightness where they do.
constexpr double kKappa = 24389.0 / 27, kEpsilon = 216.0 / 24389;
}  // namespace

LinearRgb LabToLinear(const Lab& lab) {
  const double f1 = (lab.L + 16) / 116, f0 = lab.a / 500 + f1, f2 = f1 - lab.b / 200;
  const auto inverse = [](double f) { return f * f * f > kEpsilon ? f * f * f : (116 * f - 16) / kKappa; };
  const Vector xyz = {inverse(f0) * kD50[0],
                      (lab.L > kKappa * kEpsilon ? f1 * f1 * f1 : lab.L / kKappa) * kD50[1],
                      inverse(f2) * kD50[2]};
  // Lab is under D50, so the adaptation must come before xyzToSrgb, which expects D65. LinearToLab
  // takes the same steps backwards.
  return Apply(Get().xyzToSrgb, Apply(Get().d50ToD65, xyz));
}

Lab LinearToLab(const LinearRgb& rgb) {
  const Vector xyz = Apply(Get().d65ToD50, Apply(Get().srgbToXyz, rgb));
  Vector f{};
  for (std::size_t i = 0; i < 3; ++i) {
    const double v = xyz[i] / kD50[i];
    // Zero and negative values take the straight piece; black gives f = 16 / 116 and so a
    // lightness of 0.
    f[i] = v > kEpsilon ? std::cbrt(v) : (kKappa * v + 16) / 116;
  }
  return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

Lab LchToLab(const Lch& lch) {
  return {lch.L, lch.C * std::cos(lch.h * kDegree), lch.C * std::sin(lch.h * kDegree)};
}

Lch LabToLch(const Lab& lab) { return {lab.L, std::hypot(lab.a, lab.b), HueOf(lab.a, lab.b)}; }

Oklab OklchToOklab(const Lch& lch) {
  return {lch.L, lch.C * std::cos(lch.h * kDegree), lch.C * std::sin(lch.h * kDegree)};
}

// Near grey the hue is little more than rounding noise, so check the chroma before using it, as
// ColourSpaceEdit::ReadFrom does.
Lch OklabToOklch(const Oklab& lab) { return {lab.L, std::hypot(lab.a, lab.b), HueOf(lab.a, lab.b)}; }

LinearRgb SpaceToLinear(RgbSpace space, const std::array<double, 3>& values) {
  const Matrices& m = Get();
  const auto toSrgb = [&](const Matrix& toXyz, const Vector& linear) {
    return Apply(m.xyzToSrgb, Apply(toXyz, linear));
  };
  switch (space) {
    case RgbSpace::SrgbLinear: return values;
    case RgbSpace::DisplayP3: return toSrgb(m.p3ToXyz, Mirrored(values, SrgbToLinear));
    case RgbSpace::DisplayP3Linear: return toSrgb(m.p3ToXyz, values);
    case RgbSpace::A98Rgb:
      return toSrgb(m.a98ToXyz, Mirrored(values, [](double v) { return std::pow(v, 563.0 / 256); }));
    case RgbSpace::ProphotoRgb:
      // Multiply puts the adaptation to D65 after the ProPhoto matrix. The two pieces of the curve
      // meet at 16/512, where both give 1/512.
      return toSrgb(Multiply(m.d50ToD65, m.prophotoToXyzD50),
                    Mirrored(values, [](double v) { return v <= 16.0 / 512 ? v / 16 : std::pow(v, 1.8); }));
    case RgbSpace::Rec2020:
      // CSS decodes rec2020 with the reference display's pure 2.4 gamma (BT.1886).
      return toSrgb(m.rec2020ToXyz, Mirrored(values, [](double v) { return std::pow(v, 2.4); }));
    case RgbSpace::XyzD65: return Apply(m.xyzToSrgb, values);
    case RgbSpace::XyzD50: return Apply(m.xyzToSrgb, Apply(m.d50ToD65, values));
  }
  return values;
}

DisplayColor OklabIntoSrgb(const Oklab& lab, bool* mapped) {
  const Srgb asked = EncodeSrgb(OklabToLinear(lab));
  const bool inside = ShowsInSrgb(asked);
  // Written on both paths, so a flag left over from an earlier call is cleared too.
  if (mapped) *mapped = !inside;
  return inside ? RoundToDisplay(asked) : ToDisplayColor(MapIntoSrgb(lab));
}

DisplayColor SrgbIntoSrgb(const Srgb& c, bool* mapped) {
  // A colour inside is rounded straight from its own channels; only one outside takes the detour
  // through linear light and Oklab that the mapping needs.
  const bool inside = ShowsInSrgb(c);
  if (mapped) *mapped = !inside;
  return inside ? RoundToDisplay(c) : ToDisplayColor(MapIntoSrgb(LinearToOklab(DecodeSrgb(c))));
}

}  // namespace pigmora
