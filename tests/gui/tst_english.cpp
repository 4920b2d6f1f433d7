// Under an English locale every window speaks English: no Japanese character
// in any text a user sees or a screen reader says. Run with LANG=en_US.UTF-8,
// so the language is chosen as the program chooses it.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "CodeInput_src.h"
#include "ColorPallet_src.h"
#include "ColourSpaceEditor_src.h"
#include "ContrastCheck_src.h"
#include "Copy_src.h"
#include "DefColor_src.h"
#include "SchemeProposal_src.h"
#include "Widgets.h"
#include "ScreenPicker_src.h"
#include "Setting_src.h"
#include "about_src.h"
#include "gimp_palette.h"
#include "prompts.h"
#include "translations.h"
#include "window_test.h"

using namespace pigmora;

namespace {

// Kana, kanji, CJK punctuation, full-width and half-width forms.
const QRegularExpression kJapanese(
    "[\\x{3000}-\\x{30FF}\\x{3400}-\\x{4DBF}\\x{4E00}-\\x{9FFF}\\x{F900}-\\x{FAFF}\\x{FF00}-\\x{FFEF}]");

// Drops empty texts and puts the place in front of the others, so a failure tells which widget to
// look at. The place is searched for Japanese along with the text.
void Add(QStringList& out, const QString& where, const QString& text) {
  if (!text.isEmpty()) out << where + ": " + text;
}

// Goes down into submenus by calling itself; the entries found there keep the name of the widget
// where the search began.
void AddActions(QStringList& out, const QString& where, const QList<QAction*>& actions) {
  for (const QAction* a : actions) {
    Add(out, where + " action", a->text());
    Add(out, where + " action tip", a->toolTip());
    if (a->menu()) AddActions(out, where, a->menu()->actions());
  }
}

// Every text of the window and its children that is shown or spoken.
QStringList ShownTexts(QWidget* window) {
  QStringList out;
  // findChildren goes through all levels but leaves out the window itself, which is therefore put
  // in front.
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* w : widgets) {
    // A widget without an object name is reported by its class, so that the message still gives a
    // hint.
    const QString name = w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName();
    // Only a window of its own shows its title, so the titles of embedded widgets are passed over.
    if (w->isWindow()) Add(out, name + " title", w->windowTitle());
    Add(out, name + " tip", w->toolTip());
    Add(out, name + " spoken", w->accessibleName());
    Add(out, name + " description", w->accessibleDescription());
    AddActions(out, name, w->actions());
    // qobject_cast gives null for a widget of another type, so each of these lines adds something
    // only where its type fits. A new kind of widget with texts of its own needs a line here, or
    // its texts go unchecked.
    if (auto* l = qobject_cast<QLabel*>(w)) Add(out, name, l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) Add(out, name, b->text());
    if (auto* e = qobject_cast<QLineEdit*>(w)) Add(out, name + " placeholder", e->placeholderText());
    if (auto* g = qobject_cast<QGroupBox*>(w)) Add(out, name, g->title());
    if (auto* m = qobject_cast<QMenu*>(w)) AddActions(out, name, m->actions());
    // All items are read, not just the current one, because the opened list shows them all.
    if (auto* c = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) Add(out, name + " item", c->itemText(i));
    if (auto* t = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < t->count(); ++i) Add(out, name + " tab", t->tabText(i));
    if (auto* t = qobject_cast<QTableWidget*>(w)) {
      // Header items and cells that were never set are null, hence the test on each pointer.
      for (int c = 0; c < t->columnCount(); ++c)
        if (const QTableWidgetItem* h = t->horizontalHeaderItem(c)) Add(out, name + " head", h->text());
      for (int r = 0; r < t->rowCount(); ++r)
        for (int c = 0; c < t->columnCount(); ++c)
          if (const QTableWidgetItem* i = t->item(r, c)) {
            Add(out, name + " cell", i->text());
            Add(out, name + " cell tip", i->toolTip());
            // Without a spoken text the role gives an invalid value, whose string is empty and is
            // dropped by Add().
            Add(out, name + " cell spoken", i->data(Qt::AccessibleTextRole).toString());
          }
    }
    // Reads column 0 of the header and of the top-level rows; nested rows and further columns are
    // not collected.
    if (auto* t = qobject_cast<QTreeWidget*>(w)) {
      Add(out, name + " head", t->headerItem()->text(0));
      for (int r = 0; r < t->topLevelItemCount(); ++r) Add(out, name + " row", t->topLevelItem(r)->text(0));
    }
  }
  return out;
}

// Keeps the whole entries, place included, because the caller joins them into its failure message.
QStringList JapaneseIn(const QStringList& texts) {
  QStringList found;
  for (const QString& t : texts)
    if (t.contains(kJapanese)) found << t;
  return found;
}

}  // namespace

// The main window comes from the fixture as f, while most other windows are built inside the tests
// with the scripted prompts. The same pattern, kJapanese, judges both the texts collected from
// widgets and the messages the prompts recorded.
class EnglishTest : public WindowTest {
  Q_OBJECT

 private slots:
  // Stands first, as Qt Test runs the slots in the order of their declaration: under another
  // locale this failure explains those that follow.
  void localeChoosesEnglish() { QCOMPARE(InterfaceLanguage(), Language::English); }

  // The row names are more than labels: windowsSpeakEnglish() picks the window to build by them. A
  // row renamed here without its branch there leaves no window to show, and the test fails.
  void windowsSpeakEnglish_data() {
    QTest::addColumn<QString>("title");
    QTest::newRow("main") << "Pigmora";
    QTest::newRow("palette") << "Palette";
    QTest::newRow("code input") << "Colour Code";
    QTest::newRow("copy") << "Copy to Clipboard";
    QTest::newRow("settings") << "Settings";
    QTest::newRow("about") << "About Pigmora";
    QTest::newRow("defined colours") << "Named Colours";
    QTest::newRow("colour space editor") << "Colour Space Editor";
    QTest::newRow("scheme proposal") << "Scheme from Wallpaper";
    QTest::newRow("contrast check") << "Contrast Check";
    QTest::newRow("screen picker") << "Pick from Screen";
    // With a dark variant made: the title, the preview's marker, the check's line.
    QTest::newRow("main, both variants") << "Pigmora - Dark";
    QTest::newRow("contrast check, both variants") << "Contrast Check";
  }

  void windowsSpeakEnglish() {
    QFETCH(QString, title);
    QString window = QTest::currentDataTag();
    if (window.endsWith(", both variants")) {
      // Cuts the ending off, so "main, both variants" becomes "main" and takes the same branch as
      // the plain row.
      window.chop(QString(", both variants").size());
      // The dark variant is made before any window is built from f, so that a check window finds
      // both variants when it opens.
      QTest::keyClick(f, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
      QVERIFY(f->Variants().HasDark());
    }
    // Holds the windows built here and deletes them even when a check returns early. The main
    // window and the palette belong to the fixture, so they are only pointed at by shown.
    std::unique_ptr<QWidget> own;
    QWidget* shown = nullptr;
    // The cell background shown: the check window has every pair of the scheme.
    f->Controls().CB_SelBackNashi->setChecked(false);
    if (window == "main") {
      shown = f;
    } else if (window == "palette") {
      shown = f->Controls().PalletWindow;
    } else if (window == "code input") {
      // Kept as a plain pointer at first because own knows only QWidget, while the button and the
      // field are members of TCodeInput.
      auto* code = new TCodeInput(fx->prompts, {true, "255", "127", "080"});
      code->show();
      code->RB_CSS->click();
      // This display-p3 colour lies outside sRGB, and the number after the slash is an alpha of
      // 0.5.
      code->ED_CSS->setText("color(display-p3 1 0.5 0 / 0.5)");  // both notes
      own.reset(code);
    } else if (window == "copy") {
      own = std::make_unique<TCopy>();
    } else if (window == "settings") {
      SettingValues values;
      values.captions = {"Text", "Link", "Visited", "Active"};
      own = std::make_unique<TSetting>(fx->prompts, values, QString());
    } else if (window == "about") {
      own = std::make_unique<TAbout>(fx->prompts, "Version 1.05");
    } else if (window == "defined colours") {
      own = std::make_unique<TDefColor>(fx->prompts);
    } else if (window == "colour space editor") {
      own = std::make_unique<TColourSpaceEditor>(*f, fx->prompts);
    } else if (window == "scheme proposal") {
      const SchemeColours colours = f->SchemeColours();
      own = std::make_unique<TSchemeProposal>(colours, colours, "Some pairs fall short of AA normal text.", nullptr);
    } else if (window == "contrast check") {
      own = std::make_unique<TContrastCheck>(*f, fx->prompts);
    } else if (window == "screen picker") {
      // A made-up grey picture of 64 by 48 pixels takes the place of a screen capture, and the
      // callback ignores the colour picked.
      QImage screen(64, 48, QImage::Format_RGB32);
      screen.fill(Qt::gray);
      own = std::make_unique<TScreenPicker>(ScreenPicture{screen, QRect(0, 0, 64, 48)},
                                            [](std::optional<QColor>) {});
    }
    if (own) shown = own.get();
    QVERIFY(shown);
    shown->show();
    QCOMPARE(shown->windowTitle(), title);
    const QStringList texts = ShownTexts(shown);
    // An empty list would pass the next check without a single text having been looked at.
    QVERIFY(!texts.isEmpty());
    const QStringList japanese = JapaneseIn(texts);
    QVERIFY2(japanese.isEmpty(), qPrintable(japanese.join('\n')));
  }

  // The preview's captions of a fresh start are English too; the main
  // window's buttons carry the short English captions.
  void mainWindowCaptions() {
    QCOMPARE(f->Controls().LBL_Text->text(), QString("Text"));
    // The ampersand marks the access key and is part of the text: "E&xit" is shown as Exit and
    // answers to Alt+X.
    QCOMPARE(f->Controls().SBT_Setting->text(), QString("&Settings"));
    QCOMPARE(f->Controls().SBT_End->text(), QString("E&xit"));
    QCOMPARE(f->Controls().SBT_SelBack->text(), QString("Cell bg"));
  }

  // Messages through the prompts layer: the model's errors and the window's own.
  void messagesSpeakEnglish() {
    // The file is readable but its section is not the program's, so the load is refused with a
    // message instead of failing to open.
    WriteFile(fx->FilePath("not-ours.pcs"), "[Other]\nName=x\n");
    fx->prompts.files.push_back(fx->FilePath("not-ours.pcs"));
    fx->prompts.answers.push_back(Answer::Ok);
    f->Controls().SBT_PaletteLoad->click();
    // No keeps the window open, while the question is still recorded as the second message.
    fx->prompts.answers.push_back(Answer::No);
    f->Controls().SBT_End->click();
    // The count comes first, because a failing QCOMPARE returns before the lines below can index
    // past the end.
    QCOMPARE(fx->prompts.messages.size(), std::size_t{2});
    QCOMPARE(fx->prompts.messages[0].text, QString("This is not a Pigmora colour set file."));
    QCOMPARE(fx->prompts.messages[1].text, QString("Exit Pigmora?"));
    for (const AskedMessage& m : fx->prompts.messages) {
      QVERIFY2(!m.text.contains(kJapanese), qPrintable(m.text));
      QVERIFY2(!m.caption.contains(kJapanese), qPrintable(m.caption));
    }
    // A model error with its number filled in.
    QCOMPARE(ErrorText(GimpPaletteError({QT_TRANSLATE_NOOP("Model", "%1 行目を色の行として読めません。"), {"7"}}, 7)),
             QString("Line 7 cannot be read as a colour."));
  }

  // The help opens the English pages, beside the Japanese ones; a failure says so in English.
  void helpOpensEnglishPages_data() {
    QTest::addColumn<bool>("settings");
    QTest::addColumn<QString>("page");
    QTest::newRow("main window, F1") << false << "en/index.html";
    QTest::newRow("settings dialog, help button") << true << "en/settei.html";
  }
  void helpOpensEnglishPages() {
    QFETCH(bool, settings);
    QFETCH(QString, page);
    // The opening is made to fail, so one run shows both the page asked for and the message about
    // the failure.
    fx->prompts.documentsOpen.push_back(false);
    fx->prompts.answers.push_back(Answer::Ok);
    if (settings) {
      TSetting dialog(fx->prompts, SettingValues(), f->Fields().ManualDirectory);
      dialog.BBTN_Help->click();
    } else {
      QTest::keyClick(f, Qt::Key_F1);
    }
    // The page is joined on without a separator, so ManualDirectory has to end with one.
    QCOMPARE(fx->prompts.documents, std::vector<QString>{f->Fields().ManualDirectory + page});
    QCOMPARE(fx->prompts.messages.size(), std::size_t{1});
    QCOMPARE(fx->prompts.messages[0].text, QString("Could not open the help file."));
    QCOMPARE(fx->prompts.messages[0].caption, QString("Help"));
  }

  // Qt's own message box: our Yes and No in English.
  void systemMessageBoxButtons() {
    QStringList buttons;
    // Message() blocks in the box's own event loop, so the timer has to be set before the call. It
    // fires inside that loop, when the box is already the active modal widget.
    QTimer::singleShot(0, qApp, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      for (const QAbstractButton* b : box->buttons()) buttons << b->text();
      // Closes the box, without which Message() would not return and the test would hang.
      box->reject();
    });
    SystemPrompts prompts;
    prompts.Message(nullptr, "?", "Pigmora", MessageIcon::Question, MessageButtons::YesNo);
    // The order of the buttons depends on the desktop's style, so the captions are sorted before
    // they are compared.
    buttons.sort();
    QCOMPARE(buttons, QStringList({"&No", "&Yes"}));
  }
};

QTEST_MAIN(EnglishTest)
#include "tst_english.moc"
