/*
 * Writes a palette as GIMP palette text and reads such text back. The reader makes one pass over
 * the lines: the identifying first line, then headers until the first colour line, then colours,
 * each number being eaten from the front of the line by TakeNumber. A malformed line ends the pass
 * with an exception, so no half-read result comes out. A result also carries the counts from which
 * ClampNotice words its message, and TakeGimpColours copies its colours into a palette.
 */
#include "gimp_palette.h"

#include <algorithm>
#include <utility>
#include <cstdio>

namespace pigmora {

namespace {

constexpr std::string_view kMagic = "GIMP Palette";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

[[noreturn]] void Refuse(int line) {
  throw GimpPaletteError({QT_TRANSLATE_NOOP("Model", "GIMPパレットファイルではありません。"), {}}, line);
}
// Being [[noreturn]], this lets the caller use its optional number after the test without a
// further branch.
[[noreturn]] void RefuseMalformed(int line) {
  throw GimpPaletteError({QT_TRANSLATE_NOOP("Model", "%1 行目を色の行として読めません。"), {std::to_string(line)}},
                         line);
}

// A whole number, optionally signed, followed by a blank or the end; nullopt
// otherwise. Long digit strings saturate, so they count as out of range.
std::optional<long> TakeNumber(std::string_view& s) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  const std::size_t digitsFrom = i;
  long v = 0;
  // The cap keeps the arithmetic in range however many digits follow: from 100000 the next step is
  // at most 1000009 before it is cut back.
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = std::min(v * 10 + (s[i] - '0'), 100000L);
  // A lone "-" and "12a" are both refused, and s is then still as it was passed in.
  if (i == digitsFrom || (i < s.size() && !IsBlank(s[i]))) return std::nullopt;
  s.remove_prefix(i);
  s = TrimBlanks(s);
  return negative ? -v : v;
}

// The value must be one number and nothing more: "4 x" leaves text behind and gives nullopt, as do
// "-1" and "257".
std::optional<int> ParseColumns(std::string_view text) {
  text = TrimBlanks(text);
  const auto v = TakeNumber(text);
  if (!v || !text.empty() || *v < 0 || *v > 256) return std::nullopt;
  return static_cast<int>(*v);
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

GimpPaletteError::GimpPaletteError(UserText message, int line) : UserError(std::move(message)), line_(line) {}

std::string WriteGimpPalette(const Palette& palette, std::string_view name) {
  std::string header(name);
  // A line break in the name would end the header early, and the rest of the name would be read as
  // a colour line.
  std::replace_if(header.begin(), header.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  std::string text = "GIMP Palette\nName: " + header + "\nColumns: 4\n#\n";
  for (int i = 0; i < kPaletteSize; ++i) {
    const PaletteEntry& e = palette[static_cast<std::size_t>(i)];
    // Values outside 0..255 would make a file that GIMP and we refuse.
    const auto channel = [](std::int32_t v) { return std::clamp(v, 0, 255); };
    // With the channels clamped, the longest line has 23 characters and a terminating zero, so it
    // is never cut.
    char line[48];
    std::snprintf(line, sizeof line, "%3d %3d %3d\tPigmora %02d\n", channel(e.r), channel(e.g),
                  channel(e.b), i);
    text += line;
  }
  return text;
}

GimpPalette ReadGimpPalette(std::string_view bytes) {
  if (StartsWith(bytes, kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  GimpPalette result;
  int lineNumber = 0;
  bool headersOpen = true;
  // The second condition lets an empty file in once, so that it fails on its missing first line
  // instead of passing as a palette without colours.
  while (!bytes.empty() || lineNumber == 0) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNumber;

    if (lineNumber == 1) {
      if (TrimBlanks(line) != kMagic) Refuse(1);
      continue;
    }
    line = TrimBlanks(line);
    if (line.empty() || line.front() == '#') continue;
    if (headersOpen && StartsWith(line, "Name:")) {
      result.name = std::string(TrimBlanks(line.substr(5)));
      continue;
    }
    if (headersOpen && StartsWith(line, "Columns:")) {
      // Only a hint for display: a bad value is ignored, as GIMP does.
      result.columns = ParseColumns(line.substr(8));
      continue;
    }
    // From the first colour line on, "Name:" and "Columns:" are no longer headers; such a line is
    // then parsed as a colour and refused. Before it, a repeated header replaces the earlier one.
    headersOpen = false;

    long rgb[3];
    for (long& v : rgb) {
      // Each call removes its number from line, so what remains after the third is the colour's
      // name.
      const auto n = TakeNumber(line);
      if (!n) RefuseMalformed(lineNumber);
      v = *n;
    }
    // GIMP loads such a line with the value clamped, and so do we.
    if (std::any_of(std::begin(rgb), std::end(rgb), [](long v) { return v < 0 || v > 255; })) {
      if (result.clampedLines++ == 0) result.firstClampedLine = lineNumber;
      for (long& v : rgb) v = std::clamp(v, 0L, 255L);
    }
    // Lines beyond kPaletteSize are still parsed and counted, though not stored, so colourCount
    // may exceed the size of colours.
    ++result.colourCount;
    if (result.colours.size() < static_cast<std::size_t>(kPaletteSize)) {
      result.colours.push_back({{static_cast<std::int32_t>(rgb[0]), static_cast<std::int32_t>(rgb[1]),
                                 static_cast<std::int32_t>(rgb[2])},
                                std::string(line)});
    }
  }
  return result;
}

UserText ClampNotice(const GimpPalette& file) {
  if (file.clampedLines == 0) return {};
  const std::string first = std::to_string(file.firstClampedLine);
  if (file.clampedLines == 1)
    return {QT_TRANSLATE_NOOP("Model", "%1 行目の色の値が 0～255 の範囲外でした。0 または 255 に直して読み込みました。"),
            {first}};
  return {QT_TRANSLATE_NOOP("Model",
                            "%1 行目など %2 行の色の値が 0～255 の範囲外でした。0 または 255 に直して読み込みました。"),
          {first, std::to_string(file.clampedLines)}};
}

// The smaller of the two sizes bounds the copy, so a short file changes just the first swatches.
int TakeGimpColours(const GimpPalette& file, Palette& palette) {
  const std::size_t n = std::min(file.colours.size(), palette.size());
  for (std::size_t i = 0; i < n; ++i) palette[i] = file.colours[i].colour;
  return static_cast<int>(n);
}

}  // namespace pigmora
