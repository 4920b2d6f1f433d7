#pragma once
// How the contrast check draws its cells: a cell's chips (one colour, or the
// pair as a reader meets it) and its text, laid out once and drawn straight.
#include <QFont>
#include <QHash>
#include <QSize>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace pigmora {

// The colours a cell shows as chips, beside its text.
enum ContrastCellRole { kChipRole = Qt::UserRole, kSampleInkRole, kSamplePaperRole };
inline constexpr QSize kChipSize(24, 14);
inline constexpr QSize kSampleSize(38, 18);

// Draws a cell straight: its chips (a colour on its own, framed so that white
// shows on the table's white; or the pair as a reader meets it, letters in
// the foreground on the background) and its text. The style's item machinery
// lays every text out anew, and a slider step repaints a few dozen cells.
class CellPainter : public QStyledItemDelegate {
 public:
  CellPainter(const QFont& sampleFont, QObject* parent);

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  static constexpr int kPadding = 4, kGap = 6;

  // Texts laid out once: shaping them anew is most of a repaint's cost.
  const QStaticText& Shaped(const QString& text, const QFont& font) const;
  static QSize ChipSize(const QModelIndex& index);

  QFont sampleFont_;
  QStaticText sample_;
  mutable QHash<QString, QStaticText> shaped_;
};

}  // namespace pigmora
