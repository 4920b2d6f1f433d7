#include "help.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "prompts.h"
#include "translations.h"

namespace pigmora {

namespace {

// An opener that fails says so at once; one that hands the page to a running
// browser ends within a second. Longer means the browser it started itself
// runs in its foreground.
constexpr int kOpenerWaitMs = 3000;

// Restores the cursor however the request ends.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

bool OpenWithDesktop(const QString& path) {
  // What the opener would fail on later, in a browser's window, is checked here.
  const QFileInfo info(path);
  if (!info.isFile() || !info.isReadable()) return false;
  // Owned by the application, so that an opener still running is ended with
  // the program, while the browser it started goes on.
  auto* opener = new QProcess(qApp);
  opener->setProgram("xdg-open");
  opener->setArguments({QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded)});
  opener->setStandardInputFile(QProcess::nullDevice());
  opener->setProcessChannelMode(QProcess::ForwardedChannels);
  const WaitCursor wait;
  opener->start();
  if (!opener->waitForStarted()) {
    delete opener;
    return false;
  }
  if (!opener->waitForFinished(kOpenerWaitMs)) {
    QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
    return true;
  }
  const bool opened = opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
  delete opener;
  return opened;
}

void OpenHelpPage(Prompts& prompts, QWidget* window, const QString& helpDirectory,
                  const QString& page) {
  bool opened = false;
  {
    const WaitCursor wait;
    // The English pages sit in a folder of their own beside the Japanese ones.
    const QString folder = InterfaceLanguage() == Language::English ? helpDirectory + "en/" : helpDirectory;
    opened = prompts.OpenDocument(folder + page);
  }
  if (!opened)
    prompts.Message(window, QCoreApplication::translate("pigmora::Help", "ヘルプファイルを開くことが出来ませんでした。"),
                    QCoreApplication::translate("pigmora::Help", "ヘルプ"),
                    MessageIcon::Warning, MessageButtons::Ok);
}

}  // namespace pigmora
