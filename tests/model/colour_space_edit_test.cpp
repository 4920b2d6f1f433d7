// The editor's values: what a colour says is read from it, what it cannot say
// (the hue of a grey, the saturation of black) and what the user asked past
// sRGB is kept while the working colour is the one they make.
#include "colour_space_edit.h"

#include <gtest/gtest.h>

namespace pigmora {
namespace {

constexpr DisplayColor kGrey = MakeDisplayColor(0x80, 0x80, 0x80);

TEST(ColourSpaceEdit, AGreyKeepsTheHueAndBlackTheSaturation) {
  struct Case {
    EditSpace space;
    int hue;  // which value is the hue
    double asked[3];
  };
  for (const Case& c : {Case{EditSpace::Oklch, 2, {60, 0.1, 200}}, Case{EditSpace::Hsl, 0, {200, 70, 50}}}) {
    ColourSpaceEdit e(c.space, MakeDisplayColor(10, 120, 200));
    for (int i = 0; i < 3; ++i) e.Set(i, c.asked[i]);
    EXPECT_TRUE(e.Follow(kGrey));
    EXPECT_DOUBLE_EQ(e.Values()[static_cast<std::size_t>(c.hue)], c.asked[c.hue]);
    EXPECT_EQ(e.Colour(), kGrey);
  }
  ColourSpaceEdit hsl(EditSpace::Hsl, MakeDisplayColor(200, 50, 50));
  const double saturation = hsl.Values()[1];
  hsl.Follow(MakeDisplayColor(0, 0, 0));
  EXPECT_DOUBLE_EQ(hsl.Values()[1], saturation);
}

TEST(ColourSpaceEdit, ItsOwnColourComingBackKeepsAChromaPastSrgb) {
  ColourSpaceEdit e(EditSpace::Oklch, kGrey);
  e.Set(0, 50);
  e.Set(2, 140);
  e.Set(1, 0.37);
  ASSERT_TRUE(e.Outside());
  EXPECT_LT(e.ChromaLimit(), 0.37);
  EXPECT_NE(e.Asked(), e.Colour());
  EXPECT_FALSE(e.Follow(e.Colour()));
  EXPECT_DOUBLE_EQ(e.Values()[1], 0.37);
  // Any other colour is read as it is.
  EXPECT_TRUE(e.Follow(MakeDisplayColor(0xFF, 0, 0)));
  EXPECT_NEAR(e.Values()[0], 62.8, 0.05);
  EXPECT_NEAR(e.Values()[1], 0.2577, 0.0005);
  EXPECT_NEAR(e.Values()[2], 29.23, 0.05);
  EXPECT_FALSE(e.Outside());
}

TEST(ColourSpaceEdit, SwitchingReadsTheColourInTheOtherSpace) {
  ColourSpaceEdit e(EditSpace::Oklch, kGrey);
  e.Set(2, 300);  // a hue of 300 on a grey, which HSL must not take as its own
  e.Switch(EditSpace::Hsl);
  EXPECT_EQ(e.Values()[0], 0);
  EXPECT_EQ(e.Values()[1], 0);
  EXPECT_NEAR(e.Values()[2], 50.2, 0.05);
  e.Set(0, 480);  // a hue goes round
  EXPECT_DOUBLE_EQ(e.Values()[0], 120);
}

}  // namespace
}  // namespace pigmora
