#pragma once
// Writing an 8-bit colour in the web's colour language, in the fewest digits
// that read back as the same colour: each component has the fewest decimals
// with which a CSS parser (ReadCssColour, rounding to 8 bits as CSS does)
// gives exactly this colour again, without gamut mapping it (so that a parser
// that clips instead reads it the same). Leading zeros are kept ("0.5", not ".5").
//
//   hex    #rrggbb               (lower case)
//   rgb    rgb(R G B)
//   hsl    hsl(H S% L%)
//   hwb    hwb(H W% B%)
//   oklch  oklch(L% C H)
//   oklab  oklab(L% a b)
//   lab    lab(L a b)
//   lch    lch(L C H)
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "colour.h"

namespace pigmora {

enum class CssFormat { Hex, Rgb, Hsl, Hwb, Oklch, Oklab, Lab, Lch };
inline constexpr std::array<CssFormat, 8> kCssFormats = {CssFormat::Hex,   CssFormat::Rgb,   CssFormat::Hsl,
                                                         CssFormat::Hwb,   CssFormat::Oklch, CssFormat::Oklab,
                                                         CssFormat::Lab,   CssFormat::Lch};

// "hex", "rgb", "hsl", "hwb", "oklch", "oklab", "lab", "lch": the names a copy
// template gives them.
std::string_view CssFormatName(CssFormat format);
// The format of exactly one of those names (lower case); nullopt otherwise.
std::optional<CssFormat> CssFormatNamed(std::string_view name);

std::string FormatCss(DisplayColor colour, CssFormat format);

// v with this many decimals, trailing zeros dropped, never "-0".
std::string DecimalText(double v, int decimals);

}  // namespace pigmora
