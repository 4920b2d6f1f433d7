#pragma once
// A scheme proposed for the page, shown beside the scheme as it is before
// anything changes: one row per colour, the current colour and the proposed
// one as swatches with their codes. OK takes the proposal.
#include <QDialog>
#include <QString>

#include "scheme_colours.h"

class QLabel;
class QPushButton;

namespace pigmora {

class TSchemeProposal : public QDialog {
  Q_OBJECT

 public:
  // `note`, when not empty, is said under the rows (plain text).
  TSchemeProposal(const SchemeColours& now, const SchemeColours& proposed, const QString& note, QWidget* parent);

  QLabel* LBL_Note = nullptr;
  QPushButton *BBTN_Ok = nullptr, *BBTN_Cansel = nullptr;
};

}  // namespace pigmora
