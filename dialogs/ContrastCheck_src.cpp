#include "ContrastCheck_src.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "colour_code.h"
#include "contrast_cell_painter.h"
#include "dialog_parts.h"
#include "error_box.h"
#include "fonts.h"
#include "scheme_host.h"
#include "translations.h"
#include "widget_helpers.h"

namespace pigmora {

namespace {

enum Column { kName, kForeground, kBackground, kRatio, kAaNormal, kAaLarge, kAaaNormal, kAaaLarge, kLc, kSuggestion };

QString VerdictText(const ContrastPair& p, bool pass) {
  if (!p.applies) return TContrastCheck::tr("対象外");
  return pass ? TContrastCheck::tr("合格") : TContrastCheck::tr("不合格");
}

// A screen reader reads a cell on its own, so a figure or a verdict also says
// its pair and its column. Put together only when asked: a slider step pays
// nothing for it.
class SpokenCell : public QTableWidgetItem {
 public:
  QVariant data(int role) const override {
    const QTableWidget* table = tableWidget();
    if (role != Qt::AccessibleTextRole || !table || column() == kName) return QTableWidgetItem::data(role);
    const QTableWidgetItem* pair = table->item(row(), kName);
    const QTableWidgetItem* heading = table->horizontalHeaderItem(column());
    return TContrastCheck::tr("%1、%2 %3")
        .arg(pair ? pair->text() : QString(), heading ? heading->text() : QString(), text());
  }
};

// Cells are set only where they change, so that a slider step repaints little.
QTableWidgetItem* Cell(QTableWidget* table, int row, int column) {
  QTableWidgetItem* item = table->item(row, column);
  if (!item) {
    item = new SpokenCell;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    const Qt::Alignment across = column == kRatio || column == kLc     ? Qt::AlignRight
                                 : column > kRatio && column < kLc ? Qt::AlignHCenter
                                                                   : Qt::AlignLeft;
    item->setTextAlignment(Qt::AlignVCenter | across);
    table->setItem(row, column, item);
  }
  return item;
}

void SetText(QTableWidgetItem* item, const QString& text) {
  if (item->text() != text) item->setText(text);
}

void SetChipColour(QTableWidgetItem* item, int role, DisplayColor c) {
  const QColor colour = ToQColor(c);
  if (item->data(role).value<QColor>() != colour) item->setData(role, colour);
}

}  // namespace

TContrastCheck::TContrastCheck(SchemeHost& host, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), prompts_(prompts), host_(host) {
  setObjectName("ContrastCheck");
  setWindowTitle(tr("配色チェック"));
  setFont(PixelFont(kPGothic, 12));

  LV_Contrast = new QTableWidget(0, static_cast<int>(kContrastColumns.size()), this);
  LV_Contrast->setObjectName("LV_Contrast");
  QStringList titles;
  for (std::string_view t : kContrastColumns) titles << ModelText(t);
  LV_Contrast->setHorizontalHeaderLabels(titles);
  LV_Contrast->verticalHeader()->hide();
  LV_Contrast->horizontalHeader()->setSectionsClickable(false);
  LV_Contrast->horizontalHeader()->setSectionsMovable(false);
  LV_Contrast->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LV_Contrast->setSelectionMode(QAbstractItemView::SingleSelection);
  LV_Contrast->setSelectionBehavior(QAbstractItemView::SelectRows);
  LV_Contrast->setWordWrap(false);
  // A row is chosen for its suggestion, and the arrow keys take a screen
  // reader from cell to cell; Ctrl+C still takes the whole table.
  LV_Contrast->setFocusPolicy(Qt::StrongFocus);
  LV_Contrast->setAccessibleName(tr("配色チェックの表"));
  QFont sampleFont = PixelFont(kPGothic, 12);
  sampleFont.setBold(true);
  LV_Contrast->setItemDelegate(new CellPainter(sampleFont, LV_Contrast));
  LV_Contrast->verticalHeader()->setDefaultSectionSize(kSampleSize.height() + 6);

  LBL_OtherVariant = new QLabel(this);
  LBL_OtherVariant->setObjectName("LBL_OtherVariant");
  LBL_OtherVariant->setTextFormat(Qt::PlainText);
  LBL_OtherVariant->setWordWrap(true);
  LBL_OtherVariant->hide();

  LBL_Wall = new QLabel(this);
  LBL_Wall->setObjectName("LBL_Wall");
  LBL_Wall->setTextFormat(Qt::PlainText);
  LBL_Wall->setWordWrap(true);

  auto* hint = new QLabel(this);
  hint->setObjectName("LBL_Hint");
  hint->setTextFormat(Qt::PlainText);
  hint->setWordWrap(true);
  hint->setText(
      tr("コントラスト比は WCAG 2.2 の式による比（小数第 3 位以下は切り捨て）、Lc は APCA の明度コントラストです。"
         "リンク／本文の行は、下線のないリンクが本文と 3:1 以上離れているかを示します（下線付きのリンクには当てはまりません）。"
         "Ctrl+C で表をタブ区切りの文字としてコピーします。"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(LV_Contrast, 1);
  layout->addWidget(LBL_OtherVariant);
  layout->addWidget(LBL_Wall);
  layout->addWidget(hint);
  BuildSuggestionControls(prompts);

  auto* copy = new QShortcut(QKeySequence::Copy, this);
  ConnectGuarded(prompts, this, copy, &QShortcut::activated, [this] { CopyTable(); });
  auto* leave = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  ConnectGuarded(prompts, this, leave, &QShortcut::activated, [this] { close(); });
}

void TContrastCheck::SchemeChanged() {
  if (isVisible()) Refresh();
}

void TContrastCheck::Refresh() {
  const SchemeColours colours = host_.SchemeColours();
  const PageRules page = host_.CurrentPageRules();
  pairs_ = SchemePairs(colours, page);
  suggestions_ = SuggestRows(colours, page, Level());
  const std::size_t schemeRows = pairs_.size();
  AddWallRows(colours);
  // Over the wallpaper only the text can move, against every pixel in view.
  for (std::size_t i = schemeRows; i < pairs_.size(); ++i) {
    suggestions_.push_back(SuggestOverPicture(colours, page, pairs_[i].foreground, *wall_.search, Level()));
  }

  const int rows = static_cast<int>(pairs_.size());
  if (LV_Contrast->rowCount() != rows) LV_Contrast->setRowCount(rows);
  shown_.resize(pairs_.size());  // rows made anew show nothing yet
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    std::optional<QPoint> spot;
    if (i >= schemeRows) spot = wallSpots_[i - schemeRows];
    ShowRow(static_cast<int>(i), pairs_[i], spot);
    ShowSuggestion(static_cast<int>(i));
  }
  LBL_Wall->setVisible(!wallSpots_.empty());
  ShowSuggestionNote();
  ShowOtherVariant();
}

void TContrastCheck::ShowOtherVariant() {
  const std::optional<OtherVariantColours> other = host_.OtherVariant();
  LBL_OtherVariant->setVisible(other.has_value());
  if (!other) return;
  const std::size_t failing = RowsFailing(other->colours, host_.CurrentPageRules(), Level());
  const QString level = ModelText(ContrastLevelName(Level()));
  LBL_OtherVariant->setText(failing == 0
                                ? tr("%1配色：すべての行が %2 を満たしています。").arg(other->name, level)
                                : tr("%1配色：%2 行が %3 を満たしていません。").arg(other->name).arg(failing).arg(level));
}

void TContrastCheck::AddWallRows(const SchemeColours& colours) {
  wallSpots_.clear();
  const WallpaperInView view = host_.VisibleWallpaper();
  const QRect part = view.surface ? view.part.intersected(view.surface->rect()) : QRect();
  if (part.isEmpty()) {
    wall_ = WallCache();
    return;
  }
  if (view.surface->cacheKey() != wall_.surfaceKey || part != wall_.spots.part) {
    wall_ = WallCache();
    wall_.surfaceKey = view.surface->cacheKey();
    wall_.spots = ReadWallpaperSpots(view);
    wall_.search = std::make_unique<PictureSearch>(*wall_.spots.index);
    LBL_Wall->setText(tr("壁紙の行は、プレビューに見えている壁紙（%1×%2 ピクセル）のうち、"
                         "その文字が最も読みにくい点との比です。位置はプレビューの左上から数えています。")
                          .arg(part.width())
                          .arg(part.height()));
  }
  for (const WallpaperPair& w : WallpaperPairs(colours, *wall_.spots.index)) {
    pairs_.push_back(w.pair);
    wallSpots_.push_back(view.partAt + QPoint(w.x, w.y));
  }
}

void TContrastCheck::ShowRow(int row, const ContrastPair& p, const std::optional<QPoint>& spot) {
  const VisionSimulation sim = host_.CurrentVisionSimulation();
  std::optional<RowShown>& shown = shown_[static_cast<std::size_t>(row)];
  if (shown && *shown == RowShown{p, spot, sim}) return;
  shown = RowShown{p, spot, sim};
  QTableWidgetItem* name = Cell(LV_Contrast, row, kName);
  SetText(name, ModelText(p.name));
  SetChipColour(name, kSampleInkRole, p.foregroundColour);
  SetChipColour(name, kSamplePaperRole, p.backgroundColour);
  const QString tip = p.kind != PairKind::LinkAgainstText ? QString()
                      : p.applies ? tr("下線のないリンクは、本文と 3:1 以上のコントラスト比が必要です。"
                                       "四つの判定はどれも 3:1 に届くかどうかです。")
                                  : tr("下線のあるリンクは色に頼らず本文と見分けられるので、"
                                       "本文との 3:1 の基準は当てはまりません。");
  if (name->toolTip() != tip) name->setToolTip(tip);

  QTableWidgetItem* fg = Cell(LV_Contrast, row, kForeground);
  SetText(fg, QString::fromStdString(HexCode(p.foregroundColour)));
  SetChipColour(fg, kChipRole, p.foregroundColour);

  QTableWidgetItem* bg = Cell(LV_Contrast, row, kBackground);
  QString where = QString::fromStdString(HexCode(p.backgroundColour));
  if (spot) where += tr("（%1, %2）").arg(spot->x()).arg(spot->y());
  SetText(bg, where);
  SetChipColour(bg, kChipRole, p.backgroundColour);

  QString ratio = QString::fromStdString(FormatRatio(p.ratio));
  if (sim != VisionSimulation::Off) {
    ratio = tr("%1（%2 %3）")
                .arg(ratio, ModelText(VisionSimulationLabel(sim)),
                     QString::fromStdString(FormatRatio(SimulatedRatio(sim, p))));
  }
  SetText(Cell(LV_Contrast, row, kRatio), ratio);
  const bool verdicts[] = {p.verdicts.aaNormal, p.verdicts.aaLarge, p.verdicts.aaaNormal,
                           p.verdicts.aaaLarge};
  for (int v = 0; v < 4; ++v) {
    QTableWidgetItem* item = Cell(LV_Contrast, row, kAaNormal + v);
    SetText(item, VerdictText(p, verdicts[v]));
    const QColor ink = verdicts[v] ? palette().color(QPalette::Text)
                                   : ReadableOn(QColor(192, 0, 0), palette().color(QPalette::Base));
    if (item->foreground().color() != ink) item->setForeground(ink);
  }
  SetText(Cell(LV_Contrast, row, kLc), QString::fromStdString(FormatLc(p.lc)));
}

void TContrastCheck::ShowSuggestion(int row) {
  QTableWidgetItem* item = Cell(LV_Contrast, row, kSuggestion);
  const auto i = static_cast<std::size_t>(row);
  const bool scheme = i < suggestions_.size();
  SetText(item, scheme ? SuggestionCellText(pairs_[i], suggestions_[i]) : QString());
  const std::optional<ColourChange>& c = scheme && !suggestions_[i].passes ? suggestions_[i].Offered() : std::nullopt;
  if (c) {
    SetChipColour(item, kChipRole, c->to);
  } else if (item->data(kChipRole).isValid()) {
    item->setData(kChipRole, QVariant());
  }
}

void TContrastCheck::CopyTable() const {
  std::vector<std::string> fields;
  for (std::size_t i = 0; i < suggestions_.size(); ++i) fields.push_back(SuggestionField(pairs_[i], suggestions_[i]));
  QGuiApplication::clipboard()->setText(QString::fromStdString(ContrastTableText(pairs_, fields, ModelTextUtf8)));
}

void TContrastCheck::showEvent(QShowEvent* e) {
  Refresh();
  if (!placed_) {
    placed_ = true;
    FitAndPlace();
  }
  if (LV_Contrast->currentRow() < 0 && LV_Contrast->rowCount() > 0) LV_Contrast->selectRow(0);
  QWidget::showEvent(e);
}

void TContrastCheck::changeEvent(QEvent* e) {
  // The verdicts' colours are chosen against the palette.
  if (e->type() == QEvent::PaletteChange) {
    shown_.clear();
    SchemeChanged();
  }
  QWidget::changeEvent(e);
}

void TContrastCheck::FitAndPlace() {
  LV_Contrast->resizeColumnsToContents();
  // Room for a simulated ratio beside the true one, which may come later.
  const int simulated = fontMetrics().horizontalAdvance(tr("88.88（全色盲 88.88）")) + 16;
  LV_Contrast->setColumnWidth(kRatio, std::max(LV_Contrast->columnWidth(kRatio), simulated));
  // The wallpaper rows, which may come later, also write where their pixel is.
  const int located = fontMetrics().horizontalAdvance(tr("FFFFFF（888, 888）")) + kChipSize.width() + 16;
  LV_Contrast->setColumnWidth(kBackground, std::max(LV_Contrast->columnWidth(kBackground), located));
  // Suggestions come and go with the sliders and the level.
  const int suggested = fontMetrics().horizontalAdvance(SuggestionColumnSample()) + kChipSize.width() + 16;
  LV_Contrast->setColumnWidth(kSuggestion, std::max(LV_Contrast->columnWidth(kSuggestion), suggested));
  const QHeaderView* header = LV_Contrast->horizontalHeader();
  const int margins = layout()->contentsMargins().left() + layout()->contentsMargins().right();
  const int width = header->length() + 2 * LV_Contrast->frameWidth() + margins;
  // Room for every row the table can have: 11 of the scheme and 4 of the wallpaper.
  const int table = header->sizeHint().height() + 15 * LV_Contrast->verticalHeader()->defaultSectionSize() +
                    2 * LV_Contrast->frameWidth();
  LV_Contrast->setMinimumHeight(table);
  // and the two lines that tell about the wallpaper rows when they come
  const int wallNote = 2 * fontMetrics().lineSpacing() + layout()->spacing();
  // and the line about the other variant, which comes when one is made
  const int variantNote = fontMetrics().lineSpacing() + layout()->spacing();
  resize(width, heightForWidth(width) + (LBL_Wall->isHidden() ? wallNote : 0) +
                    (LBL_OtherVariant->isHidden() ? variantNote : 0));
  LV_Contrast->setMinimumHeight(0);
  PlaceBesideOwner(this);
}

}  // namespace pigmora
