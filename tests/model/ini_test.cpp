#include "ini.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>

#include "errors.h"
#include "ini_test_support.h"
#include "text_encoding.h"

using namespace pigmora;
using pigmora::test::Fixture;
using pigmora::test::ReadBytes;
using pigmora::test::TempDir;
using pigmora::test::WriteBytes;
namespace fs = std::filesystem;

namespace {

const std::string kTextCaptionCp932 = "\x82\x73\x82\x85\x82\x98\x82\x94\x95\xB6\x8E\x9A";
const std::string kBom = "\xEF\xBB\xBF";

std::string WithoutCr(std::string s) {
  std::erase(s, '\r');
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
  const std::string path = dir / "edit.ini";
  WriteBytes(path, before);
  IniFile ini(path);
  edit(ini);
  ini.Flush();
  return ReadBytes(path);
}

}  // namespace

TEST(IniRead, ProfileFileRules) {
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
  ASSERT_NE(crlf.find("\r\n"), std::string::npos);
  WriteBytes(dir / "lf.ini", WithoutCr(crlf));
  WriteBytes(dir / "bom.ini", kBom + crlf);
  for (const std::string& path :
       {std::string(PIGMORA_FIXTURES "/ini/read.ini"), dir / "lf.ini", dir / "bom.ini"}) {
    const IniFile ini(path);
    for (const Case& c : cases)
      EXPECT_EQ(ini.ReadString(c.section, c.key, "DEF"), c.want)
          << path << " [" << c.section << "] " << c.key;
  }
  EXPECT_EQ(IniFile(dir / "none.ini").ReadString("Plain", "Key", "DEF"), "DEF");
}

TEST(IniRead, IntegersAndFlags) {
  struct Case { const char* text; bool ok; int value; };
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
    int v = -99;
    EXPECT_EQ(ParseIniInteger(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : -99) << c.text;
  }

  TempDir dir;
  WriteBytes(dir / "f.ini", "[F]\nTwo=2\nMinus=-1\nZero=0\nHexZero=0x0\nWord=yes\n");
  const IniFile flags(dir / "f.ini");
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
  EXPECT_EQ(after, Fixture("write_after.ini"));
}

TEST(IniWrite, LineEndsAndSmallCases) {
  struct Case { const char* name; std::string before; std::function<void(IniFile&)> edit; std::string after; };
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
      {"section without keys gets the key after its header", "[A]\r\n\r\n[B]\r\n",
       [](IniFile& i) { i.WriteString("A", "k", "v"); }, "[A]\r\nk=v\r\n\r\n[B]\r\n"},
      {"new file: CRLF", "", [](IniFile& i) { i.WriteString("S", "k", "v"); }, "[S]\r\nk=v\r\n"},
      {"integers decimal, flags 1 and 0", "",
       [](IniFile& i) { i.WriteInteger("S", "n", -42); i.WriteBool("S", "t", true); i.WriteBool("S", "f", false); },
       "[S]\r\nn=-42\r\nt=1\r\nf=0\r\n"},
      {"line breaks in names and values become blanks", "",
       [](IniFile& i) {
         i.WriteString("Sec\r\n", "\nKey", "one\r\ntwo");
         i.WriteString("Sec", "Key", "one\ntwo");  // the same key again, not a second one
         i.WriteString("Sec", "Tail", "x\n");
       },
       "[Sec]\r\nKey=one two\r\nTail=\"x \"\r\n"},
  };
  TempDir dir;
  for (const Case& c : cases) EXPECT_EQ(AfterEdit(dir, c.before, c.edit), c.after) << c.name;
}

TEST(IniWrite, MendedValuesReadBackAsWritten) {
  TempDir dir;
  const std::string values[] = {"\"#%WC\"", "'#%WC'", " lead", "trail\t", "\"\"", "\"",
                                "'half\"",  " \"both\" ", "plain", "", "a \"b\" c"};
  for (const std::string& v : values) {
    const std::string path = dir / "mend.ini";
    fs::remove(path);
    IniFile out(path);
    out.WriteString("Copy", "Back", v);
    out.Flush();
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
    EXPECT_EQ(after, kBom + "[Text]\r\nText=Ｔｅｘｔ文字\r\nLink=" + value + "\r\n");
    const IniFile back(dir / "edit.ini");
    EXPECT_EQ(back.ReadString("Text", "Link", ""), value);
    EXPECT_EQ(back.ReadString("Text", "Text", ""), "Ｔｅｘｔ文字");
  }
}

TEST(IniFlush, CreatesFileWithoutChangesAndKeepsModeAndLinks) {
  TempDir dir;
  IniFile empty(dir / "new.ini");
  empty.Flush();
  EXPECT_TRUE(fs::exists(dir / "new.ini"));
  EXPECT_EQ(ReadBytes(dir / "new.ini"), "");

  WriteBytes(dir / "real.ini", "[A]\r\nk=1\r\n");
  fs::permissions(dir / "real.ini", fs::perms::owner_read | fs::perms::owner_write |
                                        fs::perms::group_read);
  fs::create_symlink("real.ini", dir / "link.ini");
  IniFile viaLink(dir / "link.ini");
  viaLink.WriteString("A", "k", "2");
  viaLink.Flush();
  EXPECT_TRUE(fs::is_symlink(dir / "link.ini"));
  EXPECT_EQ(ReadBytes(dir / "real.ini"), "[A]\r\nk=2\r\n");
  EXPECT_EQ(fs::status(dir / "real.ini").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

// Every failure leaves the old bytes and no temporary file, and names the path.
TEST(IniFlush, FailedWriteLeavesFileWhole) {
  struct Case {
    const char* name;
    std::function<std::string(const TempDir&)> setUp;  // returns the INI path
  };
  const std::string before = "[A]\r\nk=old\r\n";
  const Case cases[] = {
      {"read-only file", [&](const TempDir& d) {
         WriteBytes(d / "a.ini", before);
         fs::permissions(d / "a.ini", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return d / "a.ini";
       }},
      {"read-only folder", [&](const TempDir& d) {
         fs::create_directory(d / "ro");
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
    const bool existed = fs::is_regular_file(path);
    const auto entries = [&] {
      return std::distance(fs::recursive_directory_iterator(dir.path()),
                           fs::recursive_directory_iterator());
    };
    const auto entriesBefore = entries();
    IniFile ini(path);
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
  ini.WriteString("A", "k", std::string(64 * 1024, 'x'));

  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = 4096;
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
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
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(TextEncoding, Utf8Checks) {
  EXPECT_TRUE(IsValidUtf8("plain"));
  EXPECT_TRUE(IsValidUtf8("Ｔｅｘｔ文字\xF0\x9F\x8E\xA8"));
  for (const char* bad : {"\x82\x73", "\xE3\x81", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
    EXPECT_FALSE(IsValidUtf8(bad)) << bad;
  EXPECT_EQ(Cp932ToUtf8("a\x80" "b"), "a\xEF\xBF\xBD" "b");  // no CP932 character
  EXPECT_EQ(Utf8Prefix("aあb", 2), "aあ");
  EXPECT_EQ(Utf8Length("aあb"), 3u);
}
