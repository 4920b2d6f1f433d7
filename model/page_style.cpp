/*
 * Turns a page's colours into text, as CSS in PageStylesheet and as JSON in DesignTokens. Both go
 * through the targets by index and take names from the same table, so a colour is called alike in
 * either output. The dark variant reuses the light one's helper, CustomProperties or TokenGroup,
 * and appears only when the page has one.
 */
#include "page_style.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "css_format.h"

namespace pigmora {

namespace {

// In Target order; the custom properties add "--", the tokens take them bare.
constexpr std::array<std::string_view, kTargetCount> kNames = {
    "page-text", "page-link", "page-visited", "page-active", "page-cell", "page-bg"};

std::string Hex(DisplayColor c) { return FormatCss(c, CssFormat::Hex); }

// A channel as a component of 0..1, with as few digits as give the code back
// (three always do).
std::string Component(int code) {
  // Code 127 needs three digits: 0.5 would read back as 128, while 0.498 * 255 is 126.99 and
  // rounds to 127. Three suffice because their rounding shifts the product by at most 0.13, well
  // under half a code.
  for (int digits = 1;; ++digits) {
    std::string text = DecimalText(code / 255.0, digits);
    if (digits == 3 || std::lround(std::strtod(text.c_str(), nullptr) * 255) == code) return text;
  }
}

// JSON allows no comma after the final group, so the caller must say which group that is.
std::string TokenGroup(const char* name, const SchemeColours& colours, bool last) {
  std::string out = std::string("  \"") + name + "\": {\n    \"$type\": \"color\",\n";
  for (std::size_t t = 0; t < kTargetCount; ++t) {
    const DisplayColor c = colours[t];
    out += "    \"" + std::string(kNames[t]) + "\": { \"$value\": { \"colorSpace\": \"srgb\", \"components\": [" +
           Component(RedOf(c)) + ", " + Component(GreenOf(c)) + ", " + Component(BlueOf(c)) + "], \"hex\": \"" +
           Hex(c) + "\" } }" + (t + 1 < kTargetCount ? ",\n" : "\n");
  }
  return out + (last ? "  }\n" : "  },\n");
}

}  // namespace

std::string_view PageColourName(Target t) { return kNames[static_cast<std::size_t>(t)]; }

std::string CustomProperties(const SchemeColours& colours, const std::string& indent) {
  std::string out;
  for (std::size_t t = 0; t < kTargetCount; ++t)
    out += indent + "--" + std::string(kNames[t]) + ": " + Hex(colours[t]) + ";\n";
  return out;
}

std::string PageStylesheet(const PageColours& page) {
  std::string css = ":root {\n" + CustomProperties(page.light, "  ") + "}\n";
  if (page.dark) {
    // This block must follow the light one: both selectors weigh the same, so the later
    // declaration wins.
    css += "@media (prefers-color-scheme: dark) {\n  :root {\n" + CustomProperties(*page.dark, "    ") + "  }\n}\n";
  }
  css += "body { color: var(--page-text); background-color: var(--page-bg); }\n"
         "a:link { color: var(--page-link); }\n"
         "a:visited { color: var(--page-visited); }\n"
         "a:active { color: var(--page-active); }\n";
  // The --page-cell property is declared even for transparent cells; only its use is left out.
  if (!page.cellTransparent) css += "td { background-color: var(--page-cell); }\n";
  return css;
}

std::string DesignTokens(const PageColours& page) {
  return "{\n" + TokenGroup("light", page.light, !page.dark) + (page.dark ? TokenGroup("dark", *page.dark, true) : "") +
         "}\n";
}

}  // namespace pigmora
