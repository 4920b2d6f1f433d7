/*
 * A string goes in through SetText and leaves through BBTN_OkClick to the clipboard. The member
 * lines_ decides what OK copies: when it is empty, the field's current and perhaps edited text
 * goes out, otherwise the stored original goes out and the field is only a display. Both branches
 * of SetText set lines_ and the read-only state, so one dialog can be given a new text after an
 * old one.
 */
#include "Copy_src.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialog_parts.h"
#include "fonts.h"
#include "plain_text.h"

namespace pigmora {

TCopy::TCopy(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("Copy");
  setWindowTitle(tr("クリップボードへのコピー"));
  setFont(PixelFont(kPGothic, 12));
  setFixedSize(289, 107);

  Label1 = new QLabel(tr("コピーする文字列を確認してください。"), this);
  Label1->setObjectName("Label1");
  Label1->setFont(PixelFont(kPGothic, 15));
  Label1->setGeometry(32, 10, 236, 15);

  ED_Default = new QLineEdit(this);
  ED_Default->setObjectName("ED_Default");
  ED_Default->setGeometry(40, 40, 217, 20);
  KeepOnOneLine(ED_Default);
  ED_Default->setAccessibleName(tr("コピーする文字列"));

  std::tie(BBTN_Ok, BBTN_Cansel) =
      MakeOkCancel(this, "BBTN_Cansel", QRect(16, 76, 89, 25), QRect(184, 76, 89, 25));

  setTabOrder(ED_Default, BBTN_Ok);
  setTabOrder(BBTN_Ok, BBTN_Cansel);
  ED_Default->setFocus();

  connect(BBTN_Ok, &QPushButton::clicked, this, &TCopy::BBTN_OkClick);
  connect(BBTN_Cansel, &QPushButton::clicked, this, &QDialog::reject);

  CentreOnScreen(this);
}

void TCopy::SetText(const QString& text) {
  if (FirstLineBreak(text) < 0) {
    lines_.clear();
    ED_Default->setReadOnly(false);
    ED_Default->setText(text);
    return;
  }
  lines_ = text;
  QString shown = text;
  // CR LF pairs are reduced first, so "a\r\nb" gets one mark. Replacing a lone CR first would turn
  // the pair into two breaks.
  shown.replace("\r\n", "\n").replace('\r', '\n').replace('\n', QString(" \u21B5 "));
  ED_Default->setText(shown);
  ED_Default->setReadOnly(true);
  ED_Default->setCursorPosition(0);
}

void TCopy::BBTN_OkClick() {
  ED_Default->selectAll();
  QGuiApplication::clipboard()->setText(lines_.isEmpty() ? ED_Default->selectedText() : lines_);
  accept();
}

}  // namespace pigmora
