/*
 * Each constructor pairs a translatable message with the one value that fills its %1.
 */
#include "errors.h"

namespace pigmora {

ConversionError::ConversionError(const std::string& text)
    : UserError({QT_TRANSLATE_NOOP("Model", "'%1' は整数ではありません"), {text}}) {}

FileWriteError::FileWriteError(const std::string& fileName)
    : UserError({QT_TRANSLATE_NOOP("Model", "%1 に書き込めません"), {fileName}}) {}

}  // namespace pigmora
