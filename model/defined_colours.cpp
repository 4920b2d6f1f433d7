/*
 * Builds the program's two colour lists afresh at each call: a cube of evenly spaced levels,
 * computed by three nested loops, and a constant table of keywords turned into rows. In both, a
 * row's hexadecimal code and its swatch come from one source, so they cannot disagree. The cube
 * formats the code from the same three levels that it passes to MakeDisplayColor, while the named
 * list parses the table's code back into channels. The builders share no changing state and may
 * run in any order.
 */
#include "defined_colours.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace pigmora {

namespace {

// Plain pointers to string literals let the whole table be a compile-time constant; each row makes
// its own std::string copies later. An entry taken out of the table without lowering
// kNamedColourCount would leave null pointers at the end, from which no std::string can be made.
struct NamedColor {
  const char* name;
  const char* code;
};

// The colour keywords of web pages, one spelling per grey (GRAY, but LIGHTGREY),
// in ascending order of name.
constexpr std::array<NamedColor, kNamedColourCount> kNamedColors = {{
    {"ALICEBLUE", "F0F8FF"}, {"ANTIQUEWHITE", "FAEBD7"}, {"AQUA", "00FFFF"},
    {"AQUAMARINE", "7FFFD4"}, {"AZURE", "F0FFFF"}, {"BEIGE", "F5F5DC"}, {"BISQUE", "FFE4C4"},
    {"BLACK", "000000"}, {"BLANCHEDALMOND", "FFEBCD"}, {"BLUE", "0000FF"},
    {"BLUEVIOLET", "8A2BE2"}, {"BROWN", "A52A2A"}, {"BURLYWOOD", "DEB887"},
    {"CADETBLUE", "5F9EA0"}, {"CHARTREUSE", "7FFF00"}, {"CHOCOLATE", "D2691E"},
    {"CORAL", "FF7F50"}, {"CORNFLOWERBLUE", "6495ED"}, {"CORNSILK", "FFF8DC"},
    {"CRIMSON", "DC143C"}, {"CYAN", "00FFFF"}, {"DARKBLUE", "00008B"}, {"DARKCYAN", "008B8B"},
    {"DARKGOLDENROD", "B8860B"}, {"DARKGRAY", "A9A9A9"}, {"DARKGREEN", "006400"},
    {"DARKKHAKI", "BDB76B"}, {"DARKMAGENTA", "8B008B"}, {"DARKOLIVEGREEN", "556B2F"},
    {"DARKORANGE", "FF8C00"}, {"DARKORCHID", "9932CC"}, {"DARKRED", "8B0000"},
    {"DARKSALMON", "E9967A"}, {"DARKSEAGREEN", "8FBC8F"}, {"DARKSLATEBLUE", "483D8B"},
    {"DARKSLATEGRAY", "2F4F4F"}, {"DARKTURQUOISE", "00CED1"}, {"DARKVIOLET", "9400D3"},
    {"DEEPPINK", "FF1493"}, {"DEEPSKYBLUE", "00BFFF"}, {"DIMGRAY", "696969"},
    {"DODGERBLUE", "1E90FF"}, {"FIREBRICK", "B22222"}, {"FLORALWHITE", "FFFAF0"},
    {"FORESTGREEN", "228B22"}, {"FUCHSIA", "FF00FF"}, {"GAINSBORO", "DCDCDC"},
    {"GHOSTWHITE", "F8F8FF"}, {"GOLD", "FFD700"}, {"GOLDENROD", "DAA520"}, {"GRAY", "808080"},
    {"GREEN", "008000"}, {"GREENYELLOW", "ADFF2F"}, {"HONEYDEW", "F0FFF0"}, {"HOTPINK", "FF69B4"},
    {"INDIANRED", "CD5C5C"}, {"INDIGO", "4B0082"}, {"IVORY", "FFFFF0"}, {"KHAKI", "F0E68C"},
    {"LAVENDER", "E6E6FA"}, {"LAVENDERBLUSH", "FFF0F5"}, {"LAWNGREEN", "7CFC00"},
    {"LEMONCHIFFON", "FFFACD"}, {"LIGHTBLUE", "ADD8E6"}, {"LIGHTCORAL", "F08080"},
    {"LIGHTCYAN", "E0FFFF"}, {"LIGHTGOLDENRODYELLOW", "FAFAD2"}, {"LIGHTGREEN", "90EE90"},
    {"LIGHTGREY", "D3D3D3"}, {"LIGHTPINK", "FFB6C1"}, {"LIGHTSALMON", "FFA07A"},
    {"LIGHTSEAGREEN", "20B2AA"}, {"LIGHTSKYBLUE", "87CEFA"}, {"LIGHTSLATEGRAY", "778899"},
    {"LIGHTSTEELBLUE", "B0C4DE"}, {"LIGHTYELLOW", "FFFFE0"}, {"LIME", "00FF00"},
    {"LIMEGREEN", "32CD32"}, {"LINEN", "FAF0E6"}, {"MAGENTA", "FF00FF"}, {"MAROON", "800000"},
    {"MEDIUMAQUAMARINE", "66CDAA"}, {"MEDIUMBLUE", "0000CD"}, {"MEDIUMORCHID", "BA55D3"},
    {"MEDIUMPURPLE", "9370DB"}, {"MEDIUMSEAGREEN", "3CB371"}, {"MEDIUMSLATEBLUE", "7B68EE"},
    {"MEDIUMSPRINGGREEN", "00FA9A"}, {"MEDIUMTURQUOISE", "48D1CC"}, {"MEDIUMVIOLETRED", "C71585"},
    {"MIDNIGHTBLUE", "191970"}, {"MINTCREAM", "F5FFFA"}, {"MISTYROSE", "FFE4E1"},
    {"MOCCASIN", "FFE4B5"}, {"NAVAJOWHITE", "FFDEAD"}, {"NAVY", "000080"}, {"OLDLACE", "FDF5E6"},
    {"OLIVE", "808000"}, {"OLIVEDRAB", "6B8E23"}, {"ORANGE", "FFA500"}, {"ORANGERED", "FF4500"},
    {"ORCHID", "DA70D6"}, {"PALEGOLDENROD", "EEE8AA"}, {"PALEGREEN", "98FB98"},
    {"PALETURQUOISE", "AFEEEE"}, {"PALEVIOLETRED", "DB7093"}, {"PAPAYAWHIP", "FFEFD5"},
    {"PEACHPUFF", "FFDAB9"}, {"PERU", "CD853F"}, {"PINK", "FFC0CB"}, {"PLUM", "DDA0DD"},
    {"POWDERBLUE", "B0E0E6"}, {"PURPLE", "800080"}, {"RED", "FF0000"}, {"ROSYBROWN", "BC8F8F"},
    {"ROYALBLUE", "4169E1"}, {"SADDLEBROWN", "8B4513"}, {"SALMON", "FA8072"},
    {"SANDYBROWN", "F4A460"}, {"SEAGREEN", "2E8B57"}, {"SEASHELL", "FFF5EE"},
    {"SIENNA", "A0522D"}, {"SILVER", "C0C0C0"}, {"SKYBLUE", "87CEEB"}, {"SLATEBLUE", "6A5ACD"},
    {"SLATEGRAY", "708090"}, {"SNOW", "FFFAFA"}, {"SPRINGGREEN", "00FF7F"},
    {"STEELBLUE", "4682B4"}, {"TAN", "D2B48C"}, {"TEAL", "008080"}, {"THISTLE", "D8BFD8"},
    {"TOMATO", "FF6347"}, {"TURQUOISE", "40E0D0"}, {"VIOLET", "EE82EE"}, {"WHEAT", "F5DEB3"},
    {"WHITE", "FFFFFF"}, {"WHITESMOKE", "F5F5F5"}, {"YELLOW", "FFFF00"},
    {"YELLOWGREEN", "9ACD32"},
}};

// Steps of 0x33 (51) from 0 to 255, both ends included. Three channels of six levels give 6 * 6 *
// 6 = 216 colours, and this product must stay equal to kSafeColourCount, as the loops below fill
// one array element per combination.
constexpr std::array<int, 6> kSafeLevels = {0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF};

// The swatch always shows what the code says, so it is derived from the code.
DisplayColor CodeToDisplayColor(std::string_view code) {
  // The std::string supplies the terminating zero that strtoul needs and a string_view does not
  // promise. "FF7F50" becomes 0xFF7F50, from which the shifts below take 255, 127 and 80.
  const auto v = std::strtoul(std::string(code).c_str(), nullptr, 16);
  return MakeDisplayColor(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                          static_cast<int>(v & 0xFF));
}

}  // namespace

// Red varies slowest and blue fastest: element 0 is 000000, element 1 is 000033, element 6 is
// 003300 and element 36 is 330000. These colours have no names, so the code serves as the caption
// too.
std::array<StrDefColorInfo, kSafeColourCount> BuildSafeColors() {
  std::array<StrDefColorInfo, kSafeColourCount> colours;
  std::size_t i = 0;
  for (int r : kSafeLevels) {
    for (int g : kSafeLevels) {
      for (int b : kSafeLevels) {
        // Each level is at most 0xFF and so prints as exactly two digits: six digits and the
        // terminating zero take 7 of the 8 bytes.
        char code[8];
        std::snprintf(code, sizeof code, "%02X%02X%02X", r, g, b);
        colours[i++] = {code, code, MakeDisplayColor(r, g, b)};
      }
    }
  }
  return colours;
}

// Rows come out in the table's order, so a row's index here is its index in kNamedColors.
std::array<StrDefColorInfo, kNamedColourCount> BuildNamedColors() {
  std::array<StrDefColorInfo, kNamedColourCount> colours;
  for (std::size_t i = 0; i < kNamedColors.size(); ++i) {
    colours[i] = {kNamedColors[i].name, kNamedColors[i].code,
                 CodeToDisplayColor(kNamedColors[i].code)};
  }
  return colours;
}

}  // namespace pigmora
