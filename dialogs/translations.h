#pragma once

class QFileDialog;

namespace pigmora {

// The program speaks Japanese whatever the user's locale, Qt's own dialogs
// and context menus included: Japanese becomes the default locale (numbers,
// dates, file type names) and Qt's Japanese translations are installed, with
// the few texts of the file dialog that they lack. Calling it again does nothing.
void InstallJapaneseTranslations();

// Qt's file dialog writes sizes and dates in the system's locale, not the
// program's: this has its list write them in Japanese too.
void ShowFileDetailsInJapanese(QFileDialog& dialog);

}  // namespace pigmora
