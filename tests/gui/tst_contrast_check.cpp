// The contrast check window: its rows follow the cell transparency and the
// wallpaper, its figures are the model's, it stays in step with the sliders,
// and Ctrl+C copies the table.
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "ContrastCheck_src.h"
#include "colour_code.h"
#include "colour_vision.h"
#include "fonts.h"
#include "form_fixture.h"

using namespace pigmora;

namespace {

QString Text(const QTableWidget* t, int row, int column) {
  const QTableWidgetItem* item = t->item(row, column);
  return item ? item->text() : QString("<no item>");
}

QStringList Column(const QTableWidget* t, int column) {
  QStringList out;
  for (int r = 0; r < t->rowCount(); ++r) out << Text(t, r, column);
  return out;
}

QString Verdict(bool pass) { return pass ? "合格" : "不合格"; }

// What the table shows differs from the model's pairs for these colours; empty when it agrees.
QString DiffersFromModel(const QTableWidget* t, const std::vector<ContrastPair>& pairs) {
  if (t->rowCount() != static_cast<int>(pairs.size()))
    return QString("%1 rows for %2 pairs").arg(t->rowCount()).arg(pairs.size());
  for (int r = 0; r < t->rowCount(); ++r) {
    const ContrastPair& p = pairs[static_cast<std::size_t>(r)];
    const QStringList expected = {
        QString::fromUtf8(p.name.data(), static_cast<qsizetype>(p.name.size())),
        QString::fromStdString(HexCode(p.foregroundColor)),
        QString::fromStdString(HexCode(p.backgroundColor)),
        QString::fromStdString(FormatRatio(p.ratio)),
        Verdict(p.verdicts.aaNormal),
        Verdict(p.verdicts.aaLarge),
        Verdict(p.verdicts.aaaNormal),
        Verdict(p.verdicts.aaaLarge),
        QString::fromStdString(FormatLc(p.lc))};
    for (int c = 0; c < expected.size(); ++c)
      if (!Text(t, r, c).startsWith(expected[c]))
        return QString("row %1 column %2: %3, not %4").arg(r).arg(c).arg(Text(t, r, c), expected[c]);
  }
  return {};
}

SchemeColors Colours(const std::array<DisplayColor, 6>& c) { return c; }

}  // namespace

class ContrastCheckTest : public QObject {
  Q_OBJECT

  FormFixture* fx = nullptr;
  TMainForm* f = nullptr;
  TContrastCheck* w = nullptr;

  // A picture of white with a few greys; the darkest, 202020, at 37, 12.
  static QImage SpeckledWhite(QSize size, QPoint darkest) {
    QImage p(size, QImage::Format_RGB32);
    p.fill(Qt::white);
    p.setPixel(3, 4, qRgb(0x90, 0x90, 0x90));
    p.setPixel(size.width() - 1, size.height() - 1, qRgb(0x60, 0x60, 0x60));
    p.setPixel(darkest, qRgb(0x20, 0x20, 0x20));
    return p;
  }
  void OpenWallpaper(const QImage& picture) {
    const QString path = fx->Dir() + "/wall.bmp";
    QVERIFY(picture.save(path));
    f->CB_Wall->setChecked(true);
    fx->prompts.files.push_back(path);
    QTest::mouseClick(f->SBT_WallFileSelect, Qt::LeftButton);
    QVERIFY(fx->prompts.messages.empty());
  }
  // Ctrl+K works in the main window, which is active again once the check is closed.
  void OpenCheck() {
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    QTest::keyClick(f, Qt::Key_K, Qt::ControlModifier);
  }
  void SetTarget(QRadioButton* target, int r, int g, int b) {
    target->setChecked(true);
    f->SLB_R->setValue(r);
    f->SLB_G->setValue(g);
    f->SLB_B->setValue(b);
  }

 private slots:
  void initTestCase() { RegisterFontSubstitutions(); }
  void init() {
    fx = new FormFixture;
    f = &fx->Start();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    OpenCheck();
    w = f->ContrastWindow;
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
  }
  void cleanup() { delete fx; }

  void opensOnceTitledAndInTheMenu() {
    QCOMPARE(w->windowTitle(), QString("配色チェック"));
    QCOMPARE(w->objectName(), QString("ContrastCheck"));
    w->close();
    OpenCheck();
    QCOMPARE(f->ContrastWindow, w);
    QVERIFY(w->isVisible());
    QStringList entries;
    for (const QAction* a : f->ContextMenu->actions()) entries << a->text() + " " + a->shortcut().toString();
    QVERIFY2(entries.contains("配色チェック(&K) Ctrl+K"), qPrintable(entries.join(", ")));
    QVERIFY2(entries.contains("スポイト(&P) Ctrl+P"), qPrintable(entries.join(", ")));
  }

  void cellPairsComeAndGoWithTheCellBackground() {
    const QStringList transparent = {"本文／背景", "リンク／背景", "既読リンク／背景",
                                     "アクティブリンク／背景", "リンク／本文", "既読リンク／本文",
                                     "アクティブリンク／本文"};
    QVERIFY(f->CB_SelBackNashi->isChecked());
    QCOMPARE(Column(w->LV_Contrast, 0), transparent);
    f->CB_SelBackNashi->setChecked(false);
    QStringList opaque = transparent;
    for (const char* name : {"アクティブリンク／セル背景", "既読リンク／セル背景", "リンク／セル背景", "本文／セル背景"})
      opaque.insert(4, name);
    QCOMPARE(Column(w->LV_Contrast, 0), opaque);
    f->CB_SelBackNashi->setChecked(true);
    QCOMPARE(Column(w->LV_Contrast, 0), transparent);
  }

  // The default scheme: black text, links 0000EE and 551A8B, white page and cells.
  void figuresAreTheModels() {
    f->CB_SelBackNashi->setChecked(false);
    const SchemeColors defaults = Colours({MakeDisplayColor(0, 0, 0), MakeDisplayColor(0, 0, 238),
                                           MakeDisplayColor(85, 26, 139), MakeDisplayColor(0, 0, 238),
                                           MakeDisplayColor(255, 255, 255), MakeDisplayColor(255, 255, 255)});
    QCOMPARE(DiffersFromModel(w->LV_Contrast, SchemePairs(defaults, false)), QString());
    // Links against black body text fall short of 3:1 (2.23 and 1.90).
    QCOMPARE(Text(w->LV_Contrast, 8, 3), QString("2.23"));
    QCOMPARE(Text(w->LV_Contrast, 8, 4), QString("不合格"));
    QCOMPARE(Text(w->LV_Contrast, 9, 3), QString("1.90"));
  }

  // 777777 on white is 4.478:1: shown cut to 4.47, failing AA for normal text.
  void staysInStepWithTheSliders() {
    SetTarget(f->RB_Text, 0x77, 0x77, 0x77);
    QCOMPARE(Text(w->LV_Contrast, 0, 1), QString("777777"));
    QCOMPARE(Text(w->LV_Contrast, 0, 3), QString("4.47"));
    QCOMPARE(Text(w->LV_Contrast, 0, 4), QString("不合格"));
    QCOMPARE(Text(w->LV_Contrast, 0, 5), QString("合格"));
    f->SLB_R->setValue(0x76);
    f->SLB_G->setValue(0x76);
    f->SLB_B->setValue(0x76);
    QCOMPARE(Text(w->LV_Contrast, 0, 3), QString("4.54"));
    QCOMPARE(Text(w->LV_Contrast, 0, 4), QString("合格"));

    // The page background moves every pair on it.
    SetTarget(f->RB_Back, 0, 0, 0);
    const SchemeColors now = Colours({MakeDisplayColor(0x76, 0x76, 0x76), MakeDisplayColor(0, 0, 238),
                                      MakeDisplayColor(85, 26, 139), MakeDisplayColor(0, 0, 238),
                                      MakeDisplayColor(255, 255, 255), MakeDisplayColor(0, 0, 0)});
    QCOMPARE(DiffersFromModel(w->LV_Contrast, SchemePairs(now, true)), QString());
  }

  // While the preview is simulated, each ratio has the simulated one beside it;
  // the verdicts and the copied table keep the true colours.
  void simulatedRatiosStandBesideTheTrueOnes() {
    const QString before = Text(w->LV_Contrast, 1, 3);
    QAction* cycle = nullptr;
    for (QAction* a : f->ContextMenu->actions())
      if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_M)) cycle = a;
    QVERIFY(cycle);
    cycle->trigger();  // 1型
    QCOMPARE(f->CurrentVisionSimulation(), VisionSimulation::Protan);
    const DisplayColor link = MakeDisplayColor(0, 0, 238), page = MakeDisplayColor(255, 255, 255);
    const double seen = ContrastRatio(SimulateVision(VisionSimulation::Protan, link),
                                      SimulateVision(VisionSimulation::Protan, page));
    QVERIFY(FormatRatio(seen) != before.toStdString());
    QCOMPARE(Text(w->LV_Contrast, 1, 3),
             before + "（1型 " + QString::fromStdString(FormatRatio(seen)) + "）");
    QVERIFY(QString::fromStdString(ContrastTableText(w->Pairs())).contains("\t" + before + "\t"));
    for (int i = 0; i < 4; ++i) cycle->trigger();  // back to none
    QCOMPARE(Text(w->LV_Contrast, 1, 3), before);
  }

  void hiddenItCatchesUpWhenShownAgain() {
    w->close();
    SetTarget(f->RB_Link, 200, 0, 0);
    OpenCheck();
    QCOMPARE(Text(w->LV_Contrast, 1, 1), QString("C80000"));
  }

  void copiesTheTableWithCtrlC() {
    QGuiApplication::clipboard()->clear();
    w->LV_Contrast->setFocus();
    QTest::keyClick(w->LV_Contrast, Qt::Key_C, Qt::ControlModifier);
    const QString text = QGuiApplication::clipboard()->text();
    const QStringList lines = text.split('\n');
    QCOMPARE(lines.size(), 9);  // a title line, seven pairs, and the end of the last line
    QCOMPARE(lines[0], QString("組み合わせ\t前景\t背景\tコントラスト比\tAA 通常文字\tAA 大きな文字\t"
                               "AAA 通常文字\tAAA 大きな文字\tLc\t提案"));
    QCOMPARE(lines[1], QString("本文／背景\t000000\tFFFFFF\t21.00\tpass\tpass\tpass\tpass\t106.0\t"));
    QVERIFY2(lines[5].startsWith("リンク／本文\t0000EE\t000000\t2.23\tfail\tfail\tfail\tfail\t-14.0\t"), qPrintable(lines[5]));
    QCOMPARE(lines[8], QString());
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < w->Suggestions().size(); ++i)
      fields.push_back(SuggestionField(w->Pairs()[i], w->Suggestions()[i]));
    QCOMPARE(lines[5].section('\t', 9), QString::fromStdString(fields[4]));
    QVERIFY(lines[5].section('\t', 9).contains(QRegularExpression("^(fg|bg) [0-9A-F]{6}$")));
    QCOMPARE(text, QString::fromStdString(ContrastTableText(w->Pairs(), fields)));
  }

  void theWallpaperAddsItsWorstSpotForEachText() {
    OpenWallpaper(SpeckledWhite(QSize(100, 80), QPoint(37, 12)));
    const QStringList names = Column(w->LV_Contrast, 0).mid(7);
    QCOMPARE(names, (QStringList{"本文／壁紙", "リンク／壁紙", "既読リンク／壁紙", "アクティブリンク／壁紙"}));
    // Black text reads worst on the darkest grey; blue links on white or on the darkest, whichever is closer.
    QCOMPARE(Text(w->LV_Contrast, 7, 2), QString("202020（37, 12）"));
    QCOMPARE(Text(w->LV_Contrast, 7, 3), QString::fromStdString(FormatRatio(
                                             ContrastRatio(0, MakeDisplayColor(0x20, 0x20, 0x20)))));
    QCOMPARE(w->WallSpots().front(), QPoint(37, 12));
    QVERIFY(w->LBL_Wall->isVisible());
    // Blue 0000EE lies between the greys: 606060, just lighter, is closer (1.49) than 202020 (1.73).
    QCOMPARE(Text(w->LV_Contrast, 8, 2), QString("606060（99, 79）"));

    f->CB_Wall->setChecked(false);
    QCOMPARE(w->LV_Contrast->rowCount(), 7);
    QVERIFY(w->WallSpots().empty());
    QVERIFY(!w->LBL_Wall->isVisible());
    f->CB_Wall->setChecked(true);
    QCOMPARE(w->LV_Contrast->rowCount(), 11);
  }

  // Only the part of the wallpaper in view counts, and where it is is told
  // from the preview's corner.
  void onlyThePartInViewCounts() {
    const QPoint darkest(300, 250);
    OpenWallpaper(SpeckledWhite(QSize(400, 300), darkest));
    QCoreApplication::processEvents();
    QCOMPARE(Text(w->LV_Contrast, 7, 2), QString("909090（3, 4）"));
    QScrollBar* h = f->SCB_Wall->horizontalScrollBar();
    QScrollBar* v = f->SCB_Wall->verticalScrollBar();
    h->setValue(h->maximum());
    v->setValue(v->maximum());
    const QPoint scrolled(h->value(), v->value());
    QVERIFY(scrolled.x() > 300 - 240 && scrolled.y() > 250 - 220);  // the darkest came into view
    const QPoint inView = darkest - scrolled;
    QCOMPARE(Text(w->LV_Contrast, 7, 2), QString("202020（%1, %2）").arg(inView.x()).arg(inView.y()));
  }

  // A new picture of the same size must not be taken for the old one.
  void aNewPictureIsSearchedAgain() {
    OpenWallpaper(SpeckledWhite(QSize(100, 80), QPoint(37, 12)));
    QImage other(100, 80, QImage::Format_RGB32);
    other.fill(qRgb(0x40, 0x50, 0x60));
    OpenWallpaper(other);
    QCOMPARE(Text(w->LV_Contrast, 7, 2), QString("405060（0, 0）"));
  }
};

QTEST_MAIN(ContrastCheckTest)
#include "tst_contrast_check.moc"
