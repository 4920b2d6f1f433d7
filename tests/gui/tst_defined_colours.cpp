// The defined colours dialog: its two lists, the selection and the result.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "DefColor_src.h"
#include "fonts.h"
#include "scripted_prompts.h"
#include "widget_helpers.h"

using namespace pigmora;

namespace {

// Tests the colour dialog on its own, without the main window, by clicking rows and list buttons
// and reading back the swatch, patch, code field and SelectedCode. The helpers find rows by
// caption and work out the expected colour from that caption, so the dialog is checked against its
// own labels. The highlighted row and the chosen code are separate states: several tests clear the
// first and require the second to stay. A new dialog and prompts are made for each test, so no
// choice carries over.
QStringList Captions(const TDefColor& d) {
  QStringList out;
  for (int i = 0; i < d.LV_ColorList->topLevelItemCount(); ++i)
    out << d.LV_ColorList->topLevelItem(i)->text(0);
  return out;
}

// Scrolling comes first because the item's rectangle is relative to the viewport; for a row out of
// view its centre would lie outside and the click would miss. The row must exist, as the item is
// used unchecked.
void ClickRow(TDefColor& d, int row) {
  QTreeWidgetItem* item = d.LV_ColorList->topLevelItem(row);
  d.LV_ColorList->scrollToItem(item);
  QTest::mouseClick(d.LV_ColorList->viewport(), Qt::LeftButton, {},
                    d.LV_ColorList->visualItemRect(item).center());
}

// Gives -1 for a caption that is not in the current list, so switch to the right list before
// passing the result to ClickRow.
int RowOf(const TDefColor& d, const QString& caption) {
  return static_cast<int>(Captions(d).indexOf(caption));
}

// A pixmap of another size, or two corners that differ, gives an invalid colour. Callers compare
// with a valid one, so either case fails the test.
QColor SwatchColour(const TDefColor& d, int row, QIcon::Mode mode) {
  const QIcon icon = d.LV_ColorList->topLevelItem(row)->icon(0);
  const QImage img = icon.pixmap(QSize(100, 20), mode).toImage();
  if (img.size() != QSize(100, 20)) return {};
  // One colour all over: the two far corners say so.
  const QColor c = img.pixelColor(0, 0);
  return img.pixelColor(99, 19) == c ? c : QColor();
}

// The colour a row's caption names: its own six digits, or its keyword.
QColor ColourOfCaption(const QString& caption) {
  // Length alone does not decide it: ORANGE has six characters too, but its O, R, N and G are not
  // hexadecimal digits, so it is looked up as a keyword.
  const bool code = caption.size() == 6 && !caption.contains(QRegularExpression("[^0-9A-F]"));
  return QColor::fromString(code ? "#" + caption : caption.toLower());
}

}  // namespace

class DefinedColoursTest : public QObject {
  Q_OBJECT

  ScriptedPrompts* prompts = nullptr;
  TDefColor* d = nullptr;

 private slots:
  void initTestCase() { RegisterFontSubstitutions(); }
  void init() {
    prompts = new ScriptedPrompts;
    d = new TDefColor(*prompts);
    d->show();
    // Key presses and the focus check depend on the dialog being the active window.
    QApplication::setActiveWindow(d);
    QVERIFY(QTest::qWaitForWindowActive(d));
  }
  void cleanup() {
    // The dialog was built on the prompts object, so it is deleted before it.
    delete d;
    delete prompts;
  }

  void opensOnTheBrowserSafeList() {
    const QStringList rows = Captions(*d);
    // Six levels per channel, 00 to FF in steps of 33, give 6 × 6 × 6 = 216 rows. Blue changes
    // fastest, so row 5 is 0000FF and row 6 moves green on to 003300.
    QCOMPARE(rows.size(), 216);
    QCOMPARE(rows.first(), QString("000000"));
    QCOMPARE(rows[6], QString("003300"));
    QCOMPARE(rows.last(), QString("FFFFFF"));
    QVERIFY(d->SB_SafeColor->isChecked());
    QVERIFY(!d->BBTN_Ok->isEnabled());
    QCOMPARE(d->EDT_SelColor->text(), QString());
    QCOMPARE(d->LBL_SelColor->palette().color(QPalette::Window),
             d->palette().color(QPalette::Window));
    // The code already reads as black although nothing is chosen; the disabled OK button, the
    // empty field and the window-coloured patch show that there is no choice yet.
    QCOMPARE(d->SelectedCode, QString("000000"));
    QVERIFY(d->LV_ColorList->selectedItems().isEmpty());
  }

  void namedList() {
    QTest::mouseClick(d->SB_ColorName, Qt::LeftButton);
    const QStringList rows = Captions(*d);
    QCOMPARE(rows.size(), 140);
    QCOMPARE(rows.first(), QString("ALICEBLUE"));
    QCOMPARE(rows.last(), QString("YELLOWGREEN"));
    QVERIFY(rows.contains("LIGHTGREY"));
    for (const char* variant : {"LIGHTGRAY", "GREY", "DIMGREY"}) QVERIFY(!rows.contains(variant));
    // Two names for one colour both stay in the list and give the same code.
    for (const char* name : {"AQUA", "CYAN"}) {
      ClickRow(*d, RowOf(*d, name));
      QCOMPARE(d->SelectedCode, QString("00FFFF"));
    }
  }

  // All 356 rows: the swatch, the patch and the code field show the colour
  // that the row's caption names.
  void everyRowShowsItsColour() {
    for (QToolButton* list : {d->SB_SafeColor, d->SB_ColorName}) {
      QTest::mouseClick(list, Qt::LeftButton);
      const QStringList rows = Captions(*d);
      for (int i = 0; i < rows.size(); ++i) {
        const QColor expected = ColourOfCaption(rows[i]);
        // Without this check an unreadable caption would give an invalid colour, which is also
        // what SwatchColour returns on failure, and the two would match.
        QVERIFY2(expected.isValid(), qPrintable(rows[i]));
        QCOMPARE(SwatchColour(*d, i, QIcon::Normal), expected);
        QCOMPARE(SwatchColour(*d, i, QIcon::Selected), expected);  // not tinted when chosen
        // Making the row current in code is enough to update the patch and the field, and avoids
        // scrolling and clicking through hundreds of rows.
        d->LV_ColorList->setCurrentItem(d->LV_ColorList->topLevelItem(i));
        QCOMPARE(d->LBL_SelColor->palette().color(QPalette::Window), expected);
        // QColor::name gives a lower-case "#rrggbb"; dropping the first character and raising the
        // case gives the field's form.
        QCOMPARE(d->EDT_SelColor->text(), expected.name().mid(1).toUpper());
      }
    }
  }

  void selectingEnablesOkWhichTakesEnter() {
    ClickRow(*d, 5);
    QCOMPARE(d->EDT_SelColor->text(), QString("0000FF"));
    QVERIFY(d->BBTN_Ok->isEnabled());
    // Choosing a row moves the focus to OK, so a click followed by Return finishes the dialog. The
    // key is sent to the focused widget to follow that same path.
    QCOMPARE(QApplication::focusWidget(), d->BBTN_Ok);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(d->SelectedCode, QString("0000FF"));
  }

  void clickingBesideTheRowsKeepsTheChoice() {
    ClickRow(*d, 5);
    const QRect row = d->LV_ColorList->visualItemRect(d->LV_ColorList->topLevelItem(5));
    // The only column is 300 pixels wide in a 329-pixel list, so a point two pixels from the
    // viewport's right edge, at the row's own height, is meant to hit no item.
    QTest::mouseClick(d->LV_ColorList->viewport(), Qt::LeftButton, {},
                      QPoint(d->LV_ColorList->viewport()->width() - 2, row.center().y()));
    QVERIFY(d->LV_ColorList->selectedItems().isEmpty());
    QCOMPARE(d->SelectedCode, QString("0000FF"));
    QCOMPARE(d->EDT_SelColor->text(), QString("0000FF"));
    QVERIFY(d->BBTN_Ok->isEnabled());
  }

  void switchingListsKeepsTheChoice() {
    QTest::mouseClick(d->SB_ColorName, Qt::LeftButton);
    ClickRow(*d, RowOf(*d, "CORAL"));
    QTest::mouseClick(d->SB_SafeColor, Qt::LeftButton);
    QCOMPARE(Captions(*d).size(), 216);
    QVERIFY(d->LV_ColorList->selectedItems().isEmpty());
    // Neither 7F nor 50 is one of the 216-row list's levels, so FF7F50 cannot have come from a row
    // there; it has to be the choice kept from the named list.
    QCOMPARE(d->EDT_SelColor->text(), QString("FF7F50"));
    QTest::mouseClick(d->BBTN_Ok, Qt::LeftButton);
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(d->SelectedCode, QString("FF7F50"));
  }

  // Each list opens at its first entry, wherever the other one was scrolled.
  void switchingListsOpensEachAtItsTop() {
    const auto firstShown = [this] {
      QCoreApplication::processEvents();  // the view lays itself out late
      // A point just inside the top left corner finds the first visible row; an empty list gives a
      // marker instead of a null pointer.
      const QTreeWidgetItem* top = d->LV_ColorList->itemAt(QPoint(4, 4));
      return top ? top->text(0) : QString("<none>");
    };
    // The dialog opens on the other list, so the first pass goes to the names and back, and the
    // second starts where the first ended and switches the other way.
    for (QToolButton* from : {d->SB_ColorName, d->SB_SafeColor}) {
      QTest::mouseClick(from, Qt::LeftButton);
      ClickRow(*d, d->LV_ColorList->topLevelItemCount() - 1);  // scrolls to the end
      // Confirms that the list really left its top; otherwise the check after switching would pass
      // without any reset.
      QVERIFY(firstShown() != Captions(*d).first());
      QToolButton* to = from == d->SB_ColorName ? d->SB_SafeColor : d->SB_ColorName;
      QTest::mouseClick(to, Qt::LeftButton);
      QCOMPARE(firstShown(), Captions(*d).first());
      QCOMPARE(d->LV_ColorList->verticalScrollBar()->value(), 0);
    }
  }

  void escapeCancels() {
    ClickRow(*d, 5);
    QTest::keyClick(d, Qt::Key_Escape);
    QCOMPARE(d->result(), int(QDialog::Rejected));
  }

  void unknownListKindIsReported() {
    prompts->answers.push_back(Answer::Ok);
    // The dialog opened with 216 rows, so the final count of 0 shows that an unknown kind empties
    // the list as well as reporting the error. The answer is queued beforehand because the message
    // appears during this call.
    d->ShowColorList(3);
    QCOMPARE(prompts->messages.size(), 1u);
    QCOMPARE(prompts->messages[0].text, QString("カラーチャート表示処理"));
    QCOMPARE(prompts->messages[0].caption, QString("Pigmora プログラム論理矛盾"));
    QCOMPARE(prompts->messages[0].icon, MessageIcon::Error);
    QCOMPARE(d->LV_ColorList->topLevelItemCount(), 0);
  }

  void dialogAsDesigned() {
    QCOMPARE(d->windowTitle(), QString("定義色選択"));
    QCOMPARE(d->size(), QSize(464, 407));
    QCOMPARE(d->LV_ColorList->geometry(), QRect(16, 8, 329, 329));
    QCOMPARE(d->LV_ColorList->headerItem()->text(0), QString("色見本"));
    // Narrower than the list itself, which leaves the strip beside the rows that
    // clickingBesideTheRowsKeepsTheChoice clicks in.
    QCOMPARE(d->LV_ColorList->columnWidth(0), 300);
    QCOMPARE(Tag(d->SB_SafeColor), 1);
    QCOMPARE(Tag(d->SB_ColorName), 2);
    QVERIFY(!(d->windowFlags() & Qt::WindowCloseButtonHint));
  }
};

QTEST_MAIN(DefinedColoursTest)
#include "tst_defined_colours.moc"
