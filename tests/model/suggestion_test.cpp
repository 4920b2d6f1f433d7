#include "suggestion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <span>
#include <string>

#include "colour_code.h"
#include "colour_codes.h"
#include "oklab.h"
#include "scheme_checks.h"
#include "scheme_fix.h"

using namespace pigmora;
using pigmora::test::FromHex;
using pigmora::test::Scheme;
using pigmora::test::AllPass;
using pigmora::test::Chroma;
using pigmora::test::HueGap;

// Ottosson's published values for the sRGB primaries and white.
TEST(Oklab, MatchesPublishedValues) {
  struct Case {
    const char* rgb;
    double L, a, b;
  };
  for (const Case& c : {Case{"FFFFFF", 1.0, 0.0, 0.0}, Case{"FF0000", 0.627955, 0.224863, 0.125846},
                        Case{"00FF00", 0.866440, -0.233888, 0.179498}, Case{"0000FF", 0.452014, -0.032457, -0.311528},
                        Case{"000000", 0.0, 0.0, 0.0}}) {
    const Oklab lab = ToOklab(FromHex(c.rgb));
    EXPECT_NEAR(lab.L, c.L, 1e-5) << c.rgb;
    EXPECT_NEAR(lab.a, c.a, 1e-5) << c.rgb;
    EXPECT_NEAR(lab.b, c.b, 1e-5) << c.rgb;
  }
  // and back: every grey and a spread of colours come back to their own code
  for (int v = 0; v < 256; v += 1) {
    for (const DisplayColor c : {MakeDisplayColor(v, v, v), MakeDisplayColor(v, 255 - v, (v * 7) % 256)}) {
      EXPECT_EQ(ToDisplayColor(OklabToLinear(ToOklab(c))), c) << HexCode(c);
    }
  }
}

// Checked against a search at fine steps of chroma for the largest chroma in
// gamut at the same lightness and hue.
TEST(Oklab, GamutMappingKeepsLightnessAndHueAndLowersChromaTheLeast) {
  for (const double hue : {0.5, 2.0, -1.5, 3.0}) {
    for (const double lightness : {0.1, 0.3, 0.5, 0.7, 0.9, 0.97}) {
      const double chroma = 0.35;
      const LinearRgb mapped = MapIntoSrgb(lightness, chroma, hue);
      for (const double v : mapped) {
        EXPECT_GE(v, 0.0);
        EXPECT_LE(v, 1.0);
      }
      const Oklab got = LinearToOklab(mapped);
      const Oklab asked{lightness, chroma * std::cos(hue), chroma * std::sin(hue)};
      double inGamut = 0;
      for (double c = 0; c <= chroma; c += 0.0005) {
        const LinearRgb rgb = OklabToLinear({lightness, c * std::cos(hue), c * std::sin(hue)});
        if (std::all_of(rgb.begin(), rgb.end(), [](double x) { return x >= 0 && x <= 1; })) inGamut = c;
      }
      // Clipping takes over within the least visible difference, 0.02, of
      // a chroma between the largest in gamut and the one asked for.
      EXPECT_NEAR(got.L, lightness, 0.02) << lightness << " " << hue;
      double nearest = 1;
      for (double c = inGamut; c <= chroma; c += 0.0005) {
        nearest = std::min(nearest, DeltaEOk(got, {lightness, c * std::cos(hue), c * std::sin(hue)}));
      }
      EXPECT_LT(nearest, 0.02) << lightness << " " << hue;
      EXPECT_GE(Chroma(got), inGamut - 0.001) << lightness << " " << hue;
      EXPECT_LT(Chroma(got), chroma);
      EXPECT_LT(Chroma(got) * HueGap(got, asked), 0.02) << lightness << " " << hue;
    }
  }
  const LinearRgb inside = OklabToLinear({0.6, 0.05, 0.02});
  EXPECT_EQ(MapIntoSrgb(0.6, std::hypot(0.05, 0.02), std::atan2(0.02, 0.05)), inside);
  EXPECT_EQ(ToDisplayColor(MapIntoSrgb(1.2, 0.2, 1)), FromHex("FFFFFF"));
  EXPECT_EQ(ToDisplayColor(MapIntoSrgb(-0.1, 0.2, 1)), FromHex("000000"));
}

// Each pair as the body text on the page background (the first row). The
// suggestion passes; no lightness of its line nearer to the origin passes
// (a search at steps of 0.0005); the other side offers nothing cheaper.
TEST(Suggestion, NearestPassingColourAgainstAFineSearch) {
  struct Case {
    const char* fg;
    const char* bg;
    ContrastLevel level;
    const char* expected;  // where the figure is known
    bool chromaLost;
  };
  const Case cases[] = {
      {"777777", "FFFFFF", ContrastLevel::AaNormal, "767676", false},
      {"777777", "FFFFFF", ContrastLevel::AaaNormal, "595959", false},
      {"949494", "FFFFFF", ContrastLevel::AaNormal, nullptr, false},
      {"FF0000", "FFFFFF", ContrastLevel::AaNormal, nullptr, true},  // darker red is out of gamut
      {"0000FF", "000000", ContrastLevel::AaNormal, nullptr, true},  // lighter blue is too
      {"00FF00", "FFFFFF", ContrastLevel::AaaLarge, nullptr, true},
      {"FFD700", "FFFFFF", ContrastLevel::AaLarge, nullptr, true},
      {"336699", "224466", ContrastLevel::AaNormal, nullptr, false},
      {"7C7C7C", "FFFFFF", ContrastLevel::AaaNormal, nullptr, false},  // only the text can move
      {"FFFFFF", "808080", ContrastLevel::AaNormal, nullptr, false},
      {"CC3366", "404040", ContrastLevel::AaaNormal, nullptr, false},
      // Both darker and lighter pass; the nearer is taken (EFEFEF would pass too).
      {"777777", "8A8A8A", ContrastLevel::AaLarge, "404040", false},
      {"3366CC", "808080", ContrastLevel::AaLarge, "002D8E", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fg) + " on " + c.bg);
    const SchemeColours scheme = Scheme(c.fg, "000000", "000000", "000000", "000000", c.bg);
    const std::vector<RowSuggestion> rows = SuggestRows(scheme, {.cellTransparent = true}, c.level);
    ASSERT_FALSE(rows[0].passes);
    ASSERT_TRUE(rows[0].nearest);
    const ColourChange& s = *rows[0].nearest;
    const bool fg = s.target == Target::Text;
    ASSERT_TRUE(fg || s.target == Target::Back);
    const DisplayColor fixed = fg ? scheme[5] : scheme[0];
    const double minimum = RowMinimum(PairKind::TextOnBackground, c.level);
    EXPECT_GE(ContrastRatio(s.to, fixed), minimum);
    if (c.expected) { EXPECT_EQ(HexCode(s.to), c.expected); }

    const HueLine line(s.from);
    const Oklab from = ToOklab(s.from), to = ToOklab(s.to);
    EXPECT_NEAR(s.deltaE, DeltaEOk(from, to), 1e-12);
    if (c.chromaLost) { EXPECT_LT(Chroma(to), Chroma(from) - 0.01); }
    // the hue kept, but for clipping within 0.02 and the 8-bit steps
    EXPECT_LT(Chroma(to) * HueGap(to, from), 0.025);
    const std::optional<NearestColour> mine = NearestPassingColour(s.from, std::vector{PassingNeed{fixed, minimum}});
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->colour, s.to);
    const double moved = std::abs(mine->lightness - from.L);
    for (double d = 0.0005; d < moved - 0.0005; d += 0.0005) {
      for (const double l : {from.L - d, from.L + d}) {
        ASSERT_LT(ContrastRatio(line.At(l), fixed), minimum) << "lightness " << l;
      }
    }
    // The other side, searched the same way, needs no less change.
    const HueLine otherLine(fixed);
    for (double l = 0; l <= 1.0; l += 0.0005) {
      const DisplayColor c2 = otherLine.At(l);
      if (ContrastRatio(c2, s.from) >= minimum) {
        EXPECT_GE(DeltaEOk(ToOklab(c2), ToOklab(fixed)), s.deltaE - 0.002) << HexCode(c2);
      }
    }
  }
}

// Where both a darker and a lighter colour of the line pass, the one nearer
// in lightness is the answer, on either side.
TEST(Suggestion, NearestPassingColourTakesTheNearerOfTwoWays) {
  struct Case {
    const char *origin, *other, *nearer, *farther;  // farther: the other way's colour
  };
  const Case cases[] = {
      {"777777", "8A8A8A", "404040", "EFEFEF"},
      {"999999", "8A8A8A", "EFEFEF", "404040"},
      {"3366CC", "808080", "002D8E", nullptr},
      {"808080", "3366CC", "C2C2C2", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.origin) + " against " + c.other);
    const PassingNeed need{FromHex(c.other), kAaLargeMinimum};
    const HueLine line(FromHex(c.origin));
    ASSERT_GE(ContrastRatio(line.At(0), need.other), need.minimum);  // both ways can pass
    ASSERT_GE(ContrastRatio(line.At(1), need.other), need.minimum);
    const std::optional<NearestColour> found = NearestPassingColour(FromHex(c.origin), std::span(&need, 1));
    ASSERT_TRUE(found);
    EXPECT_EQ(HexCode(found->colour), c.nearer);
    if (c.farther) {
      const DisplayColor farther = FromHex(c.farther);
      EXPECT_GE(ContrastRatio(farther, need.other), need.minimum);
      EXPECT_GT(DeltaEOk(ToOklab(farther), line.Origin()), found->deltaE);
    }
  }
}

TEST(Suggestion, OnlyOneSideOrNeitherSideCanPass) {
  // A white page can get neither lighter nor far enough darker for 7:1.
  const std::vector<PassingNeed> seven{{FromHex("7C7C7C"), kAaaNormalMinimum}};
  EXPECT_FALSE(NearestPassingColour(FromHex("FFFFFF"), seven));
  const std::vector<RowSuggestion> one =
      SuggestRows(Scheme("7C7C7C", "000000", "000000", "000000", "000000", "FFFFFF"), {.cellTransparent = true}, ContrastLevel::AaaNormal);
  ASSERT_TRUE(one[0].nearest);
  EXPECT_EQ(one[0].nearest->target, Target::Text);

  // Both in the middle: neither black nor white reaches 7:1 against the other.
  const std::vector<RowSuggestion> none =
      SuggestRows(Scheme("777777", "000000", "000000", "000000", "000000", "8A8A8A"), {.cellTransparent = true}, ContrastLevel::AaaNormal);
  EXPECT_FALSE(none[0].passes);
  EXPECT_FALSE(none[0].nearest);
  EXPECT_FALSE(none[0].Offered());
  // At AA large the same pair has one.
  EXPECT_TRUE(SuggestRows(Scheme("777777", "000000", "000000", "000000", "000000", "8A8A8A"), {.cellTransparent = true},
                          ContrastLevel::AaLarge)[0].nearest);
}

// Links against the body text need 3:1 at every level.
TEST(Suggestion, LinkAgainstTextRowsNeedThreeToOne) {
  const SchemeColours scheme = Scheme("000000", "333366", "000000", "000000", "FFFFFF", "FFFFFF");
  const std::vector<ContrastPair> pairs = SchemePairs(scheme, {.cellTransparent = true});
  const std::vector<RowSuggestion> rows = SuggestRows(scheme, {.cellTransparent = true}, ContrastLevel::AaaNormal);
  ASSERT_EQ(pairs[4].name, "リンク／本文");
  ASSERT_TRUE(rows[4].nearest);
  const SchemeColours after = Apply(scheme, *rows[4].Offered());
  const double ratio = ContrastRatio(after[1], after[0]);
  EXPECT_GE(ratio, 3.0);
  EXPECT_LT(ratio, 3.3);  // the nearest, not any far colour
}

// A black link on a black page: the nearest grey would fall too close to the
// mid-grey body text; what is offered keeps that row passing.
TEST(Suggestion, SaysWhichRowsItWouldBreakAndOffersOneThatKeepsThem) {
  const SchemeColours scheme = Scheme("6B6B6B", "000000", "FFFFFF", "FFFFFF", "FFFFFF", "000000");
  const std::vector<ContrastPair> before = SchemePairs(scheme, {.cellTransparent = true});
  const std::vector<RowSuggestion> rows = SuggestRows(scheme, {.cellTransparent = true}, ContrastLevel::AaNormal);
  ASSERT_EQ(before[1].name, "リンク／背景");
  const RowSuggestion& s = rows[1];
  ASSERT_TRUE(s.nearest);
  ASSERT_EQ(s.breaks, std::vector<std::size_t>{4});  // リンク／本文
  ASSERT_TRUE(s.keeping);
  EXPECT_GE(s.keeping->deltaE, s.nearest->deltaE);
  const std::vector<ContrastPair> after = SchemePairs(Apply(scheme, *s.Offered()), {.cellTransparent = true});
  EXPECT_TRUE(RowPasses(after[1], ContrastLevel::AaNormal));
  for (std::size_t j = 0; j < before.size(); ++j) {
    if (RowPasses(before[j], ContrastLevel::AaNormal)) {
      EXPECT_TRUE(RowPasses(after[j], ContrastLevel::AaNormal)) << j;
    }
  }
  EXPECT_TRUE(rows[0].breaks.empty() || rows[0].keeping || !rows[0].nearest);
}

TEST(SchemeFix, EveryRowPassesWithNoMoreChangeThanRowByRow) {
  struct Case {
    SchemeColours colours;
    PageRules page;
    ContrastLevel level;
  };
  const Case cases[] = {
      {Scheme("777777", "8888FF", "999999", "FF8888", "FFFFE0", "FFFFFF"), {}, ContrastLevel::AaNormal},
      {Scheme("000000", "0000EE", "551A8B", "FF0000", "C0C0C0", "808080"), {}, ContrastLevel::AaNormal},
      {Scheme("505050", "3030A0", "603060", "A03030", "303030", "202020"), {}, ContrastLevel::AaNormal},
      {Scheme("333333", "0066CC", "663399", "CC0000", "EEEEEE", "FFFFFF"), {}, ContrastLevel::AaaLarge},
      {Scheme("CCCCCC", "66CCFF", "CC99FF", "FF6666", "000000", "333333"), {.cellTransparent = true},
       ContrastLevel::AaaLarge},
      {Scheme("808080", "808080", "808080", "808080", "808080", "808080"), {}, ContrastLevel::AaLarge},
      // no row suggestion keeps the others: every colour has to change
      {Scheme("404040", "0000EE", "551A8B", "0000EE", "C0C0C0", "808080"), {}, ContrastLevel::AaNormal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(HexCode(c.colours[0]) + " on " + HexCode(c.colours[5]));
    const std::optional<SchemeFix> fix = FixScheme(c.colours, c.page, c.level);
    ASSERT_TRUE(fix);
    EXPECT_TRUE(AllPass(fix->colours, c.page, c.level));
    EXPECT_FALSE(fix->changes.empty());
    const SchemeFix described = DescribeFix(c.colours, fix->colours);
    EXPECT_EQ(described.changes, fix->changes);
    EXPECT_NEAR(described.totalDeltaE, fix->totalDeltaE, 1e-12);
    if (const std::optional<SchemeFix> byRow = FixRowByRow(c.colours, c.page, c.level)) {
      EXPECT_TRUE(AllPass(byRow->colours, c.page, c.level));
      EXPECT_LE(fix->totalDeltaE, byRow->totalDeltaE + 1e-12);
      EXPECT_LE(fix->changes.size(), byRow->changes.size());
    }
  }
}

TEST(SchemeFix, ChangesTheFewestColoursAndKeepsThePageBackgroundOnATie) {
  // Black text on a black page under white links: the text or the page
  // alone would do at the same cost; the page stays.
  const SchemeColours dark = Scheme("000000", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "000000");
  const std::optional<SchemeFix> fix = FixScheme(dark, {.cellTransparent = true}, ContrastLevel::AaNormal);
  ASSERT_TRUE(fix);
  ASSERT_EQ(fix->changes.size(), 1u);
  EXPECT_EQ(fix->changes[0].target, Target::Text);

  // A mid-grey page under dark texts: the page alone is the fewest changes.
  const SchemeColours grey = Scheme("000000", "CC0000", "007000", "B000B0", "FFFFFF", "606060");
  const std::optional<SchemeFix> page = FixScheme(grey, {.cellTransparent = true}, ContrastLevel::AaNormal);
  ASSERT_TRUE(page);
  EXPECT_TRUE(AllPass(page->colours, {.cellTransparent = true}, ContrastLevel::AaNormal));
  ASSERT_EQ(page->changes.size(), 1u);
  EXPECT_EQ(page->changes[0].target, Target::Back);

  const SchemeColours fine = Scheme("000000", "C00000", "008000", "8000FF", "FFFFFF", "FFFFFF");
  ASSERT_TRUE(AllPass(fine, {.cellTransparent = true}, ContrastLevel::AaNormal));
  EXPECT_TRUE(FixScheme(fine, {.cellTransparent = true}, ContrastLevel::AaNormal)->changes.empty());
}

// Underlined links need no contrast with the body text. On a grey page under
// a brown text, lightening the page alone makes every row pass; the links'
// distance from the text would count, were they not underlined, and then the
// page alone is not enough.
TEST(SchemeFix, UnderlinedLinksAreNotHeldToTheBodyText) {
  const SchemeColours scheme = Scheme("996633", "551A8B", "000000", "666666", "008000", "666666");
  const PageRules underlined{.cellTransparent = true, .linksUnderlined = true};
  const std::optional<SchemeFix> fix = FixScheme(scheme, underlined, ContrastLevel::AaNormal);
  ASSERT_TRUE(fix);
  EXPECT_TRUE(AllPass(fix->colours, underlined, ContrastLevel::AaNormal));
  ASSERT_EQ(fix->changes.size(), 1u);
  EXPECT_EQ(fix->changes[0].target, Target::Back);

  const PageRules plain{.cellTransparent = true};
  const std::optional<SchemeFix> withoutUnderline = FixScheme(scheme, plain, ContrastLevel::AaNormal);
  ASSERT_TRUE(withoutUnderline);
  EXPECT_TRUE(AllPass(withoutUnderline->colours, plain, ContrastLevel::AaNormal));
  EXPECT_GT(withoutUnderline->changes.size(), 1u);
}

TEST(Suggestion, CopiedFieldNamesTheSideAndTheCode) {
  const SchemeColours grey = Scheme("777777", "000000", "000000", "000000", "000000", "FFFFFF");
  const std::vector<ContrastPair> pairs = SchemePairs(grey, {.cellTransparent = true});
  const std::vector<RowSuggestion> rows = SuggestRows(grey, {.cellTransparent = true}, ContrastLevel::AaNormal);
  EXPECT_EQ(SuggestionField(pairs[0], rows[0]), "fg 767676");
  ASSERT_TRUE(rows[1].passes);  // black link on white
  EXPECT_EQ(SuggestionField(pairs[1], rows[1]), "");
  // White text on a light grey page: the page darkens less than the text would.
  const SchemeColours light = Scheme("FFFFFF", "000000", "000000", "000000", "000000", "999999");
  EXPECT_EQ(SuggestionField(SchemePairs(light, {.cellTransparent = true})[0], SuggestRows(light, {.cellTransparent = true}, ContrastLevel::AaNormal)[0]),
            "bg 767676");
}

// A text over a picture passes against every pixel of it: a fine search
// over the line finds none nearer, and none where it finds none. The
// picture is of dark greys.
TEST(Suggestion, OverAPictureTheTextPassesEveryPixel) {
  const int width = 7, height = 3;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width * height * 3), 0x30);
  const auto set = [&](int x, int y, int v) {
    for (int c = 0; c < 3; ++c) bytes[static_cast<std::size_t>((y * width + x) * 3 + c)] = static_cast<std::uint8_t>(v);
  };
  set(1, 1, 0x20);
  set(4, 2, 0x50);
  set(6, 0, 0x40);
  const RgbImageView view{bytes.data(), width, height, width * 3};
  const WorstSpotIndex index(view);
  const auto passesAll = [&](DisplayColor c, double minimum) {
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
      if (ContrastRatio(c, MakeDisplayColor(bytes[i], bytes[i + 1], bytes[i + 2])) < minimum) return false;
    }
    return true;
  };
  for (const char* text : {"777777", "3366CC", "202020", "E0E0E0", "406040"}) {
    SCOPED_TRACE(text);
    const DisplayColor origin = FromHex(text);
    for (const double minimum : {kAaLargeMinimum, kAaNormalMinimum, kAaaNormalMinimum, 12.0}) {
      const std::optional<NearestColour> found = NearestPassingOver(origin, {}, index, minimum);
      bool any = false;
      const HueLine line(origin);
      for (double l = 0; l <= 1; l += 0.0005) any = any || passesAll(line.At(l), minimum);
      ASSERT_EQ(found.has_value(), any);
      if (!found) continue;
      EXPECT_TRUE(passesAll(found->colour, minimum));
      const double l0 = ToOklab(origin).L, moved = std::abs(found->lightness - l0);
      for (double d = 0.0005; d < moved - 0.0005; d += 0.0005) {
        for (const double l : {l0 - d, l0 + d}) ASSERT_FALSE(passesAll(line.At(l), minimum)) << l;
      }
    }
  }
  // The row of the body text over the picture, in a scheme of a black page.
  const SchemeColours scheme = Scheme("777777", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "000000");
  PictureSearch search(index);
  const RowSuggestion s = SuggestOverPicture(scheme, {.cellTransparent = true}, Target::Text, search, ContrastLevel::AaLarge);
  EXPECT_FALSE(s.passes);
  ASSERT_TRUE(s.Offered());
  EXPECT_EQ(s.Offered()->target, Target::Text);
  EXPECT_TRUE(passesAll(s.Offered()->to, kAaLargeMinimum));
}

// Remembered answers are the answers: asked again, in another order, and past
// the number it remembers, a picture search says what a fresh search says.
TEST(Suggestion, APictureSearchAnswersAsAFreshSearchWould) {
  const int width = 16, height = 16;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width * height * 3));
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>((i * 37) % 200 + 20);
  const WorstSpotIndex index(RgbImageView{bytes.data(), width, height, width * 3});
  struct Question {
    DisplayColor origin;
    std::vector<PassingNeed> needs;
    double minimum;
  };
  std::vector<Question> questions;
  for (const char* text : {"777777", "3366CC", "202020", "E0E0E0", "406040", "CC3366", "0000FF"}) {
    questions.push_back({FromHex(text), {}, kAaLargeMinimum});
    questions.push_back({FromHex(text), {}, kAaNormalMinimum});
    questions.push_back({FromHex(text), {{FromHex("FFFFFF"), kAaLargeMinimum}}, kAaLargeMinimum});
  }
  ASSERT_GT(questions.size(), 16u);
  PictureSearch search(index);
  for (int round = 0; round < 3; ++round) {
    for (std::size_t k = 0; k < questions.size(); ++k) {
      // Forwards, backwards, then every third: hits, misses and evictions.
      const Question& q = questions[round == 0 ? k : round == 1 ? questions.size() - 1 - k : (k * 3) % questions.size()];
      SCOPED_TRACE(testing::Message() << "round " << round << ", " << HexCode(q.origin) << " at " << q.minimum);
      const std::optional<NearestColour> fresh = NearestPassingOver(q.origin, q.needs, index, q.minimum);
      const std::optional<NearestColour> kept = search.NearestPassing(q.origin, q.needs, q.minimum);
      ASSERT_EQ(kept.has_value(), fresh.has_value());
      if (!fresh) continue;
      EXPECT_EQ(kept->colour, fresh->colour);
      EXPECT_EQ(kept->lightness, fresh->lightness);
      EXPECT_EQ(kept->deltaE, fresh->deltaE);
    }
  }
}
