#pragma once
// The defined colours dialog: one of the 216 browser-safe or 140 named
// colours, handed back as six upper-case hexadecimal digits (SelectedCode).
#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QString>
#include <array>

#include "defined_colours.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace pigmora {

class Prompts;

// List kinds, which are also the tags of the two list buttons.
inline constexpr int kSafeColourList = 1;
inline constexpr int kNamedColourList = 2;

class TDefColor : public QDialog {
  Q_OBJECT

 public:
  explicit TDefColor(Prompts& prompts, QWidget* parent = nullptr);
  ~TDefColor() override;

  // Rebuilds the rows from the table of that kind; any other kind is a fault
  // of the program, reported, leaving the list empty.
  void ShowColorList(int kind);
  // Row `item` of the list becomes the result.
  void LV_ColorListSelectItem(int item);

  QString SelectedCode = "000000";
  // True only while the rows are those of the table whose button is down;
  // selection changes at other times (rebuild, teardown) are not the user's.
  bool ListReady = false;
  std::array<StrDefColorInfo, kSafeColourCount> SafeColors;
  std::array<StrDefColorInfo, kNamedColourCount> NamedColors;

  QTreeWidget* LV_ColorList;
  QList<QPixmap> IL_ShowColor;  // one 100 x 20 swatch per row, in row order
  QToolButton *SB_SafeColor, *SB_ColorName;
  QLabel *Label1, *LBL_SelColor;
  QLineEdit* EDT_SelColor;
  QPushButton *BBTN_Ok, *BBTN_Cancel;

 private:
  void SB_SafeColorClick(QToolButton* button);
  const StrDefColorInfo* ShownEntry(int item) const;

  Prompts& prompts_;
};

}  // namespace pigmora
