/*
 * Checks the HTML text that SchemePageHtml builds from a SchemePage. Each test starts from
 * PlainPage, changes a few fields where needed and looks for exact pieces of the result. Where
 * captions, font names or file names go in, Tags of the changed page is compared with Tags of the
 * plain one, so a text that turned into markup shows up as another tag. PageOfAScheme compares the
 * whole page with a fixture, which has to change along with the output.
 */
#include "scheme_page.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ini_test_support.h"

using namespace pigmora;

namespace {

// The colours go by position: the tests below find the first as the body's text, the fifth as the
// cells' background and the sixth as the page's. The fixture holds these values too, so a change
// here breaks PageOfAScheme.
SchemePage PlainPage() {
  SchemePage page;
  page.colours = {MakeDisplayColor(0x11, 0x11, 0x11), MakeDisplayColor(0x00, 0x00, 0xEE),
                 MakeDisplayColor(0x55, 0x1A, 0x8B), MakeDisplayColor(0xEE, 0x00, 0x00),
                 MakeDisplayColor(0xFF, 0xFF, 0xCC), MakeDisplayColor(0xF0, 0xF0, 0xF0)};
  // By position too: the first caption comes out in a table cell's div, the next two in links and
  // the last in a span.
  page.captions = {"Ｔｅｘｔ文字", "Ｌｉｎｋ文字", "ＶＬｉｎｋ文字", "ＡＬｉｎｋ文字"};
  page.fontFamilies = {"ＭＳ Ｐゴシック", "IPAPGothic"};
  page.pixelSize = 19;
  return page;
}

// Every tag of the page in order, by name: what a caption must not change.
std::vector<std::string> Tags(const std::string& html) {
  std::vector<std::string> tags;
  for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
    // The name ends at a space or '>', so attributes are left out: "<a href=x>" gives "<a" and
    // "</a>" gives "</a". A stray '<' inside the style counts as a tag as well.
    const std::size_t end = html.find_first_of(" >", at);
    tags.push_back(html.substr(at, end - at));
  }
  return tags;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

// The whole page, kept as a file beside the other fixtures so that it can be
// opened in a browser too.
TEST(SchemePage, PageOfAScheme) {
  EXPECT_EQ(SchemePageHtml(PlainPage()), test::ReadBytes(std::string(PIGMORA_FIXTURES) + "/page/plain.html"));
}

TEST(SchemePage, CaptionsCannotAddMarkupOrScript) {
  const std::string plain = SchemePageHtml(PlainPage());
  SchemePage page = PlainPage();
  // The last caption already holds an entity: its '&' must be escaped again, or the reader would
  // see '<' in place of the text typed.
  page.captions = {"<script>alert(\"x\")</script>", "Tom & Jerry's \"link\"",
                   "</td></tr></table><img src=x onerror=alert(1)>", "&lt;already&gt; <b>"};
  const std::string html = SchemePageHtml(page);

  EXPECT_EQ(Tags(html), Tags(plain));
  EXPECT_NE(html.find("<tr><td><div>&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;</div></td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find(">Tom &amp; Jerry&#39;s &quot;link&quot;</a>"), std::string::npos);
  // "src=" and "onerror=" stay as they are: with no '<' in front they are only words.
  EXPECT_NE(html.find(">&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;img src=x onerror=alert(1)&gt;</a>"),
            std::string::npos);
  EXPECT_NE(html.find(">&amp;lt;already&amp;gt; &lt;b&gt;</span>"), std::string::npos);
}

TEST(SchemePage, FontNamesStayInsideTheirCssString) {
  SchemePage page = PlainPage();
  page.fontFamilies = {"a\"b\\c</style><script>x</script>", "x; } body { background: url(//evil) }",
                       "改行\nの名前"};
  const std::string html = SchemePageHtml(page);
  EXPECT_EQ(Tags(html), Tags(SchemePageHtml(PlainPage())));
  // An HTML parser ends the style element at the first "</style", even within a CSS string, so
  // quotes alone would not hold the name. The one counted is the page's own.
  EXPECT_EQ(Count(html, "</style"), 1u);
  EXPECT_EQ(Count(html, "}"), Count(SchemePageHtml(PlainPage()), "}"));
  // A CSS escape is a backslash, the hexadecimal code and a space that ends it. Without that space
  // the 'b' after \22 would be read as one more digit. A space of the name's own follows as a
  // second one, as after \3B.
  EXPECT_NE(html.find("font-family: \"a\\22 b\\5C c\\3C \\2F style\\3E \\3C script\\3E x\\3C \\2F "
                      "script\\3E \", \"x\\3B  \\7D  body \\7B  background\\3A  url\\28 \\2F \\2F "
                      "evil\\29  \\7D \", \"改行\\A の名前\", sans-serif;"),
            std::string::npos);
}

TEST(SchemePage, CellBackgroundOnlyWhenNotTransparent) {
  SchemePage page = PlainPage();
  page.cellTransparent = true;
  // No other colour of the plain page is FFFFCC, so the whole page can be searched for it.
  EXPECT_EQ(SchemePageHtml(page).find("FFFFCC"), std::string::npos);
  page.cellTransparent = false;
  EXPECT_NE(SchemePageHtml(page).find("font-style: normal; background-color: #FFFFCC; }"),
            std::string::npos);
}

TEST(SchemePage, WallpaperIsTheFileBesideThePage) {
  SchemePage page = PlainPage();
  // A name never set means no image, whereas an empty one set on purpose throws, as the last loop
  // shows.
  EXPECT_EQ(SchemePageHtml(page).find("background-image"), std::string::npos);

  struct Case {
    const char* name;
    const char* url;
  };
  // The encoding goes by UTF-8 bytes: 壁 is E5 A3 81 and gives %E5%A3%81. Quotes and brackets are
  // encoded as well, since they could end the url("...") around them.
  const Case cases[] = {
      {"wall.png", "wall.png"},
      {"my wall#1?.png", "my%20wall%231%3F.png"},             // no fragment, no query
      {"x\");}<b>'.png", "x%22%29%3B%7D%3Cb%3E%27.png"},
      {"http:evil.png", "http%3Aevil.png"},                   // no scheme
      {"壁紙.png", "%E5%A3%81%E7%B4%99.png"},
      {"a\\b.png", "a%5Cb.png"},                              // not a path separator to a browser
  };
  for (const Case& c : cases) {
    page.wallpaperFileName = c.name;
    const std::string html = SchemePageHtml(page);
    EXPECT_NE(html.find("body { color: #111111; background-color: #F0F0F0; background-image: url(\"" +
                        std::string(c.url) + "\"); background-repeat: repeat; }"),
              std::string::npos)
        << c.name;
    EXPECT_EQ(Tags(html), Tags(SchemePageHtml(PlainPage()))) << c.name;
  }
  // These are refused, not encoded: an empty name, the folder itself, its parent, and whatever
  // contains a '/'. The "http:evil.png" above has no '/' and so passes as a file name.
  for (const char* bad : {"", ".", "..", "../wall.png", "/tmp/wall.png", "http://evil/x.png"}) {
    page.wallpaperFileName = bad;
    EXPECT_THROW(SchemePageHtml(page), std::invalid_argument) << bad;
  }
}

TEST(SchemePage, FontStylesAndLinkUnderline) {
  SchemePage page = PlainPage();
  page.bold = true;
  page.italic = true;
  page.linkUnderline = false;
  page.pixelSize = 24;
  // With no family left, the generic one must stand alone, with no comma before it.
  page.fontFamilies.clear();
  const std::string html = SchemePageHtml(page);
  EXPECT_NE(html.find("font-family: sans-serif; font-size: 24px; font-weight: bold; "
                      "font-style: italic;"),
            std::string::npos);
  EXPECT_NE(html.find("a, .active { text-decoration: none; }"), std::string::npos);
  // The body text is never underlined: no rule gives it a decoration.
  EXPECT_EQ(Count(html, "text-decoration"), 1u);
}

TEST(SchemePage, NothingFromTheNetwork) {
  SchemePage page = PlainPage();
  page.captions = {"https://example.com/", "//cdn.example/x.js", "@import url(x)", "x"};
  page.fontFamilies = {"https://fonts.example/f"};
  page.wallpaperFileName = "wall.png";
  const std::string html = SchemePageHtml(page);
  // Only the text up to the end of the style is searched for these, because the captions rightly
  // show "url(" and "://" as text.
  const std::string style = html.substr(0, html.find("</style>"));
  EXPECT_EQ(Count(style, "url("), 1u);  // the wallpaper's
  // The font name contains "://", which must have been escaped.
  EXPECT_EQ(Count(style, "://"), 0u);
  EXPECT_EQ(Count(style, "@import"), 0u);
  EXPECT_EQ(Count(html, "src="), 0u);
  EXPECT_EQ(Count(html, "<link"), 0u);
  // Addresses in captions are only text.
  EXPECT_NE(html.find("<tr><td><div>https://example.com/</div></td></tr>"), std::string::npos);
}

// With a dark variant the colours are custom properties that the reader's
// preference sets, and a check box's label turns them over: still no script,
// the same security rules, and the caption only text.
TEST(SchemePage, BothVariantsFollowThePreferenceWithASwitchOfTheirOwn) {
  SchemePage page = PlainPage();
  page.dark = {MakeDisplayColor(0xEE, 0xEE, 0xEE), MakeDisplayColor(0x99, 0xBB, 0xFF),
               MakeDisplayColor(0xCC, 0xAA, 0xFF), MakeDisplayColor(0xFF, 0x88, 0x88),
               MakeDisplayColor(0x22, 0x22, 0x22), MakeDisplayColor(0x10, 0x10, 0x10)};
  page.switchCaption = "<b>切り替え</b>";
  const std::string plain = SchemePageHtml(PlainPage()), html = SchemePageHtml(page);
  const auto head = [](const std::string& h) { return h.substr(0, h.find("<style>")); };
  EXPECT_EQ(head(html), head(plain));
  EXPECT_EQ(Count(html, "<script"), 0u);
  EXPECT_NE(html.find("body { color: var(--page-text); background-color: var(--page-bg);"), std::string::npos);
  // The custom properties are written in lower case, unlike the F0F0F0 of a page with one variant,
  // and Count minds the case.
  EXPECT_EQ(Count(html, "--page-bg: #f0f0f0;"), 2u);  // as it is, and when the switch turns it over
  EXPECT_EQ(Count(html, "--page-bg: #101010;"), 2u);
  EXPECT_NE(html.find("@media (prefers-color-scheme: dark)"), std::string::npos);
  EXPECT_NE(html.find("<input type=\"checkbox\" id=\"other\"><label for=\"other\">&lt;b&gt;切り替え&lt;/b&gt;</label>"),
            std::string::npos);
  // The switch adds three tags and its caption none: an unescaped "<b>" would add a "<b" to the
  // list.
  std::vector<std::string> tags = Tags(plain);
  tags.insert(tags.end() - 2, {"<input", "<label", "</label"});  // before </body> and </html>
  EXPECT_EQ(Tags(html), tags);
}
