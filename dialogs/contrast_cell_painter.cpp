/*
 * Paints table cells from the model's data roles. paint() lays down the selection tint and focus
 * frame, then the chip if the cell has one, and last the text in the width that remains.
 * sizeHint() reserves that same width from the same ChipSize(), padding and gap, so the two must
 * change together. Laid-out texts are kept in shaped_ between repaints.
 */
#include "contrast_cell_painter.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "widget_helpers.h"

namespace pigmora {

namespace {

// The outline as a fill under the colour: the same pixels as a drawn frame,
// at a fraction of the cost.
void DrawChip(QPainter* p, const QRect& r, const QColor& c, const QColor& outline) {
  // The inner fill is one pixel smaller on each side: a 24 x 14 chip shows 22 x 12 of its colour.
  p->fillRect(r, outline);
  p->fillRect(r.adjusted(1, 1, -1, -1), c);
}

}  // namespace

CellPainter::CellPainter(const QFont& sampleFont, QObject* parent)
    : QStyledItemDelegate(parent), sampleFont_(sampleFont), sample_(QCoreApplication::translate("pigmora::CellPainter", "Aa字")) {
  // Laid out now with the font it is drawn in, so that paint() can centre it by size().
  sample_.prepare(QTransform(), sampleFont_);
}

void CellPainter::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (option.state & QStyle::State_Selected) {  // light, so that the verdicts' colours still read
    QColor mark = option.palette.color(QPalette::Highlight);
    mark.setAlpha(56);
    p->fillRect(option.rect, mark);
  }
  if (option.state & QStyle::State_HasFocus) {  // the cell the arrow keys are on
    QStyleOptionFocusRect focus;
    // Copies just the base part that both option types share, such as the rectangle, state and
    // palette.
    focus.QStyleOption::operator=(option);
    focus.backgroundColor = option.palette.color(QPalette::Base);
    const QWidget* view = option.widget;
    (view ? view->style() : QApplication::style())->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, p, view);
  }
  QRect r = option.rect.adjusted(kPadding, 0, -kPadding, 0);
  const QSize chip = ChipSize(index);
  if (chip.isValid()) {
    // A line that shows on the table's ground, light or dark.
    const QColor outline = ReadableOn(QColor(96, 96, 96), option.palette.color(QPalette::Base), 3.0);
    const QRect at(QPoint(r.left(), r.top() + (r.height() - chip.height()) / 2), chip);
    const QVariant ink = index.data(kSampleInkRole);
    if (ink.isValid()) {
      DrawChip(p, at, index.data(kSamplePaperRole).value<QColor>(), outline);
      p->setPen(ink.value<QColor>());
      p->setFont(sampleFont_);
      const QSizeF text = sample_.size();
      p->drawStaticText(QPointF(at.left() + (chip.width() - text.width()) / 2,
                                at.top() + (chip.height() - text.height()) / 2),
                        sample_);
      // drawStaticText() uses the painter's font, so the cell's own goes back before its text is
      // drawn.
      p->setFont(option.font);
    } else {
      DrawChip(p, at, index.data(kChipRole).value<QColor>(), outline);
    }
    // With the cell at x = 0, a 24 pixel chip covers 4 to 27, and the text starts at 27 + 1 + 6 =
    // 34.
    r.setLeft(at.right() + 1 + kGap);
  }
  const QVariant ink = index.data(Qt::ForegroundRole);
  p->setPen(ink.isValid() ? ink.value<QBrush>().color() : option.palette.color(QPalette::Text));
  const QStaticText& text = Shaped(index.data(Qt::DisplayRole).toString(), option.font);
  const QSizeF size = text.size();
  // A cell without an alignment gives 0 here and is drawn from the left.
  const int align = index.data(Qt::TextAlignmentRole).toInt();
  const qreal left = align & Qt::AlignRight     ? r.right() + 1 - size.width()
                     : align & Qt::AlignHCenter ? r.left() + (r.width() - size.width()) / 2
                                                : r.left();
  const QPointF at(left, r.top() + (r.height() - size.height()) / 2);
  if (size.width() <= r.width()) {
    p->drawStaticText(at, text);
  } else {  // a column made narrower than its text
    p->save();
    p->setClipRect(r);
    // Starts at the left whatever the alignment, so that the beginning of the text stays visible.
    p->drawStaticText(QPointF(r.left(), at.y()), text);
    p->restore();
  }
}

// A 50 pixel text beside a sample pair needs 2 * 4 + 50 + 38 + 6 = 102. The sample's height counts
// for cells without one too, which keeps rows at 24 or more.
QSize CellPainter::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QSize chip = ChipSize(index);
  const int text = option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
  return {2 * kPadding + text + (chip.isValid() ? chip.width() + kGap : 0),
          std::max(option.fontMetrics.height(), kSampleSize.height()) + 6};
}

// The reference points into the cache, so use it before the next call, which may empty it. The key
// is the text alone, which relies on the cells sharing one font.
const QStaticText& CellPainter::Shaped(const QString& text, const QFont& font) const {
  auto found = shaped_.find(text);
  if (found == shaped_.end()) {
    if (shaped_.size() > 2000) shaped_.clear();  // the figures of a long slider drag
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    laid.prepare(QTransform(), font);
    found = shaped_.insert(text, laid);
  }
  return *found;
}

// The sample pair wins over a single chip, as in paint(); an invalid size means no chip.
QSize CellPainter::ChipSize(const QModelIndex& index) {
  if (index.data(kSampleInkRole).isValid()) return kSampleSize;
  if (index.data(kChipRole).isValid()) return kChipSize;
  return {};
}

}  // namespace pigmora
