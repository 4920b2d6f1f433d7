#include "ini.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include "safe_file.h"
#include "text_encoding.h"

namespace pigmora {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::size_t kMaxValueLength = 2047;

std::string_view Trim(std::string_view s) {
  constexpr std::string_view kBlanks = " \t";
  const auto first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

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
  name = Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
  return true;
}

bool ParseKey(std::string_view line, std::string_view& key, std::string_view& value) {
  std::string_view ignored;
  const auto eq = line.find('=');
  if (eq == std::string_view::npos || ParseSection(line, ignored)) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return true;
}

bool IsQuote(char c) { return c == '"' || c == '\''; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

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
  if (WrappedInQuotes(v) || (!v.empty() && (IsBlank(v.front()) || IsBlank(v.back()))))
    return '"' + v + '"';
  return v;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {
  const std::string bytes = ReadAll(path_);
  std::string text;
  if (bytes.starts_with(kBom)) {
    utf8_ = utf8Bom_ = true;
    text = bytes.substr(kBom.size());
  } else if (!IsAscii(bytes) && IsValidUtf8(bytes)) {
    utf8_ = true;
    text = bytes;
  } else {
    text = Cp932ToUtf8(bytes);
  }

  const auto firstBreak = text.find('\n');
  if (firstBreak != std::string::npos)
    eol_ = firstBreak > 0 && text[firstBreak - 1] == '\r' ? "\r\n" : "\n";

  std::size_t start = 0;
  while (start < text.size()) {
    const auto lf = text.find('\n', start);
    if (lf == std::string::npos) {
      lines_.push_back({text.substr(start), ""});
      break;
    }
    const bool cr = lf > start && text[lf - 1] == '\r';
    lines_.push_back({text.substr(start, lf - start - (cr ? 1 : 0)), cr ? "\r\n" : "\n"});
    start = lf + 1;
  }
}

std::size_t IniFile::FindSection(std::string_view section) const {
  std::string_view name;
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (ParseSection(lines_[i].text, name) && SameName(name, section)) return i;
  return kNone;
}

std::size_t IniFile::FindKey(std::size_t sectionLine, std::string_view key) const {
  std::string_view name, value;
  for (std::size_t i = sectionLine + 1; i < lines_.size(); ++i) {
    if (ParseSection(lines_[i].text, name)) break;
    if (ParseKey(lines_[i].text, name, value) && SameName(name, key)) return i;
  }
  return kNone;
}

void IniFile::InsertLine(std::size_t at, std::string text) {
  if (at == lines_.size() && !lines_.empty() && lines_.back().eol.empty())
    lines_.back().eol = eol_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), eol_});
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
  const std::size_t s = FindSection(section);
  if (s == kNone) return std::nullopt;
  const std::size_t k = FindKey(s, key);
  if (k == kNone) return std::nullopt;
  std::string_view name, value;
  ParseKey(lines_[k].text, name, value);
  if (WrappedInQuotes(value)) value = value.substr(1, value.size() - 2);
  return std::string(Utf8Prefix(value, kMaxValueLength));
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const {
  return Find(section, key).value_or(std::string(def));
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
  int v = 0;
  return ParseIniInteger(ReadString(section, key, ""), v) ? v : def;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  int v = 0;
  return ParseIniInteger(ReadString(section, key, ""), v) ? v != 0 : def;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  // Trimmed as the reader trims them, so a second write finds the first one.
  const std::string sectionName(Trim(NoLineBreaks(section)));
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
    lines_[k].text = std::move(line);
    return;
  }
  // After the section's last key, so blank lines before the next section stay there.
  std::size_t after = s;
  std::string_view name, v;
  for (std::size_t i = s + 1; i < lines_.size() && !ParseSection(lines_[i].text, name); ++i)
    if (ParseKey(lines_[i].text, name, v)) after = i;
  InsertLine(after + 1, std::move(line));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::Flush() {
  std::string text;
  for (const Line& line : lines_) text += line.text + line.eol;

  bool utf8 = utf8_;
  bool bom = utf8Bom_;
  std::string bytes;
  if (!utf8) {
    if (std::optional<std::string> cp932 = Utf8ToCp932(text))
      bytes = std::move(*cp932);
    else
      utf8 = bom = true;  // a character CP932 cannot hold: keep it, in UTF-8
  }
  if (utf8) bytes = (bom ? std::string(kBom) : std::string()) + text;

  ReplaceFile(path_, bytes);
  utf8_ = utf8;
  utf8Bom_ = bom;
}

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
    if (v > INT64_C(0x80000000)) return false;
  }
  if (negative) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace pigmora
