/*
 * Two schemes are laid out side by side in a grid, and the only answer is the dialog's accept or
 * reject result. The constructor does all the work and keeps neither scheme, so applying the
 * proposal is left to the caller. Layouts set the size here, because the note's length and the
 * captions decide how much room is needed.
 */
#include "SchemeProposal_src.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "colour_code.h"
#include "dialog_parts.h"
#include "fonts.h"
#include "widget_helpers.h"

namespace pigmora {

namespace {

// The colour's own names as the check window's rows call them.
constexpr const char* kTargetCaptions[kTargetCount] = {
    QT_TRANSLATE_NOOP("pigmora::TSchemeProposal", "本文"),
    QT_TRANSLATE_NOOP("pigmora::TSchemeProposal", "リンク"),
    QT_TRANSLATE_NOOP("pigmora::TSchemeProposal", "既読リンク"),
    QT_TRANSLATE_NOOP("pigmora::TSchemeProposal", "アクティブリンク"),
    QT_TRANSLATE_NOOP("pigmora::TSchemeProposal", "セル背景"),
    QT_TRANSLATE_NOOP("pigmora::TSchemeProposal", "背景")};

// Builds one coloured cell. The hexadecimal code is both the visible text and the end of the
// accessible name, so the colour can be told without seeing it.
QLabel* Swatch(QWidget* parent, DisplayColor c, const QString& spoken) {
  const QString code = QString::fromStdString(HexCode(c));
  auto* l = new QLabel(code, parent);
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(Qt::AlignCenter);
  l->setMinimumSize(84, 22);
  l->setAutoFillBackground(true);
  const QColor colour = ToQColor(c);
  SetColour(l, QPalette::Window, colour);
  // The code reads on its own swatch whatever the colour.
  SetColour(l, QPalette::WindowText, ReadableOn(QColor(Qt::black), colour));
  l->setFrameStyle(QFrame::Box | QFrame::Plain);
  l->setAccessibleName(spoken + " " + code);
  return l;
}

}  // namespace

TSchemeProposal::TSchemeProposal(const SchemeColours& now, const SchemeColours& proposed, const QString& note,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("SchemeProposal");
  setWindowTitle(tr("壁紙から配色"));
  setFont(PixelFont(kPGothic, 12));

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(tr("今の配色"), this), 0, 1, Qt::AlignCenter);
  grid->addWidget(new QLabel(tr("壁紙からの配色"), this), 0, 2, Qt::AlignCenter);
  for (int t = 0; t < kTargetCount; ++t) {
    // One index serves the captions and both schemes, so all three must list the colours in the
    // same order. Row 0 holds the headings, which puts colour 0 in row 1.
    const auto i = static_cast<std::size_t>(t);
    const QString caption = tr(kTargetCaptions[t]);
    grid->addWidget(new QLabel(caption, this), t + 1, 0);
    grid->addWidget(Swatch(this, now[i], tr("%1 今").arg(caption)), t + 1, 1);
    grid->addWidget(Swatch(this, proposed[i], tr("%1 提案").arg(caption)), t + 1, 2);
  }

  LBL_Note = new QLabel(note, this);
  LBL_Note->setObjectName("LBL_Note");
  // Characters such as < in the note are shown as they are and not read as markup.
  LBL_Note->setTextFormat(Qt::PlainText);
  LBL_Note->setWordWrap(true);
  // A hidden label takes no room in the layout, so an empty note leaves no gap above the buttons.
  LBL_Note->setVisible(!note.isEmpty());

  // The button row below places the buttons, so the corner given in these rectangles does not
  // matter.
  std::tie(BBTN_Ok, BBTN_Cansel) = MakeOkCancel(this, "BBTN_Cansel", QRect(0, 0, 89, 25), QRect(0, 0, 89, 25));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BBTN_Ok);
  buttons->addWidget(BBTN_Cansel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(LBL_Note);
  layout->addLayout(buttons);
  // Holds the dialog at the size its contents ask for, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(BBTN_Ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(BBTN_Cansel, &QPushButton::clicked, this, &QDialog::reject);
  BBTN_Ok->setFocus();
}

}  // namespace pigmora
