#pragma once
// Björn Ottosson's Oklab, its polar form OKLCH, and the CSS Color 4 way of
// bringing an OKLCH colour into sRGB: lower the chroma at the same lightness
// and hue until the colour fits, or until clipping it is no longer visible.
#include <array>

#include "colour.h"

namespace pigmora {

struct Oklab {
  double L = 0, a = 0, b = 0;
};

using LinearRgb = std::array<double, 3>;  // linear-light sRGB, 0..1 inside the gamut

Oklab LinearToOklab(const LinearRgb& rgb);
LinearRgb OklabToLinear(const Oklab& lab);
Oklab ToOklab(DisplayColor c);
// Euclidean distance in Oklab (CSS's deltaEOK); 0.02 is about the least
// difference one sees.
double DeltaEOk(const Oklab& x, const Oklab& y);

// The nearest 8-bit colour, each channel rounded in gamma-encoded sRGB;
// channels outside 0..1 are clipped.
DisplayColor ToDisplayColor(const LinearRgb& rgb);

// CSS Color 4 gamut mapping (binary search on chroma with the 0.02 just
// noticeable difference): lightness 1 and over is white, 0 and under black.
// The hue is in radians.
LinearRgb MapIntoSrgb(double lightness, double chroma, double hue);
LinearRgb MapIntoSrgb(const Oklab& lab);

// The largest chroma that sRGB holds at this lightness and hue (radians): where
// a chroma slider's track leaves the gamut.
double SrgbChromaLimit(double lightness, double hue);

// The colours of one hue and chroma at any lightness, mapped into sRGB: the
// line a suggestion moves a colour along.
class HueLine {
 public:
  explicit HueLine(DisplayColor origin);
  const Oklab& Origin() const { return origin_; }
  DisplayColor At(double lightness) const;

 private:
  Oklab origin_;
  double chroma_ = 0;
  double cos_ = 1, sin_ = 0;  // of the hue
};

}  // namespace pigmora
