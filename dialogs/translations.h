#pragma once

namespace pigmora {

// Qt's own dialogs and context menus speak Japanese, whatever the user's
// locale, as the rest of the interface does. Calling it again does nothing.
void InstallJapaneseTranslations();

}  // namespace pigmora
