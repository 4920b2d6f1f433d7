#include "text_encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace pigmora {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// One iconv conversion. On a byte sequence it cannot convert it either stops
// (nullopt) or, when `replacement` is given, emits that, skips `unit` bytes and
// clears *exact.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view in,
                                   std::optional<std::string_view> replacement,
                                   std::size_t unit = 1, bool* exact = nullptr) {
  if (exact) *exact = true;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  char buf[1024];
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  bool ok = true;
  while (srcLeft > 0) {
    char* dst = buf;
    std::size_t dstLeft = sizeof buf;
    const std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buf, static_cast<std::size_t>(dst - buf));
    if (r != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    if (!replacement) {
      ok = false;
      break;
    }
    out += *replacement;  // EILSEQ, or EINVAL for a character cut off at the end
    if (exact) *exact = false;
    const std::size_t skip = std::min(unit, srcLeft);
    src += skip;
    srcLeft -= skip;
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  return out;
}

// Length of the well-formed UTF-8 character at bytes[i]; 0 when there is none.
// Overlong forms, surrogates and values past U+10FFFF are no UTF-8.
std::size_t CharacterLength(std::string_view bytes, std::size_t i) {
  const auto c = static_cast<unsigned char>(bytes[i]);
  std::size_t n;
  char32_t cp;
  if (c < 0x80) {
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    n = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    n = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    n = 3;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + n >= bytes.size()) return 0;  // cut off at the end
  for (std::size_t k = 1; k <= n; ++k) {
    const auto t = static_cast<unsigned char>(bytes[i + k]);
    if (!IsContinuation(t)) return 0;
    cp = (cp << 6) | (t & 0x3F);
  }
  constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n + 1;
}

const char* Utf16Name(bool bigEndian) { return bigEndian ? "UTF-16BE" : "UTF-16LE"; }

}  // namespace

std::string Cp932ToUtf8(std::string_view bytes, bool* exact) {
  if (IsAscii(bytes)) {  // most lines; CP932 keeps ASCII as it is
    if (exact) *exact = true;
    return std::string(bytes);
  }
  return Convert("UTF-8", "CP932", bytes, kReplacement, 1, exact).value_or(std::string());
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian, bool* exact) {
  return Convert("UTF-8", Utf16Name(bigEndian), bytes, kReplacement, 2, exact)
      .value_or(std::string());
}

std::string SanitizeUtf8(std::string_view bytes, bool* exact) {
  if (exact) *exact = true;
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = CharacterLength(bytes, i);
    if (n == 0) {
      out += kReplacement;
      if (exact) *exact = false;
      ++i;
    } else {
      out.append(bytes.substr(i, n));
      i += n;
    }
  }
  return out;
}

std::optional<std::string> Utf8ToCp932(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  std::optional<std::string> bytes = Convert("CP932", "UTF-8", text, std::nullopt);
  if (!bytes || Cp932ToUtf8(*bytes) != text) return std::nullopt;
  return bytes;
}

std::string Utf8ToUtf16(std::string_view text, bool bigEndian) {
  const std::string_view replacement = bigEndian ? "\xFF\xFD" : "\xFD\xFF";
  return Convert(Utf16Name(bigEndian), "UTF-8", text, replacement).value_or(std::string());
}

bool IsAscii(std::string_view bytes) {
  for (unsigned char c : bytes)
    if (c >= 0x80) return false;
  return true;
}

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = CharacterLength(bytes, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Half-width kana are single CP932 bytes A1..DF, and two of them can make a
// valid two-byte UTF-8 character ("ﾃｽ" is C3 BD, "ý"). A three- or four-byte
// UTF-8 character starts with E0..F4, which in CP932 only ever leads a
// two-byte character, so text of ASCII and half-width kana can never pass.
// Japanese in UTF-8 is all three-byte characters and always does. A CP932
// file of full-width text that is valid UTF-8 throughout would need most
// unlikely luck: its common lead bytes 81..9F are UTF-8 continuation bytes.
bool PlainlyUtf8(std::string_view bytes) {
  bool hasLong = false;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = CharacterLength(bytes, i);
    if (n == 0) return false;
    hasLong = hasLong || n >= 3;
    i += n;
  }
  return hasLong;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text)
    if (!IsContinuation(c)) ++n;
  return n;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t n) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
    if (count == n) return text.substr(0, i);
    ++count;
  }
  return text;
}

}  // namespace pigmora
