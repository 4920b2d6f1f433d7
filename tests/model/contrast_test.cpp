#include "contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "colour_code.h"
#include "colour_codes.h"

using namespace pigmora;
using pigmora::test::FromHex;
using pigmora::test::Scheme;

namespace {

// A picture with a few bytes of padding at the end of each row, as QImage has.
struct Picture {
  int width, height;
  std::ptrdiff_t stride;
  std::vector<std::uint8_t> bytes;
  Picture(int w, int h) : width(w), height(h), stride(w * 3 + 5),
                          bytes(static_cast<std::size_t>(stride * h), 0xEE) {}
  void Set(int x, int y, DisplayColor c) {
    std::uint8_t* p = &bytes[static_cast<std::size_t>(y * stride + x * 3)];
    p[0] = static_cast<std::uint8_t>(RedOf(c));
    p[1] = static_cast<std::uint8_t>(GreenOf(c));
    p[2] = static_cast<std::uint8_t>(BlueOf(c));
  }
  void Fill(DisplayColor c) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) Set(x, y, c);
  }
  RgbImageView View() const { return {bytes.data(), width, height, stride}; }
};

}  // namespace

// Figures made once with the npm packages wcag-contrast 3.0.0 (hex()) and
// apca-w3 0.1.9 (APCAcontrast(sRGBtoY(text), sRGBtoY(background))); the display
// texts are Math.floor(ratio * 100) / 100 and lc.toFixed(1). wcag-contrast
// linearises below 0.03928 rather than WCAG 2.2's 0.04045: no 8-bit value lies
// between the two (10/255 = 0.0392, 11/255 = 0.0431), so the figures agree.
TEST(Contrast, FiguresMatchIndependentImplementations) {
  struct Case {
    const char* fg;
    const char* bg;
    double ratio;
    const char* ratioText;
    double lc;
    const char* lcText;
  };
  const Case cases[] = {
      {"000000", "FFFFFF", 21.000000000000000, "21.00", 106.04067321268862, "106.0"},
      {"FFFFFF", "000000", 21.000000000000000, "21.00", -107.88473318309848, "-107.9"},
      {"0000EE", "FFFFFF", 9.3976158402398138, "9.39", 88.115618531791256, "88.1"},
      {"551A8B", "FFFFFF", 11.013026508750743, "11.01", 94.424220103341867, "94.4"},
      {"0000EE", "000000", 2.2346093261313937, "2.23", -14.046065777298292, "-14.0"},
      {"777777", "FFFFFF", 4.4780894535772138, "4.47", 71.111103325611253, "71.1"},
      {"767676", "FFFFFF", 4.5422249596052531, "4.54", 71.572391222465441, "71.6"},
      {"595959", "FFFFFF", 7.0047292080359354, "7.00", 84.290077646905942, "84.3"},
      {"949494", "FFFFFF", 3.0334698257384747, "3.03", 57.140345558689141, "57.1"},
      {"FF0000", "00FF00", 2.9139375476009137, "2.91", 44.612325556298252, "44.6"},
      {"0000FF", "FFFF00", 8.0016366612111298, "8.00", 81.137367168673862, "81.1"},
      {"808080", "808080", 1.0000000000000000, "1.00", 0.0, "0.0"},
      {"0A0A0A", "0B0B0B", 1.0058690363860938, "1.00", 0.0, "0.0"},  // both sides of the knee
      {"112233", "FFEEDD", 14.245783252771725, "14.24", 94.469692455602100, "94.5"},
      {"E0E0E0", "202020", 12.342594189844622, "12.34", -85.763619381121174, "-85.8"},
      {"999999", "000000", 7.3709355625018365, "7.37", -47.192916345740613, "-47.2"},
      {"FFFF00", "FFFFFF", 1.0738392309265699, "1.07", 0.0, "0.0"},  // below APCA's low clip
      {"336699", "CCCCCC", 3.7347781032329115, "3.73", 50.218933425791214, "50.2"},
      {"C0C0C0", "808080", 2.1707441513822738, "2.17", -33.135206752067219, "-33.1"},
      {"01FE7F", "3D0C99", 9.0500084135255108, "9.05", -79.161874949039273, "-79.2"},
      // Rounded, these would read 4.50, 3.00 and 7.00 beside a fail.
      {"1070F6", "FFFFFF", 4.4963410716614156, "4.49", 70.373161165046824, "70.4"},
      {"008946", "FFFFFF", 4.4999645720157737, "4.49", 70.586808362540694, "70.6"},
      {"00829B", "FFFFFF", 4.5002916108087696, "4.50", 70.648036451360667, "70.6"},
      {"17A1CC", "FFFFFF", 2.9972998570329312, "2.99", 56.109269335796021, "56.1"},
      {"0099FF", "FFFFFF", 2.9997886801858402, "2.99", 55.889635438336271, "55.9"},
      {"01A6A5", "FFFFFF", 3.0003856053300990, "3.00", 56.048053230434135, "56.0"},
      {"01681E", "FFFFFF", 6.9996175482226439, "6.99", 83.609634478200491, "83.6"},
      {"004FCD", "FFFFFF", 7.0001202019855073, "7.00", 83.200021617957489, "83.2"},
  };
  for (const Case& c : cases) {
    const DisplayColor fg = FromHex(c.fg), bg = FromHex(c.bg);
    const double ratio = ContrastRatio(fg, bg);
    EXPECT_NEAR(ratio, c.ratio, 1e-12) << c.fg << " on " << c.bg;
    EXPECT_EQ(ContrastRatio(bg, fg), ratio) << c.fg << " on " << c.bg;
    EXPECT_EQ(FormatRatio(ratio), c.ratioText) << c.fg << " on " << c.bg;
    const double lc = ApcaLc(fg, bg);
    EXPECT_NEAR(lc, c.lc, 1e-9) << c.fg << " on " << c.bg;
    EXPECT_EQ(FormatLc(lc), c.lcText) << c.fg << " on " << c.bg;
  }
  EXPECT_EQ(RelativeLuminance(FromHex("000000")), 0.0);
  EXPECT_NEAR(RelativeLuminance(FromHex("FFFFFF")), 1.0, 1e-15);
}

TEST(Contrast, VerdictsCompareTheUnroundedRatio) {
  struct Case {
    double ratio;
    Verdicts text;
    bool link;
  };
  const double justBelow45 = std::nextafter(4.5, 0.0);
  const Case cases[] = {
      {2.999, {false, false, false, false}, false},
      {3.0, {false, true, false, false}, true},
      {4.499, {false, true, false, false}, true},
      {justBelow45, {false, true, false, false}, true},
      {4.5, {true, true, false, true}, true},
      {6.999, {true, true, false, true}, true},
      {7.0, {true, true, true, true}, true},
      {21.0, {true, true, true, true}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextVerdicts(c.ratio), c.text) << c.ratio;
    EXPECT_EQ(LinkAgainstTextVerdicts(c.ratio), (Verdicts{c.link, c.link, c.link, c.link}))
        << c.ratio;
  }
  // The same through colours: 4.49996 fails AA, 4.50029 passes.
  EXPECT_FALSE(TextVerdicts(ContrastRatio(FromHex("008946"), FromHex("FFFFFF"))).aaNormal);
  EXPECT_TRUE(TextVerdicts(ContrastRatio(FromHex("00829B"), FromHex("FFFFFF"))).aaNormal);
  EXPECT_FALSE(TextVerdicts(ContrastRatio(FromHex("01681E"), FromHex("FFFFFF"))).aaaNormal);
  EXPECT_TRUE(TextVerdicts(ContrastRatio(FromHex("004FCD"), FromHex("FFFFFF"))).aaaNormal);
}

// The figure is floor(ratio * 100) / 100 in double arithmetic, as the
// reference tools show it. Rounding would show 4.499 as "4.50" beside a fail;
// cutting the double's exact binary value would show the double nearest 1.17,
// which lies just below it, as "1.16" where those tools show "1.17".
TEST(Contrast, RatioTextIsCutNotRounded) {
  struct Case {
    double ratio;
    const char* text;
  };
  const Case cases[] = {
      {1.0, "1.00"},
      {21.0, "21.00"},
      {4.5, "4.50"},
      {3.0, "3.00"},
      {7.0, "7.00"},
      {4.499, "4.49"},
      {2.9999, "2.99"},
      {6.996, "6.99"},
      {std::nextafter(4.5, 0.0), "4.49"},
      {std::nextafter(3.0, 0.0), "2.99"},
      {std::nextafter(7.0, 0.0), "6.99"},
      {4.505, "4.50"},
      {4.9999, "4.99"},
      {10.25, "10.25"},
      // Doubles a little below the hundredth they are written as, whose product
      // with 100 is that hundredth exactly.
      {1.17, "1.17"},
      {1.9, "1.90"},
      {2.9, "2.90"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatRatio(c.ratio), c.text) << c.ratio;
}

TEST(Contrast, PairsFollowTheCellTransparency) {
  const SchemeColours colours = Scheme("000000", "0000EE", "551A8B", "CC0000", "FFFF00", "FFFFFF");
  const char* const withoutCell[] = {"本文／背景",       "リンク／背景",   "既読リンク／背景",
                                     "アクティブリンク／背景", "リンク／本文",   "既読リンク／本文",
                                     "アクティブリンク／本文"};
  const char* const withCell[] = {
      "本文／背景",         "リンク／背景",       "既読リンク／背景",       "アクティブリンク／背景",
      "本文／セル背景",     "リンク／セル背景",   "既読リンク／セル背景",   "アクティブリンク／セル背景",
      "リンク／本文",       "既読リンク／本文",   "アクティブリンク／本文"};

  const auto transparent = SchemePairs(colours, {.cellTransparent = true});
  ASSERT_EQ(transparent.size(), std::size(withoutCell));
  for (std::size_t i = 0; i < transparent.size(); ++i) {
    EXPECT_EQ(transparent[i].name, withoutCell[i]);
    EXPECT_NE(transparent[i].background, Target::SelBack) << transparent[i].name;
  }

  const auto opaque = SchemePairs(colours, {});
  ASSERT_EQ(opaque.size(), std::size(withCell));
  for (std::size_t i = 0; i < opaque.size(); ++i) EXPECT_EQ(opaque[i].name, withCell[i]);

  for (const ContrastPair& p : opaque) {
    EXPECT_EQ(p.foregroundColour, colours[static_cast<std::size_t>(p.foreground)]) << p.name;
    EXPECT_EQ(p.backgroundColour, colours[static_cast<std::size_t>(p.background)]) << p.name;
    EXPECT_EQ(p.ratio, ContrastRatio(p.foregroundColour, p.backgroundColour)) << p.name;
    EXPECT_EQ(p.lc, ApcaLc(p.foregroundColour, p.backgroundColour)) << p.name;
  }
  const ContrastPair& linkOnCell = opaque[5];
  EXPECT_EQ(linkOnCell.foreground, Target::Link);
  EXPECT_EQ(linkOnCell.background, Target::SelBack);
  EXPECT_EQ(linkOnCell.backgroundColour, FromHex("FFFF00"));
  EXPECT_EQ(linkOnCell.kind, PairKind::TextOnBackground);

  // Links against the body text: 3:1 decides all four verdicts. 0000EE on
  // black is 2.23 (fails), CC0000 on black 3.57 (passes the link rule but not
  // AA for text).
  const ContrastPair& link = opaque[8];
  EXPECT_EQ(link.kind, PairKind::LinkAgainstText);
  EXPECT_EQ(link.background, Target::Text);
  EXPECT_EQ(link.verdicts, (Verdicts{false, false, false, false}));
  const ContrastPair& active = opaque[10];
  EXPECT_EQ(active.foreground, Target::ALink);
  EXPECT_EQ(active.verdicts, (Verdicts{true, true, true, true}));
  EXPECT_FALSE(TextVerdicts(active.ratio).aaNormal);
}

TEST(Contrast, TableTextForTheClipboard) {
  const SchemeColours colours = Scheme("000000", "0000EE", "551A8B", "1070F6", "777777", "FFFFFF");
  // Suggestions for the first rows only: the rest have an empty last field.
  EXPECT_EQ(ContrastTableText(SchemePairs(colours, {.cellTransparent = true}), {"", "", "", "fg 0F6BEB"}),
            "組み合わせ\t前景\t背景\tコントラスト比\tAA 通常文字\tAA 大きな文字\tAAA 通常文字\tAAA 大きな文字\tLc\t提案\n"
            "本文／背景\t000000\tFFFFFF\t21.00\tpass\tpass\tpass\tpass\t106.0\t\n"
            "リンク／背景\t0000EE\tFFFFFF\t9.39\tpass\tpass\tpass\tpass\t88.1\t\n"
            "既読リンク／背景\t551A8B\tFFFFFF\t11.01\tpass\tpass\tpass\tpass\t94.4\t\n"
            "アクティブリンク／背景\t1070F6\tFFFFFF\t4.49\tfail\tpass\tfail\tfail\t70.4\tfg 0F6BEB\n"
            "リンク／本文\t0000EE\t000000\t2.23\tfail\tfail\tfail\tfail\t-14.0\t\n"
            "既読リンク／本文\t551A8B\t000000\t1.90\tfail\tfail\tfail\tfail\t-8.2\t\n"
            "アクティブリンク／本文\t1070F6\t000000\t4.67\tpass\tpass\tpass\tpass\t-31.3\t\n");
  const std::string withCell = ContrastTableText(SchemePairs(colours, {}));
  EXPECT_NE(withCell.find("\n本文／セル背景\t000000\t777777\t"), std::string::npos);
  EXPECT_EQ(std::count(withCell.begin(), withCell.end(), '\n'), 12);
}

// An underline tells links from the body text without colour, so the 3:1
// rule does not apply: those rows have no verdict and fail nothing. The rows
// of texts on their backgrounds keep theirs.
TEST(Contrast, UnderlinedLinksAreNotJudgedAgainstTheBodyText) {
  const SchemeColours colours = Scheme("000000", "0000EE", "551A8B", "1070F6", "777777", "FFFFFF");
  const auto pairs = SchemePairs(colours, {.linksUnderlined = true});
  ASSERT_EQ(pairs.size(), 11u);
  for (const ContrastPair& p : pairs) {
    EXPECT_EQ(p.applies, p.kind == PairKind::TextOnBackground) << p.name;
    if (!p.applies) {
      EXPECT_EQ(p.verdicts, (Verdicts{true, true, true, true})) << p.name;
    }
  }
  EXPECT_EQ(pairs[3].verdicts, (Verdicts{false, true, false, false}));  // 1070F6 on white, 4.49
  EXPECT_EQ(pairs[8].ratio, ContrastRatio(FromHex("0000EE"), FromHex("000000")));  // still shown

  const std::string text = ContrastTableText(SchemePairs(colours, {.cellTransparent = true, .linksUnderlined = true}));
  EXPECT_NE(text.find("\nアクティブリンク／背景\t1070F6\tFFFFFF\t4.49\tfail\tpass\tfail\tfail\t70.4\t\n"),
            std::string::npos);
  EXPECT_NE(text.find("\nリンク／本文\t0000EE\t000000\t2.23\tn/a\tn/a\tn/a\tn/a\t-14.0\t\n"),
            std::string::npos);
  EXPECT_NE(text.find("\n既読リンク／本文\t551A8B\t000000\t1.90\tn/a\tn/a\tn/a\tn/a\t-8.2\t\n"),
            std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 8);
}

TEST(Contrast, WorstSpotBehindTextMatchesAPixelByPixelSearch) {
  // A picture of many colours: the search that skips the division must find
  // the same pixel as the plain one.
  Picture picture(61, 47);
  std::uint32_t seed = 12345;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      seed = seed * 1103515245u + 12345u;
      picture.Set(x, y, static_cast<DisplayColor>((seed >> 8) & 0xFFFFFF));
    }
  }
  for (const char* text : {"000000", "FFFFFF", "808080", "0000EE", "FF8800", "1A1A1A"}) {
    const DisplayColor t = FromHex(text);
    double best = 100;
    int bx = -1, by = -1;
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const std::uint8_t* p = &picture.bytes[static_cast<std::size_t>(y * picture.stride + x * 3)];
        const double r = ContrastRatio(t, MakeDisplayColor(p[0], p[1], p[2]));
        if (r < best) best = r, bx = x, by = y;
      }
    }
    const auto spot = WorstSpotBehind(t, picture.View());
    ASSERT_TRUE(spot.has_value()) << text;
    EXPECT_EQ(spot->ratio, best) << text;
    EXPECT_EQ(spot->x, bx) << text;
    EXPECT_EQ(spot->y, by) << text;
    EXPECT_EQ(ContrastRatio(t, spot->pixel), best) << text;
  }
}

TEST(Contrast, WorstSpotEdgeCases) {
  Picture picture(4, 3);
  picture.Fill(FromHex("FFFFFF"));
  picture.Set(2, 1, FromHex("777777"));
  picture.Set(1, 2, FromHex("777777"));  // as bad, but later
  auto spot = WorstSpotBehind(FromHex("000000"), picture.View());
  ASSERT_TRUE(spot.has_value());
  EXPECT_EQ(spot->x, 2);
  EXPECT_EQ(spot->y, 1);
  EXPECT_EQ(spot->pixel, FromHex("777777"));

  // Equally bad on both sides of the text: the earlier pixel wins.
  picture.Fill(FromHex("FFFFFF"));
  picture.Set(3, 2, FromHex("000000"));
  spot = WorstSpotBehind(FromHex("000000"), picture.View());
  EXPECT_EQ(spot->ratio, 1.0);
  EXPECT_EQ(spot->x, 3);
  EXPECT_EQ(spot->y, 2);

  // The text colour itself behind white text on a black picture with one
  // white pixel: ratio 1 there.
  picture.Fill(FromHex("000000"));
  picture.Set(0, 2, FromHex("FFFFFF"));
  spot = WorstSpotBehind(FromHex("FFFFFF"), picture.View());
  EXPECT_EQ(spot->ratio, 1.0);
  EXPECT_EQ(spot->x, 0);
  EXPECT_EQ(spot->y, 2);

  EXPECT_FALSE(WorstSpotBehind(0, RgbImageView{picture.bytes.data(), 0, 3, 0}).has_value());
  EXPECT_FALSE(WorstSpotBehind(0, RgbImageView{picture.bytes.data(), 4, 0, 17}).has_value());
  EXPECT_FALSE(WorstSpotBehind(0, RgbImageView{}).has_value());
}

// The index finds exactly the spot of the plain search, ties included, on
// pictures of many colours, of few colours (many pixels of one luminance,
// in the text's own group or not) and of one colour.
TEST(Contrast, WorstSpotIndexFindsWhatTheSearchFinds) {
  struct Case {
    const char* name;
    int width, height;
    std::uint32_t colourMask;  // fewer bits, fewer colours
  };
  const Case cases[] = {{"noise", 61, 47, 0xFFFFFF}, {"four colours", 40, 30, 0x800080},
                        {"64 colours, many ties", 33, 9, 0xC0C0C0}, {"one colour", 7, 5, 0}};
  std::vector<DisplayColor> texts = {FromHex("000000"), FromHex("FFFFFF"), FromHex("0000EE"),
                                     FromHex("FF8800"), FromHex("808080"), FromHex("800080")};
  for (int v = 0; v < 256; v += 5) texts.push_back(MakeDisplayColor(v, v, v));
  std::uint32_t seed = 777;
  for (const Case& c : cases) {
    Picture picture(c.width, c.height);
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        seed = seed * 1103515245u + 12345u;
        picture.Set(x, y, static_cast<DisplayColor>((seed >> 8) & c.colourMask));
      }
    }
    const WorstSpotIndex index(picture.View());
    for (const DisplayColor t : texts) {
      const auto expected = WorstSpotBehind(t, picture.View());
      const auto found = index.Find(t);
      ASSERT_TRUE(expected && found) << c.name;
      EXPECT_EQ(found->ratio, expected->ratio) << c.name << " " << HexCode(t);
      EXPECT_EQ(found->x, expected->x) << c.name << " " << HexCode(t);
      EXPECT_EQ(found->y, expected->y) << c.name << " " << HexCode(t);
      EXPECT_EQ(found->pixel, expected->pixel) << c.name << " " << HexCode(t);
    }
  }
  EXPECT_FALSE(WorstSpotIndex(RgbImageView{}).Find(0).has_value());
}

TEST(Contrast, WallpaperRowsNameEachTextsWorstPixel) {
  Picture picture(6, 4);
  picture.Fill(FromHex("FFFFFF"));
  picture.Set(3, 2, FromHex("101010"));  // hardest for dark texts
  picture.Set(5, 0, FromHex("0000F0"));  // hardest for the blue link
  const SchemeColours colours = Scheme("000000", "0000EE", "551A8B", "0000EE", "FFFFFF", "FFFFFF");
  const WorstSpotIndex index(picture.View());
  const std::vector<WallpaperPair> rows = WallpaperPairs(colours, index);
  ASSERT_EQ(rows.size(), 4u);
  const Target texts[] = {Target::Text, Target::Link, Target::VLink, Target::ALink};
  const char* names[] = {"本文／壁紙", "リンク／壁紙", "既読リンク／壁紙", "アクティブリンク／壁紙"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const ContrastPair& p = rows[i].pair;
    const auto expected = index.Find(colours[static_cast<std::size_t>(texts[i])]);
    EXPECT_EQ(p.name, names[i]);
    EXPECT_EQ(p.kind, PairKind::TextOnBackground);
    EXPECT_EQ(p.foreground, texts[i]);
    EXPECT_EQ(p.background, Target::Back);
    EXPECT_EQ(p.foregroundColour, colours[static_cast<std::size_t>(texts[i])]);
    EXPECT_EQ(p.backgroundColour, expected->pixel);
    EXPECT_EQ(p.ratio, ContrastRatio(p.foregroundColour, p.backgroundColour));
    EXPECT_EQ(p.verdicts, TextVerdicts(p.ratio));
    EXPECT_EQ(p.lc, ApcaLc(p.foregroundColour, p.backgroundColour));
    EXPECT_EQ(rows[i].x, expected->x);
    EXPECT_EQ(rows[i].y, expected->y);
  }
  EXPECT_EQ(rows[0].x, 3);
  EXPECT_EQ(rows[0].y, 2);
  EXPECT_EQ(rows[1].x, 5);
  EXPECT_EQ(rows[1].y, 0);
  EXPECT_TRUE(WallpaperPairs(colours, WorstSpotIndex(RgbImageView{})).empty());
}

// Red on black passes AA for most readers but not for a protanope, who sees
// the red darker; achromatopsia keeps the luminance, and so the ratio.
TEST(Contrast, SimulatedRatioIsTheRatioOfTheColoursAsSeen) {
  const SchemeColours colours = Scheme("FF0000", "0000EE", "551A8B", "0000EE", "FFFFFF", "000000");
  const ContrastPair text = SchemePairs(colours, {.cellTransparent = true})[0];
  ASSERT_EQ(text.name, "本文／背景");
  EXPECT_GE(text.ratio, kAaNormalMinimum);
  EXPECT_EQ(SimulatedRatio(VisionSimulation::Off, text), text.ratio);
  EXPECT_NEAR(SimulatedRatio(VisionSimulation::Protan, text),
              ContrastRatio(FromHex("6D5F00"), FromHex("000000")), 1e-12);
  EXPECT_LT(SimulatedRatio(VisionSimulation::Protan, text), kAaNormalMinimum);
  EXPECT_NEAR(SimulatedRatio(VisionSimulation::Achromat, text), text.ratio, 0.05);
}
