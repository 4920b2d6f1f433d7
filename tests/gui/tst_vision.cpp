// Colour-vision simulation of the preview: Ctrl+M cycles it, what the preview
// box draws is the simulation of what it draws without, and nothing but the
// drawing changes.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "Widgets.h"
#include "colour_vision.h"
#include "fonts.h"
#include "form_fixture.h"
#include "window_test.h"

using namespace pigmora;

Q_DECLARE_METATYPE(pigmora::VisionSimulation)

namespace {

constexpr VisionSimulation kSimulations[] = {VisionSimulation::Protan, VisionSimulation::Deutan,
                                             VisionSimulation::Tritan, VisionSimulation::Achromat};

QColor Seen(VisionSimulation s, QColor c) {
  const DisplayColor d = SimulateVision(s, MakeDisplayColor(c.red(), c.green(), c.blue()));
  return QColor(RedOf(d), GreenOf(d), BlueOf(d));
}

}  // namespace

class VisionTest : public WindowTest {
  Q_OBJECT

  // What the preview box draws, without the marker, which lies over it.
  QImage Drawn() const {
    return f->Controls().SCB_Wall->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  QLabel* Marker() const { return f->findChild<QLabel*>("VisionMarker"); }
  void SetTarget(QRadioButton* target, QColor c) {
    target->setChecked(true);
    f->SetWorkingColour(c.red(), c.green(), c.blue());
  }
  // A picture of many colours, read by the built-in bitmap reader.
  // Larger than the box, so that it scrolls.
  void LoadWallpaper() {
    QImage p(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x) p.setPixel(x, y, qRgb(x % 256, 255 - y % 256, (x * y) % 256));
    const QString path = fx->Dir() + "/wall.bmp";
    QVERIFY(p.save(path));
    f->Controls().CB_Wall->setChecked(true);
    fx->prompts.files.push_back(path);
    QTest::mouseClick(f->Controls().SBT_WallFileSelect, Qt::LeftButton);
    QVERIFY(f->Controls().IMG_Wall->isVisible());
  }
  // Where `seen` is not the simulation of `truth`; empty when it is everywhere.
  static QString NotSimulated(const QImage& seen, const QImage& truth, VisionSimulation s) {
    if (seen.size() != truth.size()) return "sizes differ";
    for (int y = 0; y < truth.height(); ++y)
      for (int x = 0; x < truth.width(); ++x)
        if (seen.pixelColor(x, y) != Seen(s, truth.pixelColor(x, y)))
          return QString("at %1, %2: %3 for %4")
              .arg(x).arg(y).arg(seen.pixelColor(x, y).name(), truth.pixelColor(x, y).name());
    return {};
  }
  // The preview drawn without and with the simulation, captions and all, and
  // the same without captions: what lies under the letters.
  struct Drawings {
    QImage truth, seen, truthUnder, seenUnder;
  };
  Drawings DrawBothWays(VisionSimulation s) {
    Drawings d;
    const auto labels = std::array{f->Controls().LBL_Text, f->Controls().LBL_Link, f->Controls().LBL_VLink, f->Controls().LBL_ALink};
    QStringList captions;
    for (PreviewLabel* l : labels) captions << l->text();
    for (const bool under : {false, true}) {
      for (std::size_t i = 0; i < labels.size(); ++i)
        labels[i]->setText(under ? QString() : captions[static_cast<qsizetype>(i)]);
      f->SetVisionSimulation(VisionSimulation::Off);
      (under ? d.truthUnder : d.truth) = Drawn();
      f->SetVisionSimulation(s);
      (under ? d.seenUnder : d.seen) = Drawn();
    }
    for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->setText(captions[static_cast<qsizetype>(i)]);
    return d;
  }
  // Where a letter's pixel is not as seen: a pixel that the letter covers
  // wholly is its seen colour, and one at its edge lies between the seen
  // colours of the letter and of what is under it.
  QString LettersNotSeen(const Drawings& d, VisionSimulation s) const {
    const auto labels = std::array{f->Controls().LBL_Text, f->Controls().LBL_Link, f->Controls().LBL_VLink, f->Controls().LBL_ALink};
    for (int y = 0; y < d.truth.height(); ++y)
      for (int x = 0; x < d.truth.width(); ++x) {
        const QColor truth = d.truth.pixelColor(x, y), under = d.truthUnder.pixelColor(x, y);
        if (truth == under) continue;
        const PreviewLabel* label = nullptr;
        for (PreviewLabel* l : labels)
          if (l->geometry().contains(f->Controls().SCB_Wall->widget()->mapFrom(f->Controls().SCB_Wall->viewport(), QPoint(x, y))))
            label = l;
        if (!label) return QString("a letter outside the labels at %1, %2").arg(x).arg(y);
        const QColor letter = Seen(s, FontColour(label)), behind = Seen(s, under);
        const QColor seen = d.seen.pixelColor(x, y);
        if (truth == FontColour(label) ? seen != letter
                                       : !(Between(seen.red(), letter.red(), behind.red()) &&
                                           Between(seen.green(), letter.green(), behind.green()) &&
                                           Between(seen.blue(), letter.blue(), behind.blue())))
          return QString("at %1, %2: %3 for %4 over %5")
              .arg(x).arg(y).arg(seen.name(), truth.name(), under.name());
      }
    return {};
  }
  static bool Between(int v, int a, int b) { return v >= std::min(a, b) - 1 && v <= std::max(a, b) + 1; }

 private slots:

  void ctrlMCyclesAndTellsListeners() {
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    QCOMPARE(f->CurrentVisionSimulation(), VisionSimulation::Off);
    QVERIFY(Marker()->isHidden());
    QSignalSpy spy(f, &TMainForm::visionSimulationChanged);
    const std::pair<VisionSimulation, QString> order[] = {
        {VisionSimulation::Protan, "1型"}, {VisionSimulation::Deutan, "2型"},
        {VisionSimulation::Tritan, "3型"}, {VisionSimulation::Achromat, "全色盲"},
        {VisionSimulation::Off, ""}};
    for (const auto& [next, label] : order) {
      QTest::keyClick(f, Qt::Key_M, Qt::ControlModifier);
      QCOMPARE(f->CurrentVisionSimulation(), next);
      QCOMPARE(spy.takeFirst().at(0).value<VisionSimulation>(), next);
      QCOMPARE(Marker()->isVisible(), next != VisionSimulation::Off);
      if (next != VisionSimulation::Off) QCOMPARE(Marker()->text(), "色覚シミュレーション：" + label);
    }
    QVERIFY(spy.isEmpty());

    // The same from the context menu; the marker sits in the box's visible corner.
    QAction* entry = nullptr;
    for (QAction* a : f->Controls().ContextMenu->actions())
      if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_M)) entry = a;
    QVERIFY(entry);
    entry->trigger();
    QCOMPARE(f->CurrentVisionSimulation(), VisionSimulation::Protan);
    QCOMPARE(Marker()->parentWidget(), f->Controls().SCB_Wall);
    QCOMPARE(Marker()->pos(), f->Controls().SCB_Wall->viewport()->pos());
    QVERIFY(Marker()->geometry().bottom() < f->Controls().SCB_Wall->viewport()->y() + f->Fields().LabelHome[0].top());
  }

  // What the box draws is the simulation of what it draws without: page,
  // cells and wallpaper pixel for pixel, the letters in their seen colours.
  void drawsTheSimulationOfWhatItDraws_data() {
    QTest::addColumn<int>("simulation");
    QTest::addColumn<bool>("wallpaper");
    for (const VisionSimulation s : kSimulations) {
      const QString label = QString::fromUtf8(VisionSimulationLabel(s).data());
      QTest::newRow(qPrintable(label + ", cells")) << static_cast<int>(s) << false;
      QTest::newRow(qPrintable(label + ", wallpaper")) << static_cast<int>(s) << true;
    }
  }
  void drawsTheSimulationOfWhatItDraws() {
    QFETCH(int, simulation);
    QFETCH(bool, wallpaper);
    const auto s = static_cast<VisionSimulation>(simulation);
    const QColor text(200, 30, 30), back(40, 120, 200), cell(250, 230, 60);
    SetTarget(f->Controls().RB_Text, text);
    SetTarget(f->Controls().RB_SelBack, cell);
    SetTarget(f->Controls().RB_Back, back);
    SetTarget(f->Controls().RB_VLink, QColor(20, 140, 20));
    const QColor active(230, 0, 120);
    SetTarget(f->Controls().RB_ALink, active);
    QTest::mouseClick(f->Controls().SBT_Bold, Qt::LeftButton);
    f->Controls().CB_SelBackNashi->setChecked(wallpaper);  // cells over the plain page, none over the picture
    if (wallpaper) LoadWallpaper();

    Drawings d = DrawBothWays(s);
    // What the test stands on: the true colours where they belong, and letters.
    if (!wallpaper) {
      QCOMPARE(d.truth.pixelColor(5, 5), back);
      QCOMPARE(d.seen.pixelColor(5, 5), Seen(s, back));
      QCOMPARE(d.truth.pixelColor(f->Fields().LabelHome[0].topLeft() + QPoint(2, 2)), cell);
    }
    int letterPixels = 0;
    for (int y = f->Fields().LabelHome[0].top(); y <= f->Fields().LabelHome[0].bottom(); ++y)
      for (int x = f->Fields().LabelHome[0].left(); x <= f->Fields().LabelHome[0].right(); ++x)
        letterPixels += d.truth.pixelColor(x, y) == text;
    QVERIFY(letterPixels > 20);

    QCOMPARE(NotSimulated(d.seenUnder, d.truthUnder, s), QString());
    QCOMPARE(LettersNotSeen(d, s), QString());
    QVERIFY(d.seen != d.truth);

    // A link held down shows the active colour, seen as well.
    QTest::mousePress(f->Controls().LBL_Link, Qt::LeftButton);
    const QPoint inLink = f->Fields().LabelHome[1].center();
    const QImage pressed = Drawn();
    QTest::mouseRelease(f->Controls().LBL_Link, Qt::LeftButton);
    QCOMPARE(FontColour(f->Controls().LBL_Link), QColor(0, 0, 238));
    bool activeSeen = false;
    for (int y = inLink.y() - 10; y < inLink.y() + 10; ++y)
      for (int x = f->Fields().LabelHome[1].left(); x <= f->Fields().LabelHome[1].right(); ++x)
        activeSeen |= pressed.pixelColor(x, y) == Seen(s, active);
    QVERIFY(activeSeen);

    // Scrolled, the newly shown part of the wallpaper is seen too.
    if (wallpaper) {
      f->Controls().SCB_Wall->horizontalScrollBar()->setValue(137);
      QCOMPARE(f->Controls().SCB_Wall->horizontalScrollBar()->value(), 137);
      d = DrawBothWays(s);
      QCOMPARE(NotSimulated(d.seenUnder, d.truthUnder, s), QString());
    }
  }

  // The labels' palettes, the channel texts, the copy hints and the settings
  // file keep the true colours; a colour changed or a link pressed while
  // simulating is as without.
  void trueColoursStayWhileSimulating() {
    QTest::mouseClick(f->Controls().SBT_16, Qt::LeftButton);
    f->SaveSettings();
    const QByteArray storedOff = fx->ReadSettings();
    f->SetVisionSimulation(VisionSimulation::Deutan);
    SetTarget(f->Controls().RB_ALink, QColor(120, 200, 10));
    SetTarget(f->Controls().RB_Link, QColor(10, 20, 30));
    QCOMPARE(BrokenInvariant(*f), QString());
    QCOMPARE(Texts(*f, 1), (QStringList{"00A", "014", "01E"}));
    QCOMPARE(Hints(*f)[1], QString("0A141E"));
    QCOMPARE(Hints(*f)[3], QString("78C80A"));
    QTest::mousePress(f->Controls().LBL_Link, Qt::LeftButton);
    QCOMPARE(FontColour(f->Controls().LBL_Link), QColor(120, 200, 10));
    QTest::mouseRelease(f->Controls().LBL_Link, Qt::LeftButton);
    QCOMPARE(FontColour(f->Controls().LBL_Link), QColor(10, 20, 30));

    for (const VisionSimulation s : kSimulations) {
      f->SetVisionSimulation(s);
      QCOMPARE(BrokenInvariant(*f), QString());
    }
    SetTarget(f->Controls().RB_Link, QColor(0, 0, 238));
    SetTarget(f->Controls().RB_ALink, QColor(0, 0, 238));
    f->SaveSettings();
    QCOMPARE(fx->ReadSettings(), storedOff);  // nothing of the simulation is stored
  }

  void offDrawsExactlyAsBefore() {
    f->Controls().CB_SelBackNashi->setChecked(false);
    const QImage before = Drawn();
    for (int i = 0; i < 5; ++i) f->CycleVisionSimulation();
    QCOMPARE(f->CurrentVisionSimulation(), VisionSimulation::Off);
    QVERIFY(Marker()->isHidden());
    QCOMPARE(Drawn(), before);
  }
};

QTEST_MAIN(VisionTest)
#include "tst_vision.moc"
