#include "Application.h"

#include <QApplication>
#include <memory>

#include "ColorPallet_src.h"
#include "MainForm.h"
#include "Spiload.h"
#include "error_box.h"
#include "fonts.h"
#include "prompts.h"

namespace pigmora {

int RunPigmora(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(kAppTitle);
  RegisterFontSubstitutions();
  SystemPrompts prompts;
  TSpiload spiload;  // made before the main window, gone after it

  std::unique_ptr<TMainForm> mainForm;
  std::unique_ptr<TColorPallet> pallet;
  try {
    mainForm = std::make_unique<TMainForm>(prompts, spiload, QCoreApplication::applicationFilePath());
    pallet = std::make_unique<TColorPallet>(mainForm.get());
  } catch (const std::exception& e) {
    ShowErrorBox(prompts, nullptr, e);
    return 0;
  }
  // The main window ends the message loop itself when it closes, so the
  // palette window goes with it.
  QApplication::setQuitOnLastWindowClosed(false);
  mainForm->show();
  return QApplication::exec();
}

}  // namespace pigmora
