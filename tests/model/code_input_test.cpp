/*
 * Pins how typed colour codes are cleaned, split into channel texts and written back. The first
 * two tests take the raw text of single fields, decimal and hexadecimal; the next two take whole
 * sets of fields through FillCodeFields and ConvertCodeFields, and the last joins those two in a
 * round trip. The tables use EXPECT checks, so one wrong row does not hide the rows after it.
 */
#include "code_input.h"

#include <gtest/gtest.h>

using namespace pigmora;

// A blank is a zero wherever it stands, so a digit's position decides its worth: five leading
// blanks before 255 give 00000255, while one trailing blank makes a number ten times larger and
// can take it over the maximum.
TEST(CodeInput, ClampDecimalTextFillsBlanksAndClampsToTheMaximum) {
  struct Case { const char* text; int width, max; const char* expected; };
  const Case cases[] = {
      {"128", 3, 255, "128"},
      {"007", 3, 255, "007"},        // leading zeros stay
      {"255", 3, 255, "255"},
      {"256", 3, 255, "255"},
      {"999", 3, 255, "255"},
      {"5  ", 3, 255, "255"},        // reads as 500
      {" 5 ", 3, 255, "050"},
      {"5", 3, 255, "255"},          // trailing empty positions left out
      {"   ", 3, 255, "000"},
      {"99999999", 8, 16777215, "16777215"},
      {"16777216", 8, 16777215, "16777215"},
      {"1677722 ", 8, 16777215, "16777215"},  // reads as 16777220
      {"     255", 8, 16777215, "00000255"},
      {"300", 4, 255, "255"},        // other widths format like width 3
      {"0010000", 3, 255, "001"},    // only the field's own positions count
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClampDecimalText(c.text, c.width, c.max), c.expected)
        << "'" << c.text << "' width " << c.width;
  }
}

// A letter past F becomes F, while a blank or missing position becomes 0. Missing positions are at
// the end, so "F" gives F0, but " A" gives 0A.
TEST(CodeInput, NormalizeHexTextAndHexPairToInt) {
  EXPECT_EQ(NormalizeHexText("ZZ", 2), "FF");
  EXPECT_EQ(NormalizeHexText("G1", 2), "F1");
  EXPECT_EQ(NormalizeHexText(" A", 2), "0A");
  EXPECT_EQ(NormalizeHexText("GHIJKL", 6), "FFFFFF");
  EXPECT_EQ(NormalizeHexText("F", 2), "F0");
  EXPECT_EQ(NormalizeHexText("09AF", 4), "09AF");
  // What the mask cannot hold: lower case as shown, other bytes as empty
  // positions, extra characters cut off.
  EXPECT_EQ(NormalizeHexText("a7", 2), "A7");
  EXPECT_EQ(NormalizeHexText("-1", 2), "01");
  // The literal is split because a hex escape takes in every hex digit after it, and \xFB0 would
  // not fit a char. The text has seven characters: the byte FB turns into the final 0 of the
  // result, and the "0" after it is cut off.
  EXPECT_EQ(NormalizeHexText("DF7F5\xFB" "0", 6), "DF7F50");
  EXPECT_EQ(NormalizeHexText("ABC", 2), "AB");

  // The first digit is the high one: 8B is 8 * 16 + 11 = 139.
  EXPECT_EQ(HexPairToInt("00"), 0);
  EXPECT_EQ(HexPairToInt("0A"), 10);
  EXPECT_EQ(HexPairToInt("A0"), 160);
  EXPECT_EQ(HexPairToInt("8B"), 139);
  EXPECT_EQ(HexPairToInt("FF"), 255);
}

// The html field has red first, the vb field is a decimal number with red in the low byte,
// whichever radix the channels use: FF8000 is 255 + 128 * 256 = 33023, shown in eight digits. In
// hexadecimal the channel texts have three characters and the rgb fields show the last two.
TEST(CodeInput, FillShowsTheWorkingColourInAllThreeForms) {
  struct Case {
    bool decimal;
    ChannelTexts channels;
    std::array<const char*, 3> rgb;
    const char* html;
    const char* vb;
  };
  const Case cases[] = {
      {true, {"255", "128", "000"}, {"255", "128", "000"}, "FF8000", "00033023"},
      {false, {"0FF", "080", "000"}, {"FF", "80", "00"}, "FF8000", "00033023"},
      {true, {"085", "026", "139"}, {"085", "026", "139"}, "551A8B", "09116245"},
      {false, {"055", "01A", "08B"}, {"55", "1A", "8B"}, "551A8B", "09116245"},
      {true, {"255", "255", "255"}, {"255", "255", "255"}, "FFFFFF", "16777215"},
      // a channel text that is no number counts as 255
      {true, {"0x1", "000", "000"}, {"0x1", "000", "000"}, "FF0000", "00000255"},
  };
  for (const Case& c : cases) {
    const CodeFields f = FillCodeFields(c.decimal, c.channels);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(f.rgb[i], c.rgb[i]) << c.html;
    EXPECT_EQ(f.html, c.html);
    EXPECT_EQ(f.vb, c.vb) << c.html;
  }
}

// The chosen field is cleaned before it is split. "GH1 KL" becomes FF10FF, hence 0FF, 010, 0FF; a
// vb value of 99999999 is cut to 16777215, which is white; and 65536 is 1 * 256 * 256, so only
// blue is 1.
TEST(CodeInput, ConvertReadsOnlyTheSelectedForm) {
  struct Case {
    const char* name;
    CodeForm form;
    bool decimal;
    CodeFields fields;
    ChannelTexts expected;
  };
  // The fields not selected hold texts that would give a different colour.
  const Case cases[] = {
      {"rgb dec", CodeForm::Rgb, true, {{"255", "128", "000"}, "123456", "00000001"},
       {"255", "128", "000"}},
      {"rgb dec 999", CodeForm::Rgb, true, {{"999", "5  ", "  7"}, "FFFFFF", "16777215"},
       {"255", "255", "007"}},
      {"rgb hex", CodeForm::Rgb, false, {{"FF", "80", "00"}, "123456", "00000001"},
       {"0FF", "080", "000"}},
      {"rgb hex letters", CodeForm::Rgb, false, {{"ZZ", "G1", " A"}, "000000", "00000000"},
       {"0FF", "0F1", "00A"}},
      {"html dec", CodeForm::Html, true, {{"001", "002", "003"}, "FFFFFF", "00000001"},
       {"255", "255", "255"}},
      {"html hex", CodeForm::Html, false, {{"01", "02", "03"}, "FFFFFF", "00000001"},
       {"0FF", "0FF", "0FF"}},
      {"html dec order", CodeForm::Html, true, {{"000", "000", "000"}, "551A8B", "00000000"},
       {"085", "026", "139"}},
      {"html letters", CodeForm::Html, true, {{"000", "000", "000"}, "GHIJKL", "00000000"},
       {"255", "255", "255"}},
      {"html letters hex", CodeForm::Html, false, {{"00", "00", "00"}, "GH1 KL", "00000000"},
       {"0FF", "010", "0FF"}},
      {"vb clamped", CodeForm::Vb, true, {{"000", "000", "000"}, "000000", "99999999"},
       {"255", "255", "255"}},
      {"vb red", CodeForm::Vb, true, {{"000", "000", "000"}, "FFFFFF", "00000255"},
       {"255", "000", "000"}},
      {"vb blue", CodeForm::Vb, true, {{"000", "000", "000"}, "FFFFFF", "00065536"},
       {"000", "000", "001"}},
      {"vb hex", CodeForm::Vb, false, {{"00", "00", "00"}, "FFFFFF", "09116245"},
       {"055", "01A", "08B"}},
      {"vb hex clamped", CodeForm::Vb, false, {{"00", "00", "00"}, "000000", "99999999"},
       {"0FF", "0FF", "0FF"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertCodeFields(c.form, c.decimal, c.fields), c.expected) << c.name;
  }
}

// The three channels differ, so a form that swapped two of them would fail, and 9 shows that the
// padding survives: the hexadecimal texts are 0C8, 009 and 0AB.
TEST(CodeInput, FilledFieldsConvertBackToTheSameChannelTexts) {
  for (bool decimal : {true, false}) {
    const Radix radix = decimal ? Radix::Decimal : Radix::Hexadecimal;
    const ChannelTexts channels = {FormatChannel(200, radix), FormatChannel(9, radix),
                                   FormatChannel(171, radix)};
    const CodeFields f = FillCodeFields(decimal, channels);
    for (CodeForm form : {CodeForm::Rgb, CodeForm::Html, CodeForm::Vb}) {
      EXPECT_EQ(ConvertCodeFields(form, decimal, f), channels)
          << (decimal ? "decimal " : "hex ") << static_cast<int>(form);
    }
  }
}
