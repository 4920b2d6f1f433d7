#pragma once
// Text on disk is CP932 (Windows Shift-JIS) or UTF-8; text in memory is UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace pigmora {

// CP932 bytes as UTF-8; a byte that starts no CP932 character becomes U+FFFD.
std::string Cp932ToUtf8(std::string_view bytes);

// UTF-8 text as CP932 bytes; nullopt when a character has no CP932 form or
// would read back as a different one (U+301C WAVE DASH, for one, turns into
// U+FF5E on the way back).
std::optional<std::string> Utf8ToCp932(std::string_view text);

bool IsValidUtf8(std::string_view bytes);
bool IsAscii(std::string_view bytes);

// Number of characters of UTF-8 text; every byte that is no continuation byte
// counts as one, so malformed text is counted without running past its end.
std::size_t Utf8Length(std::string_view text);
// The first n characters of UTF-8 text, never cutting a character in two.
std::string_view Utf8Prefix(std::string_view text, std::size_t n);

}  // namespace pigmora
