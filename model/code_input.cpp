#include "code_input.h"

#include <cstdio>

#include "errors.h"

namespace pigmora {

namespace {

std::string FormatInt(const char* fmt, int v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

// A masked field reads an empty position as a space, and a field whose
// trailing positions are empty may come back shorter than its width: both
// count as "0", so the text reads as the field shows it. Only the field's own
// positions count, so a longer text cannot make a longer channel text.
std::string FillBlanks(std::string_view text, int width) {
  std::string s(text.substr(0, static_cast<std::size_t>(width)));
  s.resize(static_cast<std::size_t>(width), ' ');
  for (int i = 0; i < width; ++i) {
    if (s[static_cast<std::size_t>(i)] == ' ') s[static_cast<std::size_t>(i)] = '0';
  }
  return s;
}

// The channel's value, or 255 for a text that is no number: the HTML and VB
// fields must show something even for a channel text that cannot be read.
int DecimalOr255(const std::string& text) {
  try {
    return ParseChannelText(text, Radix::Decimal);
  } catch (const ConversionError&) {
    return 255;
  }
}

// Characters 2 and 3 of a "%03X" channel text; a missing one counts as "0".
std::string HexPairOf(const std::string& channel) {
  std::string pair = "00";
  if (channel.size() > 1) pair[0] = channel[1];
  if (channel.size() > 2) pair[1] = channel[2];
  return pair;
}

std::string VbText(int r, int g, int b) { return FormatInt("%08d", b * 65536 + g * 256 + r); }

}  // namespace

std::string ClampDecimalText(std::string_view text, int width, int max) {
  std::string s = FillBlanks(text, width);
  // Digits only; anything else is treated like a value too large, so the
  // result is always a plain decimal text. Saturating keeps long texts safe.
  long long v = s.empty() ? max + 1LL : 0;
  for (char c : s) {
    if (c < '0' || c > '9') {
      v = max + 1LL;
      break;
    }
    if (v <= max) v = v * 10 + (c - '0');
  }
  if (v > max) return FormatInt(width == 8 ? "%08d" : "%03d", max);
  return s;
}

std::string NormalizeHexText(std::string_view text, int width) {
  std::string s = FillBlanks(text, width);
  // The field's mask takes letters and digits only, shown in upper case; a
  // letter past F is read as F. Anything else cannot be typed and reads as
  // an empty position would.
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'G' && c <= 'Z') c = 'F';
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) c = '0';
  }
  return s;
}

CodeFields FillCodeFields(bool decimalMode, const ChannelTexts& channels) {
  CodeFields f;
  if (decimalMode) {
    f.rgb = channels;
    const int r = DecimalOr255(channels[0]);
    const int g = DecimalOr255(channels[1]);
    const int b = DecimalOr255(channels[2]);
    f.html = FormatInt("%02X", r) + FormatInt("%02X", g) + FormatInt("%02X", b);
    f.vb = VbText(r, g, b);
  } else {
    for (std::size_t i = 0; i < 3; ++i) f.rgb[i] = HexPairOf(channels[i]);
    f.html = f.rgb[0] + f.rgb[1] + f.rgb[2];
    f.vb = VbText(HexPairToInt(f.rgb[0]), HexPairToInt(f.rgb[1]), HexPairToInt(f.rgb[2]));
  }
  return f;
}

ChannelTexts ConvertCodeFields(CodeForm form, bool decimalMode, const CodeFields& fields) {
  ChannelTexts out;
  switch (form) {
    case CodeForm::Rgb:
      for (std::size_t i = 0; i < 3; ++i) {
        out[i] = decimalMode ? ClampDecimalText(fields.rgb[i], 3, 255)
                             : "0" + NormalizeHexText(fields.rgb[i], 2);
      }
      break;
    case CodeForm::Html: {
      const std::string html = NormalizeHexText(fields.html, 6);
      for (std::size_t i = 0; i < 3; ++i) {
        const std::string pair = html.substr(2 * i, 2);
        out[i] = decimalMode ? FormatInt("%03d", HexPairToInt(pair)) : "0" + pair;
      }
      break;
    }
    case CodeForm::Vb: {
      const int v = std::stoi(ClampDecimalText(fields.vb, 8, 16777215));
      const Radix radix = decimalMode ? Radix::Decimal : Radix::Hexadecimal;
      out = {FormatChannel(v & 255, radix), FormatChannel((v >> 8) & 255, radix),
             FormatChannel((v >> 16) & 255, radix)};
      break;
    }
  }
  return out;
}

}  // namespace pigmora
