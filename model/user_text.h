#pragma once
// Texts of the model that the user reads. The model knows no Qt: it marks its
// texts for the translation catalogue with QT_TRANSLATE_NOOP("Model", ...) and
// fills in their numbers and names; the windows show them in the interface's
// language. The marked texts are the Japanese ones.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Qt's own definition, word for word, so that either may come first.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace pigmora {

// The context of every text the model marks.
inline constexpr const char* kModelTextContext = "Model";

// `form` with %1 .. %9 replaced by args[0] .. args[8]; "%" before anything
// else, or a number with no argument, stays as it is.
std::string FillForm(std::string_view form, const std::vector<std::string>& args);

// A message as a marked form and what goes into it.
struct UserText {
  const char* form = "";
  std::vector<std::string> args;
  std::string Japanese() const { return FillForm(form, args); }
};

// An error whose text the user sees; what() is its Japanese text.
class UserError : public std::runtime_error {
 public:
  explicit UserError(UserText text);
  const UserText& text() const { return text_; }

 private:
  UserText text_;
};

}  // namespace pigmora
