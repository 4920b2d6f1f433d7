#include "help.h"

#include <QApplication>
#include <QCursor>

#include "prompts.h"

namespace pigmora {

namespace {

// Restores the cursor however the request ends.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

void OpenHelpPage(Prompts& prompts, QWidget* window, const QString& helpDirectory,
                  const QString& page) {
  bool opened = false;
  {
    const WaitCursor wait;
    opened = prompts.OpenDocument(helpDirectory + page);
  }
  if (!opened)
    prompts.Message(window, "ヘルプファイルを開くことが出来ませんでした。", "ヘルプ",
                    MessageIcon::Warning, MessageButtons::Ok);
}

}  // namespace pigmora
