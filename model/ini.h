#pragma once
// INI files in the Windows profile-file form.
//
// Reading: section and key names match without letter case; blanks and tabs
// around names and values are trimmed, then one matching pair of quotes is
// stripped; a value is read up to its first 2047 characters; the first of
// repeated sections (and of repeated keys in it) counts; a line without "="
// is no key; LF and CRLF read alike; a missing file, section or key gives the
// default.
//
// Writing: an existing key is replaced where it stands, a missing key goes at
// the end of its section, a missing section at the end of the file, every
// other line stays. A line break in a name or value is written as a blank, and
// a value that would not read back as written (one that begins or ends with a
// blank or tab, or is wrapped in a pair of quotes) is written inside one more
// pair of double quotes. Changes are kept in memory until Flush(), which
// replaces the file safely (ReplaceFile), so a failed write leaves the old file
// whole.
//
// On disk the text is CP932 (UTF-8 is accepted on reading); in memory UTF-8.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pigmora {

class IniFile {
 public:
  // Reads the file if it exists; a missing or unreadable file reads as empty.
  explicit IniFile(std::string path);

  const std::string& Path() const { return path_; }

  // The key's value; nullopt when the file, section or key is missing.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view def) const;
  // Decimal with optional sign, or hexadecimal after "0x", "0X" or "$";
  // anything else (or a value outside 32 bits) gives def.
  int ReadInteger(std::string_view section, std::string_view key, int def) const;
  // Any integer other than 0 is true.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;

  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

  // Writes the changes to disk; throws FileWriteError when the file or its
  // folder is read-only or the write fails.
  void Flush();

 private:
  struct Line {
    std::string text;  // UTF-8, without its line break
    std::string eol;   // its own line break; empty on a last line that has none
  };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  std::size_t FindSection(std::string_view section) const;
  std::size_t FindKey(std::size_t sectionLine, std::string_view key) const;
  void InsertLine(std::size_t at, std::string text);

  std::string path_;
  std::vector<Line> lines_;
  std::string eol_ = "\r\n";  // for added lines: the file's first line break
  bool utf8_ = false;
  bool utf8Bom_ = false;
};

// Integer as the INI reader reads it; false when the text is no integer.
bool ParseIniInteger(std::string_view text, int& out);

}  // namespace pigmora
