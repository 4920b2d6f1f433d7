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
#include <functional>

#include "ContrastCheck_src.h"
#include "colour_code.h"
#include "colour_vision.h"
#include "fonts.h"
#include "form_fixture.h"
#include "window_test.h"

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

// Where the table differs from the rows expected, each its cells joined by
// tabs; empty when it agrees.
QString DiffersFrom(const QTableWidget* t, const QStringList& rows) {
  if (t->rowCount() != rows.size()) return QString("%1 rows, not %2").arg(t->rowCount()).arg(rows.size());
  for (int r = 0; r < t->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < t->columnCount() - 1; ++c) cells << Text(t, r, c);  // the suggestions have their own test
    if (cells.join('\t') != rows[r]) return QString("row %1: %2").arg(r).arg(cells.join('\t'));
  }
  return {};
}

// The pixels of a cell as drawn.
QImage CellPixels(const QTableWidget* t, int row, int column) {
  const QRect r = t->visualRect(t->model()->index(row, column));
  return t->viewport()->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
}

int CountPixels(const QImage& img, const std::function<bool(QColor)>& matches) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += matches(img.pixelColor(x, y)) ? 1 : 0;
  return n;
}

bool Reddish(QColor c) {
  return c.red() > 120 && c.red() - c.green() > 90 && c.red() - c.blue() > 90;
}

}  // namespace

class ContrastCheckTest : public WindowTest {
  Q_OBJECT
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
    f->Controls().CB_Wall->setChecked(true);
    fx->prompts.files.push_back(path);
    QTest::mouseClick(f->Controls().SBT_WallFileSelect, Qt::LeftButton);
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
    f->Controls().SLB_R->setValue(r);
    f->Controls().SLB_G->setValue(g);
    f->Controls().SLB_B->setValue(b);
  }

 protected:
  void Started() override {
    OpenCheck();
    w = f->Controls().ContrastWindow;
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
  }

 private slots:

  void opensOnceTitledAndInTheMenu() {
    QCOMPARE(w->windowTitle(), QString("配色チェック"));
    QCOMPARE(w->objectName(), QString("ContrastCheck"));
    w->close();
    OpenCheck();
    QCOMPARE(f->Controls().ContrastWindow, w);
    QVERIFY(w->isVisible());
    QStringList entries;
    for (const QAction* a : f->Controls().ContextMenu->actions()) entries << a->text() + " " + a->shortcut().toString();
    QVERIFY2(entries.contains("配色チェック(&K) Ctrl+K"), qPrintable(entries.join(", ")));
    QVERIFY2(entries.contains("スポイト(&P) Ctrl+P"), qPrintable(entries.join(", ")));
  }

  void cellPairsComeAndGoWithTheCellBackground() {
    const QStringList transparent = {"本文／背景", "リンク／背景", "既読リンク／背景",
                                     "アクティブリンク／背景", "リンク／本文", "既読リンク／本文",
                                     "アクティブリンク／本文"};
    QVERIFY(f->Controls().CB_SelBackNashi->isChecked());
    QCOMPARE(Column(w->LV_Contrast, 0), transparent);
    f->Controls().CB_SelBackNashi->setChecked(false);
    QStringList opaque = transparent;
    for (const char* name : {"アクティブリンク／セル背景", "既読リンク／セル背景", "リンク／セル背景", "本文／セル背景"})
      opaque.insert(4, name);
    QCOMPARE(Column(w->LV_Contrast, 0), opaque);
    f->Controls().CB_SelBackNashi->setChecked(true);
    QCOMPARE(Column(w->LV_Contrast, 0), transparent);
  }

  // The default scheme: black text, links 0000EE and 551A8B, white page and
  // cells. The figures are WCAG 2.2's and APCA-W3 0.1.9's, worked out apart
  // from the program (the reference rows of the model's tests).
  void figuresOfTheDefaultScheme() {
    f->Controls().CB_SelBackNashi->setChecked(false);
    f->Controls().CB_LinkUnderLine->setChecked(false);
    const QStringList onWhite = {"000000\tFFFFFF\t21.00\t合格\t合格\t合格\t合格\t106.0",
                                 "0000EE\tFFFFFF\t9.39\t合格\t合格\t合格\t合格\t88.1",
                                 "551A8B\tFFFFFF\t11.01\t合格\t合格\t合格\t合格\t94.4",
                                 "0000EE\tFFFFFF\t9.39\t合格\t合格\t合格\t合格\t88.1"};
    QStringList rows;
    for (const char* place : {"背景", "セル背景"})
      for (int i = 0; i < 4; ++i)
        rows << QString("%1／%2\t%3").arg(QStringList{"本文", "リンク", "既読リンク", "アクティブリンク"}[i],
                                          place, onWhite[i]);
    // Links against black body text fall short of 3:1 (2.23 and 1.90).
    const QStringList againstText = {
        "リンク／本文\t0000EE\t000000\t2.23\t不合格\t不合格\t不合格\t不合格\t-14.0",
        "既読リンク／本文\t551A8B\t000000\t1.90\t不合格\t不合格\t不合格\t不合格\t-8.2",
        "アクティブリンク／本文\t0000EE\t000000\t2.23\t不合格\t不合格\t不合格\t不合格\t-14.0"};
    QCOMPARE(DiffersFrom(w->LV_Contrast, rows + againstText), QString());

    // Underlined, links are told from the text without colour: no verdict there.
    f->Controls().CB_LinkUnderLine->setChecked(true);
    QStringList notJudged = againstText;
    for (QString& row : notJudged) row.replace("不合格", "対象外");
    QCOMPARE(DiffersFrom(w->LV_Contrast, rows + notJudged), QString());
  }

  // Failing verdicts are red, passing ones (and those that do not apply) in
  // the text colour; each row's chip is the foreground's letters on the background.
  void verdictInkAndSampleChips() {
    f->Controls().CB_LinkUnderLine->setChecked(false);
    const QColor text = w->LV_Contrast->palette().color(QPalette::Text);
    const auto inkOfText = [&](QColor c) {
      return std::abs(c.red() - text.red()) + std::abs(c.green() - text.green()) +
                 std::abs(c.blue() - text.blue()) < 40;
    };
    // How a row's four verdicts are drawn, when not as expected.
    const auto inkDiffers = [&](int row, bool red) {
      for (int c = 4; c < 8; ++c) {
        const QImage cell = CellPixels(w->LV_Contrast, row, c);
        const int reds = CountPixels(cell, Reddish), plain = CountPixels(cell, inkOfText);
        if (red ? reds <= 10 || plain > 0 : reds > 0 || plain <= 10)
          return QString("row %1 column %2: %3 red, %4 plain pixels").arg(row).arg(c).arg(reds).arg(plain);
      }
      return QString();
    };
    QCOMPARE(Text(w->LV_Contrast, 0, 4), QString("合格"));
    QCOMPARE(inkDiffers(0, false), QString());
    QCOMPARE(Text(w->LV_Contrast, 4, 4), QString("不合格"));
    QCOMPARE(inkDiffers(4, true), QString());
    f->Controls().CB_LinkUnderLine->setChecked(true);
    QCOMPARE(Text(w->LV_Contrast, 4, 4), QString("対象外"));
    QCOMPARE(inkDiffers(4, false), QString());

    // Red letters on a blue page: far more blue than red in the chip, and both there.
    SetTarget(f->Controls().RB_Text, 255, 0, 0);
    SetTarget(f->Controls().RB_Back, 0, 0, 255);
    QCOMPARE(Text(w->LV_Contrast, 0, 1), QString("FF0000"));
    const QImage chip = CellPixels(w->LV_Contrast, 0, 0);
    const int paper = CountPixels(chip, [](QColor c) { return c == QColor(0, 0, 255); });
    const int ink =
        CountPixels(chip, [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; });
    QVERIFY2(ink > 10 && paper > 3 * ink, qPrintable(QString("%1 ink, %2 paper").arg(ink).arg(paper)));
  }

  // 777777 on white is 4.478:1: shown cut to 4.47, failing AA for normal text.
  void staysInStepWithTheSliders() {
    SetTarget(f->Controls().RB_Text, 0x77, 0x77, 0x77);
    QCOMPARE(Text(w->LV_Contrast, 0, 1), QString("777777"));
    QCOMPARE(Text(w->LV_Contrast, 0, 3), QString("4.47"));
    QCOMPARE(Text(w->LV_Contrast, 0, 4), QString("不合格"));
    QCOMPARE(Text(w->LV_Contrast, 0, 5), QString("合格"));
    f->Controls().SLB_R->setValue(0x76);
    f->Controls().SLB_G->setValue(0x76);
    f->Controls().SLB_B->setValue(0x76);
    QCOMPARE(Text(w->LV_Contrast, 0, 3), QString("4.54"));
    QCOMPARE(Text(w->LV_Contrast, 0, 4), QString("合格"));

    // The page background moves every pair on it; the links (underlined) are
    // not judged against the body text.
    SetTarget(f->Controls().RB_Back, 0, 0, 0);
    QCOMPARE(DiffersFrom(w->LV_Contrast,
                         {"本文／背景\t767676\t000000\t4.62\t合格\t合格\t不合格\t合格\t-30.1",
                          "リンク／背景\t0000EE\t000000\t2.23\t不合格\t不合格\t不合格\t不合格\t-14.0",
                          "既読リンク／背景\t551A8B\t000000\t1.90\t不合格\t不合格\t不合格\t不合格\t-8.2",
                          "アクティブリンク／背景\t0000EE\t000000\t2.23\t不合格\t不合格\t不合格\t不合格\t-14.0",
                          "リンク／本文\t0000EE\t767676\t2.06\t対象外\t対象外\t対象外\t対象外\t14.6",
                          "既読リンク／本文\t551A8B\t767676\t2.42\t対象外\t対象外\t対象外\t対象外\t20.9",
                          "アクティブリンク／本文\t0000EE\t767676\t2.06\t対象外\t対象外\t対象外\t対象外\t14.6"}),
             QString());
  }

  // While the preview is simulated, each ratio has the simulated one beside it;
  // the verdicts and the copied table keep the true colours.
  void simulatedRatiosStandBesideTheTrueOnes() {
    const QString before = Text(w->LV_Contrast, 1, 3);
    QAction* cycle = nullptr;
    for (QAction* a : f->Controls().ContextMenu->actions())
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
    SetTarget(f->Controls().RB_Link, 200, 0, 0);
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
    // Links are underlined at first: the 3:1 rule does not apply, and nothing is suggested.
    QCOMPARE(lines[5], QString("リンク／本文\t0000EE\t000000\t2.23\tn/a\tn/a\tn/a\tn/a\t-14.0\t"));
    QCOMPARE(lines[8], QString());
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < w->Suggestions().size(); ++i)
      fields.push_back(SuggestionField(w->Pairs()[i], w->Suggestions()[i]));
    QCOMPARE(text, QString::fromStdString(ContrastTableText(w->Pairs(), fields)));
  }

  void theWallpaperAddsItsWorstSpotForEachText() {
    OpenWallpaper(SpeckledWhite(QSize(100, 80), QPoint(37, 12)));
    const QStringList names = Column(w->LV_Contrast, 0).mid(7);
    QCOMPARE(names, (QStringList{"本文／壁紙", "リンク／壁紙", "既読リンク／壁紙", "アクティブリンク／壁紙"}));
    // Black text reads worst on the darkest grey; blue links on white or on the darkest, whichever is closer.
    QCOMPARE(Text(w->LV_Contrast, 7, 2), QString("202020（37, 12）"));
    QCOMPARE(Text(w->LV_Contrast, 7, 3), QString("1.28"));
    QCOMPARE(w->WallSpots().front(), QPoint(37, 12));
    QVERIFY(w->LBL_Wall->isVisible());
    // Blue 0000EE lies between the greys: 606060, just lighter, is closer (1.49) than 202020 (1.73).
    QCOMPARE(Text(w->LV_Contrast, 8, 2), QString("606060（99, 79）"));

    f->Controls().CB_Wall->setChecked(false);
    QCOMPARE(w->LV_Contrast->rowCount(), 7);
    QVERIFY(w->WallSpots().empty());
    QVERIFY(!w->LBL_Wall->isVisible());
    f->Controls().CB_Wall->setChecked(true);
    QCOMPARE(w->LV_Contrast->rowCount(), 11);
  }

  // Only the part of the wallpaper in view counts, and where it is is told
  // from the preview's corner.
  void onlyThePartInViewCounts() {
    const QPoint darkest(300, 250);
    OpenWallpaper(SpeckledWhite(QSize(400, 300), darkest));
    QCoreApplication::processEvents();
    QCOMPARE(Text(w->LV_Contrast, 7, 2), QString("909090（3, 4）"));
    QScrollBar* h = f->Controls().SCB_Wall->horizontalScrollBar();
    QScrollBar* v = f->Controls().SCB_Wall->verticalScrollBar();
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
