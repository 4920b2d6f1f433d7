#include "CodeInput_src.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QToolButton>

#include "DefColor_src.h"
#include "dialog_parts.h"
#include "error_box.h"
#include "fonts.h"
#include "prompts.h"
#include "widget_helpers.h"

namespace pigmora {

namespace {

// Masks: "0" an optional digit, "n" an optional letter or digit, ">" upper
// case; ";0" draws an empty position as "0". Qt's text() leaves out every
// character equal to that blank, typed zeros too, so fields are read with
// displayText(), which is what the user sees.
constexpr const char* kDecimalChannelMask = "000;0";
constexpr const char* kHexChannelMask = ">nn;0";
constexpr const char* kHtmlMask = ">nnnnnn;0";
constexpr const char* kVbMask = "00000000;0";

// The masks also admit full-width digits and letters of other scripts; the
// codes are ASCII.
QValidator* AsciiOnly(QObject* parent, bool lettersToo) {
  return new QRegularExpressionValidator(
      QRegularExpression(lettersToo ? "[0-9A-Za-z]*" : "[0-9]*"), parent);
}

QLineEdit* MakeCodeField(QWidget* parent, const char* name, const char* mask, bool letters,
                         const QRect& r) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setGeometry(r);
  e->setInputMask(mask);
  e->setValidator(AsciiOnly(e, letters));
  return e;
}

std::string Read(const QLineEdit* e) { return e->displayText().toStdString(); }

}  // namespace

TCodeInput::TCodeInput(Prompts& prompts, const CodeInputValues& values, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      DecimalMode(values.DecimalMode),
      ChannelR(values.ChannelR),
      ChannelG(values.ChannelG),
      ChannelB(values.ChannelB),
      prompts_(prompts) {
  setObjectName("CodeInput");
  setWindowTitle("カラーコード入力");
  setFont(PixelFont(kPGothic, 12));
  setFixedSize(275, 156);

  RB_RGB = new QRadioButton("ＲＧＢ形式", this);
  RB_RGB->setObjectName("RB_RGB");
  RB_RGB->setGeometry(10, 10, 92, 20);
  SetTag(RB_RGB, 1);
  Label1 = MakeLabel(this, "Label1", "Ｒ：", QPoint(104, 14));
  MED_R = MakeCodeField(this, "MED_R", kDecimalChannelMask, false, QRect(120, 10, 32, 20));
  Label2 = MakeLabel(this, "Label2", "Ｇ：", QPoint(158, 14));
  MED_G = MakeCodeField(this, "MED_G", kDecimalChannelMask, false, QRect(174, 10, 32, 20));
  Label3 = MakeLabel(this, "Label3", "Ｂ：", QPoint(212, 14));
  MED_B = MakeCodeField(this, "MED_B", kDecimalChannelMask, false, QRect(228, 10, 32, 20));

  RB_HTML = new QRadioButton("ＨＴＭＬ形式", this);
  RB_HTML->setObjectName("RB_HTML");
  RB_HTML->setGeometry(10, 44, 92, 20);
  SetTag(RB_HTML, 2);
  Label4 = MakeLabel(this, "Label4", "＃", QPoint(104, 48));
  MED_HTML = MakeCodeField(this, "MED_HTML", kHtmlMask, true, QRect(120, 44, 70, 20));
  SB_DEFCOLOR = new QToolButton(this);
  SB_DEFCOLOR->setObjectName("SB_DEFCOLOR");
  SB_DEFCOLOR->setText("定義色");
  SB_DEFCOLOR->setGeometry(200, 44, 60, 20);
  SB_DEFCOLOR->setAutoRaise(true);
  SB_DEFCOLOR->setFocusPolicy(Qt::TabFocus);

  RB_VB = new QRadioButton("ＶＢ形式", this);
  RB_VB->setObjectName("RB_VB");
  RB_VB->setGeometry(10, 78, 92, 20);
  SetTag(RB_VB, 3);
  MED_VB = MakeCodeField(this, "MED_VB", kVbMask, false, QRect(120, 78, 80, 20));
  MED_R->setAccessibleName("ＲＧＢ形式の R（赤）");
  MED_G->setAccessibleName("ＲＧＢ形式の G（緑）");
  MED_B->setAccessibleName("ＲＧＢ形式の B（青）");
  MED_HTML->setAccessibleName("ＨＴＭＬ形式のカラーコード");
  MED_VB->setAccessibleName("ＶＢ形式のカラーコード");
  Label4->setAccessibleName("ＨＴＭＬ形式の ＃");

  std::tie(BBTN_Ok, BBTN_Cansel) =
      MakeOkCancel(this, "BBTN_Cansel", QRect(40, 120, 89, 25), QRect(146, 120, 89, 25));

  QWidget* order[] = {RB_RGB, RB_HTML, RB_VB, BBTN_Ok, BBTN_Cansel,
                      MED_R,  MED_G,   MED_B, MED_HTML, MED_VB};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  for (QRadioButton* rb : {RB_RGB, RB_HTML, RB_VB})
    connect(rb, &QRadioButton::toggled, this, [this, rb](bool on) {
      if (on) RB_RGBClick(rb);
    });
  ConnectGuarded(prompts_, this, SB_DEFCOLOR, &QToolButton::clicked, [this] { SB_DEFCOLORClick(); });
  ConnectGuarded(prompts_, this, BBTN_Ok, &QPushButton::clicked, [this] { BBTN_OkClick(); });
  connect(BBTN_Cansel, &QPushButton::clicked, this, &QDialog::reject);

  RB_RGB->setChecked(true);

  CentreOnScreen(this);
}

CodeInputValues TCodeInput::Values() const { return {DecimalMode, ChannelR, ChannelG, ChannelB}; }

void TCodeInput::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TCodeInput::FormShow() {
  const CodeFields f = FillCodeFields(
      DecimalMode, {ChannelR.toStdString(), ChannelG.toStdString(), ChannelB.toStdString()});
  QLineEdit* rgb[] = {MED_R, MED_G, MED_B};
  for (std::size_t i = 0; i < 3; ++i) {
    if (!DecimalMode) {
      rgb[i]->setInputMask(kHexChannelMask);
      rgb[i]->setValidator(AsciiOnly(rgb[i], true));
      rgb[i]->setMaxLength(2);
    }
    rgb[i]->setText(QString::fromStdString(f.rgb[i]));
  }
  MED_HTML->setText(QString::fromStdString(f.html));
  MED_VB->setText(QString::fromStdString(f.vb));
}

void TCodeInput::RB_RGBClick(QRadioButton* button) {
  const int form = Tag(button);
  auto enable = [this](QWidget* w, bool on) {
    w->setEnabled(on);
    SetColour(w, QPalette::Base, palette().color(on ? QPalette::Base : QPalette::Button));
  };
  for (QLineEdit* e : {MED_R, MED_G, MED_B}) enable(e, form == 1);
  enable(MED_HTML, form == 2);
  SB_DEFCOLOR->setEnabled(form == 2);
  enable(MED_VB, form == 3);
}

void TCodeInput::SB_DEFCOLORClick() {
  TDefColor dialog(prompts_, this);
  if (prompts_.RunModal(dialog) == QDialog::Accepted) MED_HTML->setText(dialog.SelectedCode);
}

CodeForm TCodeInput::SelectedForm() const {
  if (RB_RGB->isChecked()) return CodeForm::Rgb;
  if (RB_HTML->isChecked()) return CodeForm::Html;
  return CodeForm::Vb;
}

CodeFields TCodeInput::FieldTexts() const {
  return {{Read(MED_R), Read(MED_G), Read(MED_B)}, Read(MED_HTML), Read(MED_VB)};
}

void TCodeInput::BBTN_OkClick() {
  const ChannelTexts out = ConvertCodeFields(SelectedForm(), DecimalMode, FieldTexts());
  ChannelR = QString::fromStdString(out[0]);
  ChannelG = QString::fromStdString(out[1]);
  ChannelB = QString::fromStdString(out[2]);
  Accepted = 1;
  accept();
}

}  // namespace pigmora
