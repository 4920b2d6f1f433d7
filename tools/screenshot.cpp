// Renders the main window offscreen into a PNG, for the README.
//   screenshot OUT.png
// Runs against a settings file in a temporary folder; every prompt is cancelled.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "MainForm.h"
#include "Spiload.h"
#include "fonts.h"
#include "prompts.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  pigmora::RegisterFontSubstitutions();
  QTemporaryDir dir;
  pigmora::DecliningPrompts prompts;
  pigmora::TSpiload spiload;
  pigmora::TMainForm form(prompts, spiload, dir.filePath("pigmora.bin"));
  form.show();
  QApplication::processEvents();
  return form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
