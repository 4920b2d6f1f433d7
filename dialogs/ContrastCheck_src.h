#pragma once
// The contrast check: a modeless window with one row for every pair of colours
// a reader of the page meets, and, while the preview shows a wallpaper, one
// row for each text against the wallpaper pixel it is hardest to read on. The
// main window tells it when the scheme changes; Ctrl+C copies the table.
// Each failing row of the scheme carries the nearest passing colour for the
// level chosen above the table; Enter or a double-click applies it, and one
// command fixes the whole scheme (ContrastCheck_suggest.cpp).
#include <QImage>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "contrast.h"
#include "scheme_host.h"
#include "suggestion.h"

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;

namespace pigmora {

class Prompts;

class TContrastCheck : public QWidget {
  Q_OBJECT

 public:
  TContrastCheck(SchemeHost& host, Prompts& prompts, QWidget* parent = nullptr);

  // Reads the scheme again. While the window is hidden it waits until shown.
  void SchemeChanged();
  // The table's rows: the scheme's pairs, then the four texts against the
  // wallpaper when one is shown.
  const std::vector<ContrastPair>& Pairs() const { return pairs_; }
  // For each wallpaper row, in order: where its pixel lies in the preview's
  // visible area.
  const std::vector<QPoint>& WallSpots() const { return wallSpots_; }
  void CopyTable() const;

  // The level the suggestions reach; AA for normal text at first.
  ContrastLevel Level() const;
  // One per row of the scheme, in the order of Pairs().
  const std::vector<RowSuggestion>& Suggestions() const { return suggestions_; }
  // The suggestion of a row, through the main window; nothing for a row
  // without one.
  void ApplySuggestion(int row);
  // Shows the whole scheme before and after and, when the user agrees,
  // applies it as one step.
  void FixWholeScheme();

  QTableWidget* LV_Contrast;
  QLabel* LBL_Wall;
  QLabel* LBL_OtherVariant;  // whether the variant not shown passes the level too
  QComboBox* CB_Level;
  QLabel* LBL_Suggestion;  // what the selected row's suggestion does, or why it has none
  QPushButton* BTN_FixAll;
  QMenu* TableMenu;

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void Refresh();
  // Wide enough for every column and tall enough for every row, beside the main window.
  void FitAndPlace();
  void AddWallRows(const SchemeColours& colours);
  void ShowRow(int row, const ContrastPair& p, const std::optional<QPoint>& spot);
  void BuildSuggestionControls(Prompts& prompts);
  void ShowSuggestion(int row);
  void ShowSuggestionNote();
  void ShowOtherVariant();
  static QString SuggestionCellText(const ContrastPair& p, const RowSuggestion& s);
  static QString SuggestionColumnSample();

  Prompts& prompts_;
  std::vector<RowSuggestion> suggestions_;

  SchemeHost& host_;
  std::vector<ContrastPair> pairs_;
  std::vector<QPoint> wallSpots_;
  bool placed_ = false;
  // What each row shows now: a slider step sets the cells of the rows it changed only.
  struct RowShown {
    ContrastPair pair;
    std::optional<QPoint> spot;
    VisionSimulation simulation;
    bool operator==(const RowShown&) const = default;
  };
  std::vector<std::optional<RowShown>> shown_;

  // The wallpaper in view, kept with its index as long as it is the same.
  struct WallCache {
    qint64 surfaceKey = 0;
    WallpaperSpots spots;
    std::unique_ptr<PictureSearch> search;  // over spots.index
  };
  WallCache wall_;
};

}  // namespace pigmora
