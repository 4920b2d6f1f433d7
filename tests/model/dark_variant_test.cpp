#include "dark_variant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "colour_code.h"
#include "colour_codes.h"
#include "oklab.h"
#include "scheme_fix.h"
#include "scheme_checks.h"

using namespace pigmora;
using namespace pigmora::test;
using pigmora::test::Scheme;  // the six colours from codes, not the scheme being edited

namespace {

double HueGapDegrees(const Oklab& x, const Oklab& y) { return HueGap(x, y) * 180 / std::numbers::pi; }

// How far an 8-bit colour may lie from the lightness asked for: the codes
// nearest black lie far apart (code 1 is already L 0.068).
double LightnessTolerance(double asked) { return asked < 0.07 ? 0.055 : 0.02; }

// WCAG 2.2's ratio and Oklab's hue from their published formulas, written
// here again so that the variant is judged by arithmetic of its own.
namespace independent {

double Linear(int code) {
  const double c = code / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(DisplayColor c) {
  return 0.2126 * Linear(RedOf(c)) + 0.7152 * Linear(GreenOf(c)) + 0.0722 * Linear(BlueOf(c));
}

double Ratio(DisplayColor x, DisplayColor y) {
  const double a = Luminance(x) + 0.05, b = Luminance(y) + 0.05;
  return std::max(a, b) / std::min(a, b);
}

// Chroma and hue in degrees.
std::pair<double, double> ChromaHue(DisplayColor c) {
  const double r = Linear(RedOf(c)), g = Linear(GreenOf(c)), b = Linear(BlueOf(c));
  const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  const double A = 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s;
  const double B = 0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s;
  return {std::hypot(A, B), std::atan2(B, A) * 180 / std::numbers::pi};
}

// Every pair a reader meets passes: the four texts on the page (and on the
// cells when they have a colour) at the level, the links against the text at
// 3:1 unless underlined.
bool EveryPairPasses(const SchemeColours& c, PageRules page, ContrastLevel level) {
  const double minimum = level == ContrastLevel::AaNormal  ? 4.5
                         : level == ContrastLevel::AaLarge ? 3.0
                         : level == ContrastLevel::AaaNormal ? 7.0
                                                             : 4.5;
  for (std::size_t text = 0; text < 4; ++text) {
    if (Ratio(c[text], c[5]) < minimum) return false;
    if (!page.cellTransparent && Ratio(c[text], c[4]) < minimum) return false;
    if (text > 0 && !page.linksUnderlined && Ratio(c[text], c[0]) < 3.0) return false;
  }
  return true;
}

}  // namespace independent

constexpr std::size_t kText = static_cast<std::size_t>(Target::Text);
constexpr std::size_t kBack = static_cast<std::size_t>(Target::Back);

}  // namespace

TEST(DarkVariant, BuiltInSchemeGetsADarkPageLightTextAndPassesAaNormal) {
  const SchemeColours light = Scheme("000000", "0000EE", "551A8B", "0000EE", "FFFFFF", "FFFFFF");
  const SchemeVariant v = MirroredVariant(light, {}, ContrastLevel::AaNormal);
  EXPECT_TRUE(v.passes);
  EXPECT_TRUE(AllPass(v.colours, {}, ContrastLevel::AaNormal));
  EXPECT_LT(RelativeLuminance(v.colours[kBack]), 0.05);
  EXPECT_GT(ToOklab(v.colours[kText]).L, 0.9);
  // Black and white mirror onto each other exactly.
  EXPECT_EQ(v.mirrored[kText], FromHex("FFFFFF"));
  EXPECT_EQ(v.mirrored[kBack], FromHex("000000"));
}

// Worked by hand: a grey's OKLCH lightness is the cube root of its linear
// value. 80 is 0.21586 linear, L 0.59987; mirrored L 0.40013 is 0.06406
// linear, which encodes to 71.59 of 255: 48.
TEST(DarkVariant, MirrorMatchesHandComputedGreys) {
  const SchemeColours m = MirrorLightness(Scheme("808080", "000000", "FFFFFF", "484848", "808080", "FFFFFF"));
  EXPECT_EQ(m[0], FromHex("484848"));
  EXPECT_EQ(m[1], FromHex("FFFFFF"));
  EXPECT_EQ(m[2], FromHex("000000"));
  EXPECT_EQ(m[3], FromHex("808080"));  // and back again
  EXPECT_EQ(m[4], FromHex("484848"));
}

// A colour sRGB cannot hold at its mirrored lightness keeps that lightness and
// its hue and loses chroma (gamut mapping), where clipping would shift both.
TEST(DarkVariant, MirrorMapsOutOfGamutColoursByChromaNotByClipping) {
  for (const char* code : {"0000EE", "0000FF", "FFFF00", "00A000", "EE0000", "551A8B"}) {
    SCOPED_TRACE(code);
    const Oklab before = ToOklab(FromHex(code));
    const Oklab after = ToOklab(MirrorLightness({FromHex(code)})[0]);
    EXPECT_NEAR(after.L, 1 - before.L, LightnessTolerance(1 - before.L));
    if (Chroma(after) > 0.03) {
      EXPECT_LT(HueGapDegrees(before, after), 2.0);
    }
    EXPECT_LE(Chroma(after), Chroma(before) + 0.005);
  }
}

struct VariantCase {
  const char* name;
  SchemeColours scheme;
  PageRules page;
  ContrastLevel level;
};

// Every case has a fix; the variant passes it, its page lies on the other
// side of the scheme's, hues are kept, the mirror mirrors, and the fix's
// changes are exactly what differs from the mirrored scheme.
TEST(DarkVariant, TableOfSchemesAndLevels) {
  const VariantCase cases[] = {
      {"built-in AAA, underlined", Scheme("000000", "0000EE", "551A8B", "0000EE", "FFFFFF", "FFFFFF"),
       {.linksUnderlined = true}, ContrastLevel::AaaNormal},
      {"built-in AAA large", Scheme("000000", "0000EE", "551A8B", "0000EE", "FFFFFF", "FFFFFF"), {},
       ContrastLevel::AaaLarge},
      {"greys", Scheme("333333", "555555", "666666", "444444", "EEEEEE", "FFFFFF"), {.linksUnderlined = true},
       ContrastLevel::AaNormal},
      {"brand", Scheme("1A1A2E", "E94560", "0F3460", "FF6B00", "FFF4E0", "FFFFFF"), {}, ContrastLevel::AaNormal},
      {"brand large", Scheme("003366", "D62828", "6A0DAD", "F77F00", "EAF4FF", "FFFFFF"), {}, ContrastLevel::AaLarge},
      {"links near text", Scheme("202020", "202840", "282028", "302020", "F0F0F0", "FAFAFA"), {},
       ContrastLevel::AaNormal},
      {"dark-ish light page", Scheme("000000", "00008B", "4B0082", "8B0000", "A0A0A0", "A8A8A8"),
       {.cellTransparent = true}, ContrastLevel::AaNormal},
      {"already dark", Scheme("E0E0E0", "80B0FF", "C090FF", "FF8080", "202020", "121212"), {},
       ContrastLevel::AaNormal},
      {"already dark AAA large", Scheme("FFFFFF", "4FC3F7", "CE93D8", "FFB74D", "1E1E2E", "000000"), {},
       ContrastLevel::AaaLarge},
  };
  for (const VariantCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SchemeVariant v = MirroredVariant(c.scheme, c.page, c.level);
    EXPECT_TRUE(v.passes);
    EXPECT_TRUE(AllPass(v.colours, c.page, c.level));
    EXPECT_TRUE(independent::EveryPairPasses(v.colours, c.page, c.level));
    for (std::size_t t = 0; t < kTargetCount; ++t) {
      const auto [chromaBefore, hueBefore] = independent::ChromaHue(c.scheme[t]);
      const auto [chromaAfter, hueAfter] = independent::ChromaHue(v.colours[t]);
      const double gap = std::abs(std::remainder(hueAfter - hueBefore, 360.0));
      if (chromaBefore > 0.03 && chromaAfter > 0.03) {
        EXPECT_LT(gap, 5.0) << HexCode(c.scheme[t]);
      }
    }
    const bool wasLight = ToOklab(c.scheme[kBack]).L >= 0.5;
    if (wasLight) {
      EXPECT_LT(ToOklab(v.colours[kBack]).L, 0.5);
      EXPECT_LT(RelativeLuminance(v.colours[kBack]), 0.05);
    } else {
      EXPECT_GE(ToOklab(v.colours[kBack]).L, 0.5);
      EXPECT_GT(RelativeLuminance(v.colours[kBack]), 0.3);
    }
    EXPECT_EQ(v.fixChanges, DescribeFix(v.mirrored, v.colours).changes);
    for (std::size_t t = 0; t < kTargetCount; ++t) {
      SCOPED_TRACE(HexCode(c.scheme[t]));
      const Oklab before = ToOklab(c.scheme[t]), mirrored = ToOklab(v.mirrored[t]), after = ToOklab(v.colours[t]);
      EXPECT_NEAR(mirrored.L, 1 - before.L, LightnessTolerance(1 - before.L));
      // The mirror keeps the hue and the fix moves a colour along its hue
      // line; what is left is 8-bit rounding.
      const bool fixed = v.colours[t] != v.mirrored[t];
      if (Chroma(before) > 0.03 && Chroma(after) > 0.03) {
        EXPECT_LT(HueGapDegrees(before, after), fixed ? 5.0 : 2.0);
      }
    }
  }
}

// Light text on a light page mirrors to dark text on a dark page. Fixing the
// page alone (with the cell) is the fewest changes, but it would turn the
// page light again: the variant keeps its page dark and moves the texts.
TEST(DarkVariant, KeepsThePageDarkWhenTurningItLightWouldCostFewerChanges) {
  const SchemeColours light = Scheme("E8E8E8", "E0E0F0", "F0E0F0", "F0E0E0", "FFFFFF", "FFFFFF");
  const PageRules page{.linksUnderlined = true};
  const SchemeColours mirrored = MirrorLightness(light);
  const std::optional<SchemeFix> cheapest = FixScheme(mirrored, page, ContrastLevel::AaNormal);
  ASSERT_TRUE(cheapest);
  ASSERT_GE(ToOklab(cheapest->colours[kBack]).L, 0.5);  // else this case shows nothing

  const SchemeVariant v = MirroredVariant(light, page, ContrastLevel::AaNormal);
  EXPECT_TRUE(v.passes);
  EXPECT_LT(ToOklab(v.colours[kBack]).L, 0.5);
  EXPECT_GT(v.fixChanges.size(), cheapest->changes.size());
}

// The built-in colours at AAA with links held to the text: a link must
// reach 7:1 on the black page and 3:1 against the white text, which only a
// luminance of exactly 0.30 does; no fix, so the mirrored scheme comes back,
// flagged.
TEST(DarkVariant, WithoutAFixTheMirroredSchemeComesBackFlagged) {
  const SchemeColours light = Scheme("000000", "0000EE", "551A8B", "0000EE", "FFFFFF", "FFFFFF");
  ASSERT_FALSE(FixScheme(MirrorLightness(light), {}, ContrastLevel::AaaNormal));
  const SchemeVariant v = MirroredVariant(light, {}, ContrastLevel::AaaNormal);
  EXPECT_FALSE(v.passes);
  EXPECT_EQ(v.colours, v.mirrored);
  EXPECT_TRUE(v.fixChanges.empty());
}
