#pragma once
// The copy confirmation dialog: shows one expanded copy template in an
// editable field; OK copies the field's text to the clipboard.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pigmora {

class TCopy : public QDialog {
  Q_OBJECT

 public:
  explicit TCopy(QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* ED_Default;
  QPushButton* BBTN_Ok;
  QPushButton* BBTN_Cansel;

 private:
  void BBTN_OkClick();
};

}  // namespace pigmora
