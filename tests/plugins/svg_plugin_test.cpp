// The SVG plug-in's own rules: what a document may refer to, and the size
// it is drawn at.
#include <arpa/inet.h>
#include <librsvg/rsvg.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "real_plugins.h"

using namespace pigmora;
using namespace pigmora::test;

namespace {

// A TCP listener on the loopback that notes whether anyone connected.
class Listener {
 public:
  Listener() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd_, 8) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      throw std::runtime_error("no loopback listener");
    port_ = ntohs(address.sin_port);
  }
  ~Listener() { close(fd_); }
  int Port() const { return port_; }
  bool Connected() const {
    const int peer = accept(fd_, nullptr, nullptr);
    if (peer >= 0) close(peer);
    return peer >= 0;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// What librsvg draws for the file when it is given the file's own folder as
// its base, as a program that loads SVG by name does: the control that shows a
// reference would be followed if the plug-in allowed it.
QImage DrawnWithBase(const QString& path) {
  GFile* file = g_file_new_for_path(QFile::encodeName(path).constData());
  RsvgHandle* handle = rsvg_handle_new_from_gfile_sync(file, RSVG_HANDLE_FLAGS_NONE, nullptr, nullptr);
  g_object_unref(file);
  if (!handle) return {};
  QImage image(7, 5, QImage::Format_RGB32);
  image.fill(Qt::white);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(image.bits(), CAIRO_FORMAT_RGB24, 7, 5,
                                                                 static_cast<int>(image.bytesPerLine()));
  cairo_t* cairo = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, 7, 5};
  rsvg_handle_render_document(handle, cairo, &viewport, nullptr);
  cairo_destroy(cairo);
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return image;
}

}  // namespace

// However an SVG refers to another file (an image, an external entity, an
// XInclude, a style sheet) or to the network, the plug-in never loads it: the
// referred content is red, and the picture stays white; no connection is
// made.
TEST_F(RealPlugins, SvgDrawsWithoutAnythingOutsideItself) {
  Listener server;
  const QByteArray web = "http://127.0.0.1:" + QByteArray::number(server.Port());
  const Picture white = Make(7, 5, [](int, int) { return 0xFFFFFFFFu; });
  const QByteArray redPng = QFile::encodeName(Write("red.png", EncodePng(Make(7, 5, [](int, int) {
                                                                           return 0xFFFF0000u;
                                                                         }),
                                                                         PngKind::kRgb, false)));
  const QByteArray redFragment =
      QFile::encodeName(Write("red.xml", "<rect xmlns='http://www.w3.org/2000/svg' width='7' height='5' fill='red'/>"));
  Write("red.css", "rect { fill: red; }");
  const QByteArray whiteRect = "<rect width='7' height='5' fill='white'/>";
  const QByteArray xinclude = "<xi:include xmlns:xi='http://www.w3.org/2001/XInclude' parse='xml' href='";
  struct Case {
    const char* name;
    QByteArray prologue, body;
    bool followedWithBase;  // librsvg would draw it given a base file
    bool drawn = true;      // false: the document is refused instead
  };
  // An entity that is not loaded is undefined where it is used, and librsvg
  // refuses such a document.
  const Case cases[] = {
      {"image, relative name", "", "<image href='red.png' width='7' height='5'/>", true},
      {"image, file URL", "", "<image href='file://" + redPng + "' width='7' height='5'/>", true},
      {"image, URL on the network", "", "<image href='" + web + "/red.png' width='7' height='5'/>", false},
      {"entity from a file", "<!DOCTYPE svg [<!ENTITY red SYSTEM 'file://" + redFragment + "'>]>", "&red;", false,
       false},
      {"entity from the network", "<!DOCTYPE svg [<!ENTITY red SYSTEM '" + web + "/red.xml'>]>", "&red;", false,
       false},
      {"image, file URL inside an SVG image of a data: URL", "",
       "<image width='7' height='5' href='data:image/svg+xml;base64," +
           Svg("width='7' height='5'", "<image href='file://" + redPng + "' width='7' height='5'/>").toBase64() +
           "'/>",
       false},
      {"XInclude of a file", "", xinclude + "red.xml'/>", true},
      {"XInclude from the network", "", xinclude + web + "/red.xml'/>", false},
      {"style sheet imported from a file", "", "<style>@import url(red.css);</style>" + whiteRect, true},
      {"style sheet from the network", "<?xml-stylesheet type='text/css' href='" + web + "/red.css'?>", whiteRect,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = Write("refers.svg", c.prologue + Svg("width='7' height='5'", c.body));
    ASSERT_TRUE(host->SelectFile(path));
    if (!c.drawn) {
      EXPECT_FALSE(host->DecodePicture());
      continue;
    }
    ASSERT_TRUE(host->DecodePicture());
    EXPECT_EQ(MaxDifference(*host->DecodedPicture(), white), 0);
    if (c.followedWithBase) {
      EXPECT_GT(MaxDifference(DrawnWithBase(path), white), 200) << "the reference itself does not draw";
    }
  }
  EXPECT_FALSE(server.Connected());
}

// Drawn at the size the document gives: its width and height in any absolute
// unit (at 96 per inch, partial pixels kept), else its view box; a document
// without either is not a picture.
TEST_F(RealPlugins, SvgTakesItsOwnSize) {
  struct Case {
    QByteArray attributes;
    int width, height;  // 0: refused
  };
  const Case cases[] = {
      {"width='30' height='20'", 30, 20},
      {"width='2in' height='1in'", 192, 96},
      {"width='7.2' height='5.01'", 8, 6},
      {"viewBox='0 0 40 10'", 40, 10},
      {"width='100%' height='100%' viewBox='5 5 12 9'", 12, 9},
      {"", 0, 0},
  };
  const TSpi_plugin* p = Plugin("ifsvg.spi");
  ASSERT_TRUE(p);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes.toStdString());
    const QByteArray svg = Svg(c.attributes);
    PictureInfo info{};
    const int result = p->GetPictureInfo(svg.constData(), svg.size(), SPI_INPUT_MEMORY, &info);
    if (c.width == 0) {
      EXPECT_EQ(result, SPI_BROKEN_DATA);
      continue;
    }
    ASSERT_EQ(result, SPI_SUCCESS);
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
  }
}
