/*
 * Checks IniFile from parsing to the bytes it leaves on disk, along with the text encoding
 * helpers. Most write tests go through AfterEdit, which puts bytes in a temporary folder, opens
 * them, edits in memory and calls Flush, the step that reaches the disk. Results are compared byte
 * for byte, so changes to line ends, encoding or untouched lines fail too. The last IniFlush tests
 * make writing fail or give paths that must not be read, and check that what was there survives
 * and nothing is left behind.
 */
#include "ini.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>

#include "errors.h"
#include "fifo_feeder.h"
#include "ini_test_support.h"
#include "text_encoding.h"

using namespace pigmora;
using pigmora::test::FifoFeeder;
using pigmora::test::Fixture;
using pigmora::test::ReadBytes;
using pigmora::test::TempDir;
using pigmora::test::WriteBytes;
namespace fs = std::filesystem;

namespace {

// The caption "Ｔｅｘｔ文字" as it stands in a CP932 file, two bytes for each of its six characters. It
// is spelled in bytes because the literals in this source are UTF-8.
const std::string kTextCaptionCp932 = "\x82\x73\x82\x85\x82\x98\x82\x94\x95\xB6\x8E\x9A";
// The UTF-8 byte order mark.
const std::string kBom = "\xEF\xBB\xBF";

// Turns CR LF text into LF text; WithoutLf below turns the same text into CR text, so one fixture
// serves all three line ends.
std::string WithoutCr(std::string s) {
  std::erase(s, '\r');
  return s;
}

std::string WithoutLf(std::string s) {
  std::erase(s, '\n');
  return s;
}

// UTF-16LE bytes as UTF-16BE: every pair of bytes swapped, the mark included.
std::string SwapPairs(std::string s) {
  // Testing i + 1 leaves the last byte of an odd length in place and is also right for an empty
  // string, where size() - 1 would wrap around.
  for (std::size_t i = 0; i + 1 < s.size(); i += 2) std::swap(s[i], s[i + 1]);
  return s;
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Writes `before`, applies `edit` and flushes; returns the bytes on disk.
std::string AfterEdit(const TempDir& dir, const std::string& before,
                      const std::function<void(IniFile&)>& edit) {
  // The name is the same on every call, and some tests open edit.ini again afterwards to read the
  // result of their latest call.
  const std::string path = dir / "edit.ini";
  WriteBytes(path, before);
  IniFile ini(path);
  edit(ini);
  ini.Flush();
  return ReadBytes(path);
}

}  // namespace

TEST(IniRead, ProfileFileRules) {
  // A `want` of "DEF" means the key was not found, which differs from a key with an empty value:
  // that one reads as "".
  struct Case { const char* section; const char* key; const char* want; };
  const Case cases[] = {
      {"", "Orphan", "DEF"},  // before any section
      {"PLAIN", "KEY", "value"},
      {"plain", "spaced", "padded value"},
      {"Plain", "Empty", ""},
      {"Plain", "Double", "quoted value"},
      {"Plain", "Single", "quoted value"},
      {"Plain", "Inner", " keep blanks "},
      {"Plain", "Mixed", "\"half'"},
      {"Plain", "Lone", "\""},
      {"Plain", "Twice", "\"twice\""},
      {"Plain", "Equals", "a=b"},
      {"Plain", "no equals sign here", "DEF"},
      {"Plain", "Later", "DEF"},  // only in the second [plain], which is never read
      {"Blanks", "Key", "section name trimmed"},
      {"Repeat", "key", "first"},
      {"Unclosed", "Key", "unclosed section"},
      {"Missing", "Key", "DEF"},
      {"Plain", "Missing", "DEF"},
  };
  TempDir dir;
  const std::string crlf = Fixture("read.ini");
  // The variants below rely on this. If the fixture had lost its CRs, taking out the LFs as well
  // would join it into a single line.
  ASSERT_NE(crlf.find("\r\n"), std::string::npos);
  WriteBytes(dir / "lf.ini", WithoutCr(crlf));
  WriteBytes(dir / "cr.ini", WithoutLf(crlf));
  WriteBytes(dir / "bom.ini", kBom + crlf);
  for (const std::string& path : {std::string(PIGMORA_FIXTURES "/ini/read.ini"), dir / "lf.ini",
                                  dir / "cr.ini", dir / "bom.ini"}) {
    const IniFile ini(path);
    for (const Case& c : cases)
      EXPECT_EQ(ini.ReadString(c.section, c.key, "DEF"), c.want)
          << path << " [" << c.section << "] " << c.key;
  }
  // A missing file reads like an empty one instead of throwing.
  EXPECT_EQ(IniFile(dir / "none.ini").ReadString("Plain", "Key", "DEF"), "DEF");
}

TEST(IniRead, IntegersAndFlags) {
  struct Case { const char* text; bool ok; int value; };
  // The lowest int is written as a subtraction because 2147483648 alone does not fit in an int.
  // Hexadecimal has the same upper bound as decimal: 0x80000000 is refused, not wrapped to a
  // negative number.
  const Case cases[] = {
      {"0", true, 0},           {"42", true, 42},         {"+25", true, 25},
      {"-7", true, -7},         {"007", true, 7},         {"0x1F", true, 31},
      {"0X1f", true, 31},       {"$ff", true, 255},       {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},             {"0x7FFFFFFF", true, 2147483647},
      {"", false, 0},           {"+", false, 0},          {"-", false, 0},
      {"0x", false, 0},         {"$", false, 0},          {"12a", false, 0},
      {"1 2", false, 0},        {"1.5", false, 0},        {"2147483648", false, 0},
      {"-2147483649", false, 0}, {"0x80000000", false, 0}, {"-0x10", false, 0},
      {"0x-1", false, 0},       {"99999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    // No case expects -99, so finding it afterwards shows that a refused text leaves the output
    // untouched.
    int v = -99;
    EXPECT_EQ(ParseIniInteger(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : -99) << c.text;
  }

  TempDir dir;
  WriteBytes(dir / "f.ini", "[F]\nTwo=2\nMinus=-1\nZero=0\nHexZero=0x0\nWord=yes\n");
  const IniFile flags(dir / "f.ini");
  // Trying both defaults tells a flag read from the file apart from one that fell back. Any
  // integer but zero is true; a word that is no integer falls back just as a missing key does.
  for (bool def : {false, true}) {
    EXPECT_TRUE(flags.ReadBool("F", "Two", def));
    EXPECT_TRUE(flags.ReadBool("F", "Minus", def));
    EXPECT_FALSE(flags.ReadBool("F", "Zero", def));
    EXPECT_FALSE(flags.ReadBool("F", "HexZero", def));
    EXPECT_EQ(flags.ReadBool("F", "Word", def), def);
    EXPECT_EQ(flags.ReadBool("F", "Missing", def), def);
  }

  const IniFile read(PIGMORA_FIXTURES "/ini/read.ini");
  EXPECT_EQ(read.ReadInteger("Plain", "Number", -1), 31);  // blanks trimmed first
  EXPECT_EQ(read.ReadInteger("Plain", "Quoted", -1), 12);  // quotes stripped first
  EXPECT_EQ(read.ReadInteger("Plain", "Key", -1), -1);
}

TEST(IniRead, ValueIsCutAfter2047Characters) {
  TempDir dir;
  const std::string a = "\xE3\x81\x82";  // あ, three bytes in UTF-8
  // The limit counts characters, not bytes: 2047 of these three-byte characters are 6141 bytes.
  // Quotes come off before the cut, since cutting first would lose the closing quote and leave the
  // opening one in the value.
  WriteBytes(dir / "long.ini", "[L]\r\nJapanese=" + Repeat(a, 2050) + "\r\nQuoted=\"" +
                                   Repeat("x", 2100) + "\"\r\nExact=" + Repeat("y", 2047) +
                                   "\r\n");
  const IniFile ini(dir / "long.ini");
  EXPECT_EQ(ini.ReadString("L", "Japanese", ""), Repeat(a, 2047));
  EXPECT_EQ(ini.ReadString("L", "Quoted", ""), Repeat("x", 2047));
  EXPECT_EQ(ini.ReadString("L", "Exact", ""), Repeat("y", 2047));
}

TEST(IniWrite, ReplacesInPlaceAddsAtSectionEndAndKeepsOtherLines) {
  TempDir dir;
  const std::string after = AfterEdit(dir, Fixture("write_before.ini"), [](IniFile& ini) {
    ini.WriteString("application", "Name", "Pigmora");
    ini.WriteString("Application", "Version", "Version 1.05");
    ini.WriteString("COLOR", "TextR", "255");
    ini.WriteString("Color", "TextG", "128");
    ini.WriteString("Copy", "Back", "%WC");
    ini.WriteInteger("Pallet", "R00", 7);
  });
  // Compares the whole file, so a change to a line that none of the edits names fails as well.
  EXPECT_EQ(after, Fixture("write_after.ini"));
}

TEST(IniWrite, LineEndsAndSmallCases) {
  struct Case { const char* name; std::string before; std::function<void(IniFile&)> edit; std::string after; };
  // AfterEdit writes `before` first, so the cases with an empty one start from an empty file, not
  // a missing one.
  const Case cases[] = {
      {"LF file keeps LF; last line gets its break when something follows",
       "[A]\nk=1", [](IniFile& i) { i.WriteString("A", "k2", "2"); i.WriteString("B", "k", "3"); },
       "[A]\nk=1\nk2=2\n[B]\nk=3\n"},
      {"untouched last line without a break stays so",
       "[A]\r\nk=1\r\n[B]\r\nz=0", [](IniFile& i) { i.WriteString("A", "k", "9"); },
       "[A]\r\nk=9\r\n[B]\r\nz=0"},
      {"each line keeps its own break", "[A]\r\nx=1\ny=2\r\n",
       [](IniFile& i) { i.WriteString("A", "x", "9"); i.WriteString("A", "z", "3"); },
       "[A]\r\nx=9\ny=2\r\nz=3\r\n"},
      {"lone CR ends a line; added lines take the file's first break",
       "[A]\rx=1\ry=2\r\n[B]\nz=0\r",
       [](IniFile& i) {
         i.WriteString("A", "y", "9");
         i.WriteString("B", "w", "3");
         i.WriteString("C", "k", "v");
       },
       "[A]\rx=1\ry=9\r\n[B]\nz=0\rw=3\r[C]\rk=v\r"},
      {"CR LF CR is a break and an empty line", "[A]\r\n\rk=1",
       [](IniFile& i) { i.WriteString("A", "k", "2"); }, "[A]\r\n\rk=2"},
      {"section without keys gets the key after its header", "[A]\r\n\r\n[B]\r\n",
       [](IniFile& i) { i.WriteString("A", "k", "v"); }, "[A]\r\nk=v\r\n\r\n[B]\r\n"},
      {"new file: CRLF", "", [](IniFile& i) { i.WriteString("S", "k", "v"); }, "[S]\r\nk=v\r\n"},
      {"integers decimal, flags 1 and 0", "",
       [](IniFile& i) { i.WriteInteger("S", "n", -42); i.WriteBool("S", "t", true); i.WriteBool("S", "f", false); },
       "[S]\r\nn=-42\r\nt=1\r\nf=0\r\n"},
      {"line breaks in names and values become blanks", "",
       [](IniFile& i) {
         // Breaks at the edge of a name turn into blanks and are trimmed off, which leaves Sec and
         // Key. The next write therefore has to find this key and replace its value.
         i.WriteString("Sec\r\n", "\nKey", "one\r\ntwo");
         i.WriteString("Sec", "Key", "one\ntwo");  // the same key again, not a second one
         // The break becomes a trailing blank, which reading would trim, so the value is stored in
         // quotes.
         i.WriteString("Sec", "Tail", "x\n");
       },
       "[Sec]\r\nKey=one two\r\nTail=\"x \"\r\n"},
  };
  TempDir dir;
  for (const Case& c : cases) EXPECT_EQ(AfterEdit(dir, c.before, c.edit), c.after) << c.name;
}

// Reading trims blanks and takes off one pair of matching quotes. A value that would lose
// something that way is wrapped in one more pair when written, and the reader takes off just that
// pair.
TEST(IniWrite, MendedValuesReadBackAsWritten) {
  TempDir dir;
  const std::string values[] = {"\"#%WC\"", "'#%WC'", " lead", "trail\t", "\"\"", "\"",
                                "'half\"",  " \"both\" ", "plain", "", "a \"b\" c"};
  for (const std::string& v : values) {
    const std::string path = dir / "mend.ini";
    // Makes every value start from a missing file, not from the line the value before it left.
    fs::remove(path);
    IniFile out(path);
    out.WriteString("Copy", "Back", v);
    out.Flush();
    // Read through a new object, so the value comes from the disk and not from the memory of
    // `out`.
    EXPECT_EQ(IniFile(path).ReadString("Copy", "Back", "DEF"), v) << v;
  }
  EXPECT_EQ(AfterEdit(dir, "", [](IniFile& i) { i.WriteString("Copy", "Back", "\"#%WC\""); }),
            "[Copy]\r\nBack=\"\"#%WC\"\"\r\n");
}

TEST(IniEncoding, Cp932OnDiskUtf8InMemory) {
  TempDir dir;
  const std::string caption = "Ｔｅｘｔ文字";
  // New files are CP932.
  EXPECT_EQ(AfterEdit(dir, "", [&](IniFile& i) { i.WriteString("Text", "Text", caption); }),
            "[Text]\r\nText=" + kTextCaptionCp932 + "\r\n");

  WriteBytes(dir / "sjis.ini", "[Text]\r\nText=" + kTextCaptionCp932 + "\r\n");
  EXPECT_EQ(IniFile(dir / "sjis.ini").ReadString("Text", "Text", ""), caption);

  // UTF-8 with or without a mark is read and stays as it was.
  for (const std::string& mark : {std::string(), kBom}) {
    const std::string before = mark + "[Text]\r\nText=" + caption + "\r\n";
    WriteBytes(dir / "utf8.ini", before);
    EXPECT_EQ(IniFile(dir / "utf8.ini").ReadString("Text", "Text", ""), caption);
    // The caption already there settles the encoding, so the new value goes in as UTF-8 too, and a
    // file without a mark is not given one.
    EXPECT_EQ(AfterEdit(dir, before, [](IniFile& i) { i.WriteString("Text", "Link", "リンク"); }),
              mark + "[Text]\r\nText=" + caption + "\r\nLink=リンク\r\n");
  }
}

TEST(IniEncoding, CharacterCp932CannotHoldSwitchesFileToUtf8) {
  TempDir dir;
  const std::string before = "[Text]\r\nText=" + kTextCaptionCp932 + "\r\n";
  // An emoji has no CP932 form; a WAVE DASH has one but reads back as FULLWIDTH TILDE.
  for (const std::string& value : {std::string("\xF0\x9F\x8E\xA8"), std::string("\xE3\x80\x9C")}) {
    const std::string after =
        AfterEdit(dir, before, [&](IniFile& i) { i.WriteString("Text", "Link", value); });
    // The switch covers the whole file: the caption, untouched by the edit, is converted from
    // CP932 as well, since one file cannot hold both encodings. The mark spares the next reader
    // from having to guess.
    EXPECT_EQ(after, kBom + "[Text]\r\nText=Ｔｅｘｔ文字\r\nLink=" + value + "\r\n");
    const IniFile back(dir / "edit.ini");
    EXPECT_EQ(back.ReadString("Text", "Link", ""), value);
    EXPECT_EQ(back.ReadString("Text", "Text", ""), "Ｔｅｘｔ文字");
  }
  // "燿ｱ" in CP932 is E0 A0 B1, which is UTF-8 too: the file would read back wrong.
  EXPECT_EQ(AfterEdit(dir, "[Text]\r\n", [](IniFile& i) { i.WriteString("Text", "Link", "燿ｱ"); }),
            kBom + "[Text]\r\nLink=燿ｱ\r\n");
}

TEST(IniEncoding, Utf16WithMarkReadAndWrittenInItsOwnEncoding) {
  TempDir dir;
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "UTF-16BE" : "UTF-16LE");
    // The fixtures are little-endian. Swapping the pairs makes the big-endian input and the
    // big-endian expectation from them, with the mark FF FE becoming FE FF.
    auto own = [&](const std::string& le) { return bigEndian ? SwapPairs(le) : le; };
    WriteBytes(dir / "u16.ini", own(Fixture("utf16le_before.ini")));
    const IniFile in(dir / "u16.ini");
    EXPECT_EQ(in.ReadString("Application", "Name", ""), "Pigmora");
    EXPECT_EQ(in.ReadString("Text", "Text", ""), "Ｔｅｘｔ文字");
    // The emoji takes two code units in UTF-16, which have to be joined into one character of four
    // UTF-8 bytes.
    EXPECT_EQ(in.ReadString("Mine", "Note", ""), "絵文字🎨 kept");

    // The unpaired surrogate in [Mine] has no UTF-8 form; its line is left as it is.
    const std::string after =
        AfterEdit(dir, own(Fixture("utf16le_before.ini")), [](IniFile& i) {
          i.WriteString("Text", "Text", "テキスト");
          i.WriteString("Text", "Link", "リンク");
          i.WriteString("Copy", "Back", "%WC");
        });
    EXPECT_EQ(after, own(Fixture("utf16le_after.ini")));
  }
}

// A UTF-16 file cut to an odd length: its last byte stays last, so the lines
// added after it are whole code units and read back.
TEST(IniEncoding, Utf16FileOfOddLengthKeepsItsStrayByteAtTheEnd) {
  using namespace std::string_literals;
  // The s suffix keeps the zero bytes; as a plain C string the text would end at the first one.
  // The literal is split before "1" because \01 would be read as a single octal escape.
  const std::string u16 = "\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0" "1\0"s;
  TempDir dir;
  // u16 is 18 bytes long, so the added x makes 19 and cannot be half of a code unit.
  const std::string after = AfterEdit(dir, u16 + "x", [](IniFile& i) { i.WriteString("B", "j", "2"); });
  // The line k=1 had no break and gets one, because lines now follow it. The x moves behind them;
  // left in its old place it would shift every later code unit by one byte.
  EXPECT_EQ(after, u16 + "\r\0\n\0[\0B\0]\0\r\0\n\0j\0=\0" "2\0\r\0\n\0x"s);
  const IniFile back(dir / "edit.ini");
  EXPECT_EQ(back.ReadString("A", "k", ""), "1");
  EXPECT_EQ(back.ReadString("B", "j", ""), "2");
}

// Lines that are not written keep their bytes, whatever they hold.
TEST(IniEncoding, UntouchedLinesKeepTheirBytes) {
  // The last 82 is the first half of a two-byte CP932 character without its second half. The break
  // after it must still count as a break, or the next line would be swallowed.
  const std::string junk = "[Mine]\r\nk=\x80\xFF\xA0 \x82\r\n";  // no CP932 characters
  const std::string caption = "[Text]\r\nText=" + kTextCaptionCp932 + "\r\n";
  struct Case {
    const char* name;
    std::string before;
    std::function<void(IniFile&)> edit;
    std::string after;
  };
  const Case cases[] = {
      {"CP932 file stays CP932", junk + caption,
       [](IniFile& i) { i.WriteString("Text", "Link", "リンク"); },
       junk + caption + "Link=\x83\x8A\x83\x93\x83\x4E\r\n"},
      // A character CP932 cannot hold turns the file into UTF-8; lines that hold
      // bytes of no CP932 character have no UTF-8 form either and stay as they are.
      {"CP932 file turned UTF-8", junk + caption,
       [](IniFile& i) { i.WriteString("Text", "Link", "\xF0\x9F\x8E\xA8"); },
       kBom + junk + "[Text]\r\nText=Ｔｅｘｔ文字\r\nLink=\xF0\x9F\x8E\xA8\r\n"},
      {"UTF-8 file", kBom + junk + "[Text]\r\nText=Ｔｅｘｔ文字\r\n",
       [](IniFile& i) { i.WriteString("Text", "Text", "テキスト"); },
       kBom + junk + "[Text]\r\nText=テキスト\r\n"},
      // NEC and IBM codes of one character: writing the value read leaves them.
      {"value written back unchanged", "[Text]\r\nText=\x87\x90\xEE\xEF\r\nLink=\x80\r\n",
       [](IniFile& i) {
         // Encoding the text afresh would settle on one code for both characters, so writing an
         // equal value must leave the line alone.
         i.WriteString("Text", "Text", i.ReadString("Text", "Text", ""));
         // The byte 80 reads as the replacement character, which CP932 cannot hold. Encoding it
         // again would switch the whole file to UTF-8.
         i.WriteString("Text", "Link", i.ReadString("Text", "Link", ""));
       },
       "[Text]\r\nText=\x87\x90\xEE\xEF\r\nLink=\x80\r\n"},
  };
  TempDir dir;
  for (const Case& c : cases) EXPECT_EQ(AfterEdit(dir, c.before, c.edit), c.after) << c.name;
}

// Half-width kana in CP932 can be valid UTF-8 too ("ﾃｽ" is C3 BD, UTF-8 "ý");
// without a mark such bytes are CP932.
TEST(IniEncoding, Cp932UnlessPlainlyUtf8) {
  // `value` holds the bytes on disk and `text` the UTF-8 that reading them should give.
  struct Case { const char* name; std::string value; const char* text; };
  const Case cases[] = {
      {"half-width kana in CP932", "\xC3\xBD%TC", "ﾃｽ%TC"},
      {"half-width kana only", "\xB1\xB2\xB3\xB4", "ｱｲｳｴ"},
      {"UTF-8 Japanese", "ＭＳ Ｐゴシック", "ＭＳ Ｐゴシック"},
      {"UTF-8 Japanese that is also CP932", "ゴシ", "ゴシ"},
      {"CP932 Japanese", kTextCaptionCp932, "Ｔｅｘｔ文字"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    // Section and key are ASCII, which is the same in CP932 and UTF-8, so the value alone decides
    // how the file is read.
    const std::string before = "[Copy]\r\nText=" + c.value + "\r\n";
    WriteBytes(dir / "enc.ini", before);
    EXPECT_EQ(IniFile(dir / "enc.ini").ReadString("Copy", "Text", ""), c.text) << c.name;
    // Written back in the encoding it was read in.
    EXPECT_EQ(AfterEdit(dir, before, [](IniFile& i) { i.WriteString("Copy", "Link", "%LC"); }),
              before + "Link=%LC\r\n")
        << c.name;
  }
}

// Bytes in memory read as the same bytes on disk would, give the same bytes
// back, and Flush() writes them to the path given.
TEST(IniBytes, ReadLikeTheFileAndWrittenToItsPath) {
  TempDir dir;
  for (const char* name : {"read.ini", "utf16le_before.ini", "settings_default.dat"}) {
    SCOPED_TRACE(name);
    const std::string bytes = Fixture(name);
    const std::string onDisk = (std::filesystem::path(PIGMORA_FIXTURES) / "ini" / name).string();
    // Tied to the fixture in the source tree, so it is edited in memory only and must not be
    // flushed. Only fromBytes is flushed, and its path lies in the temporary folder.
    IniFile fromFile(onDisk);
    IniFile fromBytes(dir / name, bytes);
    // Without an edit, decoding and encoding must give back the very bytes that came in.
    EXPECT_EQ(fromBytes.Bytes(), bytes);
    for (const auto& [section, key] : {std::pair{"Plain", "Key"}, {"Text", "Text"},
                                       {"Copy", "Back"}, {"Application", "Name"}})
      EXPECT_EQ(fromBytes.Find(section, key), fromFile.Find(section, key)) << section << "/" << key;
    fromFile.WriteString("Copy", "Ex01", "テンプレート");
    fromBytes.WriteString("Copy", "Ex01", "テンプレート");
    EXPECT_EQ(fromBytes.Bytes(), fromFile.Bytes());
    fromBytes.Flush();
    EXPECT_EQ(ReadBytes(dir / name), fromFile.Bytes());
  }

  // More than a file may hold is declined as such a file is.
  const std::string big = "[Application]\r\nName=Pigmora\r\n" + std::string(kMaxIniFileSize, ';');
  IniFile declined(dir / "big.ini", big);
  // Nothing is found although the key stands at the very start: declined bytes are not read in
  // part. Flush has to refuse too, or it would write a file without the content that was never
  // read.
  EXPECT_EQ(declined.Find("Application", "Name"), std::nullopt);
  EXPECT_TRUE(declined.TooLarge());
  EXPECT_THROW(declined.Flush(), FileWriteError);
  EXPECT_FALSE(fs::exists(dir / "big.ini"));
}

TEST(IniFlush, CreatesFileWithoutChangesAndKeepsModeAndLinks) {
  TempDir dir;
  IniFile empty(dir / "new.ini");
  // There is no edit here, yet Flush must still create the file.
  empty.Flush();
  EXPECT_TRUE(fs::exists(dir / "new.ini"));
  EXPECT_EQ(ReadBytes(dir / "new.ini"), "");

  WriteBytes(dir / "real.ini", "[A]\r\nk=1\r\n");
  fs::permissions(dir / "real.ini", fs::perms::owner_read | fs::perms::owner_write |
                                        fs::perms::group_read);
  // The target is relative to the folder of the link, not to the current folder.
  fs::create_symlink("real.ini", dir / "link.ini");
  IniFile viaLink(dir / "link.ini");
  viaLink.WriteString("A", "k", "2");
  viaLink.Flush();
  // Renaming a new file onto the link's own path would replace the link with a plain file and
  // leave real.ini old, so the write has to go to the target.
  EXPECT_TRUE(fs::is_symlink(dir / "link.ini"));
  EXPECT_EQ(ReadBytes(dir / "real.ini"), "[A]\r\nk=2\r\n");
  EXPECT_EQ(fs::status(dir / "real.ini").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // These are new.ini, real.ini and link.ini; a fourth entry would be a temporary file left
  // behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

// Every failure leaves the old bytes and no temporary file, and names the path.
TEST(IniFlush, FailedWriteLeavesFileWhole) {
  struct Case {
    const char* name;
    std::function<std::string(const TempDir&)> setUp;  // returns the INI path
  };
  const std::string before = "[A]\r\nk=old\r\n";
  // Renaming a file over another needs write permission on the folder only, so a read-only file in
  // a writable folder has to be refused by its own mode. In the read-only folders it is creating
  // the temporary file that fails.
  const Case cases[] = {
      {"read-only file", [&](const TempDir& d) {
         WriteBytes(d / "a.ini", before);
         fs::permissions(d / "a.ini", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return d / "a.ini";
       }},
      {"read-only folder", [&](const TempDir& d) {
         fs::create_directory(d / "ro");
         // Has to come before the permissions change, after which no file can be made in this
         // folder.
         WriteBytes(d / "ro/a.ini", before);
         fs::permissions(d / "ro", fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
         return d / "ro/a.ini";
       }},
      {"new file in a read-only folder", [](const TempDir& d) {
         fs::create_directory(d / "ro");
         fs::permissions(d / "ro", fs::perms::owner_read | fs::perms::owner_exec);
         return d / "ro/new.ini";
       }},
      {"missing folder", [](const TempDir& d) { return d / "none/a.ini"; }},
      {"path is a folder", [](const TempDir& d) {
         fs::create_directory(d / "a.ini");
         return d / "a.ini";
       }},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = c.setUp(dir);
    // False for the missing paths and for the folder, which have no old bytes to compare.
    const bool existed = fs::is_regular_file(path);
    // Walks the tree afresh on each call and goes into subfolders, so that something left in "ro"
    // is counted as well.
    const auto entries = [&] {
      return std::distance(fs::recursive_directory_iterator(dir.path()),
                           fs::recursive_directory_iterator());
    };
    const auto entriesBefore = entries();
    IniFile ini(path);
    // This succeeds even where the folder is missing, as the edit stays in memory; the error has
    // to come from Flush.
    ini.WriteString("A", "k", "new");
    try {
      ini.Flush();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const FileWriteError& e) {
      EXPECT_EQ(std::string(e.what()), path + " に書き込めません") << c.name;
    }
    if (existed) {
      EXPECT_EQ(ReadBytes(path), before) << c.name;
    }
    EXPECT_EQ(entries(), entriesBefore) << c.name << ": a file was left behind";
  }
}

// A write that fails halfway (here: the file size limit) must not touch the file.
TEST(IniFlush, WriteErrorHalfwayLeavesFileWhole) {
  TempDir dir;
  const std::string path = dir / "big.ini";
  const std::string before = "[A]\r\nk=old\r\n";
  WriteBytes(path, before);
  IniFile ini(path);
  // At 64 KiB the value is far above the 4096 bytes allowed below, so writing can begin and then
  // breaks off.
  ini.WriteString("A", "k", std::string(64 * 1024, 'x'));

  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Copies the hard limit too and lowers only the soft one, which a process may raise again
  // afterwards.
  rlimit small = old;
  small.rlim_cur = 4096;
  // By default this signal ends the process when a write passes the limit. With it ignored the
  // write returns an error, which Flush can report.
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The outcome is only noted here and checked once the limit is restored, since the limit applies
  // to the whole process, including any file the test output goes to.
  bool failed = false;
  try {
    ini.Flush();
  } catch (const FileWriteError&) {
    failed = true;
  }
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_TRUE(failed);
  EXPECT_EQ(ReadBytes(path), before);
  // Only big.ini may remain; the half-written file has to be gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// A settings path that is a FIFO, a device or an enormous file must neither
// block nor eat memory, and what was not read is never written over.
TEST(IniFlush, DeclinedFileReadsEmptyAndIsNeverWrittenOver) {
  const std::string header = "[Application]\r\nName=Pigmora\r\n";
  // The result is exactly `size` bytes: the text is filled up to size - 2 and the break adds two.
  // `size` must be at least 32, for the 29 bytes of header, the semicolon and the break; less
  // would cut into the header.
  auto padded = [&](std::size_t size) {  // the header, then a comment line up to `size` bytes
    std::string s = header + ";";
    s.resize(size - 2, 'x');
    return s + "\r\n";
  };
  TempDir dir;
  WriteBytes(dir / "over.ini", padded(kMaxIniFileSize + 1));
  // Reading this device never comes to an end, so a reader that wants the whole file first would
  // run out of memory.
  fs::create_symlink("/dev/zero", dir / "zero.ini");
  const FifoFeeder fifo(dir / "fifo.ini", header);
  for (const std::string name : {"over.ini", "zero.ini", "fifo.ini"}) {
    SCOPED_TRACE(name);
    IniFile ini(dir / name);
    EXPECT_EQ(ini.ReadString("Application", "Name", "DEF"), "DEF");
    EXPECT_EQ(ini.TooLarge(), name == "over.ini");  // the one the user is told is too large
    ini.WriteString("Application", "Name", "Other");
    EXPECT_THROW(ini.Flush(), FileWriteError);
  }
  EXPECT_EQ(fifo.Fed(), 0);
  // Neither path may have turned into a regular file, which is what renaming a temporary file onto
  // it would do.
  EXPECT_EQ(fs::status(dir / "fifo.ini").type(), fs::file_type::fifo);
  EXPECT_EQ(fs::read_symlink(dir / "zero.ini"), "/dev/zero");
  EXPECT_EQ(ReadBytes(dir / "over.ini"), padded(kMaxIniFileSize + 1));
  // Has to be counted before full.ini is made below.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);

  // The limit itself is still allowed: this file has exactly kMaxIniFileSize bytes, one fewer than
  // over.ini.
  WriteBytes(dir / "full.ini", padded(kMaxIniFileSize));
  IniFile full(dir / "full.ini");
  EXPECT_EQ(full.ReadString("Application", "Name", "DEF"), "Pigmora");
  EXPECT_FALSE(full.TooLarge());
  // The same bytes fit again, so this must not throw.
  full.Flush();

  // Nor does the writer make a file that the reader would decline.
  full.WriteString("Application", "Version", "1");
  // The new line takes the text over the limit. The refused write must leave the old file
  // complete.
  EXPECT_THROW(full.Flush(), FileWriteError);
  EXPECT_EQ(ReadBytes(dir / "full.ini"), padded(kMaxIniFileSize));
}

TEST(TextEncoding, Utf8Checks) {
  EXPECT_TRUE(IsValidUtf8("plain"));
  EXPECT_TRUE(IsValidUtf8("Ｔｅｘｔ文字\xF0\x9F\x8E\xA8"));
  // In order: a CP932 character, a sequence cut short, an overlong form of the slash, a surrogate,
  // and a code point above U+10FFFF.
  for (const char* bad : {"\x82\x73", "\xE3\x81", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
    EXPECT_FALSE(IsValidUtf8(bad)) << bad;
  // The literal is split because the b would otherwise be read as one more digit of the
  // hexadecimal escape.
  EXPECT_EQ(Cp932ToUtf8("a\x80" "b"), "a\xEF\xBF\xBD" "b");  // no CP932 character
  // Counts characters, not bytes: the prefix of 2 is four bytes long, and a cut after two bytes
  // would split あ.
  EXPECT_EQ(Utf8Prefix("aあb", 2), "aあ");
  EXPECT_EQ(Utf8Length("aあb"), 3u);
}
