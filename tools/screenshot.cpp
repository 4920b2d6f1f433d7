// Renders the main window offscreen into a PNG, for the README.
//   screenshot OUT.png
// Runs against a settings file in a temporary folder; every prompt is cancelled.
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>

#include "MainForm.h"
#include "fonts.h"
#include "prompts.h"

namespace {

class CancelPrompts : public pigmora::Prompts {
 public:
  pigmora::Answer Message(QWidget*, const QString&, const QString&, pigmora::MessageIcon,
                          pigmora::MessageButtons) override {
    return pigmora::Answer::No;
  }
  std::optional<QString> OpenFile(QWidget*, const pigmora::FileRequest&) override { return {}; }
  std::optional<QString> SaveFile(QWidget*, const pigmora::FileRequest&) override { return {}; }
  std::optional<QColor> Colour(QWidget*, const QColor&) override { return {}; }
  std::optional<QFont> Font(QWidget*, const QFont&) override { return {}; }
  int RunModal(QDialog&) override { return QDialog::Rejected; }
  void OpenDocument(const QString&) override {}
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  pigmora::RegisterFontSubstitutions();
  QTemporaryDir dir;
  CancelPrompts prompts;
  pigmora::TMainForm form(prompts, dir.filePath("pigmora.bin"));
  form.show();
  QApplication::processEvents();
  return form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
