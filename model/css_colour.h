#pragma once
// Reading a colour written in the web's colour language, CSS Color 4: hex
// colours (#rgb, #rgba, #rrggbb, #rrggbbaa), rgb()/rgba() and hsl()/hsla() in
// both the comma and the space syntax, hwb(), lab(), lch(), oklab(), oklch(),
// color() with srgb, srgb-linear, display-p3, display-p3-linear, a98-rgb,
// prophoto-rgb, rec2020, xyz, xyz-d50 and xyz-d65, the 148 named colours and
// `transparent`. Names, functions and units are read in any case; `none`
// stands for a missing component (0); hues take deg, rad, grad or turn.
//
// A page colour here is opaque 8-bit sRGB, so the reading says what was lost
// on the way: a colour outside sRGB is brought in by CSS Color 4's gamut
// mapping (never by clipping channels), and an alpha below 1 is dropped.
//
// The text's own problem, when it is no colour, comes back as a code and the
// byte offset where it was found, for the dialog to word in its own language.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "colour.h"
#include "colour_spaces.h"

namespace pigmora {

struct CssColour {
  DisplayColor colour = 0;       // what the page gets: opaque, inside sRGB
  bool broughtIntoSrgb = false;  // the colour as asked lay outside sRGB, and `colour` is its mapping
  Srgb asked{};                  // the colour as asked, as sRGB channels 0..1 that may lie outside
  double alpha = 1;              // 0..1 as asked; `colour` ignores it
  bool AlphaDropped() const { return alpha < 1; }
};

enum class CssError {
  Empty,                   // nothing but white space
  UnknownName,             // a word that names no colour
  BadHex,                  // '#' and not 3, 4, 6 or 8 hexadecimal digits
  UnknownFunction,         // a function that gives no colour, e.g. "foo(" or "device-cmyk("
  SpaceBeforeParenthesis,  // "rgb (": CSS has no space between a function's name and '('
  UnknownColourSpace,      // color( without one of its colour spaces
  BadComponent,            // a value of a kind this place does not take (a word, an angle for red, "1px", a percentage for hsl's hue in the comma syntax...)
  MissingComponent,        // fewer than three components, or nothing after '/' or a comma
  ExtraComponent,          // a component or other text after the last one the function takes
  MixedSyntax,             // commas where the function has no comma syntax, commas and spaces mixed, `none` or numbers mixed with percentages in the comma syntax
  Unclosed,                // the text ends before the function's ')'
  TrailingText,            // text after a complete colour
};

struct CssReading {
  std::optional<CssColour> colour;  // set when the text is a colour
  CssError error = CssError::Empty;  // else what is wrong with it,
  std::size_t position = 0;          // at this byte of the text
  explicit operator bool() const { return colour.has_value(); }
};

// Leading and trailing white space is allowed.
CssReading ReadCssColour(std::string_view text);

// The functions with three components of their own, for writing colours as
// well as reading them.
enum class CssFunction { Rgb, Hsl, Hwb, Lab, Lch, Oklab, Oklch };
// The colour of three components as the function reads them, each as a plain
// number on the function's own scale (hues in degrees, hsl()'s saturation
// 0..100, oklch()'s lightness 0..1), with the same clamps and mapping as
// reading them from text.
CssColour CssFunctionColour(CssFunction function, const std::array<double, 3>& components);

// The 148 named colours, lower case, in alphabetical order, each with its
// colour: the program's list of defined colours and CSS's own additions (the
// second spelling of each grey and rebeccapurple).
struct CssNamedColour {
  std::string name;
  DisplayColor colour = 0;
};
inline constexpr int kCssNamedColourCount = 148;
const std::array<CssNamedColour, kCssNamedColourCount>& CssNamedColours();

}  // namespace pigmora
