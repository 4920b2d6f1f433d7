// The colour space editor: Ctrl+L opens it, it follows the working colour
// (another target, a main slider, undo), its sliders and fields set the
// scheme in OKLCH and HSL, a chroma past sRGB sets the mapped colour while the
// window shows both and keeps the value asked, and a drag is one undo step.
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QUndoStack>

#include "ColourSpaceEditor_src.h"
#include "css_colour.h"
#include "form_fixture.h"
#include "widget_helpers.h"
#include "window_test.h"

using namespace pigmora;

namespace {

// The colour a CSS parser reads from the text: what the editor must set for
// the same values.
std::array<int, 3> Css(const char* text) {
  const CssReading r = ReadCssColour(text);
  if (!r) return {-1, -1, -1};
  return {RedOf(r.colour->colour), GreenOf(r.colour->colour), BlueOf(r.colour->colour)};
}

QList<int> Positions(const TColourSpaceEditor* e) {
  return {e->Sliders[0]->value(), e->Sliders[1]->value(), e->Sliders[2]->value()};
}

}  // namespace

class ColourSpaceEditorTest : public WindowTest {
  Q_OBJECT
  TColourSpaceEditor* w = nullptr;

  void OpenEditor() {
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    QTest::keyClick(f, Qt::Key_L, Qt::ControlModifier);
  }
  void UseSpace(const QString& name) { w->CB_Space->setCurrentIndex(w->CB_Space->findText(name)); }
  // A value typed into a field and entered.
  void Type(int field, const QString& text) {
    QLineEdit* line = w->Fields[static_cast<std::size_t>(field)]->findChild<QLineEdit*>();
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
  }
  void Drag(QSlider* s, std::initializer_list<int> values) {
    s->setSliderDown(true);
    for (const int v : values) s->setValue(v);
    s->setSliderDown(false);
  }
  std::array<int, 3> SelectedTargetColour() const {
    const QStringList t = Texts(*f, static_cast<int>(f->CurrentScheme().Selected()));
    return {t[0].toInt(), t[1].toInt(), t[2].toInt()};
  }

 protected:
  void Started() override {
    OpenEditor();
    w = f->Controls().ColourEditor;
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
  }

 private slots:

  void opensByCtrlLFromTheMenuAndClosesByEscape() {
    QCOMPARE(w->windowTitle(), QString("色空間エディタ"));
    QStringList entries;
    for (const QAction* a : f->Controls().ContextMenu->actions()) entries << a->text() + " " + a->shortcut().toString();
    QVERIFY2(entries.contains("色空間エディタ(&L) Ctrl+L"), qPrintable(entries.join(", ")));
    QTest::keyClick(w->Sliders[0], Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    OpenEditor();
    QCOMPARE(f->Controls().ColourEditor, w);
    QVERIFY(w->isVisible());
  }

  // Reference values: CSS Color 4's own examples.
  void followsTheWorkingColour() {
    f->Controls().RB_Back->setChecked(true);
    f->SetWorkingColour(255, 255, 255);
    f->Controls().RB_Text->setChecked(true);
    f->SetWorkingColour(255, 0, 0);  // oklch(62.8% 0.2577 29.23)
    QCOMPARE(Positions(w), (QList<int>{628, 258, 292}));
    QCOMPARE(w->LBL_Colour->text(), QString("#FF0000"));

    f->Controls().RB_Back->setChecked(true);  // another target: white
    QCOMPARE(w->Sliders[0]->value(), 1000);
    QCOMPARE(w->LBL_Colour->text(), QString("#FFFFFF"));

    UseSpace("HSL");
    f->Controls().SLB_R->setValue(0);
    f->Controls().SLB_B->setValue(0);
    f->Controls().SLB_G->setValue(128);  // 008000: hsl(120 100% 25.1%)
    QCOMPARE(Positions(w), (QList<int>{1200, 1000, 251}));
    QCOMPARE(w->Fields[0]->value(), 120.0);
    QCOMPARE(w->Names[2]->text(), QString("輝度 L(&L)"));
    QCOMPARE(w->Sliders[2]->accessibleName(), QString("HSL の輝度 L"));
  }

  void slidersAndFieldsSetTheScheme_data() {
    QTest::addColumn<QString>("space");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QString>("css");
    QTest::newRow("OKLCH") << "OKLCH" << QList<int>{700, 120, 2500} << "oklch(70% 0.12 250)";
    QTest::newRow("OKLCH dark") << "OKLCH" << QList<int>{305, 50, 1402} << "oklch(30.5% 0.05 140.2)";
    QTest::newRow("HSL") << "HSL" << QList<int>{1200, 1000, 250} << "hsl(120 100% 25%)";
    QTest::newRow("HSL grey") << "HSL" << QList<int>{3000, 0, 600} << "hsl(300 0% 60%)";
  }
  void slidersAndFieldsSetTheScheme() {
    QFETCH(QString, space);
    QFETCH(QList<int>, positions);
    QFETCH(QString, css);
    f->Controls().RB_Link->setChecked(true);
    UseSpace(space);
    for (int i = 0; i < 3; ++i) w->Sliders[static_cast<std::size_t>(i)]->setValue(positions[i]);
    const std::array<int, 3> expected = Css(css.toLatin1().constData());
    QCOMPARE(f->GetWorkingColour(), expected);
    QCOMPARE(SelectedTargetColour(), expected);
    QCOMPARE(Positions(w), positions);  // the 8-bit colour does not move them

    // The same values typed, from another colour.
    f->SetWorkingColour(10, 20, 30);
    for (int i = 0; i < 3; ++i) {
      const double value = positions[i] * EditRanges(w->Edit().Space())[static_cast<std::size_t>(i)].step;
      Type(i, QString::number(value, 'f', w->Fields[static_cast<std::size_t>(i)]->decimals()));
    }
    QCOMPARE(f->GetWorkingColour(), expected);
    QCOMPARE(Positions(w), positions);
  }

  void aChromaPastSrgbSetsTheMappedColourAndShowsBoth() {
    Type(0, "50");
    Type(2, "140");
    Type(1, "0.05");
    QVERIFY(w->LBL_Note->isHidden() && w->LBL_Asked->isHidden());
    const std::array<int, 3> inside = f->GetWorkingColour();

    w->Sliders[1]->setValue(370);
    const std::array<int, 3> mapped = Css("oklch(50% 0.37 140)");
    QCOMPARE(f->GetWorkingColour(), mapped);
    QVERIFY(mapped != inside);
    QCOMPARE(w->Sliders[1]->value(), 370);  // the value asked stays
    QVERIFY(w->LBL_Asked->isVisible() && w->SHP_Asked->isVisible() && w->LBL_Note->isVisible());
    const QString hex = QString("#%1%2%3").arg(mapped[0], 2, 16, QChar('0')).arg(mapped[1], 2, 16, QChar('0'))
                            .arg(mapped[2], 2, 16, QChar('0')).toUpper();
    QCOMPARE(w->LBL_Colour->text(), hex);
    QCOMPARE(w->LBL_Asked->text(), QString("oklch(50.0% 0.370 140.0)"));
    // The asked colour is shown beside, clipped as a screen shows it: greener than the mapped one.
    const QColor asked = w->SHP_Asked->palette().color(QPalette::Window);
    QCOMPARE(w->SHP_Colour->palette().color(QPalette::Window), QColor(mapped[0], mapped[1], mapped[2]));
    QVERIFY2(asked.green() - asked.red() > mapped[1] - mapped[0], qPrintable(asked.name()));

    // The track: colours up to where sRGB ends, hatching beyond.
    const double limit = w->LBL_Limit->text().toDouble();
    QVERIFY2(limit > 0.05 && limit < 0.37, qPrintable(w->LBL_Limit->text()));
    const QImage track = w->Sliders[1]->grab().toImage();
    const QColor ground = w->Sliders[1]->palette().color(QPalette::Window);
    const QColor hatch = w->Sliders[1]->palette().color(QPalette::Mid);
    const auto columnColours = [&](double chroma) {
      // from the first value's pixel to the last's, as the handle runs
      const int x = track.width() * 1 / 40 + static_cast<int>(track.width() * 19 / 20 * chroma / 0.37);
      QSet<QRgb> out;
      for (int y = track.height() / 2 - 3; y <= track.height() / 2 + 3; ++y) out.insert(track.pixel(x, y) & 0xFFFFFF);
      return out;
    };
    const QSet<QRgb> beyond = columnColours((limit + 0.37) / 2 - 0.03);
    for (QRgb c : beyond) QVERIFY2(c == (ground.rgb() & 0xFFFFFF) || c == (hatch.rgb() & 0xFFFFFF), qPrintable(QColor(c).name()));
    bool greenInside = false;
    for (QRgb c : columnColours(limit * 0.8)) greenInside |= qGreen(c) - qRed(c) > 40;
    QVERIFY(greenInside);

    // Back inside: the note goes.
    w->Sliders[1]->setValue(20);
    QVERIFY(w->LBL_Note->isHidden() && w->LBL_Asked->isHidden());
  }

  void aDragIsOneStepAndUndoRestoresTheColour() {
    f->Controls().RB_VLink->setChecked(true);
    f->SetWorkingColour(0x33, 0x66, 0x99);
    QUndoStack* undo = f->Controls().Undo;
    const int steps = undo->count();
    QSlider* hue = w->Sliders[2];
    const int hueBefore = hue->value();
    Drag(hue, {100, 200, 300, 400});
    QCOMPARE(undo->count(), steps + 1);
    QCOMPARE(undo->undoText(), QString("色空間エディタ"));
    const std::array<int, 3> dragged = f->GetWorkingColour();
    QVERIFY(dragged != (std::array<int, 3>{0x33, 0x66, 0x99}));

    // An arrow key and a typed value are a step each.
    QTest::keyClick(w->Sliders[0], Qt::Key_Right);
    Type(1, "0.02");
    QCOMPARE(undo->count(), steps + 3);

    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->Fields[1]->setFocus();  // the field leaves Ctrl+Z to the window
    for (int i = 0; i < 3; ++i) QTest::keyClick(w->Fields[1], Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(undo->index(), steps);
    QCOMPARE(f->GetWorkingColour(), (std::array<int, 3>{0x33, 0x66, 0x99}));
    QCOMPARE(SelectedTargetColour(), (std::array<int, 3>{0x33, 0x66, 0x99}));
    QCOMPARE(hue->value(), hueBefore);  // the editor follows undo
    undo->redo();
    QCOMPARE(f->GetWorkingColour(), dragged);
  }
};

QTEST_MAIN(ColourSpaceEditorTest)
#include "tst_colour_space_editor.moc"
