// The main functions without a mouse: every step below is a key press, and
// every control it needs is reached with Tab. Custom-drawn controls show the
// focus.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSlider>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "ColorPallet_src.h"
#include "ColourSpaceEditor_src.h"
#include "ContrastCheck_src.h"
#include "fonts.h"
#include "window_test.h"

using namespace pigmora;

// The slots drive the main window f and its companion windows through QTest key events and then
// check widget state. Focus is what they share: TabTo moves it, Press sends one key to a named
// widget, and SwitchTo has to come before TabTo for a widget in another window, because Tab goes
// to whatever widget the application has focused. Dialogs are answered by callbacks or paths
// queued in fx->prompts before the key that opens them.
class KeyboardTest : public WindowTest {
  Q_OBJECT

  // Tab until w has the focus; fails when the tab chain never reaches it.
  static bool TabTo(QWidget* w) {
    // The focus widget is read again for each Tab, since the previous one moved it; with nothing
    // focused the key goes to the window. A widget that already has the focus costs no key, and
    // 120 presses end the search in a chain that never reaches w.
    for (int i = 0; i < 120 && !w->hasFocus(); ++i)
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w->window(), Qt::Key_Tab);
    return w->hasFocus();
  }
  static void Press(QWidget* w, Qt::Key key) { QTest::keyClick(w, key); }
  // What the desktop's own keys do: another window of the program becomes the
  // one the keys go to.
  static bool SwitchTo(QWidget* window) {
    // activateWindow only asks the window system, which may act later; setActiveWindow changes
    // Qt's own idea at once, so the result can be checked without waiting.
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QApplication::activeWindow() == window;
  }

  // Searches the main window only. A wrong name or a type that does not match gives null.
  template <typename W = QWidget>
  W* Main(const char* name) { return f->findChild<W*>(name); }

 protected:
  // Without an active window the application has no focus widget, and TabTo would run to its
  // limit.
  void Started() override {
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
  }

 private slots:

  void targetsAndChannels() {
    // Tab reaches the selected target; the arrow keys choose another.
    QVERIFY(TabTo(Main("RB_Text")));
    auto* back = Main<QRadioButton>("RB_Back");
    // Each Down goes to the widget focused by then, because the arrow moves the focus along with
    // the choice.
    for (int i = 0; i < 5; ++i) Press(QApplication::focusWidget(), Qt::Key_Down);
    QVERIFY(back->isChecked());

    auto* red = Main<QScrollBar>("SLB_R");
    QVERIFY(TabTo(red));
    const int start = red->value();  // the page background's 255
    // From 255 the first moves go down: Left gives 254 and PageUp 238, a step of 1 and a page of
    // 16. PageDown and Right then lead back to 254 and 255.
    Press(red, Qt::Key_Left);
    QCOMPARE(red->value(), start - 1);
    Press(red, Qt::Key_PageUp);
    QCOMPARE(red->value(), start - 17);
    Press(red, Qt::Key_PageDown);
    Press(red, Qt::Key_Right);
    QCOMPARE(red->value(), start);
    Press(red, Qt::Key_Home);
    QCOMPARE(Texts(*f, 5).at(0), QString("000"));
    QCOMPARE(red->accessibleName(), QString("R（赤） 0"));
  }

  void copyAndCodeInputFromTheKeyboard() {
    QString shown;
    // Queued before Space is pressed, as the dialog is dealt with during that key press. The text
    // is copied to shown because it is checked after the dialog is done.
    fx->prompts.modals.push_back([&](QDialog& d) {
      shown = d.findChild<QLineEdit*>("ED_Default")->text();
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Escape);
      return d.result();
    });
    auto* copy = Main<QToolButton>("SBT_Link");
    QVERIFY(TabTo(copy));
    Press(copy, Qt::Key_Space);
    QCOMPARE(fx->prompts.modalAsks, std::vector<QString>{"Copy"});
    QVERIFY(!shown.isEmpty());

    // Enter on a working-colour field opens the code input, as a double-click does.
    fx->prompts.modals.push_back([](QDialog& d) {
      auto* html = d.findChild<QRadioButton*>("RB_HTML");
      QTest::keyClick(html, Qt::Key_Space);
      auto* code = d.findChild<QLineEdit*>("MED_HTML");
      code->setFocus();
      // With the old text selected, the typed digits replace it instead of being inserted into it.
      code->selectAll();
      QTest::keyClicks(code, "102030");
      QTest::keyClick(code, Qt::Key_Return);
      return d.result();
    });
    auto* green = Main<QLineEdit>("ED_G");
    QVERIFY(TabTo(green));
    Press(green, Qt::Key_Return);
    QCOMPARE(fx->prompts.modalAsks.back(), QString("CodeInput"));
    // 10, 20 and 30 are hexadecimal: 16, 32 and 48, padded to three digits.
    QCOMPARE(Texts(*f, -1), (QStringList{"016", "032", "048"}));
  }

  void paletteSwatchesSelectTakeAndGiveBack() {
    auto* view = Main<QToolButton>("SBT_PalletView");
    QVERIFY(TabTo(view));
    Press(view, Qt::Key_Space);
    TColorPallet* palette = f->Controls().PalletWindow;
    QVERIFY(palette->isVisible());
    QVERIFY(SwitchTo(palette));

    PaletteSwatch* first = palette->Swatches[0];
    QVERIFY(TabTo(first));
    // The swatches stand four to a row, so Down goes from 0 to 4 and Right from 4 to 5.
    Press(first, Qt::Key_Down);
    Press(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), palette->Swatches[5]);
    Press(palette->Swatches[5], Qt::Key_Space);
    QCOMPARE(palette->SelectedIndex, 5);

    f->SetWorkingColour(1, 2, 3);
    QVERIFY(TabTo(palette->BTN_Copy));
    Press(palette->BTN_Copy, Qt::Key_Space);
    // The spoken number counts from one: index 5 is swatch 6.
    QCOMPARE(palette->Swatches[5]->accessibleName(), QString("パレット 6 #010203"));

    // A different working colour first, so that only a paste can bring 1, 2, 3 back.
    f->SetWorkingColour(200, 200, 200);
    QVERIFY(TabTo(palette->BTN_Paste));
    Press(palette->BTN_Paste, Qt::Key_Space);
    QCOMPARE(f->GetWorkingColour(), (std::array<int, 3>{1, 2, 3}));
  }

  void contrastTableWalksCellByCell() {
    QTest::keyClick(f, Qt::Key_K, Qt::ControlModifier);
    TContrastCheck* check = f->Controls().ContrastWindow;
    QVERIFY(check && check->isVisible());
    QVERIFY(SwitchTo(check));
    QTableWidget* table = check->LV_Contrast;
    QVERIFY(TabTo(table));
    // One Down from the top row gives row 1. Column 0 holds the row's name, which the accessible
    // text of the cell must begin with.
    Press(table, Qt::Key_Right);
    Press(table, Qt::Key_Right);
    Press(table, Qt::Key_Down);
    const QModelIndex at = table->currentIndex();
    QCOMPARE(at.row(), 1);
    QVERIFY(at.column() >= 1);
    QVERIFY(at.data(Qt::AccessibleTextRole).toString().startsWith(table->item(1, 0)->text() + "、"));
  }

  void colourSpaceEditorFromTheKeyboard() {
    QTest::keyClick(f, Qt::Key_L, Qt::ControlModifier);
    TColourSpaceEditor* editor = f->Controls().ColourEditor;
    QVERIFY(editor && editor->isVisible());
    QVERIFY(SwitchTo(editor));
    // Seven controls: the colour space, then a slider and its field for each of three channels.
    QList<QWidget*> chain{editor->CB_Space};
    for (std::size_t i = 0; i < 3; ++i) chain << editor->Sliders[i] << editor->Fields[i];
    for (QWidget* w : chain) {
      QVERIFY2(TabTo(w), qPrintable(w->objectName()));
      QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
    }
    const std::array<int, 3> before = f->GetWorkingColour();
    QVERIFY(TabTo(editor->Sliders[0]));
    Press(editor->Sliders[0], Qt::Key_End);  // from black: the first steps of lightness are still 000000
    QVERIFY(f->GetWorkingColour() != before);
    QVERIFY(TabTo(editor->CB_Space));
    Press(editor->CB_Space, Qt::Key_Down);
    QCOMPARE(editor->CB_Space->currentText(), QString("HSL"));
    // Sent to the combo box, not the window, so the key has to close the editor from inside a
    // child control.
    Press(editor->CB_Space, Qt::Key_Escape);
    QVERIFY(!editor->isVisible());
  }

  void wallpaperFromTheKeyboard() {
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(QColor(0x33, 0x66, 0xCC));
    const QString path = fx->FilePath("wall.bmp");
    QVERIFY(picture.save(path));
    // The path is the answer to the file prompt that Space on the button opens, so it is queued
    // first.
    fx->prompts.files.push_back(path);
    auto* choose = Main<QToolButton>("SBT_WallFileSelect");
    QVERIFY(TabTo(choose));
    Press(choose, Qt::Key_Space);
    auto* use = Main<QCheckBox>("CB_Wall");
    QVERIFY(TabTo(use));
    Press(use, Qt::Key_Space);
    QVERIFY(use->isChecked());
    QVERIFY(f->findChild<QWidget*>("IMG_Wall")->isVisible());
  }

  // The style draws no focus on these; they draw their own.
  void customDrawnControlsShowTheFocus() {
    // The swatches and the editor's slider need their windows open, or they could not take the
    // focus.
    f->Controls().PalletWindow->show();
    QTest::keyClick(f, Qt::Key_L, Qt::ControlModifier);
    const QList<QWidget*> drawn{Main("SLB_R"), f->Controls().PalletWindow->Swatches[0], f->Controls().PalletWindow->Swatches[15],
                                f->Controls().ColourEditor->Sliders[1]};
    for (QWidget* w : drawn) {
      QVERIFY(SwitchTo(w->window()));
      // The focus is dropped before the first picture; a widget that still had it would look the
      // same in both. SwitchTo runs for each widget because they live in three windows.
      w->clearFocus();
      const QImage without = w->grab().toImage();
      QVERIFY(TabTo(w));
      QVERIFY2(w->grab().toImage() != without, qPrintable(w->objectName()));
    }
  }
};

// The moc file is included below because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
