/*
 * Reads screen colours by one of two routes, which MakeSystemScreenReader chooses from the
 * platform and the session. The X11 route returns a picture of each screen for the caller to pick
 * on. The portal route works over D-Bus: HowToPick asks for the interface version, and
 * PickOnDesktop creates a PortalRequest, subscribes it to the answer and then sends PickColor.
 * Both the reply to that call and the later Response signal can end the request, and both do so
 * through PortalRequest::Finish, which calls back at most once.
 */
#include "screen_reader.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "x11_pointer.h"

namespace pigmora {

namespace {

constexpr const char* kPortalService = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kScreenshotInterface = "org.freedesktop.portal.Screenshot";
constexpr const char* kRequestInterface = "org.freedesktop.portal.Request";
// PickColor came with version 2 of the interface.
constexpr uint kPickColorVersion = 2;

}  // namespace

// One PickColor request: waits for the portal's Response on the request's
// object path. D-Bus signals reach only named slots, hence the Q_OBJECT.
class PortalRequest : public QObject {
  Q_OBJECT

 public:
  // The parent is the reader, so a request still waiting when the reader is destroyed goes with it
  // and its callback does not run.
  PortalRequest(std::function<void(const DesktopPick&)> done, QObject* parent)
      : QObject(parent), done_(std::move(done)) {}

  // Moves the subscription to another path. The old one is dropped first, using the stored path_
  // because a disconnect must name the same path as its connect; an empty path only unsubscribes.
  void Listen(const QString& path) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!path_.isEmpty())
      bus.disconnect(kPortalService, path_, kRequestInterface, "Response", this,
                     SLOT(Response(uint, QVariantMap)));
    path_ = path;
    if (!path_.isEmpty())
      bus.connect(kPortalService, path_, kRequestInterface, "Response", this,
                  SLOT(Response(uint, QVariantMap)));
  }
  const QString& Path() const { return path_; }

  // A failed call and a Response may both arrive, and the first one wins. Deletion is deferred
  // because this can run inside the object's own slot, and done_ is still needed on the last line.
  void Finish(const DesktopPick& pick) {
    if (finished_) return;
    finished_ = true;
    Listen(QString());  // no second answer
    deleteLater();
    done_(pick);
  }

 public slots:
  void Response(uint response, const QVariantMap& results) {
    if (response == 1) return Finish({});  // the user cancelled
    if (response != 0)
      return Finish({{}, QCoreApplication::translate("pigmora::ScreenReader", "デスクトップの色の取得が途中で終わりました。")});
    const QVariant colour = results.value("color");
    // Qt delivers a D-Bus structure inside a variant as an undecoded QDBusArgument. A missing
    // "color" entry gives an invalid variant, which fails this test as well.
    if (!colour.canConvert<QDBusArgument>())
      return Finish({{}, QCoreApplication::translate("pigmora::ScreenReader", "デスクトップが色を返しませんでした。")});
    double rgb[3] = {0, 0, 0};
    const QDBusArgument argument = colour.value<QDBusArgument>();
    // The colour is a structure of three doubles, so they can be read only between beginStructure
    // and endStructure.
    argument.beginStructure();
    argument >> rgb[0] >> rgb[1] >> rgb[2];
    argument.endStructure();
    Finish({QColor(PortalChannel(rgb[0]), PortalChannel(rgb[1]), PortalChannel(rgb[2])), {}});
  }

 private:
  std::function<void(const DesktopPick&)> done_;
  QString path_;
  bool finished_ = false;
};

int PortalChannel(double v) {
  if (!(v > 0)) return 0;  // NaN too
  // Values above 1 are capped before scaling, so 1.2 gives 255; 0.5 gives 127.5, which lround
  // takes to 128.
  return static_cast<int>(std::lround(std::min(v, 1.0) * 255.0));
}

std::vector<ScreenPicture> X11ScreenReader::GrabScreens() {
  std::vector<ScreenPicture> pictures;
  for (QScreen* screen : QGuiApplication::screens()) {
    // Window 0 is this screen's part of the root window, in device pixels.
    QImage pixels = screen->grabWindow(0).toImage();
    // One unreadable screen discards the pictures already taken: the caller gets all screens or an
    // empty list, which means failure.
    if (pixels.isNull()) return {};
    pixels = pixels.convertToFormat(QImage::Format_RGB32);
    // With the ratio at 1 the image's size and coordinates count device pixels, while geometry
    // stays logical: on a screen scaled by 2, a geometry 1920 wide goes with an image 3840 wide.
    pixels.setDevicePixelRatio(1);
    pictures.push_back({pixels, screen->geometry()});
  }
  return pictures;
}

std::optional<QPoint> X11ScreenReader::PointerInDevicePixels() { return X11PointerOnRoot(); }

ScreenReader::Way PortalScreenReader::HowToPick() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return Way::None;
  QDBusMessage get = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                                    "org.freedesktop.DBus.Properties", "Get");
  get << QString(kScreenshotInterface) << QString("version");
  // Starts the portal when it is not running yet; a portal that hangs must not hang us.
  const QDBusMessage reply = bus.call(get, QDBus::Block, 5000);
  // An error, a timeout or an empty reply all mean that the portal cannot be used.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return Way::None;
  // Properties.Get wraps its value in a D-Bus variant, hence the double unwrapping. A value of
  // another type ends up as 0 and so as Way::None.
  const uint version = reply.arguments().first().value<QDBusVariant>().variant().toUInt();
  return version >= kPickColorVersion ? Way::Desktop : Way::None;
}

void PortalScreenReader::PickOnDesktop(QWidget* parent,
                                       std::function<void(const DesktopPick&)> done) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  auto* request = new PortalRequest(std::move(done), this);
  if (!bus.isConnected()) {
    request->Finish({{}, QCoreApplication::translate("pigmora::ScreenReader", "セッションバスにつながりません。")});
    return;
  }
  // The portal answers on a path made of our bus name and a token of ours;
  // listening there before asking means no answer comes too early.
  const QString token = QString("pigmora%1").arg(++requests_);
  // The bus name ":1.42" loses its colon and has its dot replaced, giving "1_42"; the first
  // request then listens on ".../request/1_42/pigmora1". The counter gives each request of this
  // reader its own path.
  const QString sender = bus.baseService().mid(1).replace('.', '_');
  request->Listen(QString("%1/request/%2/%3").arg(kPortalPath, sender, token));

  QString parentWindow;
  // Only on xcb is winId an X window id, which the portal expects in hexadecimal after "x11:".
  // Otherwise the string stays empty, meaning no parent window.
  if (parent && QGuiApplication::platformName() == "xcb")
    parentWindow = "x11:" + QString::number(parent->window()->winId(), 16);
  QDBusMessage call =
      QDBusMessage::createMethodCall(kPortalService, kPortalPath, kScreenshotInterface, "PickColor");
  call << parentWindow << QVariantMap{{"handle_token", token}};
  // The watcher is the request's child and the request is the connection's context, so the lambda
  // cannot run once the request has been deleted.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), request);
  connect(watcher, &QDBusPendingCallWatcher::finished, request, [request](QDBusPendingCallWatcher* w) {
    // A good reply brings only the request's path; the colour comes later, with the Response
    // signal.
    const QDBusPendingReply<QDBusObjectPath> reply = *w;
    w->deleteLater();
    if (reply.isError()) {
      request->Finish(
          {{}, QCoreApplication::translate("pigmora::ScreenReader", "デスクトップに色の取得を頼めませんでした。\n") + reply.error().message()});
      return;
    }
    // Older portals chose the path themselves.
    if (reply.value().path() != request->Path()) request->Listen(reply.value().path());
  });
}

ScreenReader* MakeSystemScreenReader(QObject* parent) {
  const QString platform = QGuiApplication::platformName();
  // Either variable is enough: xcb with WAYLAND_DISPLAY set gets the portal reader.
  const bool waylandSession = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                              qgetenv("XDG_SESSION_TYPE") == "wayland";
  if (platform == "xcb" && !waylandSession) return new X11ScreenReader(parent);
  if (platform.startsWith("wayland") || platform == "xcb") return new PortalScreenReader(parent);
  return new NoScreenReader(parent);
}

}  // namespace pigmora

#include "screen_reader.moc"
