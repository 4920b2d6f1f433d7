/*
 * Checks that a Scheme keeps its parts in step: the texts of six targets, the working colour,
 * which is that of the selected target, and the radix the texts are written in. Single operations
 * run on a new Scheme and are compared with texts written out by hand. BrokenSchemeRule is given
 * bare texts instead, so that it can be shown broken states. The last test runs random operations
 * on a Scheme and on a table of plain numbers, and compares the two after each step.
 */
#include "scheme.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "errors.h"

using namespace pigmora;

namespace {

// Red, green and blue in that order, taken as they are: some tests pass ill-formed texts on
// purpose. A well-formed text has three characters in either radix, so 171 is "171" or "0AB".
ChannelTexts T(const char* r, const char* g, const char* b) { return {r, g, b}; }

}  // namespace

TEST(Scheme, StartsWithTheBuiltInColoursTextSelectedAndDecimal) {
  const Scheme s;
  EXPECT_EQ(s.CurrentRadix(), Radix::Decimal);
  EXPECT_EQ(s.Selected(), Target::Text);
  EXPECT_EQ(s.TextsOf(Target::VLink), T("085", "026", "139"));
  EXPECT_EQ(s.WorkingTexts(), T("000", "000", "000"));
  // Red is the lowest byte: 85, 26 and 139 are 55, 1A and 8B in hexadecimal, which gives 0x8B1A55.
  EXPECT_EQ(s.ColourOf(Target::VLink), 0x8B1A55u);
}

// Each operation, from the start-up scheme: what the selected target and the
// working colour become, and which other target it must leave alone.
TEST(Scheme, OperationsKeepTheWorkingColourInTheSelectedTarget) {
  struct Case {
    const char* name;
    std::function<void(Scheme&)> run;
    Target selected;
    ChannelTexts working;
    // Must be a target that run does not edit.
    Target untouched;
  };
  // Values out of range are clamped, not refused: 300, -5, 17 becomes 255, 0, 17. In "select then
  // step" the 12 stays in Text, and SelBack starts from its own 255, 255, 255, so that only its
  // red changes to 100.
  const Case cases[] = {
      {"select", [](Scheme& s) { s.Select(Target::Link); }, Target::Link, T("000", "000", "238"), Target::Text},
      {"slider step", [](Scheme& s) { s.SetChannel(Channel::Green, 171); }, Target::Text, T("000", "171", "000"), Target::Link},
      {"slider in hexadecimal",
       [](Scheme& s) { s.SwitchRadix(Radix::Hexadecimal); s.SetChannel(Channel::Green, 171); },
       Target::Text, T("000", "0AB", "000"), Target::Back},
      {"select then step",
       [](Scheme& s) { s.SetChannel(Channel::Red, 12); s.Select(Target::SelBack); s.SetChannel(Channel::Red, 100); },
       Target::SelBack, T("100", "255", "255"), Target::Back},
      {"working colour clamped",
       [](Scheme& s) { s.Select(Target::Link); s.SetWorkingColour(300, -5, 17); },
       Target::Link, T("255", "000", "017"), Target::VLink},
      {"channel clamped", [](Scheme& s) { s.SetChannel(Channel::Blue, 256); }, Target::Text, T("000", "000", "255"), Target::ALink},
      {"colour in hexadecimal",
       [](Scheme& s) { s.SwitchRadix(Radix::Hexadecimal); s.Select(Target::ALink); s.SetWorkingColour(255, 128, 0); },
       Target::ALink, T("0FF", "080", "000"), Target::Link},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scheme s;
    // Taken from a Scheme of its own, so these texts are decimal whatever radix the case switches
    // to.
    const ChannelTexts before = Scheme().TextsOf(c.untouched);
    c.run(s);
    EXPECT_EQ(s.Selected(), c.selected);
    EXPECT_EQ(s.WorkingTexts(), c.working);
    EXPECT_EQ(s.TextsOf(c.selected), c.working);
    const bool hex = s.CurrentRadix() == Radix::Hexadecimal;
    // Untouched means the same value, not the same text: after a switch to hexadecimal, Link's
    // "238" must read "0EE".
    EXPECT_EQ(s.TextsOf(c.untouched),
              hex ? T(ConvertChannelText(before[0], Radix::Hexadecimal).c_str(),
                      ConvertChannelText(before[1], Radix::Hexadecimal).c_str(),
                      ConvertChannelText(before[2], Radix::Hexadecimal).c_str())
                  : before);
  }
}

TEST(Scheme, EditedTargetKeepsItsColourWhenAnotherIsSelected) {
  Scheme s;
  s.SetChannel(Channel::Red, 12);
  // Nothing stores the edit explicitly: it must be in Text already when the working colour is
  // replaced by Link's.
  s.Select(Target::Link);
  EXPECT_EQ(s.WorkingColour(), MakeDisplayColor(0, 0, 238));
  EXPECT_EQ(s.TextsOf(Target::Text), T("012", "000", "000"));
  EXPECT_EQ(s.ColourOf(Target::Text), MakeDisplayColor(12, 0, 0));
}

TEST(Scheme, RadixSwitchRewritesAllTextsAndKeepsTheValues) {
  Scheme s;
  s.SetChannel(Channel::Red, 171);
  const Scheme decimal = s;
  const auto colours = s.Colours();
  const auto values = s.Values();

  EXPECT_TRUE(s.SwitchRadix(Radix::Hexadecimal));
  // 238 is 14 * 16 + 14, hence "0EE"; VLink's 85, 26 and 139 follow in the same way.
  EXPECT_EQ(s.TextsOf(Target::Link), T("000", "000", "0EE"));
  EXPECT_EQ(s.TextsOf(Target::VLink), T("055", "01A", "08B"));
  EXPECT_EQ(s.WorkingTexts(), T("0AB", "000", "000"));
  EXPECT_EQ(s.Colours(), colours);
  EXPECT_EQ(s.Values(), values);
  EXPECT_EQ(s.DecimalTexts(), decimal.DecimalTexts());

  const Scheme hex = s;
  EXPECT_FALSE(s.SwitchRadix(Radix::Hexadecimal));  // already so: nothing changes
  EXPECT_EQ(s, hex);
  EXPECT_TRUE(s.SwitchRadix(Radix::Decimal));
  // Equality takes in the texts and the radix, so the way there and back must restore each text
  // exactly.
  EXPECT_EQ(s, decimal);
}

TEST(Scheme, TextsFromAFileGoIntoTheTargetsThatHaveThemInTheShownRadix) {
  Scheme s;
  s.SwitchRadix(Radix::Hexadecimal);
  s.Select(Target::VLink);
  // A target whose entry is left unset keeps the colour it has.
  DecimalTextsRead read;
  read[static_cast<std::size_t>(Target::VLink)] = T("255", "128", "000");
  read[static_cast<std::size_t>(Target::Back)] = T("016", "032", "048");
  // The texts read are decimal even while hexadecimal is shown: "128" must be converted to "080",
  // not stored as it stands. VLink is selected, so the working colour has to follow.
  s.ApplyDecimalTexts(read);
  EXPECT_EQ(s.TextsOf(Target::VLink), T("0FF", "080", "000"));
  EXPECT_EQ(s.WorkingTexts(), T("0FF", "080", "000"));
  EXPECT_EQ(s.TextsOf(Target::Back), T("010", "020", "030"));
  EXPECT_EQ(s.TextsOf(Target::Link), T("000", "000", "0EE"));  // not in the file
  EXPECT_EQ(s.DecimalTexts()[static_cast<std::size_t>(Target::Back)], T("016", "032", "048"));
}

TEST(Scheme, AWholeSchemeSetAtOnceKeepsTheSelection) {
  Scheme s;
  s.Select(Target::VLink);
  std::array<DisplayColor, kTargetCount> colours{};
  // Red is the target's index, so a colour put in the wrong place shows: VLink, at 2, must read 2,
  // 2, 3.
  for (std::size_t t = 0; t < colours.size(); ++t) colours[t] = MakeDisplayColor(static_cast<int>(t), 2, 3);
  s.SetColours(colours);
  EXPECT_EQ(s.Colours(), colours);
  EXPECT_EQ(s.Selected(), Target::VLink);
  EXPECT_EQ(s.WorkingTexts(), T("002", "002", "003"));
}

TEST(Scheme, TextsThatAreNoNumbersChangeNothing) {
  Scheme s;
  DecimalTextsRead read;
  // Good texts stand before the bad ones: if they were applied as they are met, Text would have
  // changed by the time of the throw. It is all or nothing.
  read[0] = T("001", "002", "003");
  read[5] = T("001", "x", "003");
  const Scheme before = s;
  EXPECT_THROW(s.ApplyDecimalTexts(read), ConversionError);
  EXPECT_EQ(s, before);
}

TEST(Scheme, CopyHintsExpandEveryTemplateOverTheEighteenValues) {
  Scheme s;
  s.Select(Target::SelBack);
  s.SetChannel(Channel::Red, 100);
  s.SwitchRadix(Radix::Hexadecimal);  // hints follow values, not texts
  std::array<std::string, kTemplateCount> templates;
  for (std::size_t i = 0; i < templates.size(); ++i) templates[i] = kDefaultTemplates[i];
  const auto hints = s.CopyHints(templates, PageColours{.light = s.Colours(), .dark = std::nullopt, .cellTransparent = true});
  // Two digits for each channel here: the red of 100 comes out as "64", not as the text "064".
  EXPECT_EQ(hints[0], "000000");
  EXPECT_EQ(hints[2], "551A8B");
  EXPECT_EQ(hints[4], "64FFFF");
  // A target's values start at three times its index, so SelBack, at 4, has 12 to 14.
  const ChannelValues v = s.Values();
  EXPECT_EQ((std::array<int, 3>{v[12], v[13], v[14]}), (std::array<int, 3>{100, 255, 255}));
}

TEST(Scheme, BrokenRuleNamesWhatBroke) {
  struct Case {
    const char* name;
    // Gets texts that keep the rules and spoils them; an empty expected means that nothing is
    // broken.
    std::function<void(TargetTexts&, ChannelTexts&)> damage;
    Radix radix;
    const char* expected;
  };
  using TT = TargetTexts;
  using CT = ChannelTexts;
  // A text must have three characters, no sign, upper-case digits and a value up to 255. Decimal
  // "238" read as hexadecimal is 568, too large, and Link is the first target where that happens.
  // The lower-case case first sets all texts to "000", which is good in both radices, so that only
  // "0ee" can be named.
  const Case cases[] = {
      {"as built", [](TT&, CT&) {}, Radix::Decimal, ""},
      {"short text", [](TT& t, CT&) { t[2][1] = "26"; }, Radix::Decimal, "ill-formed text '26' of VLink"},
      {"above 255", [](TT& t, CT&) { t[5][0] = "256"; }, Radix::Decimal, "ill-formed text '256' of Back"},
      {"hexadecimal in decimal", [](TT& t, CT&) { t[1][2] = "0EE"; }, Radix::Decimal, "ill-formed text '0EE' of Link"},
      {"decimal in hexadecimal", [](TT&, CT&) {}, Radix::Hexadecimal, "ill-formed text '238' of Link"},
      {"lower-case hexadecimal",
       [](TT& t, CT& w) { for (auto& x : t) x = {"000", "000", "000"}; t[3][2] = "0ee"; w = t[0]; },
       Radix::Hexadecimal, "ill-formed text '0ee' of ALink"},
      {"working not a number", [](TT&, CT& w) { w[0] = "+12"; }, Radix::Decimal, "ill-formed text '+12' of the working colour"},
      {"working differs", [](TT&, CT& w) { w[0] = "001"; }, Radix::Decimal, "working colour differs from the selected target"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TargetTexts targets = DefaultTargetTexts();
    // Must be the texts of the target passed as selected below, or the undamaged case would
    // already differ.
    ChannelTexts working = targets[0];
    c.damage(targets, working);
    EXPECT_EQ(BrokenSchemeRule(targets, working, Target::Text, c.radix), c.expected);
  }
}

// Any sequence of operations leaves the rules holding, and the texts always
// say the values the operations put there.
TEST(Scheme, RandomSequencesOfOperationsKeepTheRules) {
  // The seed is fixed so that a failure can be repeated; the trace names its run, step and
  // operation.
  std::mt19937 random(20261214);
  for (int run = 0; run < 200; ++run) {
    Scheme s;
    // The values each target should have, kept as numbers so that the radix plays no part in them.
    std::array<std::array<int, 3>, kTargetCount> expected{};
    for (std::size_t t = 0; t < expected.size(); ++t)
      for (std::size_t c = 0; c < 3; ++c)
        expected[t][c] = ParseChannelText(DefaultTargetTexts()[t][c], Radix::Decimal);
    std::size_t selected = 0;
    // Reaches 20 beyond either end of 0 to 255, so that clamping is tried too.
    auto value = [&] { return std::uniform_int_distribution<int>(-20, 275)(random); };
    auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    for (int step = 0; step < 60; ++step) {
      const int op = std::uniform_int_distribution<int>(0, 4)(random);
      SCOPED_TRACE(::testing::Message() << "run " << run << " step " << step << " op " << op);
      switch (op) {
        case 0:
          selected = static_cast<std::size_t>(std::uniform_int_distribution<int>(0, 5)(random));
          s.Select(kTargets[selected]);
          break;
        case 1: {
          const auto c = static_cast<std::size_t>(std::uniform_int_distribution<int>(0, 2)(random));
          const int v = value();
          s.SetChannel(kChannels[c], v);
          expected[selected][c] = clamp(v);
          break;
        }
        case 2: {
          // Drawn in separate declarations, which fixes their order; as arguments of one call they
          // could be drawn in any order.
          const int r = value(), g = value(), b = value();
          s.SetWorkingColour(r, g, b);
          expected[selected] = {clamp(r), clamp(g), clamp(b)};
          break;
        }
        case 3:
          s.SwitchRadix(random() % 2 ? Radix::Decimal : Radix::Hexadecimal);
          break;
        case 4: {
          DecimalTextsRead read;
          const auto t = static_cast<std::size_t>(std::uniform_int_distribution<int>(0, 5)(random));
          // Clamped before formatting, since ApplyDecimalTexts throws on ill-formed texts instead
          // of clamping. The target may be the selected one or another.
          const int r = clamp(value()), g = clamp(value()), b = clamp(value());
          read[t] = ChannelTexts{FormatChannel(r, Radix::Decimal), FormatChannel(g, Radix::Decimal),
                                 FormatChannel(b, Radix::Decimal)};
          s.ApplyDecimalTexts(read);
          expected[t] = {r, g, b};
          break;
        }
      }
      // ASSERT stops at the first wrong step; the steps after it would mostly repeat the same
      // failure.
      ASSERT_EQ(s.Selected(), kTargets[selected]);
      const auto& w = expected[selected];
      ASSERT_EQ(s.WorkingColour(), MakeDisplayColor(w[0], w[1], w[2]));
      // All targets are compared, so a change that reaches one the operation did not name is found
      // at once.
      for (std::size_t t = 0; t < expected.size(); ++t) {
        ASSERT_EQ(s.ColourOf(kTargets[t]),
                  MakeDisplayColor(expected[t][0], expected[t][1], expected[t][2]));
        // The texts shown say the values, in the radix shown.
        const ChannelTexts texts = s.TextsOf(kTargets[t]);
        for (std::size_t c = 0; c < 3; ++c)
          ASSERT_EQ(texts[c], FormatChannel(expected[t][c], s.CurrentRadix()));
      }
    }
  }
}
