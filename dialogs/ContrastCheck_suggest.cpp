// The contrast check's suggestions: the level chooser, the note on the
// selected row, applying a row's suggestion (Enter, a double-click, the
// table's menu) and the whole-scheme fix. The arithmetic is the model's.
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ContrastCheck_src.h"
#include "colour_code.h"
#include "error_box.h"
#include "prompts.h"
#include "scheme_fix.h"
#include "scheme_host.h"
#include "translations.h"

namespace pigmora {

namespace {

constexpr const char* kTargetLabels[kTargetCount] = {
    QT_TRANSLATE_NOOP("pigmora::TContrastCheck", "本文"),
    QT_TRANSLATE_NOOP("pigmora::TContrastCheck", "リンク"),
    QT_TRANSLATE_NOOP("pigmora::TContrastCheck", "既読リンク"),
    QT_TRANSLATE_NOOP("pigmora::TContrastCheck", "アクティブリンク"),
    QT_TRANSLATE_NOOP("pigmora::TContrastCheck", "セル背景"),
    QT_TRANSLATE_NOOP("pigmora::TContrastCheck", "背景")};
constexpr const char* kApplyStep = QT_TRANSLATE_NOOP("pigmora::TContrastCheck", "提案の適用");
constexpr const char* kFixStep = QT_TRANSLATE_NOOP("pigmora::TContrastCheck", "配色全体の修正");
constexpr const char* kFixCaption = QT_TRANSLATE_NOOP("pigmora::TContrastCheck", "配色全体を直す");

QString Hex(DisplayColor c) { return QString::fromStdString(HexCode(c)); }
QString Side(const ContrastPair& p, const ColourChange& c) {
  return c.target == p.foreground ? TContrastCheck::tr("前景") : TContrastCheck::tr("背景");
}
QString Figure(double v, int decimals) { return QString::number(v, 'f', decimals); }
QString MinimumText(double minimum) { return QString::number(minimum) + ":1"; }

QString RowNames(const std::vector<ContrastPair>& pairs, const std::vector<std::size_t>& rows) {
  QStringList names;
  for (const std::size_t r : rows) names << TContrastCheck::tr("「%1」").arg(ModelText(pairs[r].name));
  return names.join(TContrastCheck::tr("、"));
}

}  // namespace

void TContrastCheck::BuildSuggestionControls(Prompts& prompts) {
  auto* levelRow = new QHBoxLayout;
  auto* levelLabel = new QLabel(tr("提案の基準："), this);
  CB_Level = new QComboBox(this);
  CB_Level->setObjectName("CB_Level");
  for (const ContrastLevel level : kContrastLevels) CB_Level->addItem(ModelText(ContrastLevelName(level)));
  levelLabel->setBuddy(CB_Level);
  BTN_FixAll = new QPushButton(tr("配色全体を直す(&F)..."), this);
  BTN_FixAll->setObjectName("BTN_FixAll");
  BTN_FixAll->setAutoDefault(false);
  levelRow->addWidget(levelLabel);
  levelRow->addWidget(CB_Level);
  levelRow->addStretch(1);
  levelRow->addWidget(BTN_FixAll);
  auto* box = static_cast<QVBoxLayout*>(layout());
  box->insertLayout(0, levelRow);

  LBL_Suggestion = new QLabel(this);
  LBL_Suggestion->setObjectName("LBL_Suggestion");
  LBL_Suggestion->setTextFormat(Qt::PlainText);
  LBL_Suggestion->setWordWrap(true);
  // Three lines kept, so that the table does not jump as the note changes.
  LBL_Suggestion->setMinimumHeight(3 * fontMetrics().lineSpacing());
  LBL_Suggestion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  box->insertWidget(box->indexOf(LV_Contrast) + 1, LBL_Suggestion);

  TableMenu = new QMenu(this);
  TableMenu->setObjectName("TableMenu");
  QAction* apply = TableMenu->addAction(tr("提案を適用(&A)\tEnter"));
  QAction* fix = TableMenu->addAction(tr("配色全体を直す(&F)..."));
  LV_Contrast->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(LV_Contrast, &QWidget::customContextMenuRequested, this, [this, apply](const QPoint& at) {
    const int row = LV_Contrast->rowAt(at.y());
    if (row >= 0) LV_Contrast->selectRow(row);
    const int current = LV_Contrast->currentRow();
    apply->setEnabled(current >= 0 && static_cast<std::size_t>(current) < suggestions_.size() &&
                      suggestions_[static_cast<std::size_t>(current)].Offered() &&
                      !suggestions_[static_cast<std::size_t>(current)].passes);
    TableMenu->popup(LV_Contrast->viewport()->mapToGlobal(at));
  });

  const auto applyCurrent = [this] { ApplySuggestion(LV_Contrast->currentRow()); };
  ConnectGuarded(prompts, this, apply, &QAction::triggered, applyCurrent);
  ConnectGuarded(prompts, this, fix, &QAction::triggered, [this] { FixWholeScheme(); });
  ConnectGuarded(prompts, this, BTN_FixAll, &QPushButton::clicked, [this] { FixWholeScheme(); });
  ConnectGuarded(prompts, this, LV_Contrast, &QTableWidget::cellDoubleClicked, applyCurrent);
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* enter = new QShortcut(QKeySequence(key), this);
    ConnectGuarded(prompts, this, enter, &QShortcut::activated, applyCurrent);
  }
  ConnectGuarded(prompts, this, CB_Level, &QComboBox::currentIndexChanged, [this] { SchemeChanged(); });
  ConnectGuarded(prompts, this, LV_Contrast, &QTableWidget::currentCellChanged, [this] { ShowSuggestionNote(); });
}

ContrastLevel TContrastCheck::Level() const {
  const int i = CB_Level->currentIndex();
  return i < 0 ? ContrastLevel::AaNormal : kContrastLevels[static_cast<std::size_t>(i)];
}

QString TContrastCheck::SuggestionCellText(const ContrastPair& p, const RowSuggestion& s) {
  if (s.passes) return {};
  const std::optional<ColourChange>& c = s.Offered();
  if (!c) return tr("この色相にはなし");
  QString text = Side(p, *c) + " " + Hex(c->to);
  if (!s.breaks.empty()) text += s.keeping ? tr("（他の行を保つ色）") : tr("（他の行が不合格に）");
  return text;
}

QString TContrastCheck::SuggestionColumnSample() { return tr("背景 888888（他の行が不合格に）"); }

void TContrastCheck::ShowSuggestionNote() {
  const int row = LV_Contrast->currentRow();
  QString note;
  if (row >= 0 && static_cast<std::size_t>(row) < suggestions_.size()) {
    const bool overWall = static_cast<std::size_t>(row) >= suggestions_.size() - wallSpots_.size();
    const ContrastPair& p = pairs_[static_cast<std::size_t>(row)];
    const RowSuggestion& s = suggestions_[static_cast<std::size_t>(row)];
    const QString minimum = MinimumText(RowMinimum(p.kind, Level()));
    const std::optional<ColourChange>& c = s.Offered();
    if (s.passes) {
      note = tr("この行は %1 に届いています。").arg(minimum);
    } else if (!c) {
      note = overWall ? tr("壁紙の見えている部分には明るい点も暗い点もあり、文字を黒にしても白にしても、すべての点と %1 "
                           "に届きません。")
                            .arg(minimum)
                      : tr("前景 %1 と背景 %2 はどちらも中ほどの明るさで、どちらを黒にしても白にしても %3 "
                           "に届きません。この色相で届く色はありません。")
                            .arg(Hex(p.foregroundColour), Hex(p.backgroundColour), minimum);
    } else {
      QString reached = tr("見えている壁紙のどの点とも %1 以上").arg(minimum);
      if (!overWall) {
        const SchemeColours after = Apply(host_.SchemeColours(), *c);
        reached = QString::fromStdString(FormatRatio(ContrastRatio(after[static_cast<std::size_t>(p.foreground)],
                                                                   after[static_cast<std::size_t>(p.background)])));
      }
      note = tr("%1を %2 から %3 にすると %4 になります（色差 ΔE %5）。")
                 .arg(Side(p, *c), Hex(c->from), Hex(c->to), reached, Figure(c->deltaE, 3));
      if (!s.breaks.empty() && s.keeping) {
        note += tr("最も近い色 %1 では %2 が不合格になるため、他の行も合格のままにする色です。")
                    .arg(Hex(s.nearest->to), RowNames(pairs_, s.breaks));
      } else if (!s.breaks.empty()) {
        note += tr("ただし %1 が不合格になります。他の行をすべて保つ色はこの色相にはありません。")
                    .arg(RowNames(pairs_, s.breaks));
      }
      note += tr("Enter かダブルクリックで適用します。");
    }
  }
  if (LBL_Suggestion->text() != note) LBL_Suggestion->setText(note);
}

void TContrastCheck::ApplySuggestion(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= suggestions_.size()) return;
  const RowSuggestion& s = suggestions_[static_cast<std::size_t>(row)];
  if (s.passes || !s.Offered()) return;
  const ColourChange change = *s.Offered();  // the table is made anew while it is applied
  host_.ApplySchemeColours({change}, tr(kApplyStep));
}

void TContrastCheck::FixWholeScheme() {
  const QString level = ModelText(ContrastLevelName(Level()));
  const std::optional<SchemeFix> fix = FixScheme(host_.SchemeColours(), host_.CurrentPageRules(), Level());
  if (!fix) {
    prompts_.Message(this, tr("すべての行を %1 に合格させる配色は見つかりませんでした。").arg(level), tr(kFixCaption),
                     MessageIcon::Information, MessageButtons::Ok);
    return;
  }
  if (fix->changes.empty()) {
    prompts_.Message(this, tr("すべての行が %1 に合格しています。").arg(level), tr(kFixCaption), MessageIcon::Information,
                     MessageButtons::Ok);
    return;
  }
  QString text = tr("すべての行を %1 に合格させるには、次の色を変えます。\n\n").arg(level);
  for (const ColourChange& c : fix->changes) {
    text += tr("%1　%2 → %3（ΔE %4）\n")
                .arg(tr(kTargetLabels[static_cast<std::size_t>(c.target)]), Hex(c.from), Hex(c.to), Figure(c.deltaE, 3));
  }
  text += tr("\n変える色 %1 個、色差の合計 ΔE %2。\nこの配色にしますか？")
              .arg(QString::number(fix->changes.size()), Figure(fix->totalDeltaE, 3));
  if (prompts_.Message(this, text, tr(kFixCaption), MessageIcon::Question, MessageButtons::YesNo) == Answer::Yes)
    host_.ApplySchemeColours(fix->changes, tr(kFixStep));
}

}  // namespace pigmora
