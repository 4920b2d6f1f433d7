/*
 * Holds an INI file as a list of lines and edits it while leaving untouched lines byte for byte as
 * they were. Parse determines the encoding and keeps each line's raw bytes beside its UTF-8 text;
 * reads go through Find, and writes through WriteString, which replaces or inserts single lines
 * that have no raw bytes. Changes stay in memory until Flush renders the lines, replaces the file
 * and parses the written bytes again. A file declined at reading makes Flush throw, so its
 * contents are not overwritten.
 */
#include "ini.h"

#include <cstdint>

#include "errors.h"
#include "safe_file.h"
#include "text_encoding.h"

namespace pigmora {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
// The limit Find passes on when it returns a value; the line itself keeps its full text.
constexpr std::size_t kMaxValueLength = 2047;

// The result points into the text passed in, which must outlive it. A text of blanks alone gives
// an empty view.
std::string_view Trim(std::string_view s) {
  constexpr std::string_view kBlanks = " \t";
  const auto first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// Folds ASCII letters by hand, so the result does not depend on the locale; all other bytes must
// match exactly.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// "[name]" with blanks anywhere around; a missing "]" ends the name at the
// line's end.
bool ParseSection(std::string_view line, std::string_view& name) {
  line = Trim(line);
  if (line.empty() || line[0] != '[') return false;
  const auto close = line.find(']');
  // The count excludes both brackets: in "[ab]" the closing one is at 3, so 2 characters are taken
  // from position 1. Anything after it is ignored.
  name = Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
  return true;
}

bool ParseKey(std::string_view line, std::string_view& key, std::string_view& value) {
  std::string_view ignored;
  const auto eq = line.find('=');
  // The section test comes first, so "[a=b]" is a header and not a key. The split is at the first
  // "=": "a=b=c" has the value "b=c". Comment signs have no special meaning, so ";a=1" is a key
  // named ";a".
  if (eq == std::string_view::npos || ParseSection(line, ignored)) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return true;
}

bool IsQuote(char c) { return c == '"' || c == '\''; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The length test keeps a lone quote from counting as its own partner, so a caller can always take
// off two characters.
bool WrappedInQuotes(std::string_view v) {
  return v.size() >= 2 && IsQuote(v.front()) && v.back() == v.front();
}

std::string NoLineBreaks(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

// A value that the reader would trim or unquote goes inside one more pair of
// double quotes, which the reader takes off again.
std::string Mend(std::string v) {
  // The value "a" with its own quotes is stored as ""a"", and Find strips the outer pair. A value
  // with just an opening quote is stored as it is, because the reader leaves it alone too.
  if (WrappedInQuotes(v) || (!v.empty() && (IsBlank(v.front()) || IsBlank(v.back()))))
    return '"' + v + '"';
  return v;
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {
  SmallFile file = ReadSmallFile(path_, kMaxIniFileSize);
  tooLarge_ = file.state == SmallFile::State::TooLarge;
  // Too large counts as declined as well, so Flush needs to test one flag.
  declined_ = tooLarge_ || file.state == SmallFile::State::Declined;
  Parse(file.bytes);
}

// Takes contents already in memory under the same size limit; above it, the object holds no lines
// and cannot be flushed.
IniFile::IniFile(std::string path, std::string_view bytes) : path_(std::move(path)) {
  tooLarge_ = declined_ = bytes.size() > kMaxIniFileSize;
  Parse(declined_ ? std::string_view() : bytes);
}

void IniFile::Parse(std::string_view bytes) {
  lines_.clear();
  // Used for new lines when the file is empty or its first line has no end; otherwise the first
  // line's end replaces it below.
  eol_ = "\r\n";
  if (bytes.starts_with(kUtf8Mark)) {
    encoding_ = Encoding::Utf8WithMark;
    bytes.remove_prefix(kUtf8Mark.size());
  } else if (bytes.starts_with(kUtf16LeMark)) {
    encoding_ = Encoding::Utf16Le;
    bytes.remove_prefix(kUtf16LeMark.size());
  } else if (bytes.starts_with(kUtf16BeMark)) {
    encoding_ = Encoding::Utf16Be;
    bytes.remove_prefix(kUtf16BeMark.size());
  } else {
    encoding_ = PlainlyUtf8(bytes) ? Encoding::Utf8 : Encoding::Cp932;
  }

  // Lines are split on code units; no CP932 or UTF-8 byte of a longer
  // character is a CR or LF.
  const bool utf16 = encoding_ == Encoding::Utf16Le || encoding_ == Encoding::Utf16Be;
  const std::size_t unit = utf16 ? 2 : 1;
  // Kept, but at the file's end: on the last line it would shift every unit
  // of the lines added after it by one byte, and they would read as garbage.
  strayByte_.clear();
  if (utf16 && bytes.size() % 2 != 0) {
    strayByte_ = bytes.back();
    bytes.remove_suffix(1);
  }
  // Reads one whole code unit at a byte offset. Comparing units rather than bytes keeps the byte
  // 0A within a character such as U+0A05 from ending a UTF-16 line.
  auto at = [&](std::size_t i) -> unsigned {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    if (!utf16) return b(i);
    return encoding_ == Encoding::Utf16Le ? b(i) | b(i + 1) << 8 : b(i) << 8 | b(i + 1);
  };
  std::size_t start = 0;
  for (std::size_t i = 0; i + unit <= bytes.size();) {
    const unsigned c = at(i);
    if (c != '\r' && c != '\n') {
      i += unit;
      continue;
    }
    const std::size_t end = i;
    i += unit;
    // Stored as plain characters in every encoding; Render encodes it again.
    std::string eol(1, static_cast<char>(c));
    // CR LF is one line end, while a CR or LF alone is one too, so a file with mixed ends keeps
    // each of them.
    if (c == '\r' && i + unit <= bytes.size() && at(i) == '\n') {
      eol = "\r\n";
      i += unit;
    }
    AddLine(bytes.substr(start, end - start), std::move(eol));
    start = i;
  }
  // A last line without an end is marked by an empty eol, which InsertLine looks for. A file that
  // ends in a line break gets no extra empty line.
  if (start < bytes.size()) AddLine(bytes.substr(start), "");
  if (!lines_.empty() && !lines_.front().eol.empty()) eol_ = lines_.front().eol;
}

// Classifies the text at once, so that lookups need not parse every line again. An empty raw marks
// a line written since the file was read, which Render must encode from its text.
IniFile::Line IniFile::MakeLine(std::string text, std::optional<std::string> raw, bool exact,
                               std::string eol) {
  Line line;
  line.text = std::move(text);
  line.raw = std::move(raw);
  line.exact = exact;
  line.eol = std::move(eol);
  std::string_view name, value;
  if (ParseSection(line.text, name)) {
    line.kind = LineKind::kSection;
    line.name = name;
  } else if (ParseKey(line.text, name, value)) {
    line.kind = LineKind::kKey;
    line.name = name;
  }
  return line;
}

// The decoder reports through exact whether the text stands for all the raw bytes; Render uses
// that when the encoding changes.
void IniFile::AddLine(std::string_view raw, std::string eol) {
  bool exact = true;
  std::string text;
  switch (encoding_) {
    case Encoding::Cp932: text = Cp932ToUtf8(raw, &exact); break;
    case Encoding::Utf8:
    case Encoding::Utf8WithMark: text = SanitizeUtf8(raw, &exact); break;
    case Encoding::Utf16Le: text = Utf16ToUtf8(raw, false, &exact); break;
    case Encoding::Utf16Be: text = Utf16ToUtf8(raw, true, &exact); break;
  }
  lines_.push_back(MakeLine(std::move(text), std::string(raw), exact, std::move(eol)));
}

// The first of several sections with the same name wins, and the later ones are never consulted.
std::size_t IniFile::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == LineKind::kSection && SameName(lines_[i].name, section)) return i;
  return kNone;
}

// Stops at the next header, so a key of the same name in another section is not found. Among
// duplicates in one section the first wins.
std::size_t IniFile::FindKey(std::size_t sectionLine, std::string_view key) const {
  for (std::size_t i = sectionLine + 1; i < lines_.size(); ++i) {
    if (lines_[i].kind == LineKind::kSection) break;
    if (lines_[i].kind == LineKind::kKey && SameName(lines_[i].name, key)) return i;
  }
  return kNone;
}

// Everything up to the next header goes, comments and blank lines included. A later section of the
// same name stays and becomes the one found.
void IniFile::RemoveSection(std::string_view section) {
  const std::size_t s = FindSection(section);
  if (s == kNone) return;
  std::size_t end = s + 1;
  while (end < lines_.size() && lines_[end].kind != LineKind::kSection) ++end;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(s), lines_.begin() + static_cast<std::ptrdiff_t>(end));
}

void IniFile::InsertLine(std::size_t at, std::string text) {
  // A last line without an end would run into the new one: "a=1" and "b=2" would become "a=1b=2".
  if (at == lines_.size() && !lines_.empty() && lines_.back().eol.empty())
    lines_.back().eol = eol_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                MakeLine(std::move(text), std::nullopt, true, eol_));
}

// A key with nothing after its "=" gives an empty string; nullopt means that the section or key is
// absent.
std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
  const std::size_t s = FindSection(section);
  if (s == kNone) return std::nullopt;
  const std::size_t k = FindKey(s, key);
  if (k == kNone) return std::nullopt;
  std::string_view name, value;
  ParseKey(lines_[k].text, name, value);
  // One pair is removed and no more, which matches the single pair Mend adds.
  if (WrappedInQuotes(value)) value = value.substr(1, value.size() - 2);
  return std::string(Utf8Prefix(value, kMaxValueLength));
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const {
  return Find(section, key).value_or(std::string(def));
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
  int v = 0;
  // An absent key reads as "", which ParseIniInteger refuses, so absent and malformed values both
  // give def.
  return ParseIniInteger(ReadString(section, key, ""), v) ? v : def;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  int v = 0;
  // Every non-zero number is true; a word such as "yes" is not a number and gives def.
  return ParseIniInteger(ReadString(section, key, ""), v) ? v != 0 : def;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  // Trimmed as the reader trims them, so a second write finds the first one.
  const std::string sectionName(Trim(NoLineBreaks(section)));
  // The view that Trim returns points into a temporary, which lives until the end of this
  // statement, when the characters have been copied.
  const std::string keyName(Trim(NoLineBreaks(key)));
  std::string line = keyName + "=" + Mend(NoLineBreaks(value));

  const std::size_t s = FindSection(sectionName);
  if (s == kNone) {
    InsertLine(lines_.size(), "[" + sectionName + "]");
    InsertLine(lines_.size(), std::move(line));
    return;
  }
  const std::size_t k = FindKey(s, keyName);
  if (k != kNone) {
    // An equal line keeps its raw bytes, so writing the same value again changes nothing. The
    // comparison covers spacing: "a = 1" is rewritten as "a=1". The old line end is kept.
    if (lines_[k].text != line) lines_[k] = MakeLine(std::move(line), std::nullopt, true, lines_[k].eol);
    return;
  }
  // After the section's last key, so blank lines before the next section stay there.
  std::size_t after = s;
  for (std::size_t i = s + 1; i < lines_.size() && lines_[i].kind != LineKind::kSection; ++i)
    if (lines_[i].kind == LineKind::kKey) after = i;
  // In a section without keys, after is still the header's index, and the new line goes directly
  // below it.
  InsertLine(after + 1, std::move(line));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

// Gives nullopt as soon as one line cannot be expressed in the encoding, which lets Bytes try
// another one.
std::optional<std::string> IniFile::Render(Encoding encoding) const {
  auto encode = [encoding](std::string_view text) -> std::optional<std::string> {
    switch (encoding) {
      case Encoding::Cp932: return Utf8ToCp932(text);
      case Encoding::Utf8:
      case Encoding::Utf8WithMark: return std::string(text);
      case Encoding::Utf16Le: return Utf8ToUtf16(text, false);
      case Encoding::Utf16Be: return Utf8ToUtf16(text, true);
    }
    return std::nullopt;
  };
  std::string out;
  switch (encoding) {
    case Encoding::Cp932:
    case Encoding::Utf8: break;
    case Encoding::Utf8WithMark: out = kUtf8Mark; break;
    case Encoding::Utf16Le: out = kUtf16LeMark; break;
    case Encoding::Utf16Be: out = kUtf16BeMark; break;
  }
  for (const Line& line : lines_) {
    // A line not written keeps its bytes; in another encoding too when they
    // hold bytes of no character, which have no other form.
    if (line.raw && (encoding == encoding_ || !line.exact)) {
      out += *line.raw;
    } else if (std::optional<std::string> bytes = encode(line.text)) {
      out += *bytes;
    } else {
      return std::nullopt;
    }
    // Line ends consist of CR and LF, which each of these encodings can hold, so the result is
    // used without a test.
    out += *encode(line.eol);
  }
  // Appended after all lines, including added ones, and just in the encoding where the odd byte
  // occurred.
  if (encoding == encoding_) out += strayByte_;
  return out;
}

std::string IniFile::Bytes() const {
  std::optional<std::string> bytes = Render(encoding_);
  // A character that CP932 cannot hold, or CP932 bytes that would read back
  // as UTF-8 ("燿ｱ" is E0 A0 B1, UTF-8 U+0831): UTF-8 with a mark says what it is.
  if (!bytes || (encoding_ == Encoding::Cp932 && PlainlyUtf8(*bytes)))
    bytes = Render(Encoding::Utf8WithMark);
  // UTF-8 rendering passes the text through and has no failing case, so there is a value here on
  // either path.
  return std::move(*bytes);
}

void IniFile::Flush() {
  if (declined_) throw FileWriteError(path_);
  const std::string bytes = Bytes();
  // A larger file would be declined at the next reading, so the old one is left in place instead.
  if (bytes.size() > kMaxIniFileSize) throw FileWriteError(path_);
  ReplaceFile(path_, bytes);
  // If Bytes had to change to UTF-8 with a mark, this also switches encoding_, and every line has
  // raw bytes again for the next Flush.
  Parse(bytes);  // from now on as the file reads from disk
}

// Accepts decimal digits with an optional sign, or hexadecimal ones after "0x" or "$": "$1F" gives
// 31. A sign before a hexadecimal prefix is refused, as "-0x10" is then read in base 10 and fails
// at the "x". On failure out keeps its value.
bool ParseIniInteger(std::string_view text, int& out) {
  int base = 10;
  bool negative = false;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  } else if (text.starts_with("$")) {
    base = 16;
    text.remove_prefix(1);
  } else if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  std::int64_t v = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    v = v * base + d;
    // Tested at each digit, so the next multiplication cannot overflow 64 bits however long the
    // text is. The bound itself passes because "-2147483648" needs it; without the minus, the
    // range test below refuses it, so "0x80000000" fails and does not wrap to a negative number.
    if (v > INT64_C(0x80000000)) return false;
  }
  if (negative) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace pigmora
