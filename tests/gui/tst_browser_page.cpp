// The scheme in the user's browser: Ctrl+B writes the page with the preview's
// captions, font, cells and wallpaper into a private folder and opens it; a
// failure is told, and earlier pages do not pile up.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <sys/stat.h>

#include "Widgets.h"
#include "fonts.h"
#include "form_fixture.h"
#include "window_test.h"

using namespace pigmora;

namespace {

// A file that cannot be opened gives a null string, which holds none of the expected texts, so the
// first check that wants something in the page fails rather than this helper.
QString ReadText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

// Uses lstat, so a symbolic link is judged itself and not the folder it points to. The mask drops
// the file type and keeps the permission, set-id and sticky bits, which lets callers compare with
// plain 0700. A path that cannot be read gives 0, which never equals 0700.
mode_t ModeOf(const QString& path) {
  struct stat st {};
  if (lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

}  // namespace

class BrowserPageTest : public WindowTest {
  Q_OBJECT
  QTemporaryDir* runtime = nullptr;

  // Valid between Prepare and Finished, while the runtime directory exists.
  QString Pages() const { return runtime->filePath("pigmora"); }
  QStringList PageFolders() const {
    return QDir(Pages()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  }
  // The radio button comes first: SetWorkingColour changes the target that is selected at that
  // moment.
  void SetTarget(QRadioButton* target, QColor c) {
    target->setChecked(true);
    f->SetWorkingColour(c.red(), c.green(), c.blue());
  }
  // Opens the page as the user would and returns the page's path.
  QString ShowPage() {
    // The answer is queued before the key press because the window asks for it while the key is
    // being handled.
    fx->prompts.documentsOpen.push_back(true);
    const std::size_t before = fx->prompts.documents.size();
    QTest::keyClick(f, Qt::Key_B, Qt::ControlModifier);
    // Unless the key press opened exactly one document the result is a null string, so a page
    // opened twice is caught as well as one not opened.
    return fx->prompts.documents.size() == before + 1 ? fx->prompts.documents.back() : QString();
  }

 protected:
  void Prepare() override {
    runtime = new QTemporaryDir;
    // The environment variable leads the pages into a fresh temporary directory, so a run neither
    // touches nor sees the pages in the user's real session.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
  }
  void Started() override {
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
  }
  // QTemporaryDir removes its directory with everything in it when destroyed, so no page outlives
  // the test.
  void Finished() override { delete runtime; }

 private slots:

  void writesThePageAndOpensIt_data() {
    QTest::addColumn<bool>("cells");
    QTest::addColumn<bool>("wallpaper");
    QTest::addColumn<bool>("styled");  // bold, italic, links not underlined
    QTest::newRow("transparent cells") << false << false << false;
    QTest::newRow("cells shown, styled") << true << false << true;
    QTest::newRow("wallpaper") << false << true << false;
    QTest::newRow("wallpaper and cells") << true << true << true;
  }
  void writesThePageAndOpensIt() {
    QFETCH(bool, cells);
    QFETCH(bool, wallpaper);
    QFETCH(bool, styled);
    // Both captions hold characters that mean something in HTML. They must reach the page as text:
    // the checks below look for the escaped forms and for the absence of a script tag in either
    // letter case.
    f->Controls().LBL_Text->setText("<script>alert(1)</script>");
    f->Controls().LBL_VLink->setText("A & B </td>");
    SetTarget(f->Controls().RB_SelBack, QColor(250, 230, 60));
    SetTarget(f->Controls().RB_Link, QColor(1, 2, 3));
    // The box stands for "no cells", hence the negation: checked, the page must have no
    // background-color for them.
    f->Controls().CB_SelBackNashi->setChecked(!cells);
    if (styled) {
      QTest::mouseClick(f->Controls().SBT_Bold, Qt::LeftButton);
      QTest::mouseClick(f->Controls().SBT_Italic, Qt::LeftButton);
      f->Controls().CB_LinkUnderLine->setChecked(false);
    }
    // A small tile: the page gets the picture itself, which the browser tiles.
    QImage tile(60, 50, QImage::Format_RGB32);
    // Every pixel gets its own colour, so a scaled, shifted or cropped picture would differ from
    // the tile. The largest values are 59 * 4 = 236 and 49 * 5 = 245, which stay within a channel.
    for (int y = 0; y < tile.height(); ++y)
      for (int x = 0; x < tile.width(); ++x) tile.setPixel(x, y, qRgb(x * 4, y * 5, 99));
    if (wallpaper) {
      QVERIFY(tile.save(fx->Dir() + "/tile.bmp"));
      f->Controls().CB_Wall->setChecked(true);
      fx->prompts.files.push_back(fx->Dir() + "/tile.bmp");
      QTest::mouseClick(f->Controls().SBT_WallFileSelect, Qt::LeftButton);
    }
    f->SetVisionSimulation(VisionSimulation::Protan);  // the page has the true colours

    const QString page = ShowPage();
    QVERIFY(fx->prompts.messages.empty());
    QVERIFY2(page.startsWith(Pages() + "/page-") && page.endsWith("/pigmora.html"), qPrintable(page));
    QCOMPARE(ModeOf(Pages()), 0700u);
    // The page's own folder is checked as well as its parent: both must be closed to other users.
    QCOMPARE(ModeOf(QFileInfo(page).path()), 0700u);
    const QString html = ReadText(page);

    QVERIFY(html.contains("&lt;script&gt;alert(1)&lt;/script&gt;"));
    QVERIFY(html.contains("A &amp; B &lt;/td&gt;"));
    QVERIFY(!html.contains("<script", Qt::CaseInsensitive));
    QVERIFY(html.contains("a:link { color: #010203; }"));
    // Comparing with the flag tests both directions: the colour 250, 230, 60 appears as FAE63C
    // when cells are shown and is absent when they are not.
    QCOMPARE(html.contains("background-color: #FAE63C"), cells);
    // QFontInfo gives the family really used, which may differ from the one asked for when that
    // font is not installed.
    QVERIFY(html.contains("font-family: \"" + QFontInfo(f->Controls().LBL_Text->font()).family() + "\""));
    QVERIFY(html.contains("font-size: 19px"));
    QCOMPARE(html.contains("font-weight: bold"), styled);
    QCOMPARE(html.contains("font-style: italic"), styled);
    QVERIFY(html.contains(styled ? "text-decoration: none" : "text-decoration: underline"));

    const QString picture = QFileInfo(page).dir().filePath("wallpaper.png");
    QCOMPARE(html.contains("url(\"wallpaper.png\")"), wallpaper);
    QCOMPARE(QFile::exists(picture), wallpaper);
    // Converting the PNG back to the tile's format keeps a difference in storage format from
    // failing the comparison, so the pixels decide.
    if (wallpaper) QCOMPARE(QImage(picture).convertToFormat(QImage::Format_RGB32), tile);
    QCOMPARE(f->CurrentVisionSimulation(), VisionSimulation::Protan);
  }

  // A wallpaper switched off is no part of the page.
  void hiddenWallpaperIsLeftOut() {
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(Qt::red);
    QVERIFY(tile.save(fx->Dir() + "/tile.bmp"));
    f->Controls().CB_Wall->setChecked(true);
    fx->prompts.files.push_back(fx->Dir() + "/tile.bmp");
    QTest::mouseClick(f->Controls().SBT_WallFileSelect, Qt::LeftButton);
    // The picture is loaded first and then switched off, so a path is still known to the window
    // when the page is written.
    f->Controls().CB_Wall->setChecked(false);
    const QString page = ShowPage();
    QVERIFY(!ReadText(page).contains("wallpaper.png"));
    QVERIFY(!QFile::exists(QFileInfo(page).dir().filePath("wallpaper.png")));
  }

  // Pages of earlier runs go; of this run's, the one before the newest stays,
  // as the browser may still be reading it.
  void earlierPagesDoNotPileUp() {
    // The old folder holds a folder with a file in it, so removing it takes a recursive delete.
    QVERIFY(QDir().mkpath(Pages() + "/page-earlier/sub"));
    QVERIFY(QFile(Pages() + "/page-earlier/sub/pigmora.html").open(QIODevice::WriteOnly));
    QStringList opened;
    for (int i = 0; i < 3; ++i) opened << QFileInfo(ShowPage()).dir().dirName();
    // removeDuplicates returns how many entries it took out; 0 means the three pages went into
    // three different folders.
    QCOMPARE(opened.removeDuplicates(), 0);
    // The leftover folder and the first page must be gone. The names are sorted because
    // PageFolders lists by name, which need not be the order in which the folders were made.
    QStringList expected{opened[1], opened[2]};
    expected.sort();
    QCOMPARE(PageFolders(), expected);
  }

  void failuresAreToldAndChangeNothing_data() {
    QTest::addColumn<QString>("failure");
    QTest::newRow("folder is a file") << "file";
    QTest::newRow("folder is a link") << "link";
    QTest::newRow("browser does not open") << "browser";
  }
  void failuresAreToldAndChangeNothing() {
    QFETCH(QString, failure);
    if (failure == "file") {
      QVERIFY(QFile(Pages()).open(QIODevice::WriteOnly));
    } else if (failure == "link") {
      // The link leads to a real, writable folder, so following it would succeed. The test wants
      // it refused, and checks below that nothing was written through it.
      QVERIFY(QDir().mkpath(runtime->filePath("elsewhere")));
      QVERIFY(QFile::link(runtime->filePath("elsewhere"), Pages()));
    }
    const QStringList texts = Texts(*f, 0);
    fx->prompts.documentsOpen.push_back(false);
    fx->prompts.answers.push_back(Answer::Ok);
    QTest::keyClick(f, Qt::Key_B, Qt::ControlModifier);

    QCOMPARE(fx->prompts.messages.size(), std::size_t{1});
    const AskedMessage& m = fx->prompts.messages[0];
    QCOMPARE(m.caption, QString("Pigmora ブラウザで確認"));
    QCOMPARE(m.icon, MessageIcon::Warning);
    if (failure == "browser") {
      QCOMPARE(fx->prompts.documents.size(), std::size_t{1});
      QCOMPARE(m.text, "ブラウザでページを開けません。\n" + fx->prompts.documents[0]);
    } else {
      QVERIFY(fx->prompts.documents.empty());
      // With no page written the browser is never asked, so the queued answer is left over and is
      // taken out here.
      fx->prompts.documentsOpen.clear();
      QVERIFY2(m.text.startsWith("ブラウザで確認するページを書き込めません。\nページ用のフォルダ " + Pages()),
               qPrintable(m.text));
      QVERIFY(QDir(runtime->filePath("elsewhere")).isEmpty());
    }
    QCOMPARE(Texts(*f, 0), texts);
  }
};

QTEST_MAIN(BrowserPageTest)
#include "tst_browser_page.moc"
