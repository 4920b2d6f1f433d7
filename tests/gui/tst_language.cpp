// The interface's language as the locale asks for it; the test's environment
// names the locale and the language expected ("ja" or "en").
#include <QApplication>
#include <QTest>

#include "translations.h"

using namespace pigmora;

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void followsTheLocale() {
    const QByteArray expected = qgetenv("PIGMORA_EXPECTED_LANGUAGE");
    QVERIFY(expected == "ja" || expected == "en");
    QCOMPARE(SystemLanguage(), expected == "ja" ? Language::Japanese : Language::English);
    // Installed, it is the one the interface speaks, and Qt's dialogs follow.
    InstallTranslations(SystemLanguage());
    QCOMPARE(InterfaceLanguage(), SystemLanguage());
    QCOMPARE(QLocale().language(), expected == "ja" ? QLocale::Japanese : QLocale::English);
    QCOMPARE(QCoreApplication::translate("pigmora::Prompts", "はい(&Y)"),
             QString(expected == "ja" ? "はい(&Y)" : "&Yes"));
  }
};

QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
