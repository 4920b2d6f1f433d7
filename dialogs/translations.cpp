#include "translations.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>
#include <functional>

namespace pigmora {

namespace {

// Texts of the file dialog's list that Qt's Japanese catalogue does not carry.
class FileListTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (std::strcmp(context, "QAbstractFileIconProvider") != 0) return {};
    static const std::pair<const char*, const char*> kTexts[] = {
        {"Folder", "フォルダー"}, {"Drive", "ドライブ"}, {"Unknown", "不明"}};
    for (const auto& [english, japanese] : kTexts)
      if (std::strcmp(source, english) == 0) return QString::fromUtf8(japanese);
    return {};
  }
  bool isEmpty() const override { return false; }
};

// The file system model's columns: name, size, type, date modified.
class JapaneseFileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid())
      return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    const QLocale japanese;
    if (index.column() == 1 && !files->isDir(source))
      return japanese.formattedDataSize(files->size(source));
    if (index.column() == 3)
      return japanese.toString(files->lastModified(source), QLocale::ShortFormat);
    return QIdentityProxyModel::data(index, role);
  }
};

template <typename T>
void Install(const char* name, const std::function<bool(T&)>& load) {
  if (qApp->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) return;
  auto* translator = new T(qApp);
  translator->setObjectName(name);
  if (!load(*translator)) {
    delete translator;  // the interface stays usable in Qt's English
    return;
  }
  QCoreApplication::installTranslator(translator);
}

}  // namespace

void InstallJapaneseTranslations() {
  if (!qApp) return;
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  // Installed last is asked first: Qt's catalogue before our few texts.
  Install<FileListTranslator>("pigmora_file_list_ja", [](FileListTranslator&) { return true; });
  Install<QTranslator>("pigmora_qt_ja", [](QTranslator& t) {
    return t.load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  });
}

void ShowFileDetailsInJapanese(QFileDialog& dialog) {
  dialog.setProxyModel(new JapaneseFileColumns(&dialog));
}

}  // namespace pigmora
