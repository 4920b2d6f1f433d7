#pragma once
// The colour space editor: a modeless window that shows the working colour as
// three values of OKLCH or HSL, each with a slider and a field, and sets it
// from them. Data flows one way: the main window tells it when the working
// colour changes, and only a user's move of a slider or a value typed in a
// field goes back, through ColourEditorHost; a drag is one undo step. A value
// that lies outside sRGB (OKLCH's chroma) is brought in at the same lightness
// and hue, and the window shows both colours; the chroma slider's track shows
// where sRGB ends.
#include <QWidget>
#include <array>

#include "colour_space_edit.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSlider;

namespace pigmora {

class ColourEditorHost;
class ChromaTrack;
class Prompts;

class TColourSpaceEditor : public QWidget {
  Q_OBJECT

 public:
  TColourSpaceEditor(ColourEditorHost& host, Prompts& prompts, QWidget* parent = nullptr);

  // Reads the working colour again. While the window is hidden it waits
  // until shown.
  void WorkingColourChanged();
  const ColourSpaceEdit& Edit() const { return edit_; }

  QComboBox* CB_Space;                     // OKLCH or HSL
  std::array<QLabel*, 3> Names{};          // LBL_1 .. LBL_3
  std::array<QSlider*, 3> Sliders{};       // SLD_1 .. SLD_3; in OKLCH SLD_2 shows the chroma track
  std::array<QDoubleSpinBox*, 3> Fields{};  // ED_1 .. ED_3
  QWidget* SHP_Colour;                     // the working colour
  QLabel* LBL_Colour;                      // its code
  QWidget* SHP_Asked;                      // the colour asked for, while it lies outside sRGB,
  QLabel* LBL_Asked;                       // as oklch()
  QLabel* LBL_Limit;                       // OKLCH: the largest chroma inside sRGB
  QLabel* LBL_Note;                        // shown while the colour asked for lies outside sRGB

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void BuildValueRows(Prompts& prompts);
  void BuildColourRows();
  // Names, ranges and steps of the space chosen.
  void ShowSpace();
  // The values and the colours into the controls; no handler runs.
  void ShowValues();
  void UserSets(int index, double value);
  void BeginDrag();
  void EndDrag();

  ColourEditorHost& host_;
  ColourSpaceEdit edit_;
  ChromaTrack* track_ = nullptr;  // Sliders[1] in OKLCH
  QLabel* askedName_ = nullptr;
  QLabel* limitName_ = nullptr;
  bool dragging_ = false;
  bool placed_ = false;
};

}  // namespace pigmora
