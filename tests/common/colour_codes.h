#pragma once
// Colours as the tests write them: "RRGGBB" codes, and a scheme of six.
#include <string>

#include "scheme_colours.h"

namespace pigmora::test {

inline DisplayColor FromHex(const std::string& code) {
  const unsigned long v = std::stoul(code, nullptr, 16);
  return MakeDisplayColor(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                          static_cast<int>(v & 0xFF));
}

// In Target order: body text, link, visited link, active link, cell, page.
inline SchemeColours Scheme(const char* text, const char* link, const char* vlink, const char* alink,
                            const char* selBack, const char* back) {
  return {FromHex(text), FromHex(link), FromHex(vlink), FromHex(alink), FromHex(selBack), FromHex(back)};
}

}  // namespace pigmora::test
