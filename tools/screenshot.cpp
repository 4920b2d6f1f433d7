// Renders the program's windows offscreen into PNG files.
//   screenshot OUT.png          the main window, for the README
//   screenshot --manual DIR     the main window and every dialog, for the help pages
// Runs against a settings file in a temporary folder; every prompt is cancelled.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdio>
#include <cstring>

#include "Bootstrap.h"
#include "CodeInput_src.h"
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

bool SaveDialogs(pigmora::Prompts& prompts, pigmora::TMainForm& form, const QString& dir) {
  using namespace pigmora;
  bool ok = Save(form, dir + "/main.png");

  TCopy copy;
  copy.ED_Default->setText(form.SBT_Link->toolTip());
  ok &= Save(copy, dir + "/copy.png");

  TCodeInput code(prompts, {true, "255", "127", "080"});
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
  const auto labels = {form.LBL_Text, form.LBL_Link, form.LBL_VLink, form.LBL_ALink};
  std::size_t i = 0;
  for (const auto* l : labels) values.captions[i++] = l->text();
  values.pluginDirectory = "/usr/lib/pigmora/spi";
  values.templates = form.Templates;
  values.templates[6] = "color: #%TCx;";
  values.templates[7] = "rgb(%LRo, %LGo, %LBo)";
  values.confirmExit = form.ConfirmExit;
  TSetting settings(prompts, values, form.ManualDirectory);
  const char* pages[] = {"text", "susie", "copy1", "copy2", "other"};
  for (int p = 0; p < settings.PC_SettingPage->count(); ++p) {
    settings.PC_SettingPage->setCurrentIndex(p);
    ok &= Save(settings, dir + "/setting-" + pages[p] + ".png");
  }

  TAbout about(prompts, form.VersionText);
  ok &= Save(about, dir + "/about.png");

  // The default colours with the cell background shown: every pair of the scheme.
  form.CB_SelBackNashi->setChecked(false);
  TContrastCheck check(form, prompts);
  ok &= Save(check, dir + "/contrast.png");
  return ok;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const bool manual = argc == 3 && std::strcmp(argv[1], "--manual") == 0;
  if (argc != 2 && !manual) {
    fprintf(stderr, "usage: %s OUT.png | --manual DIR\n", argv[0]);
    return 2;
  }
  pigmora::PrepareApplication();
  QTemporaryDir dir;
  pigmora::DecliningPrompts prompts;
  pigmora::PigmoraWindows windows = pigmora::CreateWindows(prompts, dir.filePath("pigmora.bin"));
  pigmora::TMainForm& form = *windows.mainForm;
  if (manual) return SaveDialogs(prompts, form, QString::fromLocal8Bit(argv[2])) ? 0 : 1;
  form.show();
  QApplication::processEvents();
  return form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
