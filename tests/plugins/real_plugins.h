#pragma once
// Our own plug-ins from the bundle's spi folder, loaded into this process as
// the decode helper loads them, and what their tests share.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <set>

#include "encoders.h"
#include "in_process_host.h"

namespace pigmora::test {

// The build's list of our plug-ins, as library names.
inline std::set<QString> OurPlugins() {
  std::set<QString> names;
  for (const QString& name : QString(PIGMORA_SPI_PLUGINS).split(',')) names.insert(name + ".spi");
  return names;
}

class RealPlugins : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    host = new InProcessHost;
    host->LoadPlugins(PIGMORA_SPI_DIR);
  }
  static void TearDownTestSuite() {
    delete host;
    host = nullptr;
  }

  static const TSpi_plugin* Plugin(const QString& name) {
    for (const TSpi_plugin* p = host->PluginList(); p; p = p->Next.get())
      if (LibraryOf(p) == name) return p;
    return nullptr;
  }
  static QString LibraryOf(const TSpi_plugin* p) {
    if (!p) return "none";
    Dl_info where{};
    dladdr(reinterpret_cast<void*>(p->IsSupported), &where);
    return QFileInfo(QString::fromLocal8Bit(where.dli_fname)).fileName();
  }

  QString Write(const QString& name, const QByteArray& bytes) const {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }

  static inline InProcessHost* host = nullptr;
  QTemporaryDir dir;
};

inline int MaxDifference(const QImage& image, const Picture& expected) {
  int worst = 0;
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x) {
      const QRgb got = image.pixel(x, y);
      const std::uint32_t want = expected.At(x, y);
      worst = std::max({worst, std::abs(qRed(got) - static_cast<int>(want >> 16 & 0xFF)),
                        std::abs(qGreen(got) - static_cast<int>(want >> 8 & 0xFF)),
                        std::abs(qBlue(got) - static_cast<int>(want & 0xFF))});
    }
  return worst;
}

// Seven by five: red left three columns; the rest green above, half-covered
// blue below (over white), drawn on whole pixels.
inline const char kSvgBody[] =
    "<rect x='0' y='0' width='3' height='5' fill='#FF0000'/>"
    "<rect x='3' y='0' width='4' height='2' fill='#00FF00'/>"
    "<rect x='3' y='2' width='4' height='3' fill='#0000FF' fill-opacity='0.5'/>";
inline QByteArray Svg(const QByteArray& sizeAttributes, const QByteArray& body = kSvgBody) {
  return "<svg xmlns='http://www.w3.org/2000/svg' " + sizeAttributes + ">" + body + "</svg>";
}
inline Picture SvgPicture() {
  return Make(7, 5, [](int x, int y) {
    return x < 3 ? 0xFFFF0000u : y < 2 ? 0xFF00FF00u : 0xFF7F7FFFu;
  });
}

}  // namespace pigmora::test
