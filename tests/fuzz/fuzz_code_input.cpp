// The code input conversions on arbitrary field texts. Byte 0 chooses the
// form and the radix, the rest is split at NUL bytes into the five fields.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "code_input.h"
#include "fuzz_check.h"
#include "settings.h"

namespace {

bool WellFormedChannel(const std::string& t, bool decimal) {
  if (decimal) return pigmora::IsValidChannelText(t);
  return t.size() == 3 && t[0] == '0' && std::isxdigit(static_cast<unsigned char>(t[1])) &&
         std::isxdigit(static_cast<unsigned char>(t[2])) && !std::islower(static_cast<unsigned char>(t[1])) &&
         !std::islower(static_cast<unsigned char>(t[2]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto form = static_cast<pigmora::CodeForm>(data[0] % 3);
  const bool decimal = (data[0] & 0x10) != 0;
  std::vector<std::string> parts(1);
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == 0) {
      parts.emplace_back();
    } else {
      parts.back() += static_cast<char>(data[i]);
    }
  }
  parts.resize(5);
  pigmora::CodeFields fields{{parts[0], parts[1], parts[2]}, parts[3], parts[4]};
  const pigmora::ChannelTexts out = pigmora::ConvertCodeFields(form, decimal, fields);
  for (const std::string& t : out) FUZZ_CHECK(WellFormedChannel(t, decimal));

  // What the dialog fills in converts back to the same colour in every form.
  const pigmora::CodeFields filled = pigmora::FillCodeFields(decimal, out);
  for (auto f : {pigmora::CodeForm::Rgb, pigmora::CodeForm::Html, pigmora::CodeForm::Vb})
    FUZZ_CHECK(pigmora::ConvertCodeFields(f, decimal, filled) == out);
  return 0;
}
