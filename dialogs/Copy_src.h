#pragma once
// The copy confirmation dialog: shows one expanded copy template in an
// editable field; OK copies the field's text to the clipboard. A text of
// several lines (a whole stylesheet) cannot be edited on one line: the field
// shows it with its line breaks marked, read-only, and OK copies it whole.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pigmora {

class TCopy : public QDialog {
  Q_OBJECT

 public:
  explicit TCopy(QWidget* parent = nullptr);
  void SetText(const QString& text);

  QLabel* Label1;
  QLineEdit* ED_Default;
  QPushButton* BBTN_Ok;
  QPushButton* BBTN_Cansel;

 private:
  void BBTN_OkClick();

  QString lines_;  // the text handed in, when it has line breaks
};

}  // namespace pigmora
