#include "scheme_variants.h"

#include <gtest/gtest.h>

#include "colour_codes.h"
#include "oklab.h"
#include "scheme_checks.h"

using namespace pigmora;
using namespace pigmora::test;

namespace {

constexpr std::size_t kBack = static_cast<std::size_t>(Target::Back);

pigmora::Scheme SchemeOf(const SchemeColours& colours, Target selected = Target::Text) {
  pigmora::Scheme s;
  s.SetColours(colours);
  s.Select(selected);
  return s;
}

const SchemeColours kBuiltIn = test::Scheme("000000", "0000EE", "551A8B", "0000EE", "FFFFFF", "FFFFFF");
const SchemeColours kNight = test::Scheme("E0E0E0", "80B0FF", "C090FF", "FF8080", "202020", "121212");

}  // namespace

// A light page's made variant is its dark one, a dark page's its light one;
// either way the made one is shown, passes, and the other keeps the scheme.
TEST(SchemeVariants, MadeVariantTakesTheRoleItsPageBackgroundGivesIt) {
  struct Case {
    const char* name;
    SchemeColours colours;
    Variant made;
  };
  for (const Case& c : {Case{"light page", kBuiltIn, Variant::Dark}, Case{"dark page", kNight, Variant::Light}}) {
    SCOPED_TRACE(c.name);
    const MadeVariant m = MakeOtherVariant(SchemeVariants(SchemeOf(c.colours, Target::VLink)), {}, ContrastLevel::AaNormal);
    EXPECT_TRUE(m.passes);
    ASSERT_TRUE(m.variants.HasDark());
    EXPECT_EQ(m.variants.ShownVariant(), c.made);
    EXPECT_EQ(m.variants.Other()->Colours(), c.colours);
    EXPECT_EQ(m.variants.Shown().Selected(), Target::VLink);
    EXPECT_TRUE(AllPass(m.variants.Shown().Colours(), {}, ContrastLevel::AaNormal));
    EXPECT_LT(ToOklab(m.variants.Dark()->Colours()[kBack]).L, ToOklab(m.variants.Light().Colours()[kBack]).L);
  }
}

// Made again from the variant shown, the new one replaces the other and the
// roles stay; a level that asks more is met by the new one.
TEST(SchemeVariants, MadeAgainReplacesTheOtherVariant) {
  const MadeVariant first = MakeOtherVariant(SchemeVariants(SchemeOf(kBuiltIn)), {}, ContrastLevel::AaNormal);
  SchemeVariants v = first.variants;  // dark shown
  ASSERT_TRUE(v.Switch());            // light shown
  v.Shown().SetColours(test::Scheme("202020", "0050A0", "603090", "A00000", "F0F0E0", "FFFFF0"));
  const PageRules underlined{.linksUnderlined = true};  // links need not stand apart from the text at AAA
  const MadeVariant again = MakeOtherVariant(v, underlined, ContrastLevel::AaaNormal);
  EXPECT_TRUE(again.passes);
  EXPECT_EQ(again.variants.ShownVariant(), Variant::Dark);
  EXPECT_EQ(again.variants.Light().Colours(), v.Shown().Colours());
  EXPECT_NE(again.variants.Dark()->Colours(), first.variants.Dark()->Colours());
  EXPECT_TRUE(AllPass(again.variants.Dark()->Colours(), underlined, ContrastLevel::AaaNormal));
}

// Each variant keeps its own selected target; the radix is the window's and
// goes along; there is nothing to switch to before a variant is made.
TEST(SchemeVariants, SwitchingKeepsEachSelectionAndCarriesTheRadix) {
  SchemeVariants v(SchemeOf(kBuiltIn, Target::Link));
  EXPECT_FALSE(v.Switch());
  EXPECT_EQ(v.ShownVariant(), Variant::Light);
  v = MakeOtherVariant(v, {}, ContrastLevel::AaNormal).variants;
  v.Shown().Select(Target::Back);
  v.Shown().SwitchRadix(Radix::Hexadecimal);
  const SchemeColours dark = v.Shown().Colours();

  ASSERT_TRUE(v.Switch());
  EXPECT_EQ(v.ShownVariant(), Variant::Light);
  EXPECT_EQ(v.Shown().Selected(), Target::Link);
  EXPECT_EQ(v.Shown().CurrentRadix(), Radix::Hexadecimal);
  EXPECT_EQ(v.Shown().Colours(), kBuiltIn);
  ASSERT_TRUE(v.Switch());
  EXPECT_EQ(v.Shown().Selected(), Target::Back);
  EXPECT_EQ(v.Shown().Colours(), dark);
}

// An undo step lies between two states only when a colour differs, not when
// the other variant is shown.
TEST(SchemeVariants, SameColoursWhicheverIsShown) {
  const SchemeVariants made = MakeOtherVariant(SchemeVariants(SchemeOf(kBuiltIn)), {}, ContrastLevel::AaNormal).variants;
  SchemeVariants switched = made;
  switched.Switch();
  EXPECT_TRUE(made.SameColours(switched));
  EXPECT_FALSE(made.SameColours(SchemeVariants(SchemeOf(kBuiltIn))));
  SchemeVariants edited = switched;
  edited.Shown().SetWorkingColour(1, 2, 3);
  EXPECT_FALSE(made.SameColours(edited));
}

// A file of one scheme gives its colours to the variant shown, as before;
// a file with a dark variant sets both and shows the light one.
TEST(SchemeVariants, FileColoursGoWhereTheFileSays) {
  SchemeVariants v = MakeOtherVariant(SchemeVariants(SchemeOf(kBuiltIn)), {}, ContrastLevel::AaNormal).variants;
  const SchemeColours darkBefore = v.Shown().Colours();
  DecimalTextsRead text;
  text[0] = ChannelTexts{"001", "002", "003"};
  v.TakeFileColours(text, std::nullopt);
  EXPECT_EQ(v.ShownVariant(), Variant::Dark);
  EXPECT_EQ(v.Shown().ColourOf(Target::Text), MakeDisplayColor(1, 2, 3));
  EXPECT_EQ(v.Shown().ColourOf(Target::Back), darkBefore[kBack]);
  EXPECT_EQ(v.Light().Colours(), kBuiltIn);

  TargetTexts dark = DefaultTargetTexts();
  dark[kBack] = {"010", "020", "030"};
  v.TakeFileColours(text, dark);
  EXPECT_EQ(v.ShownVariant(), Variant::Light);
  EXPECT_EQ(v.Light().ColourOf(Target::Text), MakeDisplayColor(1, 2, 3));
  EXPECT_EQ(v.Light().ColourOf(Target::Back), kBuiltIn[kBack]);
  EXPECT_EQ(v.Dark()->ColourOf(Target::Back), MakeDisplayColor(10, 20, 30));

  SchemeVariants fresh;  // a dark variant from a file where there was none
  fresh.TakeFileColours({}, dark);
  ASSERT_TRUE(fresh.HasDark());
  EXPECT_EQ(fresh.Dark()->ColourOf(Target::Back), MakeDisplayColor(10, 20, 30));
}
