#pragma once
// Parts the program's windows are built from at fixed places: captions, the
// OK / Cancel pair, and the place a dialog opens at.
#include <QPoint>
#include <QRect>
#include <QString>
#include <tuple>
#include <utility>

class QFont;
class QLabel;
class QPushButton;
class QWidget;

namespace pigmora {

// A caption as plain text, sized to itself at `at`; with a font of its own
// when given one, and with the edit that Alt + its underlined letter moves to.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at);
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at,
                  const QFont& font, QWidget* buddy = nullptr);

// A push button with the style's picture for OK, Cancel or Help.
enum class DialogButton { Ok, Cancel, Help };
QPushButton* MakeDialogButton(QWidget* dialog, DialogButton kind, const char* name, const QString& caption,
                              const QRect& r);
// "OK" (BBTN_Ok, the default button) and "キャンセル" (cancelName), in this order.
std::pair<QPushButton*, QPushButton*> MakeOkCancel(QWidget* dialog, const char* cancelName,
                                                   const QRect& ok, const QRect& cancel);

// Puts a dialog in the middle of the primary screen's free area.
void CentreOnScreen(QWidget* dialog);

// Puts a tool window beside the window that owns it (to its right, or below
// it when `below`), else on the other side, and on the screen in any case, so
// that both are seen while the sliders move.
void PlaceBesideOwner(QWidget* tool, bool below = false);

}  // namespace pigmora
