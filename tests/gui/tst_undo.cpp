// Undo and redo of the scheme: each kind of user action is one step named in
// the context menu, undo brings back the colours, the selected target and the
// working colour exactly, a slider drag is one step, and a sequence undone to
// the start and redone to the end leaves the same scheme and settings file.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <functional>

#include <QApplication>

#include "ColorPallet_src.h"
#include "ColourSpaceEditor_src.h"
#include "ContrastCheck_src.h"
#include "fonts.h"
#include "window_test.h"
#include "screen_reader.h"

using namespace pigmora;

namespace {

// A screen of one colour, read as pictures.
class OneColourScreen : public ScreenReader {
 public:
  Way HowToPick() override { return Way::Pictures; }
  // The picture is as large as the area it covers, 200 by 100, so one pixel is one point. With a
  // single colour, the exact place of the click does not matter.
  std::vector<ScreenPicture> GrabScreens() override {
    QImage p(200, 100, QImage::Format_RGB32);
    p.fill(qRgb(0x2A, 0x6B, 0x9C));
    return {{p, QRect(0, 0, 200, 100)}};
  }
  void PickOnDesktop(QWidget*, std::function<void(const DesktopPick&)>) override {}
  std::optional<QPoint> PointerInDevicePixels() override { return std::nullopt; }
};

// Gives null both before the picker opens and after it has closed or been hidden, so the tests can
// also use it to wait for the end of a pick.
QWidget* OpenPicker() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "ScreenPicker" && w->isVisible()) return w;
  return nullptr;
}

}  // namespace

// Actions lists the user actions as data, Now takes a snapshot of the window, and the tests
// compare snapshots around undo and redo on the main window's stack. Started leaves the window in
// a state in which the actions have something to change.
class UndoTest : public WindowTest {
  Q_OBJECT

  OneColourScreen screen;

  // Everything undo must bring back, as the window shows it.
  struct Shown {
    Scheme scheme;
    QStringList working, hints;
    QList<int> sliders;
    // The defaulted comparison covers all members, so a member added to the snapshot is compared
    // without further work.
    bool operator==(const Shown&) const = default;
  };
  // The texts and sliders are read from the widgets and not derived from the scheme, so an undo
  // that restores the scheme but leaves a control behind is noticed.
  Shown Now() const {
    return {f->CurrentScheme(), Texts(*f, -1), Hints(*f), {f->Controls().SLB_R->value(), f->Controls().SLB_G->value(), f->Controls().SLB_B->value()}};
  }
  // Searches by prefix because the menu text goes on with the name of the step. The fallback
  // equals none of the expected texts, so a missing entry fails the comparison.
  QString MenuText(const char* prefix) const {
    for (const QAction* a : f->Controls().ContextMenu->actions())
      if (a->text().startsWith(prefix)) return a->text();
    return "<none>";
  }
  // Setting the slider down and up again around the values stands for press and release of the
  // mouse; without it each value would be a change of its own. The template serves scroll bars and
  // sliders alike.
  template <typename Slider>
  void Drag(Slider* s, std::initializer_list<int> values) {
    s->setSliderDown(true);
    for (const int v : values) s->setValue(v);
    s->setSliderDown(false);
  }
  // Saves without closing the window, so the file can be compared at several points of one test.
  QByteArray SettingsWritten() {
    f->SaveSettings();
    return fx->ReadSettings();
  }

  // The kinds of step, each as the user takes it.
  struct Action {
    const char* name;
    std::function<void(UndoTest&)> take;
    // Brings about what the action needs. It runs before the snapshot and the index are taken, so
    // steps it makes itself are not counted as the action's.
    std::function<void(UndoTest&)> prepare = [](UndoTest&) {};
  };
  static std::vector<Action> Actions() {
    return {
        {"スライダー", [](UndoTest& t) { t.Drag(t.f->Controls().SLB_G, {10, 40, 90}); }},
        {"スライダー", [](UndoTest& t) { QTest::keyClick(t.f->Controls().SLB_B, Qt::Key_Right); }},
        {"カラーコード入力",
         [](UndoTest& t) {
           // The dialog runs inside the double click further down, so its handler has to be queued
           // first.
           t.fx->prompts.modals.push_back([](QDialog& d) {
             d.findChild<QRadioButton*>("RB_RGB")->click();
             for (const char* name : {"MED_R", "MED_G", "MED_B"}) {
               QLineEdit* e = d.findChild<QLineEdit*>(name);
               // The field already holds a value; selecting it makes the typed digits replace it
               // instead of adding to it.
               e->selectAll();
               QTest::keyClicks(e, "33");
             }
             QTest::mouseClick(d.findChild<QPushButton*>("BBTN_Ok"), Qt::LeftButton);
             return d.result();
           });
           QTest::mouseDClick(t.f->Controls().ED_G, Qt::LeftButton);
         }},
        {"色の設定",
         [](UndoTest& t) {
           t.fx->prompts.colours.push_back(QColor(0x12, 0x34, 0x56));
           QTest::mouseClick(t.f->Controls().SBT_Rgb, Qt::LeftButton);
         }},
        {"スポイト",
         [](UndoTest& t) {
           QTest::keyClick(t.f, Qt::Key_P, Qt::ControlModifier);
           // The click lands inside the one-colour picture, and the wait lets the pick finish
           // before the caller looks at the undo stack.
           QWidget* picker = OpenPicker();
           QVERIFY(picker);
           QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(50, 50));
           QTRY_VERIFY(!OpenPicker());
         }},
        {"パレットの色",
         [](UndoTest& t) {
           TColorPallet* p = t.fx->windows.pallet.get();
           QTest::mouseClick(p->Swatches[3], Qt::LeftButton);
           QTest::mouseClick(p->BTN_Paste, Qt::LeftButton);
         }},
        {"カラーセットの読み込み",
         [](UndoTest& t) {
           // This file was saved before the visited-link colour was changed in Started, so loading
           // it changes the scheme and gives a step.
           t.fx->prompts.files.push_back(t.fx->FilePath("start.pcs"));
           QTest::mouseClick(t.f->Controls().SBT_PaletteLoad, Qt::LeftButton);
         }},
        {"提案の適用", [](UndoTest& t) { t.f->Controls().ContrastWindow->ApplySuggestion(0); },
         [](UndoTest& t) {
           QTest::keyClick(t.f, Qt::Key_K, Qt::ControlModifier);
           t.f->Controls().RB_Text->setChecked(true);
           t.f->SetWorkingColour(0x77, 0x77, 0x77);  // 777777 on white fails
         }},
        {"色空間エディタ",
         [](UndoTest& t) { t.Drag(t.f->Controls().ColourEditor->Sliders[0], {100, 500, 900}); },
         [](UndoTest& t) { QTest::keyClick(t.f, Qt::Key_L, Qt::ControlModifier); }},
        {"配色全体の修正",
         [](UndoTest& t) {
           QTest::keyClick(t.f, Qt::Key_K, Qt::ControlModifier);
           // The fix asks before it changes the scheme, and the Yes must be waiting when it does.
           t.fx->prompts.answers.push_back(Answer::Yes);
           t.f->Controls().ContrastWindow->FixWholeScheme();
         }},
    };
  }

 protected:
  void Started() override {
    f->UseScreenReader(screen);
    f->Controls().CB_LinkUnderLine->setChecked(false);  // links against the text count: the default scheme fails there
    f->Controls().RB_Link->setChecked(true);
    // the scheme at start, as a colour set to load later
    fx->prompts.files.push_back(fx->FilePath("start.pcs"));
    // The file name queued above answers the save prompt that this click opens.
    QTest::mouseClick(f->Controls().SBT_PaletteSave, Qt::LeftButton);
    // Moves the scheme away from the saved set, or loading that set later would change nothing.
    // The link is then selected again as the target for the tests.
    f->Controls().RB_VLink->setChecked(true);
    f->SetWorkingColour(200, 10, 10);
    f->Controls().RB_Link->setChecked(true);
  }

 private slots:

  // The state runs on from one action to the next: each is taken, undone and redone, so the
  // following one starts from its result with the index at the top of the stack.
  void eachKindOfActionIsOneStep() {
    for (const Action& a : Actions()) {
      a.prepare(*this);
      const Shown before = Now();
      const int index = f->Controls().Undo->index();
      a.take(*this);
      QCOMPARE(f->Controls().Undo->index(), index + 1);
      QCOMPARE(f->Controls().Undo->undoText(), QString(a.name));
      QCOMPARE(MenuText("元に戻す"), QString("元に戻す ") + a.name);
      const Shown after = Now();
      // Without a visible change, the comparisons after undo and redo would prove nothing.
      QVERIFY2(!(after == before), a.name);
      f->Controls().Undo->undo();
      QCOMPARE(BrokenInvariant(*f), QString());
      QVERIFY2(Now() == before, a.name);
      QCOMPARE(MenuText("やり直し"), QString("やり直し ") + a.name);
      f->Controls().Undo->redo();
      QVERIFY2(Now() == after, a.name);
    }
  }

  // Five values between press and release make one step. Choosing the background makes none, yet
  // the step after it remembers it: the first undo returns to the background as target, the second
  // to the link.
  void aDragIsOneStepAndSelectingIsNone() {
    const int steps = f->Controls().Undo->count();
    const Shown before = Now();
    Drag(f->Controls().SLB_R, {1, 2, 3, 50, 120});
    QCOMPARE(f->Controls().Undo->count(), steps + 1);
    f->Controls().RB_Back->setChecked(true);  // no step, but the next starts from it
    QCOMPARE(f->Controls().Undo->count(), steps + 1);
    Drag(f->Controls().SLB_B, {0, 7});
    QCOMPARE(f->Controls().Undo->count(), steps + 2);
    const Shown twoDrags = Now();
    f->Controls().Undo->undo();
    QVERIFY(f->Controls().RB_Back->isChecked());
    f->Controls().Undo->undo();
    QVERIFY(Now() == before);
    QVERIFY(f->Controls().RB_Link->isChecked());
    f->Controls().Undo->redo();
    f->Controls().Undo->redo();
    QVERIFY(Now() == twoDrags);
  }

  void aSequenceUndoneAndRedoneGivesTheSameSchemeAndFile() {
    // Drops the steps made by Started, so undoing everything ends at this snapshot and not before
    // it.
    f->Controls().Undo->clear();
    const Shown start = Now();
    const QByteArray startFile = SettingsWritten();
    for (const Action& a : Actions()) {
      a.prepare(*this);
      a.take(*this);
    }
    f->Controls().SBT_16->click();  // the radix is how the texts are written, not a step
    const Shown end = Now();
    const QByteArray endFile = SettingsWritten();
    // Guards the later comparisons: if the actions left the file as it was, finding the start file
    // again would mean nothing.
    QVERIFY(startFile != endFile);
    // At least, not exactly, because the preparations may add steps of their own.
    QVERIFY(f->Controls().Undo->count() >= static_cast<int>(Actions().size()));
    while (f->Controls().Undo->canUndo()) f->Controls().Undo->undo();
    // The radix stays at 16 through the undo, so the texts differ from the start and a whole
    // snapshot cannot be compared here. The colours, the target and the file can, since none of
    // them depends on the radix.
    QCOMPARE(f->CurrentScheme().Colours(), start.scheme.Colours());
    QCOMPARE(f->CurrentScheme().Selected(), start.scheme.Selected());
    QCOMPARE(SettingsWritten(), startFile);
    while (f->Controls().Undo->canRedo()) f->Controls().Undo->redo();
    QVERIFY(Now() == end);
    QCOMPARE(SettingsWritten(), endFile);
  }

  void theKeysWorkAnywhereInTheWindow() {
    // Shortcuts reach only the active window, so the test waits for activation before it sends
    // keys.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    const Shown before = Now();
    Drag(f->Controls().SLB_R, {99});
    const Shown after = Now();
    QTest::keyClick(f, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(Now() == before);
    QTest::keyClick(f, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(Now() == after);
    // while a channel field has the focus, were it one that takes typing
    f->Controls().ED_R->setReadOnly(false);
    // An editable line edit has an undo of its own on Ctrl+Z. The field is made writable and
    // focusable to show that the scheme's undo still gets the key.
    f->Controls().ED_R->setFocusPolicy(Qt::StrongFocus);
    f->Controls().ED_R->setFocus();
    QTRY_VERIFY(f->Controls().ED_R->hasFocus());
    QTest::keyClick(f->Controls().ED_R, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(Now() == before);
    QTest::keyClick(f->Controls().ED_R, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(Now() == after);
    // A slider takes keys too, so the undo is tried once more with the focus on one.
    f->Controls().SLB_G->setFocus();
    QTest::keyClick(f->Controls().SLB_G, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(Now() == before);
  }

  // 777777 on white: Enter in the check applies 767676; Ctrl+Z in the main
  // window brings 777777 back, Ctrl+Y the suggestion again.
  void aSuggestionAppliedIsUndoneInTheMainWindow() {
    // The target is selected first, because the working colour goes to whichever target is
    // selected.
    f->Controls().RB_Text->setChecked(true);
    f->SetWorkingColour(0x77, 0x77, 0x77);
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    QTest::keyClick(f, Qt::Key_K, Qt::ControlModifier);
    TContrastCheck* check = f->Controls().ContrastWindow;
    QVERIFY(QTest::qWaitForWindowExposed(check));
    check->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(check));
    QTest::keyClick(check->LV_Contrast, Qt::Key_Return);
    const DisplayColor grey77 = MakeDisplayColor(0x77, 0x77, 0x77), grey76 = MakeDisplayColor(0x76, 0x76, 0x76);
    // On white, 777777 has a contrast of about 4.48 to 1, just under the 4.5 wanted for normal
    // text, and 767676 about 4.54. One step darker is therefore enough.
    QCOMPARE(f->SchemeColours()[0], grey76);
    // in the check window too
    QTest::keyClick(check->LV_Contrast, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f->SchemeColours()[0], grey77);
    QTest::keyClick(check->LV_Contrast, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f->SchemeColours()[0], grey76);
    f->activateWindow();
    // Activation arrives later through the window system, so it is waited for before the next key.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(f));
    QTest::keyClick(f, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f->SchemeColours()[0], grey77);
    // 0x77 is 119, and the working colour must follow the scheme back.
    QCOMPARE(Texts(*f, -1), (QStringList{"119", "119", "119"}));
    QTest::keyClick(f, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(f->SchemeColours()[0], grey76);
  }

  void atMostTwoHundredSteps() {
    // Left and Right alternate, so the value goes back and forth instead of sticking at an end of
    // the range where a key changes nothing. The 230 presses go well past the limit, and the count
    // must stop at 200.
    for (int i = 0; i < 230; ++i) QTest::keyClick(f->Controls().SLB_R, i % 2 ? Qt::Key_Right : Qt::Key_Left);
    QCOMPARE(f->Controls().Undo->count(), 200);
  }
};

QTEST_MAIN(UndoTest)
#include "tst_undo.moc"
