#pragma once
// The colour code input dialog: the working colour as RGB numbers, an HTML
// code or a VB colour number. The caller hands in the three channel texts in
// its radix and reads them back, again in its radix, when Accepted is 1.
#include <QDialog>
#include <QString>

#include "code_input.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace pigmora {

class Prompts;

struct CodeInputValues {
  bool DecimalMode = true;
  QString ChannelR, ChannelG, ChannelB;
};

class TCodeInput : public QDialog {
 public:
  TCodeInput(Prompts& prompts, const CodeInputValues& values, QWidget* parent = nullptr);

  // The channel texts: as handed in, and after OK the converted ones.
  CodeInputValues Values() const;

  bool DecimalMode = true;
  QString ChannelR, ChannelG, ChannelB;
  int Accepted = 0;

  QRadioButton *RB_RGB, *RB_HTML, *RB_VB;
  QLabel *Label1, *Label2, *Label3, *Label4;
  QLineEdit *MED_R, *MED_G, *MED_B, *MED_HTML, *MED_VB;
  QToolButton* SB_DEFCOLOR;
  QPushButton *BBTN_Ok, *BBTN_Cansel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  void RB_RGBClick(QRadioButton* button);
  void SB_DEFCOLORClick();
  void BBTN_OkClick();
  CodeForm SelectedForm() const;
  CodeFields FieldTexts() const;

  Prompts& prompts_;
};

}  // namespace pigmora
