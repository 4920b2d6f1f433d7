/*
 * Builds the About window at fixed pixel positions and paints its picture in code, so that no
 * image file is needed. The constructor sets the font and size first, creates the widgets as
 * children of the dialog, which owns them, and then connects the two buttons. OK goes straight to
 * accept(), while the picture button runs through ConnectGuarded() because its handler asks
 * through Prompts. The dialog keeps only a reference to Prompts, which must therefore outlive it.
 */
#include "about_src.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include "dialog_parts.h"
#include "error_box.h"
#include "fonts.h"
#include "prompts.h"
#include "widget_helpers.h"

namespace pigmora {

namespace {

constexpr const char* kMailAddress = "info@example.org";
constexpr const char* kWebAddress = "https://pigmora.example.org/";

// An address the user can select and copy, drawn like text on the window.
QLineEdit* MakeAddressField(QWidget* parent, const char* name, const QString& text,
                            const QRect& r) {
  auto* e = new QLineEdit(text, parent);
  e->setObjectName(name);
  e->setGeometry(r);
  e->setReadOnly(true);
  e->setFrame(false);
  e->setFocusPolicy(Qt::ClickFocus);  // skipped by Tab, so nothing is selected on entry
  // Setting the text leaves the cursor at its end; back at 0, an address longer than the field
  // shows its beginning.
  e->setCursorPosition(0);
  e->setTextMargins(0, 0, 0, 0);
  SetColour(e, QPalette::Base, parent->palette().color(QPalette::Window));
  return e;
}

}  // namespace

// Paints in layers from back to front, so the order matters: a later shape covers what lies under
// it.
QImage ImageCharacter() {
  // Sixteen colours: the picture must stay crisp at its own size.
  static const QRgb kColours[16] = {
      qRgb(255, 255, 255), qRgb(0, 0, 0),       qRgb(255, 182, 193), qRgb(240, 128, 150),
      qRgb(200, 80, 110),  qRgb(120, 40, 60),   qRgb(128, 128, 128), qRgb(60, 60, 60),
      qRgb(255, 0, 0),     qRgb(255, 200, 0),   qRgb(0, 170, 0),     qRgb(0, 90, 255),
      qRgb(150, 60, 200),  qRgb(255, 128, 0),   qRgb(0, 200, 200),   qRgb(230, 230, 230)};
  QImage img(64, 64, QImage::Format_RGB32);
  img.fill(kColours[0]);
  QPainter p(&img);
  p.setPen(Qt::NoPen);

  // A colour wheel behind the head.
  const int wheel[6] = {8, 9, 10, 14, 11, 12};
  for (int i = 0; i < 6; ++i) {
    p.setBrush(QColor(kColours[wheel[i]]));
    // Angles count in sixteenths of a degree, counter-clockwise from three o'clock: slice 0 starts
    // at 90 * 16 = 1440, the top, slice 1 at 2400, and six slices of 960 close the circle.
    p.drawPie(QRect(2, 2, 60, 60), 90 * 16 + i * 60 * 16, 60 * 16);
  }
  // Covers the middle of the wheel and leaves a ring 6 pixels wide (8 - 2).
  p.setBrush(QColor(kColours[15]));
  p.drawEllipse(QRect(8, 8, 48, 48));

  // Ears, head, snout, nostrils, eyes, cheeks.
  p.setPen(QPen(QColor(kColours[4]), 1));
  p.setBrush(QColor(kColours[3]));
  p.drawPolygon(QPolygon({QPoint(13, 25), QPoint(15, 9), QPoint(27, 17)}));
  p.drawPolygon(QPolygon({QPoint(51, 25), QPoint(49, 9), QPoint(37, 17)}));
  p.setBrush(QColor(kColours[2]));
  p.drawEllipse(QRect(12, 14, 40, 38));
  p.setBrush(QColor(kColours[3]));
  p.drawEllipse(QRect(22, 32, 20, 13));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(kColours[5]));
  p.drawEllipse(QRect(27, 36, 4, 5));
  p.drawEllipse(QRect(33, 36, 4, 5));
  p.setBrush(QColor(kColours[1]));
  p.drawEllipse(QRect(21, 25, 5, 6));
  p.drawEllipse(QRect(38, 25, 5, 6));
  p.setBrush(QColor(kColours[0]));
  // With no pen, a 1 x 1 rectangle fills exactly one pixel; an outline would enlarge it.
  p.drawRect(22, 26, 1, 1);
  p.drawRect(39, 26, 1, 1);
  p.end();

  QList<QRgb> table(std::begin(kColours), std::end(kColours));
  // Maps each pixel to the closest table entry, with no dither pattern, then returns to 32 bits
  // with only those colours left.
  return img.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither)
      .convertToFormat(QImage::Format_RGB32);
}

// The window flags ask for a title bar but no close button; OK or Escape ends the dialog.
TAbout::TAbout(Prompts& prompts, const QString& versionText, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      prompts_(prompts) {
  setObjectName("About");
  setWindowTitle(tr("バージョン情報"));
  // Set before the children exist, because Label4 and Label5 take font() as it stands when they
  // are made.
  setFont(PixelFont(kPGothic, 12));
  setFixedSize(397, 168);

  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setGeometry(16, 16, 64, 64);
  SpeedButton1->setAutoRaise(true);
  SpeedButton1->setFocusPolicy(Qt::TabFocus);
  SpeedButton1->setAccessibleName(tr("イメージキャラクター"));
  SpeedButton1->setIcon(QIcon(QPixmap::fromImage(ImageCharacter())));
  SpeedButton1->setIconSize(QSize(64, 64));

  Label1 = MakeLabel(this, "Label1", tr("ホームページ作成支援　色指定ツール"), QPoint(72, 8),
                     PixelFont(kGothic, 12));
  QFont title = PixelFont(kGothic, 35);
  title.setBold(true);
  title.setItalic(true);
  Label2 = MakeLabel(this, "Label2", tr("Ｐｉｇｍｏｒａ"), QPoint(88, 24), title);
  SetColour(Label2, QPalette::WindowText, ReadableOn(Qt::blue, palette().color(QPalette::Window)));

  LBL_Ver = new QLabel(this);
  LBL_Ver->setObjectName("LBL_Ver");
  // Plain text, so that markup in versionText would show as typed. The label keeps its fixed 129 x
  // 15 box, unlike those from MakeLabel(), which fit their text.
  LBL_Ver->setTextFormat(Qt::PlainText);
  LBL_Ver->setFont(PixelFont(kGothic, 15));
  LBL_Ver->setGeometry(256, 64, 129, 15);
  LBL_Ver->setText(versionText);

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName("Bevel1");
  Bevel1->setGeometry(10, 88, 375, 1);
  // One pixel has room for one line only, in the shade a sunken line starts with.
  Bevel1->setFrameStyle(QFrame::HLine | QFrame::Plain);
  SetColour(Bevel1, QPalette::WindowText, palette().color(QPalette::Dark));

  Label6 = MakeLabel(this, "Label6", tr("Pigmora プロジェクト　フリーソフトウェア"), QPoint(80, 95),
                     PixelFont(kGothic, 12));
  Label4 = MakeLabel(this, "Label4", "E-Mail : ", QPoint(18, 118), font());
  ED_E_Mail = MakeAddressField(this, "ED_E_Mail", kMailAddress, QRect(66, 118, 103, 18));
  Label5 = MakeLabel(this, "Label5", "URL : ", QPoint(184, 118), font());
  ED_URL = MakeAddressField(this, "ED_URL", kWebAddress, QRect(221, 118, 172, 18));
  ED_E_Mail->setAccessibleName("E-Mail");
  ED_URL->setAccessibleName("URL");

  BBTN_Ok = MakeDialogButton(this, DialogButton::Ok, "BBTN_Ok", "OK", QRect(288, 138, 91, 24));
  BBTN_Ok->setDefault(true);
  // The picture button was created first and so leads the tab order; focus is put on OK instead.
  BBTN_Ok->setFocus();

  connect(BBTN_Ok, &QPushButton::clicked, this, &QDialog::accept);
  ConnectGuarded(prompts_, this, SpeedButton1, &QToolButton::clicked, [this] { SpeedButton1Click(); });

  CentreOnScreen(this);
}

void TAbout::SpeedButton1Click() {
  prompts_.Message(this, tr("イメージキャラクター「ピグモ」\n絵：Pigmora プロジェクト"),
                   tr("イメージキャラクター"), MessageIcon::None, MessageButtons::Ok);
}

}  // namespace pigmora
