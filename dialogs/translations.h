#pragma once
// The interface's language. The texts in the sources are the Japanese ones;
// English comes from the catalogue translations/pigmora_en.ts, built into the
// program. Data (files, templates, settings) is the same in either language.
#include <QString>
#include <exception>
#include <string>
#include <string_view>

class QFileDialog;

namespace pigmora {

struct UserText;

enum class Language { Japanese, English };

// What the user's locale asks for (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as Qt
// reads them): Japanese for Japanese and for the C/POSIX locale or none,
// English for every other language. LANGUAGE counts unless the locale is C.
Language SystemLanguage();

// The language the interface speaks: the one installed last, Japanese before
// any is installed.
Language InterfaceLanguage();

// Makes the interface speak `language`, Qt's own dialogs and context menus
// included: the default locale (numbers, dates, file type names) and Qt's
// catalogue follow it. Japanese also gets the few texts of the file dialog that
// Qt's Japanese catalogue lacks; English gets our catalogue. Calling it again
// with the same language does nothing.
void InstallTranslations(Language language);

// Qt's file dialog writes sizes and dates in the system's locale, not the
// program's: under Japanese this has its list write them in Japanese too.
void ShowFileDetailsInJapanese(QFileDialog& dialog);

// A text the model marked (QT_TRANSLATE_NOOP("Model", ...)), in the interface's language.
QString ModelText(std::string_view japanese);
// The same, as UTF-8 for the model's own text builders.
std::string ModelTextUtf8(std::string_view japanese);
// A model's message with its numbers and names filled in.
QString ModelText(const UserText& text);
// What the user is told of an error: the model's own errors in the interface's
// language, any other as it says.
QString ErrorText(const std::exception& e);

}  // namespace pigmora
