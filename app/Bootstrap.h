#pragma once
// The one place that builds the program's long-lived windows and links them.
// The program, the tests, the benchmark and the tools all start here.
#include <QString>
#include <memory>

namespace pigmora {

class Prompts;
class TColorPallet;
class TMainForm;
class TSpiload;

// Members are destroyed in reverse order: the palette window before the main
// window that it serves, the plug-in host after both.
struct PigmoraWindows {
  std::unique_ptr<TSpiload> spiload;
  std::unique_ptr<TMainForm> mainForm;
  std::unique_ptr<TColorPallet> pallet;

  PigmoraWindows();
  PigmoraWindows(PigmoraWindows&&) noexcept;
  PigmoraWindows& operator=(PigmoraWindows&&) noexcept;
  ~PigmoraWindows();
};

// Builds the image plug-in host, then the main window (which reads the
// settings file, may ask for the plug-in folder before anything is shown, and
// loads the plug-ins) and the hidden palette window.
PigmoraWindows CreateWindows(Prompts& prompts, const QString& programPath);

// The program's own start: CreateWindows, then the main window is shown.
PigmoraWindows StartWindows(Prompts& prompts, const QString& programPath);

// The menu entry's name without ".desktop"; the window class / app id the
// desktop sees.
inline constexpr const char* kDesktopFileName = "io.pigmora.Pigmora";

// Process-wide set-up that every window relies on: the desktop-file name,
// font substitutions, tooltips drawn as plain text, and the interface's
// language as the user's locale asks (Qt's own dialogs included).
void PrepareApplication();
// Every window carries the program's icon. Handing it to an X11 window
// decodes every size of it, the largest single cost of showing the main
// window, so the program does this once the window is up.
void SetProgramIcon();

}  // namespace pigmora
