/*
 * Switches the interface between its Japanese source texts and the English catalogue, and puts
 * model messages and errors into the current language. InstallTranslations keeps three things in
 * step: the installed value, the default QLocale and the translators, which are named children of
 * qApp so that Install and Remove can find them again. ShowFileDetailsInJapanese reads that state
 * when it is called for a dialog, and the ModelText functions look their text up on every call, so
 * both follow the language installed at that moment.
 */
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

#include "user_text.h"

namespace pigmora {

namespace {

Language installed = Language::Japanese;

constexpr const char* kFileListName = "pigmora_file_list_ja";
constexpr const char* kQtJapaneseName = "pigmora_qt_ja";
constexpr const char* kEnglishName = "pigmora_en";

// Texts of the file dialog's list that Qt's Japanese catalogue does not carry.
class FileListTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                    int /*n*/) const override {
    // A null string tells Qt to go on to the next translator and finally to the source text.
    if (std::strcmp(context, "QAbstractFileIconProvider") != 0) return {};
    static const std::pair<const char*, const char*> kTexts[] = {
        {"Folder", "フォルダー"}, {"Drive", "ドライブ"}, {"Unknown", "不明"}};
    for (const auto& [english, japanese] : kTexts)
      if (std::strcmp(source, english) == 0) return QString::fromUtf8(japanese);
    return {};
  }
  // No catalogue is loaded here, so the base class would report this translator as empty, and Qt
  // does not announce the installation of an empty one with a LanguageChange event.
  bool isEmpty() const override { return false; }
};

// The file system model's columns: name, size, type, date modified.
class JapaneseFileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // Other roles, and a source model that is not a QFileSystemModel, keep the inherited
    // behaviour.
    if (role != Qt::DisplayRole || !files || !index.isValid())
      return QIdentityProxyModel::data(index, role);
    // The file system model understands only its own indexes, not the proxy's.
    const QModelIndex source = mapToSource(index);
    // A default-constructed QLocale takes the program's default, which is Japanese only because
    // InstallTranslations set it.
    const QLocale japanese;
    // Folders have no size to format and fall through to the model's own text.
    if (index.column() == 1 && !files->isDir(source))
      return japanese.formattedDataSize(files->size(source));
    if (index.column() == 3)
      return japanese.toString(files->lastModified(source), QLocale::ShortFormat);
    return QIdentityProxyModel::data(index, role);
  }
};

template <typename T>
void Install(const char* name, const std::function<bool(T&)>& load) {
  // A translator found under this name is already active, so a repeated call changes nothing.
  // After a failed load none is kept, and the next call tries again.
  if (qApp->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) return;
  auto* translator = new T(qApp);
  translator->setObjectName(name);
  if (!load(*translator)) {
    delete translator;  // the interface stays usable in its source texts
    return;
  }
  QCoreApplication::installTranslator(translator);
}

void Remove(const char* name) {
  if (auto* t = qApp->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
}

}  // namespace

Language SystemLanguage() {
  const QStringList languages = QLocale::system().uiLanguages();
  const QString first = languages.isEmpty() ? QString() : languages.first();
  // Only the first preference counts: "en-US" followed by "ja-JP" gives English, while "ja-JP" in
  // front gives Japanese.
  if (first.isEmpty() || first == "C" || first.startsWith("ja", Qt::CaseInsensitive)) return Language::Japanese;
  // As gettext does, LANGUAGE alone does not count under the C locale.
  if (QLocale::system().name() == "C") return Language::Japanese;
  return Language::English;
}

Language InterfaceLanguage() { return installed; }

void InstallTranslations(Language language) {
  // The translators need qApp as their parent. Without it the call ends before installed changes,
  // so InterfaceLanguage keeps its earlier answer.
  if (!qApp) return;
  installed = language;
  if (language == Language::English) {
    // The other language's translators go first; left in place, they would still answer for texts
    // that the new catalogue lacks.
    Remove(kFileListName);
    Remove(kQtJapaneseName);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Qt's own texts are English already.
    Install<QTranslator>(kEnglishName, [](QTranslator& t) { return t.load(":/i18n/pigmora_en.qm"); });
    return;
  }
  Remove(kEnglishName);
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  // Installed last is asked first: Qt's catalogue before our few texts.
  Install<FileListTranslator>(kFileListName, [](FileListTranslator&) { return true; });
  // If Qt's catalogue cannot be loaded, Qt's own texts stay in English while the program's remain
  // Japanese.
  Install<QTranslator>(kQtJapaneseName, [](QTranslator& t) {
    return t.load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  });
}

void ShowFileDetailsInJapanese(QFileDialog& dialog) {
  if (InterfaceLanguage() != Language::Japanese) return;
  // The dialog is the proxy's parent and frees it.
  dialog.setProxyModel(new JapaneseFileColumns(&dialog));
}

QString ModelText(std::string_view japanese) {
  // A string_view need not end in a null character, so it is copied into a string that lives until
  // translate returns. A text without a translation comes back as it is.
  return QCoreApplication::translate(kModelTextContext, std::string(japanese).c_str());
}

std::string ModelTextUtf8(std::string_view japanese) { return ModelText(japanese).toStdString(); }

QString ModelText(const UserText& text) {
  // The form is translated before its arguments are filled in, because the catalogue is keyed by
  // the unfilled form.
  return QString::fromStdString(FillForm(ModelTextUtf8(text.form), text.args));
}

QString ErrorText(const std::exception& e) {
  // The pointer form of dynamic_cast gives null for other exceptions instead of throwing; their
  // what() is read as UTF-8 and not translated.
  if (const auto* own = dynamic_cast<const UserError*>(&e)) return ModelText(own->text());
  return QString::fromUtf8(e.what());
}

}  // namespace pigmora
