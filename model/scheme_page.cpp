#include "scheme_page.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "colour_code.h"
#include "page_style.h"

namespace pigmora {

namespace {

bool IsAsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string EscapeHtml(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// A quoted CSS string. Every ASCII character but letters, digits and the blank
// becomes a hexadecimal escape, so nothing can end the string, the rule or the
// style element ("</style>"); UTF-8 passes as it is.
std::string CssString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 || IsAsciiAlnum(u) || u == ' ') {
      out += c;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%X ", u);
      out += buf;
    }
  }
  return out + "\"";
}

// A file name as a relative URL of one path segment: "#", "?", "%" and ":"
// in the name stay part of it instead of starting a fragment, a query, an
// escape or a scheme.
std::string UrlPathSegment(std::string_view name) {
  std::string out;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (IsAsciiAlnum(u) || u == '-' || u == '.' || u == '_' || u == '~') {
      out += c;
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", u);
      out += buf;
    }
  }
  return out;
}

// With two variants every colour is a custom property that the preference
// and the switch set.
std::string Colour(const SchemePage& page, Target t) {
  if (page.dark) return "var(--" + std::string(PageColourName(t)) + ")";
  return "#" + HexCode(page.colours[static_cast<std::size_t>(t)]);
}

// The browser's preference picks the variant; the switch, a check box whose
// label is the button, turns it over without any script.
std::string VariantRules(const SchemePage& page) {
  const std::string light = CustomProperties(page.colours, "  "), dark = CustomProperties(*page.dark, "  ");
  return ":root {\n" + light + "}\n:root:has(#other:checked) {\n" + dark + "}\n" +
         "@media (prefers-color-scheme: dark) {\n:root {\n" + dark + "}\n:root:has(#other:checked) {\n" + light +
         "}\n}\n" +
         "#other { position: absolute; opacity: 0; }\n"
         "label[for=other] { display: inline-block; margin-top: 12px; padding: 4px 12px; border: 1px solid; "
         "border-radius: 4px; cursor: pointer; font: 14px sans-serif; }\n"
         "#other:focus-visible + label { outline: 2px solid; outline-offset: 2px; }\n";
}

}  // namespace

std::string SchemePageHtml(const SchemePage& page) {
  if (page.wallpaperFileName) {
    const std::string& name = *page.wallpaperFileName;
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
      throw std::invalid_argument("not a file name beside the page: " + name);
    }
  }

  std::string families;
  for (const std::string& f : page.fontFamilies) families += CssString(f) + ", ";
  families += "sans-serif";

  const std::string underline = page.linkUnderline ? "underline" : "none";
  std::string html =
      "<!DOCTYPE html>\n"
      "<html lang=\"ja\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\">\n"
      // Nothing from the network, no script; only the picture beside the page.
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'; img-src 'self' file:\">\n"
      "<title>Pigmora</title>\n"
      "<style>\n";
  if (page.dark) html += VariantRules(page);
  html += "body { color: " + Colour(page, Target::Text) +
          "; background-color: " + Colour(page, Target::Back) + ";";
  if (page.wallpaperFileName) {
    html += " background-image: url(\"" + UrlPathSegment(*page.wallpaperFileName) +
            "\"); background-repeat: repeat;";
  }
  html += " }\n";
  html += "table { border-collapse: collapse; }\n";
  html += "td { padding: 0; font-family: " + families +
          "; font-size: " + std::to_string(std::max(page.pixelSize, 1)) +
          "px; font-weight: " + (page.bold ? "bold" : "normal") +
          "; font-style: " + (page.italic ? "italic" : "normal") + ";";
  if (!page.cellTransparent) html += " background-color: " + Colour(page, Target::SelBack) + ";";
  html += " }\n";
  // As in the preview, a caption keeps one line, centred, and whatever does
  // not fit the cell is cut off on both sides rather than growing the cell.
  html += "td > div { display: flex; align-items: center; justify-content: center; "
          "width: 170px; height: 45px; overflow: hidden; white-space: nowrap; }\n";
  html += "a:link { color: " + Colour(page, Target::Link) + "; }\n";
  html += "a:visited { color: " + Colour(page, Target::VLink) + "; }\n";
  html += "a:active, .active { color: " + Colour(page, Target::ALink) + "; }\n";
  html += "a, .active { text-decoration: " + underline + "; }\n";
  html += "</style>\n</head>\n<body>\n<table>\n";
  // The link leads to this page with a query of its own, which the browser
  // has not visited; the visited link to this page itself, which it has. Both
  // show the active colour while pressed, like the preview; the active link's
  // caption keeps that colour.
  html += "<tr><td><div>" + EscapeHtml(page.captions[0]) + "</div></td></tr>\n";
  html += "<tr><td><div><a href=\"?link\">" + EscapeHtml(page.captions[1]) + "</a></div></td></tr>\n";
  html += "<tr><td><div><a href=\"\">" + EscapeHtml(page.captions[2]) + "</a></div></td></tr>\n";
  html += "<tr><td><div><span class=\"active\">" + EscapeHtml(page.captions[3]) +
          "</span></div></td></tr>\n";
  html += "</table>\n";
  if (page.dark) {
    html += "<input type=\"checkbox\" id=\"other\"><label for=\"other\">" + EscapeHtml(page.switchCaption) +
            "</label>\n";
  }
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace pigmora
