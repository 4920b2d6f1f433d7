/*
 * Creates labels and dialog buttons at given places and positions whole windows on the screen. New
 * widgets belong to the parent passed in, and callers get plain pointers to them. The buttons come
 * back unconnected, so the caller wires them to accept() and reject(). The placing functions read
 * the window's current size, so they are called after it is set.
 */
#include "dialog_parts.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace pigmora {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  l->setText(text);
  l->move(at);
  l->adjustSize();
  return l;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at,
                  const QFont& font, QWidget* buddy) {
  QLabel* l = MakeLabel(parent, name, text, at);
  l->setFont(font);
  // The first adjustSize() measured the inherited font, so the label is measured again with its
  // own.
  l->adjustSize();
  if (buddy) l->setBuddy(buddy);
  return l;
}

QPushButton* MakeDialogButton(QWidget* dialog, DialogButton kind, const char* name, const QString& caption,
                              const QRect& r) {
  const QStyle::StandardPixmap picture = kind == DialogButton::Ok       ? QStyle::SP_DialogOkButton
                                         : kind == DialogButton::Cancel ? QStyle::SP_DialogCancelButton
                                                                        : QStyle::SP_DialogHelpButton;
  auto* b = new QPushButton(dialog->style()->standardIcon(picture), caption, dialog);
  b->setObjectName(name);
  b->setGeometry(r);
  return b;
}

std::pair<QPushButton*, QPushButton*> MakeOkCancel(QWidget* dialog, const char* cancelName,
                                                   const QRect& ok, const QRect& cancel) {
  // Created before Cancel, so that Tab reaches it first.
  QPushButton* okButton = MakeDialogButton(dialog, DialogButton::Ok, "BBTN_Ok", "OK", ok);
  okButton->setDefault(true);
  return {okButton, MakeDialogButton(dialog, DialogButton::Cancel, cancelName,
                                      QCoreApplication::translate("pigmora::DialogParts", "キャンセル"), cancel)};
}

void CentreOnScreen(QWidget* dialog) {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    dialog->move(screen->availableGeometry().center() - dialog->rect().center());
}

// Tries the wanted side, then the other, and only then shifts the window into the screen's free
// area. Without a parent it stays where it is.
void PlaceBesideOwner(QWidget* tool, bool below) {
  const QWidget* owner = tool->parentWidget() ? tool->parentWidget()->window() : nullptr;
  if (!owner) return;
  const QScreen* screen = owner->screen();
  const QRect room = screen ? screen->availableGeometry() : QRect();
  const QRect main = owner->frameGeometry();
  const QSize size = tool->frameGeometry().size();
  const QPoint right = main.topRight() + QPoint(8, 0), under = main.bottomLeft() + QPoint(0, 8);
  QRect at(below ? under : right, size);
  if (room.isValid() && !room.contains(at)) at.moveTopLeft(below ? right : under);
  if (room.isValid() && !room.contains(at)) {
    // On a screen spanning 0 to 1919, a tool 300 wide starts at 1619 at most. The outer max()
    // keeps the left edge visible when the tool is wider than the screen.
    at.moveLeft(std::max(room.left(), std::min(at.left(), room.right() - size.width())));
    at.moveTop(std::max(room.top(), std::min(at.top(), room.bottom() - size.height())));
  }
  tool->move(at.topLeft());
}

}  // namespace pigmora
