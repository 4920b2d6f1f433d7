/*
 * Exercises the expansion of copy templates, in which a "%" placeholder is replaced by the text of
 * one colour or channel and whatever is not a placeholder is copied as it stands. Colours reach
 * the expansion as a flat array of channel numbers, built either from the default texts by the two
 * helpers or written out in the test. Most tests run a table of templates through
 * ExpandCopyTemplate and compare the whole result. Two others call the readers of a single
 * placeholder directly, because the number of characters these report decides where copying
 * resumes.
 */
#include "copy_template.h"

#include <gtest/gtest.h>

#include "colour.h"

using namespace pigmora;

namespace {

// The built-in colours: Text 0,0,0; Link 0,0,238; VLink 85,26,139; ALink 0,0,238;
// SelBack and Back 255,255,255.
ChannelValues ValuesFrom(const TargetTexts& texts, Radix radix) {
  // The result is flat: channel c of target t lands at t * 3 + c. VLink, the third target,
  // therefore fills indices 6 to 8 with 85, 26 and 139 for the default colours. The tests that
  // write their values out rely on this same order.
  ChannelValues v{};
  for (std::size_t t = 0; t < texts.size(); ++t) {
    for (std::size_t c = 0; c < 3; ++c) v[t * 3 + c] = ParseChannelText(texts[t][c], radix);
  }
  return v;
}

// The default texts are decimal, so they have to be parsed as such; the radix test converts them
// first and then parses them as hexadecimal.
ChannelValues DefaultValues() { return ValuesFrom(DefaultTargetTexts(), Radix::Decimal); }

}  // namespace

TEST(CopyTemplate, ExpandsPlaceholdersWithTheDefaultColours) {
  struct Case { const char* tmpl; const char* expected; };
  // After C, "x" gives lower-case hex and "a" one decimal number with red in the lowest byte: 85 +
  // 26 * 256 + 139 * 65536 = 9116245 for VLink. After a channel letter, "o" gives plain decimal
  // and "x" two lower-case hex digits.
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
  // Half-width kana and full-width brackets take several bytes each and must come through whole.
  // The next template puts placeholders directly against such characters, with no space to end
  // them.
  const std::string plain = "文字色と背景色（ｾﾙ背景）";
  EXPECT_EQ(ExpandCopyTemplate(plain, values), plain);
  EXPECT_EQ(ExpandCopyTemplate("訪問済み＝%VC、背景＝%WCx。", values),
            "訪問済み＝551A8B、背景＝ffffff。");
}

TEST(CopyTemplate, PlaceholderReportsTheCharactersItTakes) {
  struct Case { char kind, modifier; const char* text; int consumed; };
  // consumed is one less than the length of the full placeholder: "%VC" has three characters and
  // gives 2, "%VCa" has four and gives 3. A modifier that does not fit its kind is left out of the
  // count, so it stays in the output as ordinary text, as in "%TCo" giving "000000o". An unknown
  // kind gives 0 and an empty text.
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
      // The radix passed here is the one to convert to: the decimal "85" becomes the hexadecimal
      // text for 55. ValuesFrom must then be told Hexadecimal, or it would read other numbers.
      hex[t][c] = ConvertChannelText(DefaultTargetTexts()[t][c], Radix::Hexadecimal);
    }
  }
  const char* tmpl = "%VC %VCx %VCa %VRo %LBx %WC";
  EXPECT_EQ(ExpandCopyTemplate(tmpl, ValuesFrom(hex, Radix::Hexadecimal)),
            ExpandCopyTemplate(tmpl, DefaultValues()));
  // The literal result is needed as well, since the comparison above would also hold if both
  // expansions were wrong in the same way.
  EXPECT_EQ(ExpandCopyTemplate(tmpl, ValuesFrom(hex, Radix::Hexadecimal)),
            "551A8B 551a8b 9116245 85 ee FFFFFF");
}

// Templates as they stood before braced placeholders: every kind and modifier
// for every target, stray and doubled "%", text that only looks braced, and
// double-byte text. The expected texts were made by the expansion of that
// time and must stay byte for byte the same.
TEST(CopyTemplate, TemplatesWithoutBracedPlaceholdersExpandAsBefore) {
  // Six triples in the order T, L, V, A, S, W. 18, 52, 86 reads 123456 in hex, which makes swapped
  // channels easy to see, and 1, 2, 3 shows that hex is padded to two digits ("01") while decimal
  // is not ("1").
  const ChannelValues values = {18, 52, 86, 0, 0, 238, 85, 26, 139, 238, 0, 0, 255, 255, 204, 1, 2, 3};
  struct Case { const char* tmpl; const char* expected; };
  // A "%" that starts no placeholder is copied alone and reading goes on right after it. That is
  // why "%{%TC}" becomes "%{123456}": the brace is plain text and the placeholder inside it still
  // expands.
  const Case cases[] = {
      {"%TC %TCx %TCa %TCo %TR %TRo %TRx %TG %TGo %TGx %TB %TBo %TBx %TBa %TX ", "123456 123456 5649426 123456o 12 18 12 34 52 34 56 86 56 56a %TX "},
      {"%LC %LCx %LCa %LCo %LR %LRo %LRx %LG %LGo %LGx %LB %LBo %LBx %LBa %LX ", "0000EE 0000ee 15597568 0000EEo 00 0 00 00 0 00 EE 238 ee EEa %LX "},
      {"%VC %VCx %VCa %VCo %VR %VRo %VRx %VG %VGo %VGx %VB %VBo %VBx %VBa %VX ", "551A8B 551a8b 9116245 551A8Bo 55 85 55 1A 26 1a 8B 139 8b 8Ba %VX "},
      {"%AC %ACx %ACa %ACo %AR %ARo %ARx %AG %AGo %AGx %AB %ABo %ABx %ABa %AX ", "EE0000 ee0000 238 EE0000o EE 238 ee 00 0 00 00 0 00 00a %AX "},
      {"%SC %SCx %SCa %SCo %SR %SRo %SRx %SG %SGo %SGx %SB %SBo %SBx %SBa %SX ", "FFFFCC ffffcc 13434879 FFFFCCo FF 255 ff FF 255 ff CC 204 cc CCa %SX "},
      {"%WC %WCx %WCa %WCo %WR %WRo %WRx %WG %WGo %WGx %WB %WBo %WBx %WBa %WX ", "010203 010203 197121 010203o 01 1 01 02 2 02 03 3 03 03a %WX "},
      {"", ""},
      {"%", "%"},
      {"%%", "%%"},
      {"100%", "100%"},
      {"%%TC", "%123456"},
      {"50%LC", "500000EE"},
      {"%tc", "%tc"},
      {"%T", "%T"},
      {"%TX", "%TX"},
      {"%X", "%X"},
      {"%VCA", "551A8BA"},
      {"%TC%", "123456%"},
      {"#%TCx;", "#123456;"},
      {"rgb(%TRo,%TGo,%TBo)", "rgb(18,52,86)"},
      {"color:#%LC; background:#%WCx", "color:#0000EE; background:#010203"},
      {"%{", "%{"},
      {"%{T", "%{T"},
      {"%{T:", "%{T:"},
      {"%{T:hex", "%{T:hex"},
      {"%{T:hex ", "%{T:hex "},
      {"%{T:oklch", "%{T:oklch"},
      {"%{T:}", "%{T:}"},
      {"%{:hex}", "%{:hex}"},
      {"%{}", "%{}"},
      {"%{Q:hex}", "%{Q:hex}"},
      {"%{t:hex}", "%{t:hex}"},
      {"%{T:HEX}", "%{T:HEX}"},
      {"%{T:hsv}", "%{T:hsv}"},
      {"%{T:rgba}", "%{T:rgba}"},
      {"%{T hex}", "%{T hex}"},
      {"%{T-hex}", "%{T-hex}"},
      {"%{TC}", "%{TC}"},
      {"%{%TC}", "%{123456}"},
      {"{%TC}", "{123456}"},
      {"%{T:%TC}", "%{T:123456}"},
      {"%{T:hex%WC}", "%{T:hex010203}"},
      {"{T:hex}", "{T:hex}"},
      {"%}{T:hex}", "%}{T:hex}"},
      {"%{T:hex]", "%{T:hex]"},
      {"% {T:hex}", "% {T:hex}"},
      {"文字色＝%TC、リンク＝%LCx。", "文字色＝123456、リンク＝0000ee。"},
      {"ﾘﾝｸ色 %LRo %LGo %LBo", "ﾘﾝｸ色 0 0 238"},
      {"%{文字:hex}", "%{文字:hex}"},
      {"%{T:色}", "%{T:色}"},
      {"背景%{W:hex", "背景%{W:hex"},
      {"％TC", "％TC"},
      {"%ＴC", "%ＴC"},
      {"%T％", "%T％"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandCopyTemplate(c.tmpl, values), c.expected) << "template " << c.tmpl;
}

TEST(CopyTemplate, BracedPlaceholdersWriteCss) {
  const ChannelValues values = {255, 0, 0, 0, 0, 238, 85, 26, 139, 238, 0, 0, 255, 255, 204, 0, 128, 0};
  struct Case { const char* tmpl; const char* expected; };
  // The braced form yields a complete CSS colour, with its "#" or function name, whereas "%TC"
  // yields bare digits. W is 0, 128, 0 here: its lightness is 128 / 255 / 2, about 0.251, hence
  // the 25% in hsl().
  const Case cases[] = {
      {"%{T:oklch}", "oklch(62.8% 0.2577 29.23)"},
      {"%{T:hex}", "#ff0000"},
      {"%{W:hsl}", "hsl(120 100% 25%)"},
      {"%{W:rgb}", "rgb(0 128 0)"},
      {"%{W:hwb}", "hwb(120 0% 50%)"},
      {"%{S:hex}", "#ffffcc"},
      {"%{V:hex} %{L:hex} %{A:hex}", "#551a8b #0000ee #ee0000"},
      {"color: %{T:hex}; /* %TC */", "color: #ff0000; /* FF0000 */"},
      {"%%{T:hex}", "%#ff0000"},
      {"文字色＝%{T:hex}。", "文字色＝#ff0000。"},
      // Unknown or unfinished: copied as they stand, the rest still expanded.
      {"%{T:hex", "%{T:hex"},
      {"%{T:HEX}", "%{T:HEX}"},
      {"%{X:hex}", "%{X:hex}"},
      {"%{T:rgba}%WC", "%{T:rgba}008000"},
      {"%{T:hex%WC}", "%{T:hex008000}"},
      {"%{T:}", "%{T:}"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandCopyTemplate(c.tmpl, values), c.expected) << "template " << c.tmpl;
}

TEST(CopyTemplate, BracedPlaceholderReportsWhatItTakes) {
  const BracedPlaceholder p = ReadBracedPlaceholder("%{V:oklab} rest");
  EXPECT_EQ(p.target, Target::VLink);
  EXPECT_EQ(p.format, CssFormat::Oklab);
  // The length counts the whole placeholder from "%" to "}", ten characters here, and leaves out "
  // rest". This differs from consumed above, which is one short of the full length.
  EXPECT_EQ(p.length, 10u);
  // A length of 0 means that no braced placeholder starts here. The texts lack, in turn, the
  // closing brace, the colon, the "%", an upper-case target, a known format name, the opening
  // brace, and everything.
  for (const char* no : {"%{V:oklab", "%{V oklab}", "{V:oklab}", "%{v:oklab}", "%{V:okl}", "%V:oklab}", ""})
    EXPECT_EQ(ReadBracedPlaceholder(no).length, 0u) << no;
}
