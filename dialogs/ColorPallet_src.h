#pragma once
// The palette window: a small modeless window with 16 swatches that lives for
// the whole run. Its Colours are its own; the main window hands its palette
// over with TakePalette and reads the swatches back with GiveBackPalette.
#include <QFrame>
#include <QWidget>
#include <array>

#include "settings.h"

class QMenu;
class QPushButton;

namespace pigmora {

class Prompts;
class WorkingColourHost;

// One swatch: a panel that reports a click, or Space or Enter while it has
// the focus.
class PaletteSwatch : public QFrame {
  Q_OBJECT

 public:
  using QFrame::QFrame;

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  bool pressed_ = false;
};

class TColorPallet : public QWidget {
  Q_OBJECT

 public:
  TColorPallet(WorkingColourHost& host, Prompts& prompts, QWidget* parent = nullptr);

  void TakePalette(const Palette& palette);
  void GiveBackPalette(Palette& palette) const;
  void RefreshPaletteHints();

  Palette Colours{};
  int SelectedIndex = 0;

  std::array<PaletteSwatch*, kPaletteSize> Swatches;  // Pnl_P00 .. Pnl_P15, tags 0..15
  QPushButton* BTN_Copy;
  QPushButton* BTN_Paste;
  // GIMP palettes, beyond the window's fixed layout.
  QMenu* ContextMenu;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  // The arrow keys move the focus over the swatches as they lie.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Pnl_P00Click(PaletteSwatch* swatch);
  void BTN_CopyClick();
  void BTN_PasteClick();
  void ShowColour(int index);

  WorkingColourHost& host_;
  bool placed_ = false;
};

}  // namespace pigmora
