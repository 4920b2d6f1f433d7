#pragma once
// The settings dialog: a form of edit fields over the values that have no
// control of their own in the main window. It computes nothing; the caller
// hands the values in and, on OK, takes Values() back.
#include <QDialog>
#include <QString>
#include <array>

#include "copy_template.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace pigmora {

class Prompts;

struct SettingValues {
  std::array<QString, 4> captions;  // the Text, Link, VLink and ALink samples
  QString pluginDirectory;
  std::array<QString, kTemplateCount> templates;  // Text .. Back, Ex01 .. Ex03
  bool confirmExit = true;
};

class TSetting : public QDialog {
  Q_OBJECT

 public:
  // manualDirectory: where the dialog's own help page lies.
  TSetting(Prompts& prompts, const SettingValues& values, const QString& manualDirectory,
           QWidget* parent = nullptr);

  SettingValues Values() const;

  QString ManualDirectory;

  QTabWidget* PC_SettingPage;
  QWidget *TS_Sheet1, *TS_Sheet2, *TS_Sheet3, *TS_Sheet4, *TS_Sheet5;
  QLineEdit *ED_Text, *ED_Link, *ED_VLink, *ED_ALink;
  QLineEdit* ED_SPILocation;
  QToolButton* SBT_SPISerch;
  QLineEdit *ED_CopyText, *ED_CopyLink, *ED_CopyVLink, *ED_CopyALink, *ED_CopySelBack,
      *ED_CopyBack, *ED_CopyEx01, *ED_CopyEx02, *ED_CopyEx03;
  QCheckBox* CB_EndKakunin;
  QPushButton *BBTN_Ok, *BBTN_Cancel, *BBTN_Help;

 private:
  void BuildTextPage();
  void BuildSusiePage();
  void BuildCopyPages();
  void BuildOtherPage();
  void SBT_SPISerchClick();
  void BBTN_HelpClick() { FormHelp(); }
  void FormHelp();
  std::array<QLineEdit*, 4> CaptionEdits() const;
  std::array<QLineEdit*, kTemplateCount> TemplateEdits() const;

  Prompts& prompts_;
};

}  // namespace pigmora
