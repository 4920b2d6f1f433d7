#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace pigmora {

void InstallJapaneseTranslations() {
  constexpr const char* kName = "pigmora_qt_ja";
  if (!qApp || qApp->findChild<QTranslator*>(kName, Qt::FindDirectChildrenOnly)) return;
  auto* translator = new QTranslator(qApp);
  translator->setObjectName(kName);
  if (!translator->load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;  // the interface stays usable in Qt's English
    return;
  }
  QCoreApplication::installTranslator(translator);
}

}  // namespace pigmora
