// ExpandCopyTemplate on arbitrary bytes: the first 18 bytes are the channel
// values, the rest the template.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "copy_template.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pigmora::ChannelValues values{};
  const std::size_t n = std::min(size, values.size());
  for (std::size_t i = 0; i < n; ++i) values[i] = data[i];
  const std::string_view tmpl(reinterpret_cast<const char*>(data + n), size - n);
  const std::string out = pigmora::ExpandCopyTemplate(tmpl, values);
  // Text without a placeholder sign is copied as it stands.
  if (tmpl.find('%') == std::string_view::npos) FUZZ_CHECK(out == tmpl);
  // A placeholder never produces more than eight characters ("16777215").
  FUZZ_CHECK(out.size() <= tmpl.size() * 8 + 8);
  return 0;
}
