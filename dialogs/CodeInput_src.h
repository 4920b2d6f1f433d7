#pragma once
// The colour code input dialog: the working colour as RGB numbers, an HTML
// code, a VB colour number or any CSS colour. The caller hands in the three
// channel texts in its radix and reads them back, again in its radix, when
// Accepted is 1.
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
struct CssReading;

// What is wrong with a text that is no CSS colour, and at which character.
QString CssProblem(const QString& text, const CssReading& reading);

struct CodeInputValues {
  bool DecimalMode = true;
  QString ChannelR, ChannelG, ChannelB;
};

class TCodeInput : public QDialog {
  Q_OBJECT

 public:
  TCodeInput(Prompts& prompts, const CodeInputValues& values, QWidget* parent = nullptr);

  // The channel texts: as handed in, and after OK the converted ones.
  CodeInputValues Values() const;

  bool DecimalMode = true;
  QString ChannelR, ChannelG, ChannelB;
  int Accepted = 0;

  QRadioButton *RB_RGB, *RB_HTML, *RB_VB, *RB_CSS;
  QLabel *Label1, *Label2, *Label3, *Label4;
  QLineEdit *MED_R, *MED_G, *MED_B, *MED_HTML, *MED_VB;
  // The CSS form: a free text, the colour read from it as it is typed, and a
  // line that says what was lost on the way (or what is wrong with the text).
  QLineEdit* ED_CSS;
  QLabel *LBL_CSSColour, *LBL_CSSNote;
  QToolButton* SB_DEFCOLOR;
  QPushButton *BBTN_Ok, *BBTN_Cansel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  void RB_RGBClick(QRadioButton* button);
  void SB_DEFCOLORClick();
  void BBTN_OkClick();
  void ED_CSSChange();
  CodeForm SelectedForm() const;
  CodeFields FieldTexts() const;

  Prompts& prompts_;
};

}  // namespace pigmora
