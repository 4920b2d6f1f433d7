#include "copy_template.h"

#include <gtest/gtest.h>

#include "colour.h"

using namespace pigmora;

namespace {

// The built-in colours: Text 0,0,0; Link 0,0,238; VLink 85,26,139; ALink 0,0,238;
// SelBack and Back 255,255,255.
ChannelValues ValuesFrom(const TargetTexts& texts, Radix radix) {
  ChannelValues v{};
  for (std::size_t t = 0; t < texts.size(); ++t) {
    for (std::size_t c = 0; c < 3; ++c) v[t * 3 + c] = ParseChannelText(texts[t][c], radix);
  }
  return v;
}

ChannelValues DefaultValues() { return ValuesFrom(DefaultTargetTexts(), Radix::Decimal); }

}  // namespace

TEST(CopyTemplate, ExpandsPlaceholdersWithTheDefaultColours) {
  struct Case { const char* tmpl; const char* expected; };
  const Case cases[] = {
      {"%TC", "000000"},
      {"%LC", "0000EE"},
      {"%VC", "551A8B"},
      {"%VCx", "551a8b"},
      {"%VCa", "9116245"},
      {"%WCa", "16777215"},
      {"%VR%VG%VB", "551A8B"},
      {"%VRo,%VGo,%VBo", "85,26,139"},
      {"%VRx", "55"},
      {"%LBx", "ee"},
      {"%LBo", "238"},
      {"#%WC", "#FFFFFF"},
      {"text=#%TCx link=#%LCx", "text=#000000 link=#0000ee"},
      {"50%LC", "500000EE"},
      {"%TCo", "000000o"},   // "o" is no modifier after C
      {"%TRa", "00a"},       // "a" is no modifier after R
      {"%VCA", "551A8BA"},   // modifiers are lower case only
      {"%tc", "%tc"},        // letters and kinds are upper case only
      {"%T", "%T"},
      {"%TX", "%TX"},
      {"%X", "%X"},
      {"100%", "100%"},
      {"%%TC", "%000000"},   // no escape: the second "%" starts the placeholder
      {"%AC%SC", "0000EEFFFFFF"},
  };
  const ChannelValues values = DefaultValues();
  for (const Case& c : cases) {
    EXPECT_EQ(ExpandCopyTemplate(c.tmpl, values), c.expected) << "template " << c.tmpl;
  }
}

TEST(CopyTemplate, EmptyAndJapaneseTexts) {
  const ChannelValues values = DefaultValues();
  EXPECT_EQ(ExpandCopyTemplate("", values), "");
  const std::string plain = "文字色と背景色（ｾﾙ背景）";
  EXPECT_EQ(ExpandCopyTemplate(plain, values), plain);
  EXPECT_EQ(ExpandCopyTemplate("訪問済み＝%VC、背景＝%WCx。", values),
            "訪問済み＝551A8B、背景＝ffffff。");
}

TEST(CopyTemplate, PlaceholderReportsTheCharactersItTakes) {
  struct Case { char kind, modifier; const char* text; int consumed; };
  const Case cases[] = {
      {'C', 'a', "9116245", 3}, {'C', 'x', "551a8b", 3}, {'C', '\0', "551A8B", 2},
      {'C', 'o', "551A8B", 2},  {'R', 'o', "85", 3},     {'G', 'x', "1a", 3},
      {'B', 'a', "8B", 2},      {'B', '\0', "8B", 2},    {'X', 'x', "", 0},
      {'c', '\0', "", 0},       {'\0', '\0', "", 0},
  };
  for (const Case& c : cases) {
    const PlaceholderText p = FormatPlaceholder(c.kind, c.modifier, 85, 26, 139);
    EXPECT_EQ(p.text, c.text) << c.kind << c.modifier;
    EXPECT_EQ(p.consumed, c.consumed) << c.kind << c.modifier;
  }
}

TEST(CopyTemplate, ExpansionIsTheSameWhicheverRadixTheTextsWereIn) {
  TargetTexts hex;
  for (std::size_t t = 0; t < hex.size(); ++t) {
    for (std::size_t c = 0; c < 3; ++c) {
      hex[t][c] = ConvertChannelText(DefaultTargetTexts()[t][c], Radix::Hexadecimal);
    }
  }
  const char* tmpl = "%VC %VCx %VCa %VRo %LBx %WC";
  EXPECT_EQ(ExpandCopyTemplate(tmpl, ValuesFrom(hex, Radix::Hexadecimal)),
            ExpandCopyTemplate(tmpl, DefaultValues()));
  EXPECT_EQ(ExpandCopyTemplate(tmpl, ValuesFrom(hex, Radix::Hexadecimal)),
            "551A8B 551a8b 9116245 85 ee FFFFFF");
}
