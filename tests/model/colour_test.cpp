/*
 * Checks the steps between channel numbers, their three-character texts and the packed display
 * colour. The first three tests stay with the texts: both radixes and the change between them,
 * hexadecimal of odd lengths, and decimal that cannot be read. The last packs texts into one
 * number and takes it apart again.
 */
#include "colour.h"

#include <gtest/gtest.h>

#include "errors.h"

using namespace pigmora;

TEST(ChannelText, FormatsInBothRadixes) {
  struct Case { int v; const char* dec; const char* hex; };
  for (const Case& c : {Case{0, "000", "000"}, Case{85, "085", "055"}, Case{171, "171", "0AB"},
                        Case{255, "255", "0FF"}}) {
    EXPECT_EQ(FormatChannel(c.v, Radix::Decimal), c.dec);
    EXPECT_EQ(FormatChannel(c.v, Radix::Hexadecimal), c.hex);
    EXPECT_EQ(ParseChannelText(c.dec, Radix::Decimal), c.v);
    EXPECT_EQ(ParseChannelText(c.hex, Radix::Hexadecimal), c.v);
    EXPECT_EQ(ConvertChannelText(c.dec, Radix::Hexadecimal), c.hex);
    EXPECT_EQ(ConvertChannelText(c.hex, Radix::Decimal), c.dec);
  }
}

// Only the second and third characters count, so "0F" is read as 0F0 and gives F0 = 240.
TEST(ChannelText, HexIgnoresFirstCharacterAndPadsShortTexts) {
  EXPECT_EQ(ParseChannelText("1FF", Radix::Hexadecimal), 255);
  EXPECT_EQ(ParseChannelText("0F", Radix::Hexadecimal), 240);  // missing 3rd counts as "0"
  EXPECT_EQ(ParseChannelText("0", Radix::Hexadecimal), 0);
  EXPECT_EQ(ParseChannelText("", Radix::Hexadecimal), 0);
}

TEST(ChannelText, DecimalThatIsNoIntegerRaisesConversionError) {
  for (const char* bad : {"0EE", "", "1 2", "abc", "+", "99999999999"}) {
    try {
      ParseChannelText(bad, Radix::Decimal);
      // Reached only when nothing was thrown.
      ADD_FAILURE() << bad;
    } catch (const ConversionError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(bad) + "' は整数ではありません");
    }
  }
}

TEST(ChannelText, DisplayColourIsRedInTheLowByte) {
  // 139 * 65536 + 26 * 256 + 85 = 9116245, the same number the hexadecimal texts below must give.
  EXPECT_EQ(ChannelTextsToColor("085", "026", "139", Radix::Decimal), 0x8B1A55u);
  EXPECT_EQ(ChannelTextsToColor("055", "01A", "08B", Radix::Hexadecimal), 9116245u);
  EXPECT_EQ(MakeDisplayColor(255, 128, 0), 0x0080FFu);
  EXPECT_EQ(RedOf(0x8B1A55u), 0x55);
  EXPECT_EQ(GreenOf(0x8B1A55u), 0x1A);
  EXPECT_EQ(BlueOf(0x8B1A55u), 0x8B);
}
