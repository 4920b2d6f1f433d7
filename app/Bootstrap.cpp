#include "Bootstrap.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>

#include "ColorPallet_src.h"
#include "MainForm.h"
#include "Spiload.h"
#include "fonts.h"
#include "plain_text.h"
#include "translations.h"

namespace pigmora {

PigmoraWindows::PigmoraWindows() = default;
PigmoraWindows::PigmoraWindows(PigmoraWindows&&) noexcept = default;
PigmoraWindows& PigmoraWindows::operator=(PigmoraWindows&& other) noexcept {
  // The palette window is a child of the main window: it goes first.
  pallet.reset();
  mainForm.reset();
  spiload.reset();
  spiload = std::move(other.spiload);
  mainForm = std::move(other.mainForm);
  pallet = std::move(other.pallet);
  return *this;
}
PigmoraWindows::~PigmoraWindows() = default;

PigmoraWindows CreateWindows(Prompts& prompts, const QString& programPath) {
  PigmoraWindows w;
  w.spiload = std::make_unique<TSpiload>();
  // Pictures from anywhere and third parties' plug-ins: never in this process.
  w.spiload->UseDecodeHelper(DecodeHelperPath());
  w.mainForm = std::make_unique<TMainForm>(prompts, *w.spiload, programPath);
  w.pallet = std::make_unique<TColorPallet>(*w.mainForm, prompts, w.mainForm.get());
  w.mainForm->LinkPaletteWindow(w.pallet.get());
  return w;
}

PigmoraWindows StartWindows(Prompts& prompts, const QString& programPath) {
  PigmoraWindows w = CreateWindows(prompts, programPath);
  w.mainForm->show();
  return w;
}

namespace {

// The program's icon in every size the build put into the resources.
QIcon ProgramIcon() {
  QIcon icon;
  const QDir sizes(":/icons");
  for (const QString& name : sizes.entryList({"pigmora-*.png"}, QDir::Files))
    icon.addFile(sizes.filePath(name));
  return icon;
}

}  // namespace

void SetProgramIcon() { QGuiApplication::setWindowIcon(ProgramIcon()); }

void PrepareApplication() {
  // The desktop matches the windows to the menu entry by its name.
  QGuiApplication::setDesktopFileName(kDesktopFileName);
  RegisterFontSubstitutions();
  ShowToolTipsAsPlainText();
  InstallTranslations(SystemLanguage());
}

}  // namespace pigmora
