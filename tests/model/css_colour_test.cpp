/*
 * Checks the reading of CSS colour texts into 8-bit sRGB colours, along with what a reading
 * reports besides: the colour as asked, whether it had to be brought into sRGB, its alpha, and the
 * error and position of a malformed text. Tables of cases go through two helpers, one that
 * compares colours within a tolerance and one that compares colour, mapping and alpha together.
 * The results are also held against a file of reference values and the program's own list of named
 * colours. The last test turns to the chroma limit and checks it against the mapping itself, just
 * inside and just outside the limit.
 */
#include "css_colour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "colour_codes.h"
#include "defined_colours.h"
#include "oklab.h"

using namespace pigmora;
using pigmora::test::FromHex;

namespace {

std::string Hex(DisplayColor c) {
  // Six digits and the terminator need seven bytes. The digits are upper case, so codes compared
  // with this text as strings must be written in upper case too.
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", RedOf(c), GreenOf(c), BlueOf(c));
  return buf;
}

// A CSS text and the code it should give, as six hex digits without "#", in the form FromHex
// takes.
struct Expected {
  const char* text;
  const char* colour;
};

// The largest difference in a single channel, not a sum: 7D2329 against 7F2228 differs by 2, 1 and
// 1 and gives 2. A tolerance of 2 thus lets each channel be two steps off.
int Distance(DisplayColor a, DisplayColor b) {
  return std::max({std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)), std::abs(BlueOf(a) - BlueOf(b))});
}

void ExpectColours(const std::vector<Expected>& cases, int tolerance = 0) {
  for (const Expected& c : cases) {
    const CssReading r = ReadCssColour(c.text);
    // ASSERT rather than EXPECT, because the next line reads through r.colour, which needs a
    // successful reading. In a helper it returns from the helper alone: the remaining cases of
    // this table are skipped, but the calling test goes on.
    ASSERT_TRUE(r) << c.text << ": error " << static_cast<int>(r.error) << " at " << r.position;
    EXPECT_LE(Distance(r.colour->colour, FromHex(c.colour)), tolerance) << c.text << ": " << Hex(r.colour->colour);
  }
}

}  // namespace

TEST(CssColour, TheIssuesExamples) {
  const CssReading red = ReadCssColour("oklch(62.8% 0.2577 29.23)");
  ASSERT_TRUE(red);
  EXPECT_EQ(Hex(red.colour->colour), "FF0000");
  // These OkLCh figures are red's own, rounded, so the colour must count as lying inside sRGB
  // although it sits right on the edge.
  EXPECT_FALSE(red.colour->broughtIntoSrgb);

  const CssReading green = ReadCssColour("hsl(120 100% 25%)");
  ASSERT_TRUE(green);
  EXPECT_EQ(Hex(green.colour->colour), "008000");

  // Display P3's red lies outside sRGB: mapped at the same lightness and hue,
  // not clipped to FF0000.
  const CssReading p3 = ReadCssColour("color(display-p3 1 0 0)");
  ASSERT_TRUE(p3);
  EXPECT_TRUE(p3.colour->broughtIntoSrgb);
  EXPECT_EQ(Hex(p3.colour->colour), "FF0B0C");
  // asked keeps the colour from before the mapping, as sRGB components where 1 is full. Display
  // P3's red comes to about 1.09 in red and -0.23 in green, both outside 0 to 1, which shows that
  // the values were neither clipped nor replaced by the mapped ones.
  EXPECT_GT(p3.colour->asked[0], 1.05);
  EXPECT_LT(p3.colour->asked[1], -0.1);
  EXPECT_FALSE(p3.colour->AlphaDropped());
}

// The examples of CSS Color 4's own text; where it gives an equivalent in
// rgb() percentages, the expected code is that rounded. Those equivalents and
// the examples' own figures are rounded to a few digits, so a code may be a
// step or two off here; the same texts are checked exactly against colorjs
// below.
TEST(CssColour, CssColour4Examples) {
  // Many codes occur several times on purpose, since different notations must meet in one colour.
  // hwb(150 20% 10%) has 0.2 as its smallest channel and 1 - 0.1 = 0.9 as its largest, with blue
  // halfway at 0.55; that is rgb(20% 90% 55%), or 33E68C.
  ExpectColours({
      {"#00ff00", "00FF00"}, {"rgb(0 255 0)", "00FF00"}, {"#123", "112233"}, {"#112233", "112233"},
      {"#0000ffcc", "0000FF"}, {"rgb(0 0 100% / 80%)", "0000FF"}, {"red", "FF0000"}, {"#f00", "FF0000"},
      {"hsl(0deg 100% 50%)", "FF0000"}, {"hsl(120deg 100% 50%)", "00FF00"}, {"hsl(120deg 100% 25%)", "008000"},
      {"hsl(120deg 100% 75%)", "80FF80"}, {"hsl(120deg 75% 85%)", "BCF5BC"},
      {"hsl(240deg 100% 50%)", "0000FF"}, {"hsl(60deg 100% 50%)", "FFFF00"},
      {"hwb(150 20% 10%)", "33E68C"}, {"rgb(20% 90% 55%)", "33E68C"}, {"hsl(150 77.78% 55%)", "33E68C"},
      // The same six colours in Lab, LCH, Oklab and OkLCh.
      {"lab(29.2345% 39.3825 20.0664)", "7D2329"}, {"lch(29.2345% 44.2 27)", "7D2329"},
      {"oklab(40.101% 0.1147 0.0453)", "7D2329"}, {"oklch(40.101% 0.12332 21.555)", "7D2329"},
      {"lab(52.2345 40.1645 59.9971)", "C65D06"}, {"lch(52.2345% 72.2 56.2)", "C65D06"},
      {"oklab(59.686% 0.1009 0.1192)", "C65D06"}, {"oklch(59.686% 0.15619 49.7694)", "C65D06"},
      {"lab(60.2345 -5.3654 58.956)", "9D9318"}, {"lch(60.2345 59.2 95.2)", "9D9318"},
      {"oklab(0.65125 -0.0320 0.1274)", "9D9318"}, {"oklch(0.65125 0.13138 104.097)", "9D9318"},
      {"lab(62.2345% -34.9638 47.7721)", "68A639"}, {"lch(62.2345% 59.2 126.2)", "68A639"},
      {"oklab(66.016% -0.1084 0.1114)", "68A639"}, {"oklch(0.66016 0.15546 134.231)", "68A639"},
      {"lab(67.5345 -8.6911 -41.6019)", "62ACEF"}, {"lch(67.5345% 42.5 258.2)", "62ACEF"},
      {"oklab(72.322% -0.0465 -0.1150)", "62ACEF"}, {"oklch(72.322% 0.12403 247.996)", "62ACEF"},
      {"lab(29.69% 44.888% -29.04%)", "800080"}, {"lch(29.69% 45.553% 327.1)", "800080"},
      {"oklab(42.1% 41% -25%)", "800080"}, {"oklch(42.1% 48.25% 328.4)", "800080"},
      // A leaf, measured, in several spaces.
      {"lch(51.2345% 21.2 130)", "6A805D"}, {"lab(51.2345% -13.6271 16.2401)", "6A805D"},
      {"color(sRGB 0.41587 0.503670 0.36664)", "6A805D"}, {"color(display-p3 0.43313 0.50108 0.37950)", "6A805D"},
      {"color(a98-rgb 0.44091 0.49971 0.37408)", "6A805D"}, {"color(prophoto-rgb 0.36589 0.41717 0.31333)", "6A805D"},
      // sRGB blue and yellow in Lab and OkLCh.
      {"lab(29.567% 68.298 -112.0294)", "0000FF"}, {"lab(97.607% -15.753 93.388)", "FFFF00"},
      {"oklch(0.452 0.313 264.1)", "0000FF"}, {"oklch(0.968 0.211 109.8)", "FFFF00"},
      // From the examples of hue interpolation.
      {"oklch(0.6 0.24 30)", "EE1401"}, {"oklch(0.8 0.15 90)", "E3B831"}, {"oklch(0.5 0.1 30)", "944B40"},
      {"oklch(0.7 0.1 190)", "43B2AC"},
  }, 2);
}

TEST(CssColour, SyntaxVariants) {
  // No tolerance is passed, so the codes must match exactly. A hue of 30 at full saturation puts
  // green at 0.5, which is 127.5 and rounds up to 80 in hex. Hues wrap round the circle: 390 and
  // -330 both come to 30, and 200grad is 180 degrees. Numbers take a sign, a bare leading point
  // and an exponent, so +.5e1 is 5.
  ExpectColours({
      // Comma and space syntax, numbers and percentages, rgba() as rgb().
      {"rgb(255, 128, 0)", "FF8000"}, {"rgb(255 128 0)", "FF8000"}, {"rgba(255, 128, 0, 0.5)", "FF8000"},
      {"rgba(255 128 0)", "FF8000"}, {"rgb(100%, 50%, 0%)", "FF8000"}, {"rgb(100% 128 0%)", "FF8000"},
      {"rgb(127.5 0 0)", "800000"}, {"rgb(1e2 0 0)", "640000"}, {"rgb(+.5e1 0 0)", "050000"},
      {"hsl(30, 100%, 50%)", "FF8000"}, {"hsla(30, 100%, 50%, 50%)", "FF8000"}, {"hsl(30 100 50)", "FF8000"},
      // Hue units.
      {"hsl(30deg 100% 50%)", "FF8000"}, {"hsl(0.5236rad 100% 50%)", "FF8000"},
      {"hsl(200grad 100% 50%)", "00FFFF"}, {"hsl(0.5turn 100% 50%)", "00FFFF"}, {"hsl(1.5TURN 100% 50%)", "00FFFF"},
      {"hsl(390 100% 50%)", "FF8000"}, {"hsl(-330deg 100% 50%)", "FF8000"}, {"hsl(3.14159265rad 100% 50%)", "00FFFF"},
      // `none` is a missing component, zero.
      {"rgb(none 128 0)", "008000"}, {"hsl(none 100% 50%)", "FF0000"}, {"hsl(120 none 50%)", "808080"},
      {"oklch(62.8% none 29.23)", "888888"}, {"oklch(none 0.1 30)", "000000"}, {"lab(50 none none)", "777777"},
      // Case, and white space around and inside.
      {"  RGB( 255 , 128 , 0 )  ", "FF8000"}, {"HsL(30 100% 50%)", "FF8000"}, {"#FfFfFf", "FFFFFF"},
      {"\tOKLCH(62.8% 0.2577 29.23)\n", "FF0000"}, {"Color(SRGB 1 0.5 0)", "FF8000"}, {"rgb(255 128 0/1)", "FF8000"},
      // color() spaces and their percentages.
      {"color(srgb 100% 50% 0%)", "FF8000"}, {"color(srgb-linear 1 0.2158605 0)", "FF8000"},
      {"color(xyz-d65 0.9505 1 1.089)", "FFFFFF"}, {"color(xyz-d50 0.9642 1 0.8251)", "FFFFFF"},
      {"color(display-p3-linear 0 0 0)", "000000"},
  });
}

// What a reading reports beside the colour: brought into sRGB, and the alpha.
struct Reported {
  const char* text;
  // Compared as text with the result of Hex, so it has to be six upper-case digits.
  const char* colour;
  bool mapped;
  // The alpha after clamping to 0 to 1: "/ 2" is expected as 1 and "/ -1" as 0.
  double alpha;
};

void ExpectReports(const std::vector<Reported>& cases) {
  for (const Reported& c : cases) {
    const CssReading r = ReadCssColour(c.text);
    ASSERT_TRUE(r) << c.text;
    EXPECT_EQ(Hex(r.colour->colour), c.colour) << c.text;
    EXPECT_EQ(r.colour->broughtIntoSrgb, c.mapped) << c.text;
    EXPECT_NEAR(r.colour->alpha, c.alpha, 1e-12) << c.text;
    // An alpha counts as dropped when it is below 1, not whenever the text has one: #0000ffff
    // states its alpha, yet nothing is lost by leaving it out.
    EXPECT_EQ(r.colour->AlphaDropped(), c.alpha < 1) << c.text;
  }
}

// What CSS clamps when it reads a colour is clamped, not gamut-mapped.
TEST(CssColour, OutOfRangeValuesAreClampedWhereCssClampsThem) {
  // Clamping a component does not count as bringing the colour into sRGB. lab(120 0 0) and lab(100
  // 50 0) both end at FFFFFF, but the flag is set for the second alone. Saturation has no upper
  // clamp: hsl(0 200% 50%) asks for red 1.5 and green and blue -0.5, and so is mapped.
  ExpectReports({
      {"rgb(300 0 0)", "FF0000", false, 1},
      {"rgb(-10%, 200%, -1%)", "00FF00", false, 1},
      {"hsl(0 -20% 50%)", "808080", false, 1},     // saturation below 0
      {"lab(120 0 0)", "FFFFFF", false, 1},        // lightness over 100
      {"oklab(-0.5 0 0)", "000000", false, 1},     // lightness below 0
      {"oklch(0.5 -0.1 30)", "636363", false, 1},  // chroma below 0
      {"lch(50 -20 30)", "777777", false, 1},
      // Not clamped by CSS, so outside sRGB and mapped.
      {"hsl(0 200% 50%)", "FF8E4C", true, 1},
      {"hwb(0 -20% 10%)", "D90000", true, 1},
      {"color(srgb 1.2 -0.1 0.5)", "FF678D", true, 1},
      {"lab(100 50 0)", "FFFFFF", true, 1},
  });
}

TEST(CssColour, AlphaIsReadAndReportedAsDropped) {
  // Hex alpha is a byte divided by 255: cc is 204 / 255 = 0.8. In the short form the digit is
  // doubled, so 8 stands for 88. A missing alpha, `none`, is 0, while no alpha at all is 1.
  ExpectReports({
      {"#0000ffcc", "0000FF", false, 0.8},
      {"#00f8", "0000FF", false, 0x88 / 255.0},
      {"#0000ffff", "0000FF", false, 1},
      {"rgba(1, 2, 3, 0.5)", "010203", false, 0.5},
      {"rgb(1 2 3 / 25%)", "010203", false, 0.25},
      {"rgb(1 2 3 / none)", "010203", false, 0},
      {"hsl(0 0% 50% / 2)", "808080", false, 1},
      {"oklch(0 0 0 / -1)", "000000", false, 0},
      {"color(display-p3 1 0 0 / 0.5)", "FF0B0C", true, 0.5},
      {"transparent", "000000", false, 0},
      {"TRANSPARENT", "000000", false, 0},
      {"rgb(1 2 3)", "010203", false, 1},
  });
}

TEST(CssColour, MalformedTextsNameTheProblemAndWhere) {
  struct Case {
    const char* text;
    CssError error;
    std::size_t position;
  };
  // Positions count from 0 in the text as given, leading spaces included, and point at the start
  // of the offending piece: "  12" reports 2. Where something is missing, they point at what
  // stands in its place, such as the ")" at 7 in "rgb(1 2)", or at the end of the text when it is
  // unclosed. hsl(120, 100, 25) fails at 9 because the comma syntax requires percentages there,
  // though the space syntax accepts hsl(30 100 50).
  const Case cases[] = {
      {"", CssError::Empty, 0},
      {"   ", CssError::Empty, 3},
      {"reddish", CssError::UnknownName, 0},
      {"currentcolor", CssError::UnknownName, 0},
      {"  12", CssError::UnknownName, 2},
      {"#ggg", CssError::BadHex, 0},
      {"#12345", CssError::BadHex, 0},
      {"#", CssError::BadHex, 0},
      {"#1234567890", CssError::BadHex, 0},
      {"foo(1 2 3)", CssError::UnknownFunction, 0},
      {"device-cmyk(0 0 0 1)", CssError::UnknownFunction, 0},
      {"rgb (1 2 3)", CssError::SpaceBeforeParenthesis, 0},
      {"color(profoto-rgb 0.4835 0.9167 0.2188)", CssError::UnknownColourSpace, 6},
      {"color(1 0 0)", CssError::UnknownColourSpace, 6},
      {"rgb(1 2 3", CssError::Unclosed, 9},
      {"color(", CssError::Unclosed, 6},
      {"rgb(1 2 3) x", CssError::TrailingText, 11},
      {"red blue", CssError::TrailingText, 4},
      {"#fff;", CssError::TrailingText, 4},
      {"rgb(1 2)", CssError::MissingComponent, 7},
      {"rgb(1 2 / 0.5)", CssError::MissingComponent, 8},
      {"rgb(1 2 3 /)", CssError::MissingComponent, 11},
      {"rgb(1,2,)", CssError::MissingComponent, 8},
      {"rgb(1,,2,3)", CssError::MissingComponent, 6},
      {"rgb(1 2 3 4)", CssError::ExtraComponent, 10},
      {"rgb(1 2 3 / 4 5)", CssError::ExtraComponent, 14},
      {"rgb(1 2 3 / 4 / 5)", CssError::ExtraComponent, 14},
      {"rgb(1, 2, 3, 4, 5)", CssError::ExtraComponent, 16},
      {"rgb(1, 2 3)", CssError::MixedSyntax, 9},
      {"rgb(1, 2, 3 / 1)", CssError::MixedSyntax, 12},
      {"rgb(1, 2, 3%)", CssError::MixedSyntax, 10},
      {"rgb(none, 2, 3)", CssError::MixedSyntax, 4},
      {"oklch(0.5, 0.1, 30)", CssError::MixedSyntax, 9},
      {"hwb(0, 10%, 10%)", CssError::MixedSyntax, 5},
      {"hsl(120, 100, 25)", CssError::BadComponent, 9},
      {"hsl(120%, 100%, 25%)", CssError::BadComponent, 4},
      {"hsl(120px 100% 25%)", CssError::BadComponent, 4},
      {"rgb(10deg 0 0)", CssError::BadComponent, 4},
      {"rgb(1 two 3)", CssError::BadComponent, 6},
      {"rgb(1 2 3 / 1deg)", CssError::BadComponent, 12},
      {"rgb(1 calc(2) 3)", CssError::BadComponent, 6},
      {"rgb(1 2 3 ; )", CssError::BadComponent, 10},
  };
  for (const Case& c : cases) {
    const CssReading r = ReadCssColour(c.text);
    EXPECT_FALSE(r) << c.text;
    EXPECT_EQ(r.error, c.error) << c.text;
    EXPECT_EQ(r.position, c.position) << c.text;
  }
}

TEST(CssColour, NamedColoursAreCssOwn148) {
  const auto& names = CssNamedColours();
  std::set<std::string> seen;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // insert() reports false in second for a name that is already in the set, so a repeated name
    // is caught even when the two do not stand next to each other.
    EXPECT_TRUE(seen.insert(names[i].name).second) << names[i].name;
    if (i > 0) {
      EXPECT_LT(names[i - 1].name, names[i].name);
    }
  }
  // Every defined colour of the program under its own name, in any case.
  for (const StrDefColorInfo& c : BuildNamedColors()) {
    const CssReading r = ReadCssColour(c.ColorName);
    ASSERT_TRUE(r) << c.ColorName;
    // ColorCode is compared as text, so this relies on the program's list holding six upper-case
    // digits without "#".
    EXPECT_EQ(Hex(r.colour->colour), c.ColorCode) << c.ColorName;
  }
  // Both spellings of the greys must read alike, as lightgray and lightgrey do with D3D3D3, and
  // mixed case must make no difference.
  ExpectColours({{"rebeccapurple", "663399"}, {"RebeccaPurple", "663399"}, {"grey", "808080"},
                 {"gray", "808080"},          {"lightgray", "D3D3D3"},     {"lightgrey", "D3D3D3"},
                 {"darkslategrey", "2F4F4F"}, {"dimgrey", "696969"},       {"slategrey", "708090"},
                 {"lightslategrey", "778899"}, {"darkgrey", "A9A9A9"},     {"LightGoldenRodYellow", "FAFAD2"}});
}

// The reference values of colorjs.io (tests/fixtures/css, made by
// tools/css_reference.mjs): the colour as asked, and its CSS gamut mapping.
TEST(CssColour, AgreesWithColorjs) {
  // PIGMORA_FIXTURES has to be a string literal defined by the build, since it is joined to the
  // path by standing next to it.
  std::ifstream in(PIGMORA_FIXTURES "/css/colorjs_reference.txt");
  ASSERT_TRUE(in);
  std::string line;
  // Counts the lines really compared. Without the check after the loop, an empty or shortened file
  // would let the test pass with little or nothing tested.
  int compared = 0;
  while (std::getline(in, line)) {
    // Lines starting with "#" are notes. A colour text starting with "#" would be skipped in the
    // same way, so hex codes cannot be tested through this file.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string text, asked, mapped, alpha;
    // The fields are parted by tabs because the CSS text itself contains spaces. The order is
    // fixed: text, colour as asked, mapped code, alpha.
    std::getline(fields, text, '\t');
    std::getline(fields, asked, '\t');
    std::getline(fields, mapped, '\t');
    std::getline(fields, alpha, '\t');
    const CssReading r = ReadCssColour(text);
    ASSERT_TRUE(r) << text << ": error " << static_cast<int>(r.error) << " at " << r.position;
    std::istringstream channels(asked);
    std::array<double, 3> ref{};
    channels >> ref[0] >> ref[1] >> ref[2];
    // The file gives the asked channels on a scale of 0 to 255, while asked has 1 as full, hence
    // the factor. The tolerance of 0.02 is a fiftieth of one 8-bit step. Values outside 0 to 255
    // are compared too, as this is the colour before mapping.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(r.colour->asked[i] * 255, ref[i], 0.02) << text;
    // An 8-bit code may differ only where the reference lies on the edge
    // between two codes, which both sides then round their own way.
    const DisplayColor expected = FromHex(mapped);
    const DisplayColor got = r.colour->colour;
    const int diff = std::max({std::abs(RedOf(got) - RedOf(expected)), std::abs(GreenOf(got) - GreenOf(expected)),
                               std::abs(BlueOf(got) - BlueOf(expected))});
    EXPECT_EQ(diff, 0) << text << ": " << Hex(got) << " against " << mapped;
    // std::stod throws when it finds no number, so a line without its fourth field fails the test
    // instead of passing as alpha 0.
    EXPECT_NEAR(r.colour->alpha, std::stod(alpha), 1e-9) << text;
    ++compared;
  }
  EXPECT_GT(compared, 700);
}

TEST(CssColour, ChromaLimitIsWhereSrgbEnds) {
  // sRGB's red lies on the edge: its own chroma.
  const Lch red = OklabToOklch(ToOklab(MakeDisplayColor(255, 0, 0)));
  // Lch holds its hue in degrees, but SrgbChromaLimit takes radians; std::acos(-1.0) is pi.
  // OklchToOklab below takes degrees again, which is why the loop keeps both forms of the hue.
  const double hue = red.h * std::acos(-1.0) / 180;
  EXPECT_NEAR(SrgbChromaLimit(red.L, hue), red.C, 1e-4);
  for (const double lightness : {0.2, 0.5, 0.8}) {
    for (const double degrees : {0.0, 90.0, 200.0, 300.0}) {
      const double h = degrees * std::acos(-1.0) / 180;
      const double limit = SrgbChromaLimit(lightness, h);
      bool mapped = false;
      // The returned colour does not matter here, just the flag. One per cent below the limit must
      // still lie in sRGB, and a little above it must not. With a limit of 0.1 the two chromas
      // tried are 0.099 and 0.107, which leaves room for the limit's own precision; the fixed
      // 0.002 keeps the outer point clear of the edge where the limit is small.
      OklabIntoSrgb(OklchToOklab({lightness, limit * 0.99, degrees}), &mapped);
      EXPECT_FALSE(mapped) << lightness << " " << degrees;
      OklabIntoSrgb(OklchToOklab({lightness, limit * 1.05 + 0.002, degrees}), &mapped);
      EXPECT_TRUE(mapped) << lightness << " " << degrees;
    }
  }
  // At lightness 0 and 1 sRGB has just black and white, so no chroma is left at the hue given. The
  // result must be exactly 0, not merely close to it.
  EXPECT_EQ(SrgbChromaLimit(0, 1), 0);
  EXPECT_EQ(SrgbChromaLimit(1, 1), 0);
}
