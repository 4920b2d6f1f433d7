/*
 * Two colour tables feed one list. ShowColorList builds the rows from one table, and a selection
 * change goes through LV_ColorListSelectItem to ShownEntry, whose entry fills the preview, the
 * code field and SelectedCode. A row finds its entry only by its number, so the rows must stay in
 * table order and match the button that is down. ListReady is false during a rebuild and during
 * teardown, so selection signals sent then leave the last result as it was.
 */
#include "DefColor_src.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "dialog_parts.h"
#include "fonts.h"
#include "prompts.h"
#include "widget_helpers.h"

namespace pigmora {

namespace {

QPixmap Swatch(DisplayColor colour) {
  // The size equals the list's icon size, so a swatch is shown unscaled.
  QImage img(100, 20, QImage::Format_RGB32);
  img.fill(ToQColor(colour));
  return QPixmap::fromImage(img);
}

// The tag ties a button to its table: SB_SafeColorClick reads it back and passes it to
// ShowColorList as the kind. The button is checkable because its down state also tells ShownEntry
// which table is on show.
QToolButton* MakeListButton(QWidget* parent, const char* name, const QString& caption,
                            const QRect& r, int tag) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(caption);
  b->setGeometry(r);
  b->setAutoRaise(true);
  b->setCheckable(true);
  b->setFocusPolicy(Qt::TabFocus);
  SetTag(b, tag);
  return b;
}

}  // namespace

TDefColor::TDefColor(Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      prompts_(prompts) {
  setObjectName("DefColor");
  setWindowTitle(tr("定義色選択"));
  setFont(PixelFont(kPGothic, 12));
  setFixedSize(464, 407);

  LV_ColorList = new QTreeWidget(this);
  LV_ColorList->setObjectName("LV_ColorList");
  LV_ColorList->setGeometry(16, 8, 329, 329);
  LV_ColorList->setFont(PixelFont(kGothic, 16));
  LV_ColorList->setColumnCount(1);
  LV_ColorList->setHeaderLabels({tr("色見本")});
  LV_ColorList->header()->setSectionsClickable(false);
  LV_ColorList->header()->setSectionsMovable(false);
  LV_ColorList->header()->setSectionResizeMode(QHeaderView::Fixed);
  LV_ColorList->header()->setStretchLastSection(false);
  LV_ColorList->header()->resizeSection(0, 300);
  LV_ColorList->setRootIsDecorated(false);
  LV_ColorList->setItemsExpandable(false);
  LV_ColorList->setUniformRowHeights(true);
  LV_ColorList->setSelectionMode(QAbstractItemView::SingleSelection);
  LV_ColorList->setSelectionBehavior(QAbstractItemView::SelectRows);
  LV_ColorList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LV_ColorList->setIconSize(QSize(100, 20));
  LV_ColorList->setMouseTracking(true);
  LV_ColorList->viewport()->setCursor(Qt::PointingHandCursor);

  SB_SafeColor = MakeListButton(this, "SB_SafeColor", tr("ﾌﾞﾗｳｻﾞｾｰﾌｶﾗｰ"), QRect(352, 48, 105, 57),
                                kSafeColourList);
  SB_ColorName = MakeListButton(this, "SB_ColorName", tr("カラー名"), QRect(352, 104, 105, 57),
                                kNamedColourList);
  auto* group = new QButtonGroup(this);
  // With one button down at a time, ShownEntry can test SB_SafeColor alone and take the named
  // table otherwise.
  group->setExclusive(true);
  group->addButton(SB_SafeColor);
  group->addButton(SB_ColorName);
  // This comes before the toggled signals are connected, so it does not start a rebuild while the
  // tables are still unfilled. The first list is built by the call at the end of the constructor.
  SB_SafeColor->setChecked(true);

  Label1 = MakeLabel(this, "Label1", tr("選択した色"), QPoint(374, 256));

  LBL_SelColor = new QLabel(this);
  LBL_SelColor->setObjectName("LBL_SelColor");
  LBL_SelColor->setGeometry(360, 280, 81, 33);
  LBL_SelColor->setAutoFillBackground(true);

  EDT_SelColor = new QLineEdit(this);
  EDT_SelColor->setObjectName("EDT_SelColor");
  EDT_SelColor->setGeometry(360, 312, 81, 24);
  EDT_SelColor->setReadOnly(true);
  EDT_SelColor->setFocusPolicy(Qt::NoFocus);
  EDT_SelColor->setAccessibleName(tr("選択した色のコード"));
  LBL_SelColor->setAccessibleName(tr("選択した色の見本"));
  LV_ColorList->setAccessibleName(tr("定義色の一覧"));
  EDT_SelColor->setCursor(Qt::ArrowCursor);
  EDT_SelColor->setFont(PixelFont(kPGothic, 16));

  std::tie(BBTN_Ok, BBTN_Cancel) =
      MakeOkCancel(this, "BBTN_Cancel", QRect(16, 360, 113, 33), QRect(336, 360, 113, 33));
  // OK stays disabled until a row has been selected, so the initial "000000" cannot be confirmed
  // with it.
  BBTN_Ok->setEnabled(false);

  setTabOrder(BBTN_Ok, BBTN_Cancel);
  setTabOrder(BBTN_Cancel, LV_ColorList);

  connect(BBTN_Ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(BBTN_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  for (QToolButton* b : {SB_SafeColor, SB_ColorName})
    connect(b, &QToolButton::toggled, this, [this, b](bool on) {  // a screen reader toggles, not clicks
      // A switch toggles both buttons, one off and one on. Acting only on the one going down gives
      // one rebuild for each switch.
      if (on) SB_SafeColorClick(b);
    });
  // The row that loses the selection is told first, the one that gains it
  // last, so the newly selected row decides.
  connect(LV_ColorList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected, const QItemSelection& deselected) {
            for (const QModelIndex& i : deselected.indexes()) LV_ColorListSelectItem(i.row());
            for (const QModelIndex& i : selected.indexes()) LV_ColorListSelectItem(i.row());
          });

  SelectedCode = "000000";
  // Both tables must be filled before ShowColorList runs, since it reads names and colours
  // straight from them.
  SafeColors = BuildSafeColors();
  NamedColors = BuildNamedColors();
  IL_ShowColor.clear();
  ListReady = false;

  CentreOnScreen(this);

  ShowColorList(kSafeColourList);
}

TDefColor::~TDefColor() {
  ListReady = false;
  // The list goes while this dialog's fields still exist, so that whatever it
  // reports on its way out finds them.
  delete LV_ColorList;
  LV_ColorList = nullptr;
}

void TDefColor::ShowColorList(int kind) {
  // The new button is already down while the old rows are still there. A selection signal from
  // clearing them would be looked up in the wrong table, so the flag drops before the list is
  // touched.
  ListReady = false;
  IL_ShowColor.clear();
  LV_ColorList->clear();

  const StrDefColorInfo* table = nullptr;
  std::size_t count = 0;
  switch (kind) {
    case kSafeColourList: table = SafeColors.data(), count = SafeColors.size(); break;
    case kNamedColourList: table = NamedColors.data(), count = NamedColors.size(); break;
    default:
      prompts_.Message(this, tr("カラーチャート表示処理"), tr("Pigmora プログラム論理矛盾"),
                       MessageIcon::Error, MessageButtons::Ok);
      // ListReady stays false here, so the empty list cannot change the result. SelectedCode keeps
      // its last value.
      return;
  }
  QList<QTreeWidgetItem*> rows;
  rows.reserve(static_cast<qsizetype>(count));
  for (std::size_t i = 0; i < count; ++i) {
    IL_ShowColor.append(Swatch(table[i].ShowColor));
    auto* row = new QTreeWidgetItem(QStringList{QString::fromStdString(table[i].ColorName)});
    // The selected row's swatch keeps its colour instead of taking the highlight's tint.
    QIcon swatch(IL_ShowColor.back());
    swatch.addPixmap(IL_ShowColor.back(), QIcon::Selected);
    row->setIcon(0, swatch);
    rows.append(row);
  }
  LV_ColorList->addTopLevelItems(rows);
  // Clearing keeps the old list's scroll position; a new list opens at its top.
  LV_ColorList->scrollToTop();
  // Raised only after the rows are in place, and from here on a selection counts as the user's
  // choice.
  ListReady = true;
}

// Gives null for a negative row or one past the end of the table on show. Row 150, for example,
// has an entry among the 216 safe colours but none among the 140 named ones. The pointer leads
// into this dialog's own arrays and is valid as long as the dialog is.
const StrDefColorInfo* TDefColor::ShownEntry(int item) const {
  if (item < 0) return nullptr;
  const auto index = static_cast<std::size_t>(item);
  if (SB_SafeColor->isChecked()) return index < SafeColors.size() ? &SafeColors[index] : nullptr;
  return index < NamedColors.size() ? &NamedColors[index] : nullptr;
}

void TDefColor::LV_ColorListSelectItem(int item) {
  if (!ListReady) return;
  const StrDefColorInfo* entry = ShownEntry(item);
  if (!entry) return;
  SetColour(LBL_SelColor, QPalette::Window, ToQColor(entry->ShowColor));
  SelectedCode = QString::fromStdString(entry->ColorCode);
  EDT_SelColor->setText(SelectedCode);
  BBTN_Ok->setEnabled(true);
  // With the focus on OK, the colour can be confirmed from the keyboard right after it is picked.
  BBTN_Ok->setFocus();
}

void TDefColor::SB_SafeColorClick(QToolButton* button) { ShowColorList(Tag(button)); }

}  // namespace pigmora
