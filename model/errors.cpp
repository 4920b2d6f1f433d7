#include "errors.h"

namespace pigmora {

ConversionError::ConversionError(const std::string& text)
    : std::runtime_error("'" + text + "' は整数ではありません") {}

FileWriteError::FileWriteError(const std::string& fileName)
    : std::runtime_error(fileName + " に書き込めません") {}

}  // namespace pigmora
