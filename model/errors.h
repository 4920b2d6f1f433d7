#pragma once
// Errors of our own whose texts the user sees in the standard error box.
#include <string>

#include "user_text.h"

namespace pigmora {

// "'%s' は整数ではありません": a text that had to be a decimal integer was not.
class ConversionError : public UserError {
 public:
  explicit ConversionError(const std::string& text);
};

// "%s に書き込めません": an INI file could not be written.
class FileWriteError : public UserError {
 public:
  explicit FileWriteError(const std::string& fileName);
};

}  // namespace pigmora
