// ExpandCopyTemplate on arbitrary bytes: the first 18 bytes are the channel
// values, the rest the template.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "copy_template.h"
#include "css_colour.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pigmora::ChannelValues values{};
  const std::size_t n = std::min(size, values.size());
  for (std::size_t i = 0; i < n; ++i) values[i] = data[i];
  const std::string_view tmpl(reinterpret_cast<const char*>(data + n), size - n);
  const std::string out = pigmora::ExpandCopyTemplate(tmpl, values);
  // Text without a placeholder sign is copied as it stands.
  if (tmpl.find('%') == std::string_view::npos) FUZZ_CHECK(out == tmpl);
  // A placeholder never produces more than eight characters for each of its
  // own: "%TCa" gives at most "16777215", "%{T:lab}" at most some fifty.
  FUZZ_CHECK(out.size() <= tmpl.size() * 8 + 8);
  // A template that is one braced placeholder gives CSS that reads back as
  // its target's colour.
  const pigmora::BracedPlaceholder p = pigmora::ReadBracedPlaceholder(tmpl);
  if (p.length > 0 && p.length == tmpl.size()) {
    const auto* v = &values[static_cast<std::size_t>(p.target) * 3];
    const pigmora::CssReading back = pigmora::ReadCssColour(out);
    FUZZ_CHECK(back && back.colour->colour == pigmora::MakeDisplayColor(v[0], v[1], v[2]));
  }
  return 0;
}
