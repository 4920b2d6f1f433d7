// The stylesheet of "%{css}" and the browser page of both variants, read by
// a real browser: headless Chromium with the dark preference forced and
// without, each page's computed colours written into the page by a script of
// the test's own and read from the dumped DOM.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "css_format.h"
#include "colour_codes.h"
#include "copy_template.h"
#include "ini_test_support.h"
#include "scheme_page.h"

using namespace pigmora;
using namespace pigmora::test;

namespace {

constexpr std::array<const char*, kTargetCount> kProperties = {"--page-text",   "--page-link", "--page-visited",
                                                                "--page-active", "--page-cell", "--page-bg"};

// Writes into the page, as text, each custom property's value, then the
// colours the body, an unvisited link and a cell are drawn in.
constexpr const char* kReader = R"(<pre id="read"></pre><script>
const root = getComputedStyle(document.documentElement), lines = [];
for (const p of ["--page-text", "--page-link", "--page-visited", "--page-active", "--page-cell", "--page-bg"])
  lines.push(p + "=" + root.getPropertyValue(p).trim());
const body = getComputedStyle(document.body);
lines.push("body=" + body.color + "/" + body.backgroundColor);
const link = document.querySelector("a[href='?unvisited']");
if (link) lines.push("link=" + getComputedStyle(link).color);
const cell = document.querySelector("td");
if (cell) lines.push("cell=" + getComputedStyle(cell).backgroundColor);
document.getElementById("read").textContent = "\n" + lines.join("\n") + "\n";
</script>)";

std::string Rgb(DisplayColor c) {
  return "rgb(" + std::to_string(RedOf(c)) + ", " + std::to_string(GreenOf(c)) + ", " + std::to_string(BlueOf(c)) + ")";
}

// The page as Chromium leaves it, preferring dark or not.
std::string Render(const TempDir& dir, const std::string& html, bool dark) {
  const std::string page = dir / (dark ? "dark.html" : "light.html");
  std::ofstream(page) << html;
  const std::string command = "chromium --headless --no-sandbox --disable-gpu --no-first-run --user-data-dir=" +
                              (dir / "profile") + (dark ? " --force-dark-mode" : "") + " --dump-dom file://" + page +
                              " 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> out(popen(command.c_str(), "r"), pclose);
  std::string dom;
  if (!out) return dom;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, out.get())) > 0;) dom.append(buf, n);
  return dom;
}

// The line "name=value" the reader wrote, or what was there instead.
std::string Read(const std::string& dom, const std::string& name) {
  const std::size_t at = dom.find("\n" + name + "=");
  if (at == std::string::npos) return "(none)";
  const std::size_t from = at + name.size() + 2;
  return dom.substr(from, dom.find('\n', from) - from);
}

void ExpectColours(const std::string& dom, const SchemeColours& c, bool cellColoured) {
  for (std::size_t t = 0; t < kTargetCount; ++t) EXPECT_EQ(Read(dom, kProperties[t]), FormatCss(c[t], CssFormat::Hex)) << kProperties[t];
  EXPECT_EQ(Read(dom, "body"), Rgb(c[0]) + "/" + Rgb(c[5]));
  EXPECT_EQ(Read(dom, "link"), Rgb(c[1]));
  EXPECT_EQ(Read(dom, "cell"), cellColoured ? Rgb(c[4]) : "rgba(0, 0, 0, 0)");
}

const SchemeColours kLight = test::Scheme("1A1A2E", "0645AD", "6B3FA0", "D62828", "F4F1E8", "FFFFFF");
const SchemeColours kDark = test::Scheme("EDEDED", "8AB4F8", "C58AF9", "FF8A80", "2A2A2A", "121212");

}  // namespace

TEST(CssInChromium, TheStylesheetGivesEachVariantItsColours) {
  struct Case {
    const char* name;
    PageColours page;
  };
  const Case cases[] = {
      {"both, coloured cells", {.light = kLight, .dark = kDark, .cellTransparent = false}},
      {"both, transparent cells", {.light = kLight, .dark = kDark, .cellTransparent = true}},
      {"light only", {.light = kLight, .dark = std::nullopt, .cellTransparent = false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string html = ExpandCopyTemplate(
        "<!DOCTYPE html>\n<html><head><style>\n%{css}</style></head>\n<body><table><tr><td>"
        "<a href=\"?unvisited\">link</a></td></tr></table>",
        ChannelValues{}, c.page);
    TempDir dir;
    for (const bool dark : {false, true}) {
      SCOPED_TRACE(dark ? "dark preferred" : "light preferred");
      const std::string dom = Render(dir, html + kReader + "</body></html>\n", dark);
      ASSERT_NE(dom.find("<pre id=\"read\">"), std::string::npos) << "chromium did not run:\n" << dom;
      ExpectColours(dom, dark && c.page.dark ? *c.page.dark : c.page.light, !c.page.cellTransparent);
    }
  }
}

// The program's own page of both variants follows the preference, and its
// switch, checked, shows the other variant under either preference.
TEST(CssInChromium, TheBrowserPageFollowsThePreferenceAndItsSwitch) {
  SchemePage page;
  page.colours = kLight;
  page.dark = kDark;
  page.cellTransparent = false;
  page.captions = {"text", "link", "visited", "active"};
  page.switchCaption = "switch";
  std::string html = SchemePageHtml(page);
  // The page forbids every script; the reader is the test's.
  const std::size_t policy = html.find("<meta http-equiv=\"Content-Security-Policy\"");
  ASSERT_NE(policy, std::string::npos);
  html.erase(policy, html.find('\n', policy) + 1 - policy);
  const std::size_t link = html.find("<a href=\"?link\">");
  ASSERT_NE(link, std::string::npos);
  html.replace(link, 16, "<a href=\"?unvisited\">");
  const std::size_t end = html.find("</body>");
  html.insert(end, kReader);
  std::string switched = html;
  const std::size_t box = switched.find("id=\"other\">");
  ASSERT_NE(box, std::string::npos);
  switched.insert(box + 10, " checked");

  TempDir dir;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark preferred" : "light preferred");
    ExpectColours(Render(dir, html, dark), dark ? kDark : kLight, true);
    ExpectColours(Render(dir, switched, dark), dark ? kLight : kDark, true);
  }
}
