#pragma once
// INI files in the Windows profile-file form.
//
// Reading: section and key names match without letter case; blanks and tabs
// around names and values are trimmed, then one matching pair of quotes is
// stripped; a value is read up to its first 2047 characters; the first of
// repeated sections (and of repeated keys in it) counts; a line without "="
// is no key; CR, LF and CRLF each end a line; a missing file, section or key
// gives the default.
//
// Writing: an existing key is replaced where it stands, a missing key goes at
// the end of its section, a missing section at the end of the file. Every
// other line keeps its bytes and its line end exactly, whatever they hold, and
// so does a key written with the value it already has. Added lines end like
// the file's first line (CRLF in a new file). A line break in a name or value
// is written as a blank, and a value that would not read back as written (one
// that begins or ends with a blank or tab, or is wrapped in a pair of quotes)
// is written inside one more pair of double quotes. Changes are kept in memory
// until Flush(), which replaces the file safely (ReplaceFile), so a failed
// write leaves the old file whole.
//
// Encoding: UTF-8 or UTF-16 (LE or BE) after a byte-order mark; without one,
// UTF-8 when the bytes plainly are (PlainlyUtf8), else CP932. A file is
// written in the encoding it was read in, a new file in CP932. A written
// character that CP932 cannot hold, or CP932 bytes that would read back as
// UTF-8, turn a CP932 file into UTF-8 with a mark: its other lines are
// converted, except those holding bytes of no CP932 character, which have no
// UTF-8 form either and keep their bytes. In memory the text is UTF-8.
//
// A path that is no regular file (a FIFO, a device), a file larger than
// kMaxIniFileSize, or one that cannot be read is declined: it reads as empty,
// and Flush() throws FileWriteError rather than write over what it never read.
// Flush() also refuses to write a file larger than the limit, which the
// reader would decline.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pigmora {

// Far above any real settings, colour set or palette file (a full settings file
// is about 1 KiB), far below what would hurt to read.
inline constexpr std::size_t kMaxIniFileSize = 1024 * 1024;

class IniFile {
 public:
  // Reads the file if it exists; a missing or declined file reads as empty.
  explicit IniFile(std::string path);
  // Reads `bytes` as if the file at path held them (bytes over the size limit
  // are declined as such a file would be); Flush() writes to path.
  IniFile(std::string path, std::string_view bytes);

  const std::string& Path() const { return path_; }
  // Declined for being larger than kMaxIniFileSize.
  bool TooLarge() const { return tooLarge_; }

  // The key's value; nullopt when the file, section or key is missing.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view def) const;
  // Decimal with optional sign, or hexadecimal after "0x", "0X" or "$";
  // anything else (or a value outside 32 bits) gives def.
  int ReadInteger(std::string_view section, std::string_view key, int def) const;
  // Any integer other than 0 is true.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;

  bool HasSection(std::string_view section) const { return FindSection(section) != kNone; }
  // The section's line and every line after it up to the next section.
  void RemoveSection(std::string_view section);

  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

  // The bytes that Flush() would write.
  std::string Bytes() const;
  // Writes the changes to disk; throws FileWriteError when the file or its
  // folder is read-only, the file was declined, or the write fails.
  void Flush();

 private:
  enum class Encoding { Cp932, Utf8, Utf8WithMark, Utf16Le, Utf16Be };
  enum class LineKind { kOther, kSection, kKey };
  struct Line {
    std::string text;                // UTF-8, without its line end
    std::optional<std::string> raw;  // its bytes as read, without the line end; none once written
    bool exact = true;               // raw holds only characters of the file's encoding
    std::string eol;                 // "\r\n", "\n", "\r", or empty on a last line without one
    // What text is, worked out once: every look-up walks the lines.
    LineKind kind = LineKind::kOther;
    std::string name;                // of the section or key, trimmed
  };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  void Parse(std::string_view bytes);
  void AddLine(std::string_view raw, std::string eol);
  // The file as `encoding` would hold it; nullopt when a written line has no form in it.
  std::optional<std::string> Render(Encoding encoding) const;
  std::size_t FindSection(std::string_view section) const;
  std::size_t FindKey(std::size_t sectionLine, std::string_view key) const;
  void InsertLine(std::size_t at, std::string text);
  static Line MakeLine(std::string text, std::optional<std::string> raw, bool exact, std::string eol);

  std::string path_;
  std::vector<Line> lines_;
  std::string eol_ = "\r\n";  // for added lines: the file's first line end
  Encoding encoding_ = Encoding::Cp932;
  std::string strayByte_;  // a UTF-16 file's last byte that is no whole code unit
  bool declined_ = false;
  bool tooLarge_ = false;
};

// Integer as the INI reader reads it; false when the text is no integer.
bool ParseIniInteger(std::string_view text, int& out);

}  // namespace pigmora
