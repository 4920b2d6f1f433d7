/*
 * Takes one colour as RGB numbers, an HTML code, a VB number or a CSS text and turns the chosen
 * form into three channel texts. Showing the dialog fills the fields from the public channel
 * members, and the radio buttons decide which form is enabled. The CSS text is read again on each
 * change, and the outcome drives the OK button and two labels. OK converts the chosen form, stores
 * the result in the same channel members and closes; Cancel leaves them as they were. DecimalMode
 * sets the radix both ways.
 */
#include "CodeInput_src.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QToolButton>

#include "DefColor_src.h"
#include "colour_code.h"
#include "css_colour.h"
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

QString ProblemText(CssError e) {
  switch (e) {
    case CssError::Empty: return TCodeInput::tr("CSS の色を入力してください");
    case CssError::UnknownName: return TCodeInput::tr("色の名前ではありません");
    case CssError::BadHex: return TCodeInput::tr("# のあとは 3、4、6、8 桁の 16 進数です");
    case CssError::UnknownFunction: return TCodeInput::tr("色を表す関数ではありません");
    case CssError::SpaceBeforeParenthesis: return TCodeInput::tr("関数名と ( の間に空白は入れられません");
    case CssError::UnknownColourSpace: return TCodeInput::tr("color() の色空間が分かりません");
    case CssError::BadComponent: return TCodeInput::tr("ここには使えない値です");
    case CssError::MissingComponent: return TCodeInput::tr("値が足りません");
    case CssError::ExtraComponent: return TCodeInput::tr("値が多すぎます");
    case CssError::MixedSyntax: return TCodeInput::tr("カンマ区切りと空白区切りが混ざっています");
    case CssError::Unclosed: return TCodeInput::tr("「)」で閉じていません");
    case CssError::TrailingText: return TCodeInput::tr("色のあとに余分な文字があります");
  }
  // Reached only by a value that is none of the enumerators above; the message then consists of
  // the position alone.
  return {};
}

QString Hex(DisplayColor c) { return "#" + QString::fromStdString(HexCode(c)); }

}  // namespace

QString CssProblem(const QString& text, const CssReading& reading) {
  // The reader counts bytes of UTF-8; the user counts characters.
  const QByteArray bytes = text.toUtf8();
  // Cuts the text at the reader's byte offset, decodes that part and counts it, plus one to number
  // from 1. For "赤 x" with offset 4 the part is the 3 bytes of 赤 and the space, which is 2
  // characters, so the message names character 3. size() counts UTF-16 units, so a character
  // beyond U+FFFF counts as two.
  const qsizetype at = QString::fromUtf8(bytes.left(static_cast<qsizetype>(reading.position))).size() + 1;
  return ProblemText(reading.error) + TCodeInput::tr("（%1 文字目）").arg(at);
}

TCodeInput::TCodeInput(Prompts& prompts, const CodeInputValues& values, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      DecimalMode(values.DecimalMode),
      ChannelR(values.ChannelR),
      ChannelG(values.ChannelG),
      ChannelB(values.ChannelB),
      prompts_(prompts) {
  setObjectName("CodeInput");
  setWindowTitle(tr("カラーコード入力"));
  setFont(PixelFont(kPGothic, 12));
  setFixedSize(275, 240);

  RB_RGB = new QRadioButton(tr("ＲＧＢ形式"), this);
  RB_RGB->setObjectName("RB_RGB");
  RB_RGB->setGeometry(10, 10, 92, 20);
  // The tags 1 to 4 are the form numbers that RB_RGBClick() compares with, so both places must
  // change together.
  SetTag(RB_RGB, 1);
  Label1 = MakeLabel(this, "Label1", tr("Ｒ："), QPoint(104, 14));
  MED_R = MakeCodeField(this, "MED_R", kDecimalChannelMask, false, QRect(120, 10, 32, 20));
  Label2 = MakeLabel(this, "Label2", tr("Ｇ："), QPoint(158, 14));
  MED_G = MakeCodeField(this, "MED_G", kDecimalChannelMask, false, QRect(174, 10, 32, 20));
  Label3 = MakeLabel(this, "Label3", tr("Ｂ："), QPoint(212, 14));
  MED_B = MakeCodeField(this, "MED_B", kDecimalChannelMask, false, QRect(228, 10, 32, 20));

  RB_HTML = new QRadioButton(tr("ＨＴＭＬ形式"), this);
  RB_HTML->setObjectName("RB_HTML");
  RB_HTML->setGeometry(10, 44, 92, 20);
  SetTag(RB_HTML, 2);
  Label4 = MakeLabel(this, "Label4", tr("＃"), QPoint(104, 48));
  MED_HTML = MakeCodeField(this, "MED_HTML", kHtmlMask, true, QRect(120, 44, 70, 20));
  SB_DEFCOLOR = new QToolButton(this);
  SB_DEFCOLOR->setObjectName("SB_DEFCOLOR");
  SB_DEFCOLOR->setText(tr("定義色"));
  SB_DEFCOLOR->setGeometry(200, 44, 60, 20);
  SB_DEFCOLOR->setAutoRaise(true);
  SB_DEFCOLOR->setFocusPolicy(Qt::TabFocus);

  RB_VB = new QRadioButton(tr("ＶＢ形式"), this);
  RB_VB->setObjectName("RB_VB");
  RB_VB->setGeometry(10, 78, 92, 20);
  SetTag(RB_VB, 3);
  MED_VB = MakeCodeField(this, "MED_VB", kVbMask, false, QRect(120, 78, 80, 20));

  RB_CSS = new QRadioButton(tr("ＣＳＳ形式"), this);
  RB_CSS->setObjectName("RB_CSS");
  RB_CSS->setGeometry(10, 112, 92, 20);
  SetTag(RB_CSS, 4);
  ED_CSS = new QLineEdit(this);
  ED_CSS->setObjectName("ED_CSS");
  ED_CSS->setGeometry(104, 112, 161, 20);
  ED_CSS->setMaxLength(256);
  ED_CSS->setPlaceholderText("oklch(62.8% 0.2577 29.23)");
  ED_CSS->setAccessibleName(tr("ＣＳＳ形式の色"));
  LBL_CSSColour = new QLabel(this);
  LBL_CSSColour->setObjectName("LBL_CSSColour");
  LBL_CSSColour->setTextFormat(Qt::PlainText);
  LBL_CSSColour->setGeometry(104, 136, 161, 18);
  LBL_CSSColour->setAccessibleName(tr("読み取った色"));
  LBL_CSSNote = new QLabel(this);
  LBL_CSSNote->setObjectName("LBL_CSSNote");
  LBL_CSSNote->setTextFormat(Qt::PlainText);
  LBL_CSSNote->setWordWrap(true);
  LBL_CSSNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LBL_CSSNote->setGeometry(10, 156, 255, 42);
  LBL_CSSNote->setAccessibleName(tr("ＣＳＳ形式の注意"));
  MED_R->setAccessibleName(tr("ＲＧＢ形式の R（赤）"));
  MED_G->setAccessibleName(tr("ＲＧＢ形式の G（緑）"));
  MED_B->setAccessibleName(tr("ＲＧＢ形式の B（青）"));
  MED_HTML->setAccessibleName(tr("ＨＴＭＬ形式のカラーコード"));
  MED_VB->setAccessibleName(tr("ＶＢ形式のカラーコード"));
  Label4->setAccessibleName(tr("ＨＴＭＬ形式の ＃"));

  std::tie(BBTN_Ok, BBTN_Cansel) =
      MakeOkCancel(this, "BBTN_Cansel", QRect(40, 204, 89, 25), QRect(146, 204, 89, 25));

  // Tab goes through the radio buttons, OK and Cancel before the entry fields. setTabOrder() links
  // only a pair, so the loop walks the array front to back and ties each widget to the one before
  // it.
  QWidget* order[] = {RB_RGB, RB_HTML, RB_VB, RB_CSS, BBTN_Ok, BBTN_Cansel,
                      MED_R,  MED_G,   MED_B, MED_HTML, MED_VB, ED_CSS};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  for (QRadioButton* rb : {RB_RGB, RB_HTML, RB_VB, RB_CSS})
    connect(rb, &QRadioButton::toggled, this, [this, rb](bool on) {
      // toggled comes from the button that goes off as well as from the one that goes on; acting
      // on the latter alone handles a change of form once.
      if (on) RB_RGBClick(rb);
    });
  ConnectGuarded(prompts_, this, SB_DEFCOLOR, &QToolButton::clicked, [this] { SB_DEFCOLORClick(); });
  ConnectGuarded(prompts_, this, BBTN_Ok, &QPushButton::clicked, [this] { BBTN_OkClick(); });
  connect(BBTN_Cansel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ED_CSS, &QLineEdit::textChanged, this, [this] { ED_CSSChange(); });

  // Emits toggled and so runs RB_RGBClick(), which gives the fields and the OK button their first
  // state. It has to follow the connections and the creation of every widget that the handler
  // touches.
  RB_RGB->setChecked(true);

  CentreOnScreen(this);
}

CodeInputValues TCodeInput::Values() const { return {DecimalMode, ChannelR, ChannelG, ChannelB}; }

void TCodeInput::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show event comes from the window system, for instance when a minimised window
  // returns. Filling the fields then would overwrite what the user has typed.
  if (!event->spontaneous()) FormShow();
}

void TCodeInput::FormShow() {
  const CodeFields f = FillCodeFields(
      DecimalMode, {ChannelR.toStdString(), ChannelG.toStdString(), ChannelB.toStdString()});
  QLineEdit* rgb[] = {MED_R, MED_G, MED_B};
  for (std::size_t i = 0; i < 3; ++i) {
    if (!DecimalMode) {
      // The hex mask must be in place before setText() below, because a masked field fits new text
      // to its mask and the decimal one would refuse the letters A to F.
      rgb[i]->setInputMask(kHexChannelMask);
      rgb[i]->setValidator(AsciiOnly(rgb[i], true));
      rgb[i]->setMaxLength(2);
    }
    rgb[i]->setText(QString::fromStdString(f.rgb[i]));
  }
  MED_HTML->setText(QString::fromStdString(f.html));
  MED_VB->setText(QString::fromStdString(f.vb));
}

// Serves all four radio buttons and tells them apart by tag. The fields of the other forms are
// disabled and take the dialog's button colour as background, so they look greyed.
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
  enable(ED_CSS, form == 4);
  // OK depends on the form as well as on the CSS text: leaving the CSS form with an unreadable
  // text must enable it again, and coming back must disable it.
  ED_CSSChange();
}

void TCodeInput::ED_CSSChange() {
  const bool css = RB_CSS->isChecked();
  const QString text = ED_CSS->text();
  const CssReading reading = ReadCssColour(text.toStdString());
  // OK takes only a colour; the line below says what is wrong until it is one.
  BBTN_Ok->setEnabled(!css || reading);
  // Other forms show no CSS messages. A blank CSS text shows none either, though OK stays disabled
  // for it, so an error appears only once something is typed.
  if (!css || (text.trimmed().isEmpty() && !reading)) {
    LBL_CSSColour->clear();
    LBL_CSSNote->clear();
    return;
  }
  if (!reading) {
    LBL_CSSColour->setText(tr("読み取れません"));
    LBL_CSSNote->setText(CssProblem(text, reading));
    return;
  }
  const CssColour& c = *reading.colour;
  LBL_CSSColour->setText(tr("読み取った色：%1").arg(Hex(c.colour)));
  QStringList notes;
  if (c.broughtIntoSrgb) {
    notes << tr("sRGB の外の色 color(srgb %1 %2 %3) を、色相と明るさを保って %4 にしました。")
                 .arg(c.asked[0], 0, 'f', 3)
                 .arg(c.asked[1], 0, 'f', 3)
                 .arg(c.asked[2], 0, 'f', 3)
                 .arg(Hex(c.colour));
  }
  if (c.AlphaDropped()) notes << tr("不透明度 %1 は使わず、不透明な色として読みました。").arg(c.alpha, 0, 'g', 3);
  // Both notes can apply at once and then take a line each. With none the joined text is empty,
  // which also clears a note left from the previous text.
  LBL_CSSNote->setText(notes.join('\n'));
}

void TCodeInput::SB_DEFCOLORClick() {
  TDefColor dialog(prompts_, this);
  // The chosen code goes through the HTML mask like typed text; a cancelled dialog leaves the
  // field alone.
  if (prompts_.RunModal(dialog) == QDialog::Accepted) MED_HTML->setText(dialog.SelectedCode);
}

CodeForm TCodeInput::SelectedForm() const {
  // The CSS form is read by BBTN_OkClick itself.
  if (RB_RGB->isChecked()) return CodeForm::Rgb;
  if (RB_HTML->isChecked()) return CodeForm::Html;
  // The radio buttons share a parent and exclude each other, so with RGB and HTML unchecked and
  // CSS handled by the caller only VB is left.
  return CodeForm::Vb;
}

CodeFields TCodeInput::FieldTexts() const {
  return {{Read(MED_R), Read(MED_G), Read(MED_B)}, Read(MED_HTML), Read(MED_VB)};
}

void TCodeInput::BBTN_OkClick() {
  ChannelTexts out;
  if (RB_CSS->isChecked()) {
    const CssReading reading = ReadCssColour(ED_CSS->text().toStdString());
    if (!reading) return;  // OK is disabled then; Enter comes here all the same
    const DisplayColor c = reading.colour->colour;
    // The CSS branch formats the channels itself, in the radix the caller handed in, so that out
    // means the same after either branch.
    const Radix radix = DecimalMode ? Radix::Decimal : Radix::Hexadecimal;
    out = {FormatChannel(RedOf(c), radix), FormatChannel(GreenOf(c), radix), FormatChannel(BlueOf(c), radix)};
  } else {
    out = ConvertCodeFields(SelectedForm(), DecimalMode, FieldTexts());
  }
  ChannelR = QString::fromStdString(out[0]);
  ChannelG = QString::fromStdString(out[1]);
  ChannelB = QString::fromStdString(out[2]);
  // The channels and this flag must be set before accept(), which hides the dialog and emits its
  // signals, so that whoever reacts reads finished values.
  Accepted = 1;
  accept();
}

}  // namespace pigmora
