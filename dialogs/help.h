#pragma once
// Help pages: HTML files in the help directory (English ones in its "en/"
// folder), opened in the user's browser.
#include <QString>

class QWidget;

namespace pigmora {

class Prompts;

inline constexpr const char* kMainHelpPage = "index.html";
inline constexpr const char* kSettingsHelpPage = "settei.html";

// Opens helpDirectory + page (the directory ends in "/"; under English,
// helpDirectory + "en/" + page) with the program the
// desktop associates with it. The wait cursor shows only while the request
// runs; a failure is reported to the user over `window`.
void OpenHelpPage(Prompts& prompts, QWidget* window, const QString& helpDirectory,
                  const QString& page);

// Hands a readable file to the desktop's opener, xdg-open, and tells whether
// it was opened: the opener's exit status counts, so a desktop without a
// browser for the file is a failure. An opener still running after a few
// seconds has started a browser that stays in its foreground: opened.
bool OpenWithDesktop(const QString& path);

}  // namespace pigmora
