#pragma once
// Text on disk is CP932 (Windows Shift-JIS), UTF-8 or UTF-16; text in memory
// is UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace pigmora {

// The decoders turn a byte that starts no character into U+FFFD and set
// *exact (when given) to whether every byte was part of a character.

std::string Cp932ToUtf8(std::string_view bytes, bool* exact = nullptr);
// UTF-16 without a byte-order mark; an unpaired surrogate or a last odd byte
// counts as a byte that starts no character.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian, bool* exact = nullptr);
// UTF-8 as it stands, with each byte that starts no character replaced.
std::string SanitizeUtf8(std::string_view bytes, bool* exact = nullptr);

// UTF-8 text as CP932 bytes; nullopt when a character has no CP932 form or
// would read back as a different one (U+301C WAVE DASH, for one, turns into
// U+FF5E on the way back).
std::optional<std::string> Utf8ToCp932(std::string_view text);
// UTF-8 text as UTF-16 without a mark; malformed UTF-8 becomes U+FFFD.
std::string Utf8ToUtf16(std::string_view text, bool bigEndian);

bool IsValidUtf8(std::string_view bytes);
bool IsAscii(std::string_view bytes);

// Whether bytes without a byte-order mark are UTF-8 rather than CP932: valid
// UTF-8 holding at least one character of three or four bytes.
bool PlainlyUtf8(std::string_view bytes);

// Number of characters of UTF-8 text; every byte that is no continuation byte
// counts as one, so malformed text is counted without running past its end.
std::size_t Utf8Length(std::string_view text);
// The first n characters of UTF-8 text, never cutting a character in two.
std::string_view Utf8Prefix(std::string_view text, std::size_t n);

}  // namespace pigmora
