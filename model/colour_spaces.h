#pragma once
// The colour spaces of the web's colour language, each to and from sRGB:
// HSL, HWB, CIE Lab and LCH (D50), Oklab and OKLCH, and the RGB spaces that
// color() names. Colours are kept unclipped in double precision, so that a
// colour outside sRGB stays what it was until it is brought in on purpose.
#include <array>

#include "colour.h"
#include "oklab.h"

namespace pigmora {

// Gamma-encoded sRGB channels, 0..1 inside the gamut; may lie outside.
using Srgb = std::array<double, 3>;

struct Hsl {
  double h = 0, s = 0, l = 0;  // degrees, percent, percent
};
struct Hwb {
  double h = 0, w = 0, b = 0;  // degrees, percent, percent
};
struct Lab {
  double L = 0, a = 0, b = 0;  // CIE Lab under D50, L 0..100
};
// The polar form of CIE Lab or Oklab: lightness, chroma, hue in degrees.
struct Lch {
  double L = 0, C = 0, h = 0;
};

// The channels of an 8-bit colour.
Srgb SrgbOf(DisplayColor c);
// Each channel clipped to 0..1 and rounded to the nearest code, halves up.
DisplayColor RoundToDisplay(const Srgb& c);
// True when every channel lies within half a code of 0..1: then clipping
// changes nothing that 8 bits show, and CSS's gamut mapping is that clipping.
bool ShowsInSrgb(const Srgb& c);

// sRGB's transfer curve, mirrored for negative values as CSS does.
Srgb EncodeSrgb(const LinearRgb& linear);
LinearRgb DecodeSrgb(const Srgb& encoded);

Srgb HslToSrgb(const Hsl& hsl);
Hsl SrgbToHsl(const Srgb& c);  // hue 0 where it has none
Srgb HwbToSrgb(const Hwb& hwb);
Hwb SrgbToHwb(const Srgb& c);

LinearRgb LabToLinear(const Lab& lab);
Lab LinearToLab(const LinearRgb& rgb);

Lab LchToLab(const Lch& lch);
Lch LabToLch(const Lab& lab);  // hue 0..360
Oklab OklchToOklab(const Lch& lch);
Lch OklabToOklch(const Oklab& lab);

// The RGB spaces of color(), other than sRGB itself.
enum class RgbSpace { SrgbLinear, DisplayP3, DisplayP3Linear, A98Rgb, ProphotoRgb, Rec2020, XyzD65, XyzD50 };
LinearRgb SpaceToLinear(RgbSpace space, const std::array<double, 3>& values);

// A colour given in Oklab as the nearest sRGB colour that 8 bits show: itself
// when it lies inside, else CSS Color 4's gamut mapping (chroma lowered at the
// same lightness and hue). `mapped` tells which.
DisplayColor OklabIntoSrgb(const Oklab& lab, bool* mapped = nullptr);
DisplayColor SrgbIntoSrgb(const Srgb& c, bool* mapped = nullptr);

}  // namespace pigmora
