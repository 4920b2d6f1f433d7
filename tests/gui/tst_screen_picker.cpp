// The screen picker through a reader that returns a known picture: a click
// takes the pixel under the pointer as the working colour, on a screen scaled
// by 2 too; Escape and a right click change nothing; a desktop that cannot be
// read says so.
#include <QApplication>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "ScreenPicker_src.h"
#include "Widgets.h"
#include "fonts.h"
#include "form_fixture.h"
#include "window_test.h"
#include "screen_reader.h"

using namespace pigmora;

namespace {

// Feeds the picker prepared pictures instead of the real desktop, so each test knows which colour
// lies at which pixel. Ctrl+P asks the reader for a way to pick: with Pictures the form opens a
// TScreenPicker over the grabbed screens, with Desktop it waits for the reader's callback, and
// with None it shows a warning. The tests act on the picker found by OpenPicker, then compare the
// form's texts, hints and colours. The reader outlives the single test, so Started sets its
// answers afresh and Finished waits until no picker is left.
class ScriptedScreenReader : public ScreenReader {
 public:
  Way way = Way::Pictures;
  std::vector<ScreenPicture> pictures;
  // Holds a colour, or a message for a failure; with neither it stands for a cancel.
  DesktopPick desktopAnswer;
  // Empty means that the window system does not tell the device pixel, and the mouse event's
  // position counts.
  std::optional<QPoint> devicePointer;
  // Lets a test check that one pick reads the screens once.
  int grabs = 0;

  Way HowToPick() override { return way; }
  std::vector<ScreenPicture> GrabScreens() override {
    ++grabs;
    return pictures;
  }
  // Calls back before it returns, so the tests can compare the form right after the key press.
  void PickOnDesktop(QWidget*, std::function<void(const DesktopPick&)> done) override {
    done(desktopAnswer);
  }
  std::optional<QPoint> PointerInDevicePixels() override { return devicePointer; }
};

// Every pixel tells where it is: red from x, green from y.
QImage Numbered(QSize size) {
  // Blue is fixed at 77 and red and green wrap at 256: in a picture 300 wide, x = 299 has red 43,
  // the same as x = 43. The tests that take a colour therefore stay below 256.
  QImage p(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) p.setPixel(x, y, qRgb(x % 256, y % 256, 77));
  return p;
}

// Searches by object name and visibility, so a picker that is hidden but not yet deleted counts as
// gone. The cast relies on the name belonging to TScreenPicker alone.
TScreenPicker* OpenPicker() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "ScreenPicker" && w->isVisible()) return static_cast<TScreenPicker*>(w);
  return nullptr;
}

}  // namespace

class ScreenPickerTest : public WindowTest {
  Q_OBJECT
  ScriptedScreenReader reader;

  // What a cancelled or failed pick must leave alone. The defaulted comparison covers each member,
  // so one added here is compared too.
  struct State {
    QStringList working, text, link;
    QStringList hints;
    QColor linkShown;
    bool operator==(const State&) const = default;
  };
  // Index -1 reads the working colour, 0 the text's and 1 the link's.
  State Now() const {
    return {Texts(*f, -1), Texts(*f, 0), Texts(*f, 1), Hints(*f), FontColour(f->Controls().LBL_Link)};
  }
  void Pick() { QTest::keyClick(f, Qt::Key_P, Qt::ControlModifier); }
  // Sends the move straight to the widget, so the position arrives as given and no real pointer is
  // needed.
  static void MoveTo(QWidget* w, QPointF at) {
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
  }

 protected:
  void Started() override {
    f->UseScreenReader(reader);
    reader.way = ScreenReader::Way::Pictures;
    reader.desktopAnswer = {};
    reader.devicePointer.reset();
    reader.grabs = 0;
    reader.pictures = {{Numbered(QSize(300, 200)), QRect(0, 0, 300, 200)}};
    // A pick goes to the selected target, so with the link selected its texts and label are where
    // the tests look for the result.
    f->Controls().RB_Link->setChecked(true);
  }
  // A picker may close a little after the input that ended it. Without this wait the next test's
  // OpenPicker could find the old one.
  void Finished() override { QTRY_VERIFY(!OpenPicker()); }

 private slots:

  void aClickTakesThePixelUnderThePointer() {
    Pick();
    TScreenPicker* picker = OpenPicker();
    QVERIFY(picker);
    QCOMPARE(reader.grabs, 1);
    // The picker covers exactly the area of the screen that was grabbed.
    QCOMPARE(picker->geometry(), QRect(0, 0, 300, 200));
    QCOMPARE(picker->cursor().shape(), Qt::CrossCursor);
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(130, 45));
    QTRY_VERIFY(!OpenPicker());

    // The selected target, the preview and the copy hints follow.
    QCOMPARE(Texts(*f, -1), (QStringList{"130", "045", "077"}));
    QCOMPARE(Texts(*f, 1), (QStringList{"130", "045", "077"}));
    QCOMPARE(FontColour(f->Controls().LBL_Link), QColor(130, 45, 77));
    // 130, 45 and 77 are 82, 2D and 4D in hexadecimal.
    QCOMPARE(f->Controls().SBT_Link->toolTip(), QString("822D4D"));
    QCOMPARE(f->Controls().SLB_G->value(), 45);
    QCOMPARE(BrokenInvariant(*f), QString());
    QVERIFY(fx->prompts.messages.empty());
  }

  // A screen of 150 x 100 logical pixels scaled by 2 is read as 300 x 200.
  void onAScreenScaledByTwoThePixelUnderThePointerIsTaken() {
    reader.pictures = {{Numbered(QSize(300, 200)), QRect(0, 0, 150, 100)}};
    Pick();
    TScreenPicker* picker = OpenPicker();
    QVERIFY(picker);
    // Positions are scaled by 300 / 150 = 2 and then cut down: 10.5 gives 21 and 20.5 gives 41.
    QCOMPARE(picker->PixelAt(QPointF(10.5, 20.5)), QPoint(21, 41));
    QCOMPARE(picker->PixelAt(QPointF(10.0, 20.0)), QPoint(20, 40));
    // 149.9 * 2 = 299.8 is cut to 299, the last column. Rounding up would give 300, outside the
    // picture.
    QCOMPARE(picker->PixelAt(QPointF(149.9, 99.9)), QPoint(299, 199));
    // QTest::mouseClick takes whole positions only, so the press is built by hand. 60.5 and 30.5
    // lead to pixel (121, 61).
    const QPointF at(60.5, 30.5);
    QMouseEvent press(QEvent::MouseButtonPress, at, picker->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picker, &press);
    QTRY_VERIFY(!OpenPicker());
    QCOMPARE(Texts(*f, 1), (QStringList{"121", "061", "077"}));
  }

  // Qt's events round a position to whole logical pixels, so on a screen
  // scaled by 2 only every second device pixel could be reached through
  // them; where the window system tells the pointer's device pixel, that counts.
  void theWindowSystemsDevicePixelCountsWhereItIsTold_data() {
    QTest::addColumn<QPoint>("device");
    QTest::addColumn<QStringList>("taken");
    QTest::newRow("an odd device pixel") << QPoint(121, 61) << QStringList{"121", "061", "077"};
    // 400 lies beyond the picture's 300 columns, so the event's (60, 30) is used and gives (120,
    // 60). In the row above, the odd pixel (121, 61) could not come from doubling a whole
    // position.
    QTest::newRow("off this screen: the event's") << QPoint(400, 61) << QStringList{"120", "060", "077"};
  }
  void theWindowSystemsDevicePixelCountsWhereItIsTold() {
    QFETCH(QPoint, device);
    QFETCH(QStringList, taken);
    reader.pictures = {{Numbered(QSize(300, 200)), QRect(0, 0, 150, 100)}};
    reader.devicePointer = device;
    Pick();
    QVERIFY(OpenPicker());
    QTest::mouseClick(OpenPicker(), Qt::LeftButton, {}, QPoint(60, 30));
    QTRY_VERIFY(!OpenPicker());
    QCOMPARE(Texts(*f, 1), taken);
  }

  // The magnified view shows the pixel under the pointer, and its code.
  void theMagnifiedViewFollowsThePointer() {
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // One coloured pixel on white: a view that is off by a single pixel would show white in its
    // middle.
    picture.setPixel(100, 60, qRgb(200, 10, 30));
    reader.pictures = {{picture, QRect(0, 0, 400, 300)}};
    Pick();
    TScreenPicker* picker = OpenPicker();
    QVERIFY(picker);
    MoveTo(picker, QPoint(100, 60));
    // The view lies 24 pixels right of and below the pointer, 9 to a pixel, 7 on each side.
    const QImage shown = picker->grab().toImage();
    // Seven cells of 9 pixels lead to the middle cell and 4 more to its centre, so this is (191,
    // 151). The view is 15 * 9 = 135 pixels wide and ends at 259 and 219, inside the 400 x 300
    // picture.
    const QPoint middle(100 + 24 + 7 * 9 + 4, 60 + 24 + 7 * 9 + 4);
    QCOMPARE(shown.pixel(middle), qRgb(200, 10, 30));
    QCOMPARE(shown.pixel(middle + QPoint(9, 0)), qRgb(255, 255, 255));  // its neighbour
    QCOMPARE(shown.pixel(100, 60), qRgb(200, 10, 30));                  // the screen itself, unmagnified
    QCOMPARE(shown.pixel(101, 60), qRgb(255, 255, 255));
    QTest::keyClick(picker, Qt::Key_Escape);
  }

  void escapeOrARightClickChangesNothing_data() { YesOrNo("rightClick", "Escape", "right click"); }
  void escapeOrARightClickChangesNothing() {
    QFETCH(bool, rightClick);
    const State before = Now();
    Pick();
    TScreenPicker* picker = OpenPicker();
    QVERIFY(picker);
    // Puts a pixel under the pointer first, so there is a colour that could be taken wrongly.
    MoveTo(picker, QPoint(130, 45));
    if (rightClick)
      QTest::mouseClick(picker, Qt::RightButton, {}, QPoint(130, 45));
    else
      QTest::keyClick(picker, Qt::Key_Escape);
    QTRY_VERIFY(!OpenPicker());
    QVERIFY(Now() == before);
    QVERIFY(fx->prompts.messages.empty());
    // And the next pick works.
    Pick();
    QVERIFY(OpenPicker());
    QTest::mouseClick(OpenPicker(), Qt::LeftButton, {}, QPoint(3, 4));
    QTRY_COMPARE(Texts(*f, 1), (QStringList{"003", "004", "077"}));
  }

  void aScreenThatCannotBeReadIsToldOfAndChangesNothing_data() {
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("message");
    // The grabbed pictures are emptied for both rows. With Way::Pictures that alone is the
    // failure, as there is nothing to show.
    QTest::newRow("no way to read") << int(ScreenReader::Way::None)
                                    << "この環境では画面の色を読み取れません。\n"
                                       "X11 のデスクトップか、色の取得ができるデスクトップポータル"
                                       "（xdg-desktop-portal）が必要です。";
    QTest::newRow("the grab failed") << int(ScreenReader::Way::Pictures) << "画面を読み取れませんでした。";
  }
  void aScreenThatCannotBeReadIsToldOfAndChangesNothing() {
    QFETCH(int, way);
    QFETCH(QString, message);
    reader.way = static_cast<ScreenReader::Way>(way);
    reader.pictures.clear();
    const State before = Now();
    // Queued before the pick, because the warning asks for its answer while the key press is still
    // being handled.
    fx->prompts.answers.push_back(Answer::Ok);
    Pick();
    QCOMPARE(fx->prompts.messages.size(), std::size_t{1});
    QCOMPARE(fx->prompts.messages[0].text, message);
    QCOMPARE(fx->prompts.messages[0].caption, QString("Pigmora スポイト"));
    QCOMPARE(fx->prompts.messages[0].icon, MessageIcon::Warning);
    QVERIFY(!OpenPicker());
    QVERIFY(Now() == before);
  }

  void theDesktopsPickerAnswersWithoutOurWindow() {
    reader.way = ScreenReader::Way::Desktop;
    reader.desktopAnswer = {QColor(1, 2, 3), {}};
    Pick();
    QVERIFY(!OpenPicker());
    QCOMPARE(Texts(*f, 1), (QStringList{"001", "002", "003"}));

    // Taken after the first pick, so the cancel and the failure must both keep (1, 2, 3), not the
    // starting colours.
    const State before = Now();
    reader.desktopAnswer = {};  // cancelled
    Pick();
    QVERIFY(Now() == before);
    QVERIFY(fx->prompts.messages.empty());

    reader.desktopAnswer = {std::nullopt, "デスクトップが色を返しませんでした。"};
    fx->prompts.answers.push_back(Answer::Ok);
    Pick();
    QCOMPARE(fx->prompts.messages.size(), std::size_t{1});
    QCOMPARE(fx->prompts.messages[0].text, QString("デスクトップが色を返しませんでした。"));
    QVERIFY(Now() == before);
  }
};

QTEST_MAIN(ScreenPickerTest)
#include "tst_screen_picker.moc"
