/*
 * Expands a copy template in one pass from left to right. At each "%" it tries a braced
 * placeholder or a letter one, and the helpers report how many characters it covers, with 0
 * meaning none. A match is replaced and skipped, anything else is copied one character at a time,
 * and inserted text is never scanned again.
 */
#include "copy_template.h"

#include <cstdio>
#include <string_view>

#include "colour.h"
#include "css_format.h"

namespace pigmora {

const std::array<const char*, kTemplateCount> kDefaultTemplates = {
    "%TC", "%LC", "%VC", "%AC", "%SC", "%WC", "%TC", "%LC", "%VC"};

namespace {

// Formats that use fewer than three numbers are fine: snprintf ignores the extra arguments.
std::string Format(const char* fmt, int a, int b = 0, int c = 0) {
  char buf[32];
  std::snprintf(buf, sizeof buf, fmt, a, b, c);
  return buf;
}

}  // namespace

PlaceholderText FormatPlaceholder(char kind, char modifier, int r, int g, int b) {
  if (kind == 'C') {
    // Red is the lowest byte: 255, 128, 0 gives 255 + 32768 = 33023.
    if (modifier == 'a') return {Format("%d", r + 256 * g + 65536 * b), 3};
    if (modifier == 'x') return {Format("%02x%02x%02x", r, g, b), 3};
    // Any other modifier is not consumed, so it stays in the output as text.
    return {Format("%02X%02X%02X", r, g, b), 2};
  }
  int v;
  switch (kind) {
    case 'R': v = r; break;
    case 'G': v = g; break;
    case 'B': v = b; break;
    default: return {};
  }
  if (modifier == 'o') return {Format("%d", v), 3};
  if (modifier == 'x') return {Format("%02x", v), 3};
  return {Format("%02X", v), 2};
}

BracedPlaceholder ReadBracedPlaceholder(std::string_view text) {
  // "%{" letter ":" format "}": the shortest is "%{T:hsl}", eight characters.
  if (text.size() < 8 || text.substr(0, 2) != "%{" || text[3] != ':') return {};
  const std::optional<Target> target = TargetOfLetter(text[2]);
  const std::size_t close = text.find('}', 4);
  if (!target || close == std::string_view::npos) return {};
  const std::optional<CssFormat> format = CssFormatNamed(text.substr(4, close - 4));
  if (!format) return {};
  // For "%{T:hsl}" close is 7, so the length is 8, both braces included.
  return {*target, *format, close + 1};
}

std::string ExpandCopyTemplate(std::string_view tmpl, const ChannelValues& values) {
  PageColours page;
  // Each target owns three values in a row, so target 2 starts at index 6.
  for (std::size_t t = 0; t < kTargetCount; ++t)
    page.light[t] = MakeDisplayColor(values[t * 3], values[t * 3 + 1], values[t * 3 + 2]);
  return ExpandCopyTemplate(tmpl, values, page);
}

std::string ExpandCopyTemplate(std::string_view tmpl, const ChannelValues& values, const PageColours& page) {
  constexpr std::string_view kCss = "%{css}", kTokens = "%{tokens}";
  std::string out;
  out.reserve(tmpl.size() + 16);
  const std::size_t n = tmpl.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (tmpl[i] == '%' && i + 1 < n && tmpl[i + 1] == '{') {
      if (tmpl.substr(i).starts_with(kCss)) {
        out += PageStylesheet(page);
        // One less than the length, because the loop's own ++i passes the last character.
        i += kCss.size() - 1;
        continue;
      }
      if (tmpl.substr(i).starts_with(kTokens)) {
        out += DesignTokens(page);
        i += kTokens.size() - 1;
        continue;
      }
      if (const BracedPlaceholder p = ReadBracedPlaceholder(tmpl.substr(i)); p.length > 0) {
        const auto* v = &values[static_cast<std::size_t>(p.target) * 3];
        out += FormatCss(MakeDisplayColor(v[0], v[1], v[2]), p.format);
        i += p.length - 1;
        continue;
      }
    } else if (tmpl[i] == '%' && i + 1 < n) {
      if (const std::optional<Target> target = TargetOfLetter(tmpl[i + 1])) {
        const char kind = i + 2 < n ? tmpl[i + 2] : '\0';
        const char modifier = i + 3 < n ? tmpl[i + 3] : '\0';
        const auto* v = &values[static_cast<std::size_t>(*target) * 3];
        PlaceholderText p = FormatPlaceholder(kind, modifier, v[0], v[1], v[2]);
        if (p.consumed > 0) {
          out += p.text;
          // consumed leaves out the "%", so no 1 is subtracted here: for "%TCx" it is 3, and ++i
          // passes the "x".
          i += static_cast<std::size_t>(p.consumed);
          continue;
        }
      }
    }
    out += tmpl[i];
  }
  return out;
}

}  // namespace pigmora
