/*
 * Writes 8-bit colours as CSS text with FormatCss and reads the text back with ReadCssColour, so
 * the writer is held to what the reader makes of its output. Fixed examples pin the exact
 * spelling, and format names are looked up in both directions. The last test runs the formats in
 * kCssFormats over a colour grid and a random sample. On the grid it also cuts a decimal from the
 * written numbers and expects the shorter text to fail.
 */
#include "css_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <regex>
#include <string>

#include "css_colour.h"

using namespace pigmora;

namespace {

// Reads back as exactly this colour, with no gamut mapping on the way.
::testing::AssertionResult ReadsBackAs(const std::string& text, DisplayColor c) {
  const CssReading r = ReadCssColour(text);
  if (!r) return ::testing::AssertionFailure() << text << ": error " << static_cast<int>(r.error);
  if (r.colour->colour != c || r.colour->broughtIntoSrgb)
    return ::testing::AssertionFailure() << text << " reads as " << std::hex << r.colour->colour << " for " << c;
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(CssFormat, Examples) {
  struct Case {
    DisplayColor colour;
    CssFormat format;
    const char* text;
  };
  const DisplayColor red = MakeDisplayColor(255, 0, 0), green = MakeDisplayColor(0, 128, 0);
  const DisplayColor grey = MakeDisplayColor(128, 128, 128);
  // The percentages are short forms that still read back, not exact values. 128 of 255 is 50.2%,
  // but "50%" gives 127.5, which has to round to 128 for the round trip to hold; the green's 25%
  // works the same way.
  const Case cases[] = {
      {red, CssFormat::Hex, "#ff0000"},
      {red, CssFormat::Rgb, "rgb(255 0 0)"},
      {red, CssFormat::Hsl, "hsl(0 100% 50%)"},
      {red, CssFormat::Hwb, "hwb(0 0% 0%)"},
      {red, CssFormat::Oklch, "oklch(62.8% 0.2577 29.23)"},
      {green, CssFormat::Hex, "#008000"},
      {green, CssFormat::Rgb, "rgb(0 128 0)"},
      {green, CssFormat::Hsl, "hsl(120 100% 25%)"},
      {green, CssFormat::Hwb, "hwb(120 0% 50%)"},
      // A grey has no chroma and writes its hue as 0.
      {grey, CssFormat::Oklch, "oklch(60% 0 0)"},
      {grey, CssFormat::Oklab, "oklab(60% 0 0)"},
      {grey, CssFormat::Lch, "lch(53.6 0 0)"},
      {grey, CssFormat::Hsl, "hsl(0 0% 50%)"},
      {MakeDisplayColor(0x12, 0x34, 0x56), CssFormat::Hex, "#123456"},
      {MakeDisplayColor(1, 2, 3), CssFormat::Rgb, "rgb(1 2 3)"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatCss(c.colour, c.format), c.text) << c.text;
}

TEST(CssFormat, NamesAreExactlyTheTemplateWords) {
  for (const CssFormat f : kCssFormats) EXPECT_EQ(CssFormatNamed(CssFormatName(f)), f);
  for (const char* wrong : {"", "HEX", "Hsl", "rgba", "hsv", "oklch ", "color"})
    EXPECT_FALSE(CssFormatNamed(wrong)) << wrong;
}

// Every format reads back as the same 8-bit colour over a 16-level grid and a
// fixed random sample; and on the grid, no component can lose a decimal.
TEST(CssFormat, RoundTripsAndIsShortest) {
  const std::regex number(R"(-?\d+(\.\d+)?)");
  for (int r = 0; r < 16; ++r) {
    for (int g = 0; g < 16; ++g) {
      for (int b = 0; b < 16; ++b) {
        // 15 * 17 is 255, so the grid reaches both ends of each channel and includes greys, black
        // and white.
        const DisplayColor c = MakeDisplayColor(r * 17, g * 17, b * 17);
        for (const CssFormat f : kCssFormats) {
          const std::string text = FormatCss(c, f);
          ASSERT_TRUE(ReadsBackAs(text, c));
          // No number with a decimal may lose one, rounded either way (or
          // the text was not the shortest).
          for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
            const std::string n = it->str();
            const std::size_t dot = n.find('.');
            if (dot == std::string::npos) continue;
            // Leaves one decimal fewer than n has: "0.2577" gives a scale of 1000, so 0.257 and
            // 0.258 are tried. The pattern demands a digit after the dot, so the unsigned
            // subtraction cannot drop below zero.
            const double scale = std::pow(10.0, static_cast<double>(n.size() - dot - 2));
            for (const double shorter : {std::floor(std::stod(n) * scale) / scale, std::ceil(std::stod(n) * scale) / scale}) {
              std::ostringstream fewer;
              fewer << text.substr(0, static_cast<std::size_t>(it->position())) << shorter
                    << text.substr(static_cast<std::size_t>(it->position()) + n.size());
              EXPECT_FALSE(ReadsBackAs(fewer.str(), c)) << text << " could be " << fewer.str();
            }
          }
        }
      }
    }
  }
  // The constant seed repeats the generator's sequence on each run, so a failing colour comes up
  // again with the same build.
  std::mt19937 random(27);
  std::uniform_int_distribution<int> code(0, 255);
  for (int i = 0; i < 100000; ++i) {
    const DisplayColor c = MakeDisplayColor(code(random), code(random), code(random));
    for (const CssFormat f : kCssFormats) ASSERT_TRUE(ReadsBackAs(FormatCss(c, f), c));
  }
}
