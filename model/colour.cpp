/*
 * Turns channel texts into numbers and display colours and back, and holds the fixed tables of the
 * six targets. Parsing is strict for decimal, where a bad text throws ConversionError, and lenient
 * for hexadecimal, where each text gives some number. ConvertChannelText parses in the radix being
 * left and formats in the one being entered.
 */
#include "colour.h"

#include <cstdio>

#include "errors.h"

namespace pigmora {

namespace {

// Indexed by the value of Target, as kLetters is, so both must keep the enum's order.
constexpr std::array<std::string_view, kTargetCount> kNames = {"Text",  "Link",    "VLink",
                                                              "ALink", "SelBack", "Back"};
constexpr std::array<char, kTargetCount> kLetters = {'T', 'L', 'V', 'A', 'S', 'W'};

// 'A' is 65 and gives 10. Letters are not folded, so a digit value of 0..15 needs upper case: 'a'
// is 97 and gives 42.
int HexDigit(char c) {
  return (c >= '0' && c <= '9') ? c - '0' : static_cast<unsigned char>(c) - 55;
}

// A "%03X" text: its first character is ignored.
int ParseHex(std::string_view text) { return HexPairToInt(text.substr(text.empty() ? 0 : 1)); }

int ParseDecimal(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) throw ConversionError(std::string(text));
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') throw ConversionError(std::string(text));
    v = v * 10 + (text[i] - '0');
    // Testing after each digit keeps v from overflowing however long the text is. One past the
    // largest int still passes, because -2147483648 is valid; the test after the sign is applied
    // refuses it when positive.
    if (v > 0x7FFFFFFFLL + 1) throw ConversionError(std::string(text));
  }
  v = negative ? -v : v;
  if (v > 0x7FFFFFFFLL) throw ConversionError(std::string(text));
  return static_cast<int>(v);
}

}  // namespace

std::string_view TargetName(Target t) { return kNames[static_cast<std::size_t>(t)]; }
char TargetLetter(Target t) { return kLetters[static_cast<std::size_t>(t)]; }

std::optional<Target> TargetOfLetter(char letter) {
  for (Target t : kTargets)
    if (TargetLetter(t) == letter) return t;
  return std::nullopt;
}

int HexPairToInt(std::string_view pair) {
  const char hi = pair.size() > 0 ? pair[0] : '0';
  const char lo = pair.size() > 1 ? pair[1] : '0';
  return 16 * HexDigit(hi) + HexDigit(lo);
}

const TargetTexts& DefaultTargetTexts() {
  static const TargetTexts texts = {{{"000", "000", "000"},
                                     {"000", "000", "238"},
                                     {"085", "026", "139"},
                                     {"000", "000", "238"},
                                     {"255", "255", "255"},
                                     {"255", "255", "255"}}};
  return texts;
}

std::string FormatChannel(int v, Radix radix) {
  char buf[16];
  std::snprintf(buf, sizeof buf, radix == Radix::Decimal ? "%03d" : "%03X", v);
  return buf;
}

int ParseChannelText(std::string_view text, Radix radix) {
  return radix == Radix::Decimal ? ParseDecimal(text) : ParseHex(text);
}

std::string ConvertChannelText(std::string_view text, Radix now) {
  return now == Radix::Decimal ? FormatChannel(ParseHex(text), Radix::Decimal)
                               : FormatChannel(ParseDecimal(text), Radix::Hexadecimal);
}

DisplayColor ChannelTextsToColor(std::string_view r, std::string_view g, std::string_view b,
                                 Radix radix) {
  const int blue = ParseChannelText(b, radix);
  const int green = ParseChannelText(g, radix);
  const int red = ParseChannelText(r, radix);
  // Each channel must lie within 0..255, or it carries into the next one. Blue 238 alone gives 238
  // * 65536 = 15597568.
  return static_cast<DisplayColor>((blue * 256 + green) * 256 + red);
}

}  // namespace pigmora
