#include "oklab.h"

#include <algorithm>
#include <cmath>

#include "srgb.h"

namespace pigmora {

namespace {

bool InGamut(const LinearRgb& rgb) {
  constexpr double kSlack = 1e-9;  // the matrices' round-off on white and black
  return std::all_of(rgb.begin(), rgb.end(), [](double v) { return v >= -kSlack && v <= 1 + kSlack; });
}

LinearRgb Clip(const LinearRgb& rgb) {
  return {std::clamp(rgb[0], 0.0, 1.0), std::clamp(rgb[1], 0.0, 1.0), std::clamp(rgb[2], 0.0, 1.0)};
}

// The hue as its direction in the a-b plane, worked out once per line.
struct Direction {
  double cos = 1, sin = 0;
};

Oklab Polar(double lightness, double chroma, Direction d) { return {lightness, chroma * d.cos, chroma * d.sin}; }

LinearRgb MapAlong(double lightness, double chroma, Direction hue);

// Beyond 0.5 no lightness and hue stays inside; 40 halvings leave the answer
// far finer than a slider's step, 24 still finer than an 8-bit code.
double ChromaLimitAlong(double lightness, Direction d, int halvings) {
  if (lightness <= 0 || lightness >= 1) return 0;
  double low = 0, high = 0.5;
  for (int i = 0; i < halvings; ++i) {
    const double c = (low + high) / 2;
    (InGamut(OklabToLinear(Polar(lightness, c, d))) ? low : high) = c;
  }
  return low;
}

}  // namespace

Oklab LinearToOklab(const LinearRgb& rgb) {
  const auto [r, g, b] = rgb;
  const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
          1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
          0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

LinearRgb OklabToLinear(const Oklab& lab) {
  const double l1 = lab.L + 0.3963377774 * lab.a + 0.2158037573 * lab.b;
  const double m1 = lab.L - 0.1055613458 * lab.a - 0.0638541728 * lab.b;
  const double s1 = lab.L - 0.0894841775 * lab.a - 1.2914855480 * lab.b;
  const double l = l1 * l1 * l1, m = m1 * m1 * m1, s = s1 * s1 * s1;
  return {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
          -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
          -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

Oklab ToOklab(DisplayColor c) {
  const SrgbCodes& srgb = SrgbCodes::Get();
  return LinearToOklab({srgb.Linear(static_cast<std::uint8_t>(RedOf(c))),
                        srgb.Linear(static_cast<std::uint8_t>(GreenOf(c))),
                        srgb.Linear(static_cast<std::uint8_t>(BlueOf(c)))});
}

double DeltaEOk(const Oklab& x, const Oklab& y) {
  return std::sqrt((x.L - y.L) * (x.L - y.L) + (x.a - y.a) * (x.a - y.a) + (x.b - y.b) * (x.b - y.b));
}

DisplayColor ToDisplayColor(const LinearRgb& rgb) {
  const SrgbCodes& srgb = SrgbCodes::Get();
  return MakeDisplayColor(srgb.Code(rgb[0]), srgb.Code(rgb[1]), srgb.Code(rgb[2]));
}

LinearRgb MapIntoSrgb(double lightness, double chroma, double hue) {
  return MapAlong(lightness, chroma, {std::cos(hue), std::sin(hue)});
}

LinearRgb MapIntoSrgb(const Oklab& lab) {
  const double chroma = std::hypot(lab.a, lab.b);
  // A grey has no hue to keep; any direction gives the same colour.
  return chroma > 0 ? MapAlong(lab.L, chroma, {lab.a / chroma, lab.b / chroma}) : MapAlong(lab.L, 0, {});
}

double SrgbChromaLimit(double lightness, double hue) {
  return ChromaLimitAlong(lightness, {std::cos(hue), std::sin(hue)}, 40);
}

namespace {

LinearRgb MapAlong(double lightness, double chroma, Direction hue) {
  if (lightness >= 1) return {1, 1, 1};
  if (lightness <= 0) return {0, 0, 0};
  const LinearRgb origin = OklabToLinear(Polar(lightness, chroma, hue));
  if (InGamut(origin)) return origin;

  constexpr double kJnd = 0.02, kEpsilon = 0.0001;
  Oklab current = Polar(lightness, chroma, hue);
  LinearRgb clipped = Clip(origin);
  if (DeltaEOk(LinearToOklab(clipped), current) < kJnd) return clipped;
  double low = 0, high = chroma;
  bool lowInGamut = true;
  while (high - low > kEpsilon) {
    const double c = (low + high) / 2;
    current = Polar(lightness, c, hue);
    const LinearRgb rgb = OklabToLinear(current);
    if (lowInGamut && InGamut(rgb)) {
      low = c;
      continue;
    }
    clipped = Clip(rgb);
    const double e = DeltaEOk(LinearToOklab(clipped), current);
    if (e < kJnd) {
      if (kJnd - e < kEpsilon) return clipped;
      lowInGamut = false;
      low = c;
    } else {
      high = c;
    }
  }
  // Ended on in-gamut steps alone: the last of them, not a stale clipping of
  // a chroma already found too far out.
  return lowInGamut ? Clip(OklabToLinear(Polar(lightness, low, hue))) : clipped;
}

}  // namespace

HueLine::HueLine(DisplayColor origin) : origin_(ToOklab(origin)), chroma_(std::hypot(origin_.a, origin_.b)) {
  const double hue = std::atan2(origin_.b, origin_.a);
  cos_ = std::cos(hue);
  sin_ = std::sin(hue);
}

// Chroma is lowered to the gamut's edge itself rather than by CSS's mapping,
// whose final clipping turns hues by several degrees near white and black:
// a colour moved to pass keeps its hue.
DisplayColor HueLine::At(double lightness) const {
  if (lightness >= 1) return MakeDisplayColor(255, 255, 255);
  if (lightness <= 0) return MakeDisplayColor(0, 0, 0);
  const Direction d{cos_, sin_};
  const LinearRgb inside = OklabToLinear(Polar(lightness, chroma_, d));
  if (InGamut(inside)) return ToDisplayColor(inside);
  return ToDisplayColor(Clip(OklabToLinear(Polar(lightness, ChromaLimitAlong(lightness, d, 24), d))));
}

}  // namespace pigmora
