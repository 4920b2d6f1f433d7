/*
 * Checks the lists made by BuildSafeColors and BuildNamedColors. Both hold entries with a name, a
 * six-digit code written red first, and a swatch colour that must agree with the code. The tests
 * pin order and spelling, spot-check known entries, and pass the entries through one shared check
 * of code against swatch.
 */
#include "defined_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace pigmora;

namespace {

// Checks one entry's code form and that its swatch is the colour the code names.
void ExpectSwatchMatchesCode(const StrDefColorInfo& e) {
  // The length has to hold before the substr calls below, which throw when the start lies past the
  // end. ASSERT leaves only this helper, so the calling test goes on with its next entry.
  ASSERT_EQ(e.ColorCode.size(), 6u) << e.ColorName;
  EXPECT_EQ(e.ColorCode.find_first_not_of("0123456789ABCDEF"), std::string::npos) << e.ColorName;
  const auto hex = [&](std::size_t at) {
    return static_cast<int>(std::strtol(e.ColorCode.substr(at, 2).c_str(), nullptr, 16));
  };
  EXPECT_EQ(RedOf(e.ShowColor), hex(0)) << e.ColorName;
  EXPECT_EQ(GreenOf(e.ShowColor), hex(2)) << e.ColorName;
  EXPECT_EQ(BlueOf(e.ShowColor), hex(4)) << e.ColorName;
  EXPECT_EQ(e.ShowColor >> 24, 0u) << e.ColorName;
}

// The result points into the caller's list, so that list must outlive it; an absent name gives
// null.
const StrDefColorInfo* FindNamed(const std::array<StrDefColorInfo, kNamedColourCount>& list,
                                 const std::string& name) {
  const auto it = std::find_if(list.begin(), list.end(),
                               [&](const StrDefColorInfo& e) { return e.ColorName == name; });
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

TEST(DefinedColours, SafeColoursRunRedOuterBlueInner) {
  const auto safe = BuildSafeColors();
  struct Row { std::size_t index; const char* code; DisplayColor show; };
  // The index is 36 * red + 6 * green + blue, with levels 0 to 5 in steps of 0x33. Index 35 is 0,
  // 5, 5, hence 00FFFF, and 36 carries into red. The swatch holds the same bytes in reverse order.
  for (const Row& r : {Row{0, "000000", 0x000000u}, Row{1, "000033", 0x330000u},
                       Row{5, "0000FF", 0xFF0000u}, Row{6, "003300", 0x003300u},
                       Row{35, "00FFFF", 0xFFFF00u}, Row{36, "330000", 0x000033u},
                       Row{215, "FFFFFF", 0xFFFFFFu}}) {
    EXPECT_EQ(safe[r.index].ColorCode, r.code) << r.index;
    EXPECT_EQ(safe[r.index].ColorName, r.code) << r.index;
    EXPECT_EQ(safe[r.index].ShowColor, r.show) << r.index;
  }
  for (std::size_t i = 1; i < safe.size(); ++i) {
    // Digits sort before capital letters, so text order is numeric order, and the strict
    // comparison also rules out duplicates.
    EXPECT_LT(safe[i - 1].ColorCode, safe[i].ColorCode) << i;
    ASSERT_EQ(safe[i].ColorName, safe[i].ColorCode) << i;
  }
  for (const auto& e : safe) {
    for (std::size_t at = 0; at < 6; at += 2) {
      const std::string level = e.ColorCode.substr(at, 2);
      // The spaces keep neighbouring levels apart; without them "03" would be found inside "0033".
      EXPECT_NE(std::string("00 33 66 99 CC FF").find(level), std::string::npos) << e.ColorCode;
    }
    ExpectSwatchMatchesCode(e);
  }
}

TEST(DefinedColours, NamedColoursAreSortedUniqueAndSpeltOneWay) {
  const auto named = BuildNamedColors();
  EXPECT_EQ(named.front().ColorName, "ALICEBLUE");
  EXPECT_EQ(named.back().ColorName, "YELLOWGREEN");
  for (std::size_t i = 1; i < named.size(); ++i) {
    EXPECT_LT(named[i - 1].ColorName, named[i].ColorName) << i;
  }
  for (const auto& e : named) {
    EXPECT_EQ(e.ColorName.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos)
        << e.ColorName;
    ExpectSwatchMatchesCode(e);
  }
  EXPECT_NE(FindNamed(named, "LIGHTGREY"), nullptr);
  for (const char* absent : {"LIGHTGRAY", "GREY", "DIMGREY", "DARKGREY", "SLATEGREY",
                             "REBECCAPURPLE"}) {
    EXPECT_EQ(FindNamed(named, absent), nullptr) << absent;
  }
}

TEST(DefinedColours, NamedColourCodes) {
  const auto named = BuildNamedColors();
  struct Spot { const char* name; const char* code; };
  // Only names must be unique: AQUA and CYAN share a code, as do FUCHSIA and MAGENTA.
  for (const Spot& s : {Spot{"AQUA", "00FFFF"}, Spot{"CYAN", "00FFFF"},
                        Spot{"FUCHSIA", "FF00FF"}, Spot{"MAGENTA", "FF00FF"},
                        Spot{"CORAL", "FF7F50"}, Spot{"LIGHTGREY", "D3D3D3"},
                        Spot{"GRAY", "808080"}, Spot{"GREEN", "008000"},
                        Spot{"LIME", "00FF00"}, Spot{"MAROON", "800000"},
                        Spot{"PURPLE", "800080"}, Spot{"NAVAJOWHITE", "FFDEAD"},
                        Spot{"ALICEBLUE", "F0F8FF"}, Spot{"YELLOWGREEN", "9ACD32"}}) {
    const StrDefColorInfo* e = FindNamed(named, s.name);
    ASSERT_NE(e, nullptr) << s.name;
    EXPECT_EQ(e->ColorCode, s.code) << s.name;
  }
  // Red in the low byte of the swatch colour.
  EXPECT_EQ(FindNamed(named, "CORAL")->ShowColor, 0x507FFFu);
}
