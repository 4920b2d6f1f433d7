/*
 * Pins down the CSS and design-token text generated from a light scheme and an optional dark one.
 * The stylesheet of one variant is compared whole, while longer outputs are searched for telling
 * fragments and their order. Template expansion is then checked against those same two generators,
 * so its expectations follow any change in their format.
 */
#include "page_style.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "colour_codes.h"
#include "copy_template.h"

using namespace pigmora;
using namespace pigmora::test;

namespace {

// The arguments run text, link, visited, active, cell, background, as the expected stylesheet
// shows.
const SchemeColours kLight = test::Scheme("000000", "0000EE", "551A8B", "FF0000", "F0F0F0", "FFFFFF");
const SchemeColours kDark = test::Scheme("FFFFFF", "9DB8FF", "C8A2F0", "FF8A80", "1A1A1A", "000000");

}  // namespace

TEST(PageStyle, StylesheetOfOneVariant) {
  // Transparent cells drop only the td rule; --page-cell is still declared.
  EXPECT_EQ(PageStylesheet({.light = kLight, .dark = std::nullopt, .cellTransparent = true}),
            ":root {\n"
            "  --page-text: #000000;\n"
            "  --page-link: #0000ee;\n"
            "  --page-visited: #551a8b;\n"
            "  --page-active: #ff0000;\n"
            "  --page-cell: #f0f0f0;\n"
            "  --page-bg: #ffffff;\n"
            "}\n"
            "body { color: var(--page-text); background-color: var(--page-bg); }\n"
            "a:link { color: var(--page-link); }\n"
            "a:visited { color: var(--page-visited); }\n"
            "a:active { color: var(--page-active); }\n");
}

TEST(PageStyle, StylesheetOfBothVariantsWithColouredCells) {
  const std::string css = PageStylesheet({.light = kLight, .dark = kDark, .cellTransparent = false});
  const std::size_t media = css.find("@media (prefers-color-scheme: dark) {\n  :root {\n    --page-text: #ffffff;\n");
  ASSERT_NE(media, std::string::npos) << css;
  // A missing light value fails here too, since npos is not less than the media offset.
  EXPECT_LT(css.find("--page-text: #000000;"), media);
  EXPECT_NE(css.find("    --page-bg: #000000;\n  }\n}\n"), std::string::npos);
  EXPECT_NE(css.find("td { background-color: var(--page-cell); }\n"), std::string::npos);
}

// Design tokens: a group per variant, each colour with its sRGB components,
// which give the 8-bit code back, and its hex.
TEST(PageStyle, DesignTokensGiveEveryCodeBack) {
  const std::string one = DesignTokens({.light = kLight, .dark = std::nullopt, .cellTransparent = true});
  EXPECT_EQ(one.find("\"dark\""), std::string::npos);
  // EE is 238, and 238/255 is 0.9333. Three digits are needed: 0.933 * 255 rounds to 238, but 0.93
  // * 255 is 237.15 and gives 237.
  EXPECT_NE(one.find("\"page-link\": { \"$value\": { \"colorSpace\": \"srgb\", \"components\": [0, 0, 0.933], "
                     "\"hex\": \"#0000ee\" } }"),
            std::string::npos)
      << one;
  const std::string both = DesignTokens({.light = kLight, .dark = kDark});
  EXPECT_LT(both.find("\"light\": {\n    \"$type\": \"color\""), both.find("\"dark\": {\n    \"$type\": \"color\""));

  // Every code: the shortest component that rounds back to it.
  for (int code = 0; code < 256; ++code) {
    SchemeColours grey{};
    // With every role the same grey, the first component found stands for all of them.
    grey.fill(MakeDisplayColor(code, code, code));
    const std::string tokens = DesignTokens({.light = grey, .dark = std::nullopt, .cellTransparent = true});
    // 15 is the length of the searched text, so the component starts just after the bracket.
    const std::size_t at = tokens.find("\"components\": [") + 15;
    const std::string component = tokens.substr(at, tokens.find(',', at) - at);
    SCOPED_TRACE(component);
    EXPECT_EQ(static_cast<int>(std::lround(std::strtod(component.c_str(), nullptr) * 255)), code);
    const std::size_t dot = component.find('.');
    // Components with a single decimal, such as 0.2 for code 51, are left out, as are those with
    // no point.
    if (dot != std::string::npos && component.size() - dot > 2) {  // one digit fewer would not do
      const double shorter = std::strtod(component.substr(0, component.size() - 1).c_str(), nullptr);
      EXPECT_NE(static_cast<int>(std::lround(shorter * 255)), code);
    }
  }
}

// The two placeholders stand among other text and the letter placeholders.
TEST(PageStyle, CopyTemplatesExpandBothPlaceholders) {
  ChannelValues values{};
  const PageColours page{.light = kLight, .dark = kDark, .cellTransparent = true};
  EXPECT_EQ(ExpandCopyTemplate("<style>\n%{css}</style>", values, page), "<style>\n" + PageStylesheet(page) + "</style>");
  // Adjacent placeholders need no separator, and one without its closing brace stays as literal
  // text.
  EXPECT_EQ(ExpandCopyTemplate("%{tokens}%{css", values, page), DesignTokens(page) + "%{css");
}
