// Renders the program's windows offscreen into PNG files.
//   screenshot OUT.png          the main window, for the README
//   screenshot --manual DIR     the main window and every dialog, for the help pages
//   screenshot --dark --manual DIR   the same under a dark palette, as dark-*.png
// Runs against a settings file in a temporary folder; every prompt is cancelled.
// The windows speak the locale's language, as the program's do: under
// LANG=en_US.UTF-8 they make the English pictures (MANUAL/en/).
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdio>
#include <cstring>

#include "Bootstrap.h"
#include "CodeInput_src.h"
#include "ColorPallet_src.h"
#include "ContrastCheck_src.h"
#include "Copy_src.h"
#include "DefColor_src.h"
#include "MainForm.h"
#include "Setting_src.h"
#include "Widgets.h"
#include "about_src.h"
#include "prompts.h"

namespace {

bool Save(QWidget& w, const QString& path) {
  w.show();
  QApplication::processEvents();
  const bool ok = w.grab().save(path);
  if (!ok) fprintf(stderr, "screenshot: cannot write %s\n", qPrintable(path));
  return ok;
}

bool SaveDialogs(pigmora::Prompts& prompts, pigmora::PigmoraWindows& windows, const QString& dir) {
  using namespace pigmora;
  TMainForm& form = *windows.mainForm;
  bool ok = Save(form, dir + "/main.png");
  windows.mainForm->Controls().PalletWindow->TakePalette(form.Fields().Palette);
  ok &= Save(*windows.mainForm->Controls().PalletWindow, dir + "/palette.png");

  TCopy copy;
  copy.ED_Default->setText(form.Controls().SBT_Link->toolTip());
  ok &= Save(copy, dir + "/copy.png");

  // The CSS form chosen, with a colour outside sRGB: the dialog says what it did.
  TCodeInput code(prompts, {true, "255", "127", "080"});
  code.show();
  code.RB_CSS->click();
  code.ED_CSS->setText("color(display-p3 1 0.5 0)");
  ok &= Save(code, dir + "/codeinput.png");

  TDefColor colours(prompts);
  colours.SB_ColorName->click();
  colours.show();
  const QList<QTreeWidgetItem*> coral = colours.LV_ColorList->findItems("CORAL", Qt::MatchExactly);
  if (!coral.isEmpty()) {
    colours.LV_ColorList->setCurrentItem(coral.first());
    colours.LV_ColorList->scrollToItem(coral.first(), QAbstractItemView::PositionAtCenter);
  }
  ok &= Save(colours, dir + "/defcolor.png");

  SettingValues values;
  const auto labels = {form.Controls().LBL_Text, form.Controls().LBL_Link, form.Controls().LBL_VLink, form.Controls().LBL_ALink};
  std::size_t i = 0;
  for (const auto* l : labels) values.captions[i++] = l->text();
  values.pluginDirectory = "/usr/lib/pigmora/spi";
  values.templates = form.Fields().Templates;
  values.templates[6] = "color: #%TCx;";
  values.templates[7] = "rgb(%LRo, %LGo, %LBo)";
  values.confirmExit = form.Fields().ConfirmExit;
  TSetting settings(prompts, values, form.Fields().ManualDirectory);
  const char* pages[] = {"text", "susie", "copy1", "copy2", "other"};
  for (int p = 0; p < settings.PC_SettingPage->count(); ++p) {
    settings.PC_SettingPage->setCurrentIndex(p);
    ok &= Save(settings, dir + "/setting-" + pages[p] + ".png");
  }

  TAbout about(prompts, form.Fields().VersionText);
  ok &= Save(about, dir + "/about.png");

  // The default colours with the cell background shown: every pair of the scheme.
  form.Controls().CB_SelBackNashi->setChecked(false);
  TContrastCheck check(form, prompts);
  ok &= Save(check, dir + "/contrast.png");
  return ok;
}

}  // namespace

// A dark desktop theme as Qt's Fusion style shows it.
void UseDarkPalette() {
  QApplication::setStyle("Fusion");
  QPalette p;
  p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::WindowText, Qt::white);
  p.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
  p.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
  p.setColor(QPalette::Text, Qt::white);
  p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::ButtonText, Qt::white);
  p.setColor(QPalette::ToolTipBase, QColor(0x2A, 0x2A, 0x2A));
  p.setColor(QPalette::ToolTipText, Qt::white);
  p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
  QApplication::setPalette(p);
}

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const bool dark = argc > 1 && std::strcmp(argv[1], "--dark") == 0;
  if (dark) --argc, ++argv;
  const bool manual = argc == 3 && std::strcmp(argv[1], "--manual") == 0;
  if ((argc != 2 && !manual) || (dark && !manual)) {
    fprintf(stderr, "usage: %s OUT.png | [--dark] --manual DIR\n", argv[0]);
    return 2;
  }
  if (dark) UseDarkPalette();
  pigmora::PrepareApplication();
  QTemporaryDir dir;
  pigmora::DecliningPrompts prompts;
  pigmora::PigmoraWindows windows = pigmora::CreateWindows(prompts, dir.filePath("pigmora.bin"));
  pigmora::TMainForm& form = *windows.mainForm;
  if (manual) {
    const QString out = QString::fromLocal8Bit(argv[2]);
    if (!dark) return SaveDialogs(prompts, windows, out) ? 0 : 1;
    QTemporaryDir shots;  // the same names, then prefixed
    if (!SaveDialogs(prompts, windows, shots.path())) return 1;
    for (const QString& name : QDir(shots.path()).entryList({"*.png"}, QDir::Files)) {
      QFile::remove(out + "/dark-" + name);
      if (!QFile::rename(shots.filePath(name), out + "/dark-" + name)) return 1;
    }
    return 0;
  }
  form.show();
  QApplication::processEvents();
  return form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
