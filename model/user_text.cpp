/*
 * Fills message forms in one left-to-right pass, so a "%1" inside an argument stays as it is;
 * UserError takes the filled text as its what().
 */
#include "user_text.h"

#include <utility>

namespace pigmora {

std::string FillForm(std::string_view form, const std::vector<std::string>& args) {
  std::string out;
  for (std::size_t i = 0; i < form.size(); ++i) {
    const char c = form[i];
    if (c == '%' && i + 1 < form.size() && form[i + 1] >= '1' && form[i + 1] <= '9') {
      const auto n = static_cast<std::size_t>(form[i + 1] - '1');
      if (n < args.size()) {
        out += args[n];
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

// The base is initialised before text_, so Japanese() reads text before it is moved from.
UserError::UserError(UserText text) : std::runtime_error(text.Japanese()), text_(std::move(text)) {}

}  // namespace pigmora
