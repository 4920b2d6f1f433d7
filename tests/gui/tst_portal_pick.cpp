// The desktop portal's colour picking, over a private session bus of the
// test's own: a fake portal answers PickColor as the test says. Its answer
// comes at once, before the call's own reply, as a fast portal may send it.
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QMutex>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <atomic>
#include <cmath>
#include <limits>

#include "Widgets.h"
#include "fonts.h"
#include "form_fixture.h"
#include "window_test.h"
#include "screen_reader.h"

using namespace pigmora;

namespace {

// Drives the window's Ctrl+P pick through the real PortalScreenReader against a portal faked in
// this process. main starts a private dbus-daemon and exports its address; PrepareSuite then opens
// a connection under the name below, claims the portal's service name on it and exports a
// FakePortal that lives in its own thread. A test sets the portal's version, response or colour,
// presses the key, and waits for the form's texts, its prompts or the end of the reader's request.
// The two threads share the FakePortal's members, through atomics and one mutex.
constexpr const char* kBusName = "portal";

// Qt delivers bus calls in the object's own thread, here portalThread, while the test thread sets
// and reads the members. Numbers are therefore atomic, and the array and strings are touched under
// the mutex.
class FakePortal : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
  Q_PROPERTY(uint version READ version)

 public:
  // Set by the test before a pick.
  std::atomic<uint> versionValue{2};
  std::atomic<uint> response{0};
  std::atomic<int> calls{0};
  QMutex mutex;  // over what follows
  std::array<double, 3> colour{0, 0, 0};  // set by the test
  QString parentWindow, handleToken;      // seen by the portal

  uint version() const { return versionValue; }

 public slots:
  // Sends the Response signal itself and returns the same request path that the signal used. The
  // path follows from the caller's bus name and token alone, so a reader can listen there before
  // it calls.
  QDBusObjectPath PickColor(const QString& parent, const QVariantMap& options, const QDBusMessage& call) {
    const QString token = options.value("handle_token").toString();
    std::array<double, 3> rgbValues;
    {
      // Held just for the copies, so the test thread is not kept waiting while the signal is built
      // and sent.
      QMutexLocker lock(&mutex);
      parentWindow = parent;
      handleToken = token;
      rgbValues = colour;
    }
    // A unique name such as ":1.42" loses its colon and has its dots replaced, since object paths
    // allow neither: with the token "t1" the path ends in "1_42/t1".
    const QString path = "/org/freedesktop/portal/desktop/request/" +
                         call.service().mid(1).replace('.', '_') + "/" + token;
    // The structure markers make one value of three doubles, the form in which the portal
    // interface hands over a colour. Without them the doubles would not travel as a single map
    // entry.
    QDBusArgument rgb;
    rgb.beginStructure();
    rgb << rgbValues[0] << rgbValues[1] << rgbValues[2];
    rgb.endStructure();
    QDBusMessage answer = QDBusMessage::createSignal(path, "org.freedesktop.portal.Request", "Response");
    answer << uint(response) << QVariantMap{{"color", QVariant::fromValue(rgb)}};
    // Looks up the connection opened in PrepareSuite by its name; no new one is made.
    QDBusConnection(kBusName).send(answer);
    ++calls;
    return QDBusObjectPath(path);
  }
};

}  // namespace

class PortalPickTest : public WindowTest {
  Q_OBJECT
  PortalScreenReader reader;
  FakePortal* portal = nullptr;
  QThread portalThread;

  void Pick() { QTest::keyClick(f, Qt::Key_P, Qt::ControlModifier); }
  // The reader keeps each request it has running as a child until it ends.
  bool RequestRunning() const { return !reader.findChildren<QObject*>(Qt::FindDirectChildrenOnly).isEmpty(); }

 protected:
  // The portal serves the whole suite, so a version of 1 or a call count left by one test must be
  // undone for the next. The response is set by the tests that reach PickColor.
  void Started() override {
    f->UseScreenReader(reader);
    f->Controls().RB_Link->setChecked(true);
    portal->versionValue = 2;
    portal->calls = 0;
  }

  void PrepareSuite() override {
    QDBusConnection bus = QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), kBusName);
    QVERIFY2(bus.isConnected(), "the test's own session bus");
    QVERIFY(bus.registerService("org.freedesktop.portal.Desktop"));
    // Its own thread, so that the reader's blocking question finds it answering.
    portal = new FakePortal;
    // An object with a parent cannot change threads, so the portal has none and FinishSuite
    // deletes it.
    portal->moveToThread(&portalThread);
    portalThread.start();
    QVERIFY(bus.registerObject("/org/freedesktop/portal/desktop", portal,
                               QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
  }
  // The order matters: no new calls after unregistering, then the thread ends, and only then is
  // the object that lived in it deleted.
  void FinishSuite() override {
    QDBusConnection(kBusName).unregisterObject("/org/freedesktop/portal/desktop");
    portalThread.quit();
    portalThread.wait();
    delete portal;
    QDBusConnection::disconnectFromBus(kBusName);
  }

 private slots:
  void theColourThePortalReturnsIsTaken() {
    portal->response = 0;
    {
      QMutexLocker lock(&portal->mutex);
      // Times 255 these give 51, 102 and 153, or 33, 66 and 99 in hexadecimal.
      portal->colour = {0.2, 0.4, 0.6};
    }
    Pick();
    QTRY_COMPARE(Texts(*f, 1), (QStringList{"051", "102", "153"}));
    QCOMPARE(FontColour(f->Controls().LBL_Link), QColor(51, 102, 153));
    QCOMPARE(f->Controls().SBT_Link->toolTip(), QString("336699"));
    QCOMPARE(portal->calls.load(), 1);
    QMutexLocker lock(&portal->mutex);
    QVERIFY(portal->handleToken.startsWith("pigmora"));
    QCOMPARE(portal->parentWindow, QString());  // no X11 window to name offscreen
  }

  // Response 1 is the user's cancel and 2 any other end, as the portal interface defines them. A
  // cancel leaves nothing visible to wait for, hence the watch on the reader's children.
  void aCancelChangesNothingAndAFailureIsTold() {
    const QStringList before = Texts(*f, 1);
    portal->response = 1;
    Pick();
    // Shows that a request did start, so the wait below cannot pass merely because none was made.
    QVERIFY(RequestRunning());
    QTRY_VERIFY(!RequestRunning());  // answered, and the answer handled
    QCOMPARE(portal->calls.load(), 1);
    QCOMPARE(Texts(*f, 1), before);
    QVERIFY(fx->prompts.messages.empty());

    portal->response = 2;
    fx->prompts.answers.push_back(Answer::Ok);
    Pick();
    QTRY_COMPARE(fx->prompts.messages.size(), std::size_t{1});
    QCOMPARE(fx->prompts.messages[0].text, QString("デスクトップの色の取得が途中で終わりました。"));
    QCOMPARE(Texts(*f, 1), before);
  }

  void aPortalWithoutPickColorIsNoWay() {
    // PickColor came with version 2 of the interface. The refusal is expected within the key
    // press, so the message is compared without waiting.
    portal->versionValue = 1;
    fx->prompts.answers.push_back(Answer::Ok);
    Pick();
    QCOMPARE(fx->prompts.messages.size(), std::size_t{1});
    QVERIFY(fx->prompts.messages[0].text.startsWith("この環境では画面の色を読み取れません。"));
    QCOMPARE(portal->calls.load(), 0);
  }

  void channelsFromZeroToOne_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("channel");
    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("1") << 1.0 << 255;
    QTest::newRow("51 / 255") << 51 / 255.0 << 51;
    // 0.5 * 255 is 127.5, which tells rounding from truncation.
    QTest::newRow("a half rounds up") << 0.5 << 128;
    QTest::newRow("above 1") << 1.5 << 255;
    QTest::newRow("below 0") << -0.1 << 0;
    // Comparisons with NaN are false, so it can slip through a plain range check, and converting
    // it to int is undefined.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
  }
  void channelsFromZeroToOne() {
    QFETCH(double, value);
    QFETCH(int, channel);
    QCOMPARE(PortalChannel(value), channel);
  }
};

// The bus is started before the application, so that Qt's session bus is ours.
int main(int argc, char** argv) {
  // Declared before the daemon, so it is removed after it: the configuration and the bus socket
  // both lie in this folder.
  QTemporaryDir dir;
  const QString config = dir.filePath("bus.conf");
  {
    // The inner block closes the file, which flushes it, before the daemon reads it.
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(config));
    file.write(
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig><type>session</type><listen>unix:tmpdir=" + dir.path().toUtf8() + "</listen>"
        "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
        "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
  }
  QProcess daemon;
  // The daemon writes its address to standard output, so the first line read there both gives the
  // address and shows that the bus has started.
  daemon.start("dbus-daemon", {"--nofork", "--print-address=1", "--config-file=" + config});
  if (!daemon.waitForStarted() || !daemon.waitForReadyRead(10000))
    qFatal("dbus-daemon did not start: %s", qPrintable(daemon.errorString()));
  const QByteArray address = daemon.readLine().trimmed();
  qputenv("DBUS_SESSION_BUS_ADDRESS", address);

  int result = 0;
  {
    // The block destroys the test and the application while the bus still runs; the daemon is
    // killed after that.
    QApplication app(argc, argv);
    PortalPickTest test;
    result = QTest::qExec(&test, argc, argv);
  }
  daemon.kill();
  daemon.waitForFinished();
  return result;
}

#include "tst_portal_pick.moc"
