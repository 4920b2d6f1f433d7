#include "css_format.h"

#include <cmath>
#include <cstdio>

#include "colour_spaces.h"
#include "css_colour.h"

namespace pigmora {

namespace {

constexpr std::array<std::string_view, 8> kNames = {"hex", "rgb", "hsl", "hwb", "oklch", "oklab", "lab", "lch"};

// One of the functions written with fractions: its name, its components as
// written, and what turns a written component into the function's own scale
// (a percentage of oklch()'s lightness is a hundredth of it).
struct Written {
  std::string_view name;
  CssFunction function;
  std::array<double, 3> values;  // as written
  std::array<bool, 3> percent;
  std::array<double, 3> scale;   // written value * scale = the function's value
};

Written WrittenOf(DisplayColor c, CssFormat format) {
  const Srgb srgb = SrgbOf(c);
  switch (format) {
    case CssFormat::Hsl: {
      const Hsl h = SrgbToHsl(srgb);
      return {"hsl", CssFunction::Hsl, {h.h, h.s, h.l}, {false, true, true}, {1, 1, 1}};
    }
    case CssFormat::Hwb: {
      const Hwb h = SrgbToHwb(srgb);
      return {"hwb", CssFunction::Hwb, {h.h, h.w, h.b}, {false, true, true}, {1, 1, 1}};
    }
    case CssFormat::Oklab: {
      const Oklab o = ToOklab(c);
      return {"oklab", CssFunction::Oklab, {o.L * 100, o.a, o.b}, {true, false, false}, {0.01, 1, 1}};
    }
    case CssFormat::Oklch: {
      const Lch o = OklabToOklch(ToOklab(c));
      return {"oklch", CssFunction::Oklch, {o.L * 100, o.C, o.h}, {true, false, false}, {0.01, 1, 1}};
    }
    case CssFormat::Lab: {
      const Lab l = LinearToLab(DecodeSrgb(srgb));
      return {"lab", CssFunction::Lab, {l.L, l.a, l.b}, {false, false, false}, {1, 1, 1}};
    }
    default: {
      const Lch l = LabToLch(LinearToLab(DecodeSrgb(srgb)));
      return {"lch", CssFunction::Lch, {l.L, l.C, l.h}, {false, false, false}, {1, 1, 1}};
    }
  }
}

constexpr int kMostDecimals = 10;

// A component as it will be written: its value on the grid of its decimals.
struct Choice {
  double value = 0;
  int decimals = 0;
};
using Choices = std::array<Choice, 3>;

// The two values on the grid of `decimals` on either side of v, nearer first.
std::array<double, 2> GridNeighbours(double v, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double down = std::floor(v * scale) / scale, up = std::ceil(v * scale) / scale;
  return v - down <= up - v ? std::array{down, up} : std::array{up, down};
}

}  // namespace

std::string DecimalText(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  if (s.find('.') != std::string::npos) {
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
  }
  return s == "-0" ? "0" : s;
}

namespace {

std::string Text(const Written& w, const Choices& choices) {
  std::string s(w.name);
  s += '(';
  for (std::size_t i = 0; i < 3; ++i) {
    if (i > 0) s += ' ';
    s += DecimalText(choices[i].value, choices[i].decimals);
    if (w.percent[i]) s += '%';
  }
  return s + ')';
}

// Whether these components give the colour back, worked out on the numbers
// rather than through text: the search tries many, the text is checked once.
// The colour must come back without gamut mapping: a parser that clips
// instead, as browsers do, then reads the same colour too.
bool GivesBack(const Written& w, const Choices& choices, DisplayColor c) {
  std::array<double, 3> v{};
  for (std::size_t i = 0; i < 3; ++i) v[i] = choices[i].value * w.scale[i];
  const CssColour back = CssFunctionColour(w.function, v);
  return back.colour == c && !back.broughtIntoSrgb;
}

Choices Nearest(const Written& w, int decimals) {
  Choices choices{};
  for (std::size_t i = 0; i < 3; ++i) choices[i] = {GridNeighbours(w.values[i], decimals)[0], decimals};
  return choices;
}

std::string Shortest(DisplayColor c, CssFormat format) {
  Written w = WrittenOf(c, format);
  // A hue without chroma is noise of the arithmetic; any hue gives the grey.
  if ((format == CssFormat::Oklch || format == CssFormat::Lch) && w.values[1] < 1e-6) w.values[2] = 0;
  int common = 0;
  while (common < kMostDecimals && !GivesBack(w, Nearest(w, common), c)) ++common;
  Choices choices = Nearest(w, common);
  // Then each component on its own as short as the others allow, on either
  // side of its value, until none can lose a decimal: a component made
  // shorter may leave another room.
  for (bool shortened = true; shortened;) {
    shortened = false;
    for (std::size_t i = 0; i < 3; ++i) {
      for (int d = 0; d < choices[i].decimals && !shortened; ++d) {
        for (const double v : GridNeighbours(w.values[i], d)) {
          Choices fewer = choices;
          fewer[i] = {v, d};
          if (GivesBack(w, fewer, c)) {
            choices = fewer;
            shortened = true;
            break;
          }
        }
      }
    }
  }
  // The text's numbers may differ from the grid's in the last bit; a colour
  // on the edge between two codes then needs a decimal more.
  std::string text = Text(w, choices);
  for (int extra = 1; extra <= kMostDecimals; ++extra) {
    const CssReading back = ReadCssColour(text);
    if (back && back.colour->colour == c && !back.colour->broughtIntoSrgb) break;
    text = Text(w, Nearest(w, common + extra));
  }
  return text;
}

}  // namespace

std::string_view CssFormatName(CssFormat format) { return kNames[static_cast<std::size_t>(format)]; }

std::optional<CssFormat> CssFormatNamed(std::string_view name) {
  for (const CssFormat f : kCssFormats)
    if (CssFormatName(f) == name) return f;
  return std::nullopt;
}

std::string FormatCss(DisplayColor colour, CssFormat format) {
  char buf[32];
  switch (format) {
    case CssFormat::Hex:
      std::snprintf(buf, sizeof buf, "#%02x%02x%02x", RedOf(colour), GreenOf(colour), BlueOf(colour));
      return buf;
    case CssFormat::Rgb:
      std::snprintf(buf, sizeof buf, "rgb(%d %d %d)", RedOf(colour), GreenOf(colour), BlueOf(colour));
      return buf;
    default: return Shortest(colour, format);
  }
}

}  // namespace pigmora
