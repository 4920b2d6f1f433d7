#include "Application.h"

#include <QApplication>
#include <QTimer>

#include "Bootstrap.h"
#include "error_box.h"
#include "prompts.h"

namespace pigmora {

int RunPigmora(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(kAppTitle);
  PrepareApplication();
  SystemPrompts prompts;

  PigmoraWindows windows;
  try {
    windows = StartWindows(prompts, QCoreApplication::applicationFilePath());
  } catch (const std::exception& e) {
    ShowErrorBox(prompts, nullptr, e);
    return 0;
  }
  // The main window ends the message loop itself when it closes, so the
  // palette window goes with it.
  QApplication::setQuitOnLastWindowClosed(false);
  QTimer::singleShot(0, &app, SetProgramIcon);
  return QApplication::exec();
}

}  // namespace pigmora
