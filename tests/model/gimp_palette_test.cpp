/*
 * Checks the writing and reading of GIMP palette text and the copying of what was read into the
 * sixteen swatches of a Palette. Text goes through ReadGimpPalette into a GimpPalette, which
 * TakeGimpColours then copies over swatches and ClampNotice turns into a message for the user.
 * Values out of range are clamped and reported, while a line that cannot be read as a colour
 * refuses the whole text with a GimpPaletteError. The cases are tables whose label or file name is
 * printed on failure.
 */
#include "gimp_palette.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace pigmora;

namespace {

// Opened in binary so that the line ends reach the reader as they are on disk. A file that cannot
// be opened is recorded as a failure and gives an empty text, which ReadGimpPalette then refuses
// by throwing.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(PIGMORA_FIXTURES) + "/gpl/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each swatch its own value in every channel, so a swapped channel or a swatch in the wrong
// place shows up. Swatch 1 is {17, 239, 53} and swatch 15 is {255, 15, 27}, since 15 * 53 = 795
// and 795 % 256 = 27.
Palette SamplePalette() {
  Palette p{};
  for (std::int32_t i = 0; i < kPaletteSize; ++i) {
    p[static_cast<std::size_t>(i)] = {i * 17, 255 - i * 16, (i * 53) % 256};
  }
  return p;
}

}  // namespace

TEST(GimpPalette, WritesTheSwatchesAsGimpDoes) {
  Palette p{};
  p[0] = {0, 0, 0};
  p[1] = {255, 255, 255};
  p[2] = {85, 26, 139};
  p[15] = {7, 80, 255};
  // Swatches that were not set are written as black rather than left out, so there are always
  // sixteen colour lines. Numbers are padded to three places and the swatch numbers in the names
  // to two.
  EXPECT_EQ(WriteGimpPalette(p, "配色 1"),
            "GIMP Palette\n"
            "Name: 配色 1\n"
            "Columns: 4\n"
            "#\n"
            "  0   0   0\tPigmora 00\n"
            "255 255 255\tPigmora 01\n"
            " 85  26 139\tPigmora 02\n"
            "  0   0   0\tPigmora 03\n"
            "  0   0   0\tPigmora 04\n"
            "  0   0   0\tPigmora 05\n"
            "  0   0   0\tPigmora 06\n"
            "  0   0   0\tPigmora 07\n"
            "  0   0   0\tPigmora 08\n"
            "  0   0   0\tPigmora 09\n"
            "  0   0   0\tPigmora 10\n"
            "  0   0   0\tPigmora 11\n"
            "  0   0   0\tPigmora 12\n"
            "  0   0   0\tPigmora 13\n"
            "  0   0   0\tPigmora 14\n"
            "  7  80 255\tPigmora 15\n");
  // A name cannot break the header.
  EXPECT_EQ(WriteGimpPalette(p, "a\r\nb\nc").substr(0, 27), "GIMP Palette\nName: a  b c\nC");
}

TEST(GimpPalette, RoundTrip) {
  const Palette p = SamplePalette();
  const GimpPalette read = ReadGimpPalette(WriteGimpPalette(p, "Pigmora"));
  EXPECT_EQ(read.name, "Pigmora");
  EXPECT_EQ(read.columns, 4);
  EXPECT_EQ(read.colourCount, kPaletteSize);
  // Stops the test here on a wrong size, because the loop below uses the same index on p, which
  // has only kPaletteSize entries.
  ASSERT_EQ(read.colours.size(), static_cast<std::size_t>(kPaletteSize));
  for (std::size_t i = 0; i < read.colours.size(); ++i) {
    EXPECT_EQ(read.colours[i].colour, p[i]) << i;
    EXPECT_EQ(read.colours[i].name, "Pigmora " + std::string(i < 10 ? "0" : "") + std::to_string(i));
  }
  // Starts out all zero, so equality with p shows that all the swatches were copied.
  Palette back{};
  EXPECT_EQ(TakeGimpColours(read, back), kPaletteSize);
  EXPECT_EQ(back, p);
}

TEST(GimpPalette, ReadsFilesOfGimpInkscapeKritaAndPaletteSites) {
  struct Colour {
    std::size_t index;
    PaletteEntry colour;
    const char* name;
  };
  struct Case {
    const char* file;
    const char* name;
    std::optional<int> columns;
    // Counts the colour lines of the whole file, while `taken` is how many of them are kept, at
    // most sixteen: gimp.gpl has 18 and keeps 16.
    int colourCount;
    std::size_t taken;
    std::vector<Colour> some;
  };
  const Case cases[] = {
      {"gimp.gpl", "Pigmora Web Sample", 6, 18, 16,
       {{0, {0, 0, 0}, "Black"},
        {2, {47, 79, 79}, "Dark Slate Gray"},
        {3, {85, 26, 139}, "Visited link"},
        {15, {105, 105, 105}, "Dim Gray"}}},
      {"inkscape.gpl", "Inkscape default", 3, 10, 10,
       {{1, {26, 26, 26}, "90% Gray"}, {9, {0, 0, 255}, "Blue (#0000FF)"}}},
      {"krita.gpl", "Krita パレット", 16, 4, 4,
       {{0, {12, 34, 56}, "夜空"}, {1, {200, 180, 160}, "Untitled"}, {3, {255, 128, 0}, "橙 オレンジ"}}},
      {"palette_site_crlf.gpl", "", std::nullopt, 20, 16,
       {{0, {190, 74, 47}, "be4a2f"}, {15, {25, 60, 62}, "193c3e"}}},
  };
  for (const Case& c : cases) {
    const GimpPalette read = ReadGimpPalette(ReadFixture(c.file));
    EXPECT_EQ(read.name, c.name) << c.file;
    EXPECT_EQ(read.columns, c.columns) << c.file;
    EXPECT_EQ(read.colourCount, c.colourCount) << c.file;
    // Has to stop the test on a mismatch, as the indexes in `some` go up to 15 and would run past
    // a shorter list.
    ASSERT_EQ(read.colours.size(), c.taken) << c.file;
    for (const Colour& s : c.some) {
      EXPECT_EQ(read.colours[s.index].colour, s.colour) << c.file << " " << s.index;
      EXPECT_EQ(read.colours[s.index].name, s.name) << c.file << " " << s.index;
    }
  }
}

TEST(GimpPalette, FewerColoursLeaveTheOtherSwatchesAlone) {
  const Palette before = SamplePalette();
  Palette p = before;
  EXPECT_EQ(TakeGimpColours(ReadGimpPalette(ReadFixture("krita.gpl")), p), 4);
  EXPECT_EQ(p[0], (PaletteEntry{12, 34, 56}));
  EXPECT_EQ(p[3], (PaletteEntry{255, 128, 0}));
  for (std::size_t i = 4; i < p.size(); ++i) EXPECT_EQ(p[i], before[i]) << i;

  // Starts again from the full sample. A header without colours is still a palette: it gives 0 and
  // changes no swatch.
  p = before;
  EXPECT_EQ(TakeGimpColours(ReadGimpPalette("GIMP Palette\nName: empty\n"), p), 0);
  EXPECT_EQ(p, before);
}

TEST(GimpPalette, AcceptsWhatGimpAccepts) {
  struct Case {
    const char* label;
    std::string bytes;
    std::vector<PaletteEntry> colours;
  };
  // Leading zeros do not make a number octal: 007 is 7 and 0255 is 255, not a value out of range.
  const Case cases[] = {
      {"byte-order mark", "\xEF\xBB\xBFGIMP Palette\n1 2 3 x\n", {{1, 2, 3}}},
      {"no last line end", "GIMP Palette\n1 2 3", {{1, 2, 3}}},
      {"blank lines, indented comment", "GIMP Palette\n\n   \n  # note\n\t1\t2\t3\n", {{1, 2, 3}}},
      {"bad Columns ignored", "GIMP Palette\nColumns: many\n4 5 6 y\n", {{4, 5, 6}}},
      {"blanks after the magic", "GIMP Palette \r\n255 0 0\r\n", {{255, 0, 0}}},
      {"plus sign, leading zeros", "GIMP Palette\n+1 007 0255\n", {{1, 7, 255}}},
  };
  for (const Case& c : cases) {
    const GimpPalette read = ReadGimpPalette(c.bytes);
    ASSERT_EQ(read.colours.size(), c.colours.size()) << c.label;
    for (std::size_t i = 0; i < c.colours.size(); ++i)
      EXPECT_EQ(read.colours[i].colour, c.colours[i]) << c.label;
  }
}

// As GIMP does, a value outside 0..255 is clamped and the file loads; the
// user is told once, of the first such line and how many there were.
TEST(GimpPalette, ValuesOutOfRangeAreClampedAndToldOnce) {
  std::string late = "GIMP Palette\n";
  for (int i = 0; i < 18; ++i) late += "1 2 3\n";
  late += "256 0 0 far beyond the 16th\n";  // line 20
  struct Case {
    const char* label;
    std::string bytes;
    std::vector<PaletteEntry> colours;
    std::string notice;
  };
  // The notice counts lines, not values: "-1 7 300" has two bad values and is told as one line.
  // Numbers too long for an integer type are clamped by their sign instead of failing.
  const Case cases[] = {
      {"above 255", "GIMP Palette\nName: x\n0 256 0 Red\n", {{0, 255, 0}},
       "3 行目の色の値が 0～255 の範囲外でした。0 または 255 に直して読み込みました。"},
      {"negative, then a good line", "GIMP Palette\n-1 7 300\n1 2 3\n", {{0, 7, 255}, {1, 2, 3}},
       "2 行目の色の値が 0～255 の範囲外でした。0 または 255 に直して読み込みました。"},
      {"huge", "GIMP Palette\n99999999999999999999 0 -99999999999999999999\n", {{255, 0, 0}},
       "2 行目の色の値が 0～255 の範囲外でした。0 または 255 に直して読み込みました。"},
      {"three lines", "GIMP Palette\n1 2 3\n256 0 0\n0 256 0\n4 5 6\n0 0 -1\n",
       {{1, 2, 3}, {255, 0, 0}, {0, 255, 0}, {4, 5, 6}, {0, 0, 0}},
       "3 行目など 3 行の色の値が 0～255 の範囲外でした。0 または 255 に直して読み込みました。"},
      {"beyond the 16th", late, std::vector<PaletteEntry>(16, {1, 2, 3}),
       "20 行目の色の値が 0～255 の範囲外でした。0 または 255 に直して読み込みました。"},
      {"edges are in range", "GIMP Palette\n0 255 0\n", {{0, 255, 0}}, ""},
  };
  for (const Case& c : cases) {
    const GimpPalette read = ReadGimpPalette(c.bytes);
    ASSERT_EQ(read.colours.size(), c.colours.size()) << c.label;
    for (std::size_t i = 0; i < c.colours.size(); ++i)
      EXPECT_EQ(read.colours[i].colour, c.colours[i]) << c.label << ", colour " << i;
    EXPECT_EQ(ClampNotice(read).Japanese(), c.notice) << c.label;
  }
}

TEST(GimpPalette, RefusesWhatIsNoPaletteOrHasABadColourLine) {
  const char* const notPalette = "GIMPパレットファイルではありません。";
  struct Case {
    const char* label;
    std::string bytes;
    int line;
    std::string message;
  };
  // Header lines are taken only before the first colour; a Name line after it is read as a colour
  // line and refused.
  const Case cases[] = {
      {"empty", "", 1, notPalette},
      {"other magic", "JASC-PAL\n0100\n16\n", 1, notPalette},
      {"lower case", "GIMP palette\n1 2 3\n", 1, notPalette},
      {"magic not first", "# GIMP Palette\nGIMP Palette\n", 1, notPalette},
      {"a palette file of ours", "[Application]\r\nName=Pigmora ColorPalletFile\r\n", 1, notPalette},
      {"two values", "GIMP Palette\n12 34\n", 2, "2 行目を色の行として読めません。"},
      {"a word", "GIMP Palette\n\nRed 0 0\n", 3, "3 行目を色の行として読めません。"},
      {"hexadecimal", "GIMP Palette\n0x10 0 0\n", 2, "2 行目を色の行として読めません。"},
      {"commas", "GIMP Palette\r\n12,34,56\r\n", 2, "2 行目を色の行として読めません。"},
      {"glued name", "GIMP Palette\n1 2 3Red\n", 2, "2 行目を色の行として読めません。"},
      {"header after colours", "GIMP Palette\n1 2 3\nName: late\n", 3, "3 行目を色の行として読めません。"},
  };
  for (const Case& c : cases) {
    try {
      ReadGimpPalette(c.bytes);
      // Reached only when nothing was thrown; without it an accepted text would pass unnoticed.
      ADD_FAILURE() << c.label << ": not refused";
    } catch (const GimpPaletteError& e) {
      EXPECT_EQ(e.line(), c.line) << c.label;
      EXPECT_EQ(e.what(), c.message) << c.label;
    }
  }
}
