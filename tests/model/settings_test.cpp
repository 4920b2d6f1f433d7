/*
 * Checks how settings, colour sets and palettes are written to and read from INI files, both as
 * exact bytes and as values. The writing tests fill an IniFile, call Flush and then compare the
 * bytes on disk; Flush has to come before the bytes are read. The reading tests put a small file
 * into a temporary folder and look at what was taken, what kept its earlier value and which result
 * flags were raised. Unusual() supplies the awkward values that the round trips and two of the
 * fixtures share.
 */
#include "settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "ini.h"
#include "ini_test_support.h"

using namespace pigmora;
using pigmora::test::Fixture;
using pigmora::test::ReadBytes;
using pigmora::test::TempDir;
using pigmora::test::WriteBytes;

namespace {

constexpr std::size_t kLink = static_cast<std::size_t>(Target::Link);
constexpr std::size_t kBack = static_cast<std::size_t>(Target::Back);

// Every field, through operator==; shown side by side when they differ.
void ExpectSameSettings(const Settings& a, const Settings& b) {
  // The verdict comes from operator==; this tuple serves the failure message alone. A field added
  // to Settings has to be added here as well to be shown, and the palette is just named below when
  // it differs.
  const auto shown = [](const Settings& s) {
    return testing::PrintToString(std::tie(s.colours, s.linkUnderLine, s.selBackTransparent, s.bold, s.italic,
                                           s.confirmExit, s.fontName, s.fontSize, s.captions, s.pluginDirectory,
                                           s.templates));
  };
  EXPECT_TRUE(a == b) << shown(a) << "\n" << shown(b) << (a.palette == b.palette ? "" : "\nand the palettes differ");
}

// A settings file named "Pigmora" holding `body`, read over the built-in defaults.
struct Loaded {
  Settings s;
  SettingsReadResult r;
};
// The [Application] section is written first, so body has to open with a section header of its
// own; bare keys at its start would land in [Application].
Loaded Load(const std::string& body, const std::string& name = "Pigmora") {
  TempDir dir;
  WriteBytes(dir / "pigmora.DAT", "[Application]\r\nName=" + name + "\r\n" + body);
  Loaded l;
  l.r = ReadSettings(IniFile(dir / "pigmora.DAT"), l.s);
  return l;
}

// Values that careless quoting or number handling would spoil: leading zeros, empty texts, outer
// spaces, both kinds of quote and an equals sign at the start of a value. The fixtures
// colorset.pcs and palette.pcp are compared with these colours and this palette, so a change to
// either here needs the same change in its fixture.
Settings Unusual() {
  Settings s;
  s.colours = {{{"001", "002", "003"},
               {"010", "020", "030"},
               {"100", "110", "120"},
               {"200", "210", "220"},
               {"038", "000", "255"},
               {"254", "253", "252"}}};
  s.linkUnderLine = false;
  s.selBackTransparent = false;
  s.bold = true;
  s.italic = true;
  s.confirmExit = false;
  s.fontName = "ＭＳ ゴシック";
  s.fontSize = 9;
  s.captions = {"", "リンク", " 空白 ", "'single'"};
  s.pluginDirectory = "/opt/spi";
  // Reading strips enclosing double quotes, as the Ex01 case further down shows, so the first
  // template, which carries quotes of its own, comes back whole only if the writer protects them.
  s.templates = {"\"#%WC\"", "%TRx,%TGx", "", "<body bgcolor=\"#%WC\">", "%SC", " %WC",
                 "rgb(%TR, %TG, %TB)", "%LCa", "=%VCo="};
  // Gives each entry three different channels, so swapped ones show: entry 5 is {5, 80, 250}.
  // Green reaches 240 at n = 15 and would leave the range at n = 16.
  for (int n = 0; n < kPaletteSize; ++n) s.palette[n] = {n, 16 * n, 255 - n};
  return s;
}

}  // namespace

TEST(Settings, ChannelTextAndSettingsPath) {
  for (const char* ok : {"000", "038", "255", "199"}) EXPECT_TRUE(IsValidChannelText(ok)) << ok;
  // Valid means exactly three ASCII digits with a value up to 255. 25 and 0255 fail on length, 256
  // and 999 on range; +25 and the padded 12s have the right length but hold a character that is no
  // digit.
  for (const char* bad : {"256", "25", "0FF", "0EE", "+25", " 12", "12 ", "NG", "0255", "",
                          "-01", "999", "２５５"})
    EXPECT_FALSE(IsValidChannelText(bad)) << bad;

  // The last three characters are cut and DAT is appended, whether or not they are an extension:
  // B.EXE2 loses XE2 and becomes B.EDAT. A name of fewer than three characters, such as ab, is
  // replaced whole.
  EXPECT_EQ(SettingsPathFor("C:\\A\\B.EXE"), "C:\\A\\B.DAT");
  EXPECT_EQ(SettingsPathFor("C:\\A\\B.EXE2"), "C:\\A\\B.EDAT");
  EXPECT_EQ(SettingsPathFor("/x/pigmora.bin"), "/x/pigmora.DAT");
  EXPECT_EQ(SettingsPathFor("/x/色選択"), "/x/DAT");  // characters, not bytes
  EXPECT_EQ(SettingsPathFor("ab"), "DAT");
}

TEST(Settings, DefaultsWriteTheFirstRunFileInOrder) {
  TempDir dir;
  IniFile ini(dir / "pigmora.DAT");
  WriteSettings(ini, Settings());
  ini.Flush();
  // CP932, CRLF, sections and keys in file order; the captions are full-width Japanese.
  EXPECT_EQ(ReadBytes(dir / "pigmora.DAT"), Fixture("settings_default.dat"));
}

TEST(Settings, RoundTripGivesEveryValueBack) {
  TempDir dir;
  const Settings written = Unusual();
  IniFile out(dir / "pigmora.DAT");
  WriteSettings(out, written);
  out.Flush();

  Settings read;
  // Reads through a second IniFile, so the values have passed through the file's encoding and
  // quoting and not just through the memory of the first.
  const SettingsReadResult r = ReadSettings(IniFile(dir / "pigmora.DAT"), read);
  EXPECT_TRUE(r.identified);
  EXPECT_EQ(r.colourTaken, (std::array<bool, kTargetCount>{true, true, true, true, true, true}));
  EXPECT_TRUE(r.fontTaken);
  EXPECT_FALSE(r.pluginDirectoryMissing);
  ExpectSameSettings(read, written);
}

TEST(Settings, ForeignOrMissingNameReadsNothing) {
  // The body holds values that would be accepted under the right name, so taking even one of them
  // would show against the defaults.
  const std::string body = "[Color]\r\nTextR=001\r\nTextG=002\r\nTextB=003\r\n"
                           "[Copy]\r\nText=changed\r\n[Susie]\r\nSPIFile=/spi\r\n";
  for (const char* name : {"pigmora", "PIGMORA", "Pigmora ColorSetFile", "NG", "", " Pigmora2"}) {
    const Loaded l = Load(body, name);
    EXPECT_FALSE(l.r.identified) << name;
    EXPECT_FALSE(l.r.pluginDirectoryMissing) << name;  // the caller decides what to ask
    ExpectSameSettings(l.s, Settings());
  }
  Settings s;
  // A file that does not exist is treated like a foreign one: not identified, and nothing in s is
  // touched.
  EXPECT_FALSE(ReadSettings(IniFile("/nonexistent/pigmora.DAT"), s).identified);
  ExpectSameSettings(s, Settings());
}

TEST(Settings, ValuesAreMadeGoodOnReading) {
  struct Case {
    const char* name;
    std::string body;
    std::function<void(const Loaded&)> check;
  };
  // Many of the lambdas below hold this by reference, so it has to outlive the loop that calls
  // them.
  const Settings def;
  const std::string validText = "[Color]\r\nTextR=001\r\nTextG=002\r\nTextB=003\r\n";
  std::vector<Case> cases;
  for (const char* bad : {"25", "256", "0EE", "+25", "NG", ""})
    cases.push_back({bad, validText + "BackR=010\r\nBackG=" + std::string(bad) + "\r\nBackB=030\r\n",
                     [&](const Loaded& l) {
                       // A colour is taken with all three channels or not at all: the valid 010
                       // and 030 around the bad green are given up too. Text, complete in the same
                       // file, is still taken, so one bad colour does not spoil its neighbours.
                       EXPECT_FALSE(l.r.colourTaken[kBack]);
                       EXPECT_EQ(l.s.colours[kBack], def.colours[kBack]);
                       EXPECT_TRUE(l.r.colourTaken[0]);
                       EXPECT_EQ(l.s.colours[0], (ChannelTexts{"001", "002", "003"}));
                     }});
  const Case more[] = {
      {"012 taken as read", "[Color]\r\nBackR=012\r\nBackG=000\r\nBackB=255\r\n",
       [](const Loaded& l) {
         EXPECT_TRUE(l.r.colourTaken[kBack]);
         EXPECT_EQ(l.s.colours[kBack], (ChannelTexts{"012", "000", "255"}));
       }},
      {"LinkB alone", "[Color]\r\nLinkB=200\r\n",
       [&](const Loaded& l) {
         EXPECT_FALSE(l.r.colourTaken[kLink]);
         // The default link colour; the lone blue of 200 is not mixed into it.
         EXPECT_EQ(l.s.colours[kLink], (ChannelTexts{"000", "000", "238"}));
       }},
      {"font name without size", "[Text]\r\nFontName=Sans\r\n",
       [&](const Loaded& l) {
         // Font name and size count as a pair. If either is missing, the name is NG or the size is
         // no whole number, both stay at their defaults.
         EXPECT_FALSE(l.r.fontTaken);
         EXPECT_EQ(l.s.fontName, def.fontName);
       }},
      {"font size without name", "[Text]\r\nFontSize=20\r\n",
       [&](const Loaded& l) {
         EXPECT_FALSE(l.r.fontTaken);
         EXPECT_EQ(l.s.fontSize, def.fontSize);
       }},
      {"font name NG", "[Text]\r\nFontName=NG\r\nFontSize=20\r\n",
       [&](const Loaded& l) { EXPECT_FALSE(l.r.fontTaken); EXPECT_EQ(l.s.fontSize, def.fontSize); }},
      {"font size no whole number", "[Text]\r\nFontName=Sans\r\nFontSize=12.5\r\n",
       [&](const Loaded& l) {
         EXPECT_FALSE(l.r.fontTaken);
         EXPECT_EQ(l.s.fontName, def.fontName);
         EXPECT_EQ(l.s.fontSize, def.fontSize);
       }},
      {"font taken", "[Text]\r\nFontName=Sans\r\nFontSize=20\r\n",
       [](const Loaded& l) {
         EXPECT_TRUE(l.r.fontTaken);
         EXPECT_EQ(l.s.fontName, "Sans");
         EXPECT_EQ(l.s.fontSize, 20);
       }},
      {"empty caption", "[Text]\r\nText=\r\n",
       [&](const Loaded& l) {
         EXPECT_EQ(l.s.captions[0], "");
         EXPECT_EQ(l.s.captions[1], def.captions[1]);
       }},
      {"flags", "[CheckBox]\r\nUnderLine=abc\r\nSelBackNashi=0\r\nBold=2\r\nItalic=0x1\r\n",
       [](const Loaded& l) {
         EXPECT_TRUE(l.s.linkUnderLine);  // no integer: its default
         EXPECT_FALSE(l.s.selBackTransparent);
         // A nonzero integer sets a flag, whether written as 2 or in hexadecimal as 0x1.
         EXPECT_TRUE(l.s.bold);
         EXPECT_TRUE(l.s.italic);
         EXPECT_TRUE(l.s.confirmExit);  // missing: its default
       }},
      {"SPIFile missing", "",
       [&](const Loaded& l) {
         // A missing key and the word NG both count as missing, while an empty value is an answer
         // and is taken as it stands.
         EXPECT_TRUE(l.r.pluginDirectoryMissing);
         EXPECT_EQ(l.s.pluginDirectory, "c:windows");
       }},
      {"SPIFile NG", "[Susie]\r\nSPIFile=NG\r\n",
       [](const Loaded& l) { EXPECT_TRUE(l.r.pluginDirectoryMissing); }},
      {"SPIFile empty", "[Susie]\r\nSPIFile=\r\n",
       [](const Loaded& l) {
         EXPECT_FALSE(l.r.pluginDirectoryMissing);
         EXPECT_EQ(l.s.pluginDirectory, "");
       }},
      {"templates: long cut, quotes stripped, missing default",
       "[Copy]\r\nBack=" + std::string(3000, 'x') + "\r\nEx01=\"%TC,%LC\"\r\n",
       [](const Loaded& l) {
         // Of the 3000 characters the first 2047 remain.
         EXPECT_EQ(l.s.templates[5], std::string(2047, 'x'));
         EXPECT_EQ(l.s.templates[6], "%TC,%LC");
         EXPECT_EQ(l.s.templates[0], "%TC");
       }},
      {"palette", "[Pallet]\r\nR05=300\r\nG05=10\r\nB05=10\r\nR01=0x1F\r\nG01=$ff\r\nB01=12\r\n"
                  "R02=10\r\nG02=-1\r\nB02=10\r\nR03=abc\r\nG03=5\r\nB03=\r\n",
       [](const Loaded& l) {
         // One channel out of range turns the whole entry black: R05=300 discards the two valid
         // 10s, and G02=-1 does the same to entry 2. Text that is no integer costs just its own
         // channel, so G03=5 survives beside R03=abc.
         EXPECT_EQ(l.s.palette[5], (PaletteEntry{0, 0, 0}));
         // Both 0x and $ introduce hexadecimal: 0x1F is 31 and $ff is 255.
         EXPECT_EQ(l.s.palette[1], (PaletteEntry{31, 255, 12}));
         EXPECT_EQ(l.s.palette[2], (PaletteEntry{0, 0, 0}));
         EXPECT_EQ(l.s.palette[3], (PaletteEntry{0, 5, 0}));  // no integer reads 0
         EXPECT_EQ(l.s.palette[15], (PaletteEntry{0, 0, 0}));
       }},
  };
  cases.insert(cases.end(), std::begin(more), std::end(more));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Loaded l = Load(c.body);
    EXPECT_TRUE(l.r.identified);
    c.check(l);
  }
}

TEST(ColorSetAndPalette, WrittenInLayoutOrder) {
  TempDir dir;
  TargetTexts colours = Unusual().colours;
  colours[4][0] = "38";  // a decimal text is always written with three digits
  IniFile set(dir / "a.pcs");
  WriteColourSet(set, colours);
  set.Flush();
  // The fixture has 038 where the text was set to 38, so the padding happens on writing.
  EXPECT_EQ(ReadBytes(dir / "a.pcs"), Fixture("colorset.pcs"));

  IniFile pal(dir / "a.pcp");
  WritePaletteFile(pal, Unusual().palette);
  pal.Flush();
  EXPECT_EQ(ReadBytes(dir / "a.pcp"), Fixture("palette.pcp"));
}

TEST(ColorSetAndPalette, ReadOnlyTheirOwnKind) {
  const IniFile set(PIGMORA_FIXTURES "/ini/colorset.pcs");
  const IniFile pal(PIGMORA_FIXTURES "/ini/palette.pcp");
  const IniFile settings(PIGMORA_FIXTURES "/ini/settings_default.dat");
  const IniFile missing("/nonexistent/a.pcs");

  const auto colours = ReadColourSet(set);
  ASSERT_TRUE(colours.has_value());
  // Each colour read is an optional, so comparing it with a plain value also demands that it is
  // present.
  for (int i = 0; i < kTargetCount; ++i) EXPECT_EQ(colours->colours[i], Unusual().colours[i]);
  EXPECT_EQ(ReadPaletteFile(pal), Unusual().palette);

  for (const IniFile* other : {&pal, &settings, &missing}) EXPECT_FALSE(ReadColourSet(*other));
  for (const IniFile* other : {&set, &settings, &missing}) EXPECT_FALSE(ReadPaletteFile(*other));

  TempDir dir;
  // Right but for its case, which is enough for the name to be refused.
  WriteBytes(dir / "lower.pcs", "[Application]\r\nName=pigmora colorsetfile\r\n");
  EXPECT_FALSE(ReadColourSet(IniFile(dir / "lower.pcs")));

  // Damaged values do not get a palette file rejected; its entries are mended to the same results
  // as in the palette case of the settings test.
  const auto mended = ReadPaletteFile(IniFile(PIGMORA_FIXTURES "/ini/palette_mended.pcp"));
  ASSERT_TRUE(mended.has_value());
  EXPECT_EQ((*mended)[0], (PaletteEntry{31, 255, 12}));
  EXPECT_EQ((*mended)[7], (PaletteEntry{0, 0, 0}));
  EXPECT_EQ((*mended)[8], (PaletteEntry{0, 0, 0}));
  EXPECT_EQ((*mended)[9], (PaletteEntry{0, 5, 0}));

  // The name alone makes a file a colour set. Without a [Color] section the result exists but
  // holds no colour for any target, which callers must tell apart from no result at all.
  WriteBytes(dir / "only.pcs", "[Application]\r\nName=Pigmora ColorSetFile\r\n");
  const auto none = ReadColourSet(IniFile(dir / "only.pcs"));
  ASSERT_TRUE(none.has_value());
  for (const auto& target : none->colours) EXPECT_FALSE(target.has_value());
}

TEST(ColorSetAndPalette, SavingOverSettingsFileKeepsItsOtherSections) {
  TempDir dir;
  const std::string path = dir / "pigmora.DAT";
  WriteBytes(path, Fixture("settings_default.dat"));
  IniFile ini(path);
  WriteColourSet(ini, Unusual().colours);
  ini.Flush();

  // The default file with Name and the 18 colour values replaced where they stood.
  const std::string set = Fixture("colorset.pcs");
  const std::string colorSection = set.substr(set.find("[Color]"));  // the rest of that file
  std::string expected = Fixture("settings_default.dat");
  // 14 is the length of the line replaced: 12 characters and its CRLF.
  expected.replace(expected.find("Name=Pigmora\r\n"), 14, "Name=Pigmora ColorSetFile\r\n");
  const auto from = expected.find("[Color]");
  // Cuts from [Color] up to [CheckBox], which relies on the one section standing directly before
  // the other in the default file.
  expected.replace(from, expected.find("[CheckBox]") - from, colorSection);
  EXPECT_EQ(ReadBytes(path), expected);
}

// The dark variant: a section of its own after everything else, in settings
// and colour-set files alike; without one, the files are what they were.
TEST(DarkSection, BothFilesRoundTripByteIdenticallyWithAndWithout) {
  TargetTexts dark = Unusual().colours;
  // Sets the first target apart from the light colours written to the colour set, so that mixing
  // up the two sections would show.
  dark[0] = {"250", "251", "252"};
  // Gives both kinds of file the same write and read signatures, so that one loop can take them
  // through identical steps.
  struct Kind {
    const char* name;
    std::function<void(IniFile&, const std::optional<TargetTexts>&)> write;
    std::function<DarkColoursRead(const IniFile&)> read;
    const char* fixture;  // of the file without a dark variant
  };
  const Kind kinds[] = {
      {"settings",
       [](IniFile& ini, const std::optional<TargetTexts>& d) {
         Settings s;
         s.darkColours = d;
         WriteSettings(ini, s);
       },
       [](const IniFile& ini) {
         Settings s;
         const SettingsReadResult r = ReadSettings(ini, s);
         return DarkColoursRead{s.darkColours, r.darkDropped};
       },
       "settings_default.dat"},
      {"colour set", [](IniFile& ini, const std::optional<TargetTexts>& d) { WriteColourSet(ini, Unusual().colours, d); },
       [](const IniFile& ini) { return ReadColourSet(ini)->dark; }, "colorset.pcs"},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    TempDir dir;
    const std::string path = dir / "file";
    IniFile with(path);
    k.write(with, dark);
    with.Flush();
    const std::string withBytes = ReadBytes(path);
    EXPECT_NE(withBytes.find("\r\n[DarkColor]\r\nTextR=250\r\nTextG=251\r\nTextB=252\r\nLinkR=010\r\n"),
              std::string::npos);
    // Searching for the last bracket works because no value in the section contains one.
    EXPECT_EQ(withBytes.rfind('['), withBytes.find("[DarkColor]"));  // the last section
    const DarkColoursRead back = k.read(IniFile(path));
    EXPECT_EQ(back.colours, dark);
    EXPECT_FALSE(back.dropped);

    IniFile again(path);  // saved over itself: the same bytes
    k.write(again, back.colours);
    again.Flush();
    EXPECT_EQ(ReadBytes(path), withBytes);

    IniFile without(path);  // the variant gone: the section goes with it
    k.write(without, std::nullopt);
    without.Flush();
    // The colour set is compared with a file freshly written without a dark variant. The 38 given
    // here has to come out as the 038 in the file under test for the bytes to match.
    if (std::string(k.name) == "colour set") {
      TargetTexts colours = Unusual().colours;
      colours[4][0] = "38";
      IniFile plain(dir / "plain");
      WriteColourSet(plain, colours);
      plain.Flush();
      EXPECT_EQ(ReadBytes(path), ReadBytes(dir / "plain"));
    } else {
      EXPECT_EQ(ReadBytes(path), Fixture(k.fixture));
    }
    EXPECT_FALSE(k.read(IniFile(path)).colours);
  }
}

// A dark section with any value missing or out of range is dropped whole and
// said so; the light colours load as always.
TEST(DarkSection, DamagedSectionIsDroppedAndTheLightSchemeLoads) {
  std::string whole = "[DarkColor]\r\n";
  for (const char* t : {"Text", "Link", "VLink", "ALink", "SelBack", "Back"})
    for (const char* c : {"R", "G", "B"}) whole += std::string(t) + c + "=017\r\n";
  const std::string light = "[Color]\r\nTextR=001\r\nTextG=002\r\nTextB=003\r\n";
  struct Case {
    const char* name;
    std::string section;
  };
  std::string missing = whole, outOfRange = whole, notANumber = whole;
  // Without a length, erase cuts to the end of the text; BackB is the last key, so one line goes.
  missing.erase(missing.find("BackB=017\r\n"));
  // VLinkG and ALinkG contain this text too, but Link stands before them, so the first match is
  // the intended key.
  outOfRange.replace(outOfRange.find("LinkG=017"), 9, "LinkG=256");
  notANumber.replace(notANumber.find("TextR=017"), 9, "TextR=NG");
  for (const Case& c : {Case{"missing", missing}, Case{"out of range", outOfRange}, Case{"NG", notANumber},
                        Case{"empty", "[DarkColor]\r\n"}}) {
    SCOPED_TRACE(c.name);
    const Loaded l = Load(light + c.section);
    EXPECT_TRUE(l.r.darkDropped);
    EXPECT_FALSE(l.s.darkColours);
    EXPECT_TRUE(l.r.colourTaken[0]);
    EXPECT_EQ(l.s.colours[0], (ChannelTexts{"001", "002", "003"}));

    // The same sections now go through ReadColourSet, under the name it requires, to hold both
    // readers to one rule.
    TempDir dir;
    WriteBytes(dir / "a.pcs", "[Application]\r\nName=Pigmora ColorSetFile\r\n" + light + c.section);
    const auto set = ReadColourSet(IniFile(dir / "a.pcs"));
    ASSERT_TRUE(set);
    EXPECT_TRUE(set->dark.dropped);
    EXPECT_FALSE(set->dark.colours);
    EXPECT_EQ(set->colours[0], (ChannelTexts{"001", "002", "003"}));
  }
  // The undamaged section as a control: a reader that dropped every dark section would pass the
  // loop above.
  const Loaded whole17 = Load(light + whole);
  EXPECT_FALSE(whole17.r.darkDropped);
  ASSERT_TRUE(whole17.s.darkColours);
  EXPECT_EQ((*whole17.s.darkColours)[5], (ChannelTexts{"017", "017", "017"}));
}

// A caption the file lacks stays as the window had it (its own, in the
// interface's language); one the file has, even empty, is taken.
TEST(Settings, CaptionsTheFileLacksStayTheCallers) {
  TempDir dir;
  WriteBytes(dir / "pigmora.DAT", "[Application]\r\nName=Pigmora\r\n[Text]\r\nLink=\r\nVLink=訪問\r\n");
  Settings s;
  // Has to be set before the read, which overwrites just what the file holds: Text and ALink have
  // no key and stay, Link= becomes empty and VLink takes the Japanese word.
  s.captions = {"Text", "Link", "Visited link", "Active link"};
  ReadSettings(IniFile(dir / "pigmora.DAT"), s);
  EXPECT_EQ(s.captions, (std::array<std::string, 4>{"Text", "", "訪問", "Active link"}));
}
