#pragma once
// Errors of our own whose texts the user sees in the standard error box.
#include <stdexcept>
#include <string>

namespace pigmora {

// "'%s' は整数ではありません": a text that had to be a decimal integer was not.
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(const std::string& text);
};

// "%s に書き込めません": an INI file could not be written.
class FileWriteError : public std::runtime_error {
 public:
  explicit FileWriteError(const std::string& fileName);
};

}  // namespace pigmora
