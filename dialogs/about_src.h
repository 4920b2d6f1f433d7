#pragma once
// The About box: product name, purpose, version label and the maker's
// addresses; the picture button tells who drew the image character.
#include <QDialog>

class QFrame;
class QImage;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace pigmora {

class Prompts;

class TAbout : public QDialog {
  Q_OBJECT

 public:
  TAbout(Prompts& prompts, const QString& versionText, QWidget* parent = nullptr);

  QToolButton* SpeedButton1;
  QLabel *Label1, *Label2, *LBL_Ver, *Label6, *Label4, *Label5;
  QFrame* Bevel1;
  QLineEdit *ED_E_Mail, *ED_URL;
  QPushButton* BBTN_Ok;

 private:
  void SpeedButton1Click();

  Prompts& prompts_;
};

// The image character, 64 x 64 in 16 colours.
QImage ImageCharacter();

}  // namespace pigmora
