// Our own plug-ins from the bundle's spi folder, on pictures the tests encode
// with each format's library.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <map>
#include <set>

#include "Spiload.h"
#include "dib.h"
#include "encoders.h"

using namespace pigmora;
using namespace pigmora::test;

namespace {

class RealPlugins : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    host = new TSpiload;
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

  static inline TSpiload* host = nullptr;
  QTemporaryDir dir;
};

// Seven wide (rows need padding) and five high, every pixel different.
Picture Colourful(bool withAlpha) {
  return Make(7, 5, [withAlpha](int x, int y) {
    const std::uint32_t a = withAlpha ? static_cast<std::uint32_t>((x * 40 + y * 13) % 256) : 255;
    return a << 24 | static_cast<std::uint32_t>(x * 36) << 16 | static_cast<std::uint32_t>(y * 60) << 8 |
           static_cast<std::uint32_t>(255 - x * 30 - y * 5);
  });
}
Picture Grey() {
  return Make(7, 5, [](int x, int y) {
    const std::uint32_t v = static_cast<std::uint32_t>(x * 30 + y * 10);
    return 0xFF000000u | v << 16 | v << 8 | v;
  });
}
Picture GreyWithAlpha() {
  return Make(7, 5, [](int x, int y) {
    const std::uint32_t v = static_cast<std::uint32_t>(x * 30 + y * 10);
    return static_cast<std::uint32_t>(y * 60) << 24 | v << 16 | v << 8 | v;
  });
}

// Palette red, green, blue, black; index 3 transparent. A 3 × 2 frame at
// (2, 1) on a 6 × 4 screen.
GifFrame SmallGif(bool interlaced) {
  return {6, 4, 2, 1, 3, 2, {0, 1, 3, 2, 2, 1}, {0xFF0000, 0x00FF00, 0x0000FF, 0x000000}, 3, interlaced};
}
Picture SmallGifPicture() {
  Picture p = Make(6, 4, [](int, int) { return 0xFFFFFFFFu; });
  const std::uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFFFFFFFF, 0xFF0000FF, 0xFF0000FF, 0xFF00FF00};
  for (int i = 0; i < 6; ++i) p.argb[static_cast<std::size_t>((1 + i / 3) * 6 + 2 + i % 3)] = colours[i];
  return p;
}

// Eight rows of two-pass interlacing: rows 0 and 4 come first.
GifFrame TallGif() {
  GifFrame f{2, 9, 0, 0, 2, 9, {}, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}, -1, true};
  for (int y = 0; y < 9; ++y) f.indices.insert(f.indices.end(), {static_cast<std::uint8_t>(y % 4), 3});
  return f;
}
Picture TallGifPicture() {
  const std::uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  return Make(2, 9, [&](int x, int y) { return x == 1 ? 0xFFFFFFFFu : colours[y % 4]; });
}

int MaxDifference(const QImage& image, const Picture& expected) {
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

struct Sample {
  const char* name;
  const char* plugin;
  QByteArray bytes;
  Picture expected;  // opaque
  int tolerance;
};

std::vector<Sample> Samples() {
  return {
      {"JPEG colour", "ifjpeg.spi", EncodeJpeg(Colourful(false), false), Colourful(false), 12},
      {"JPEG grey", "ifjpeg.spi", EncodeJpeg(Grey(), true), Grey(), 4},
      {"PNG RGB", "ifpng.spi", EncodePng(Colourful(false), PngKind::kRgb, false), Colourful(false), 0},
      {"PNG palette", "ifpng.spi", EncodePng(Colourful(false), PngKind::kPalette, false), Colourful(false), 0},
      {"PNG 16-bit RGBA over white", "ifpng.spi", EncodePng(Colourful(true), PngKind::kRgba16, false),
       OverWhite(Colourful(true)), 1},
      {"PNG RGBA interlaced", "ifpng.spi", EncodePng(Colourful(true), PngKind::kRgba16, true),
       OverWhite(Colourful(true)), 1},
      {"PNG grey and alpha interlaced", "ifpng.spi", EncodePng(GreyWithAlpha(), PngKind::kGreyAlpha, true),
       OverWhite(GreyWithAlpha()), 1},
      {"GIF frame on a larger screen", "ifgif.spi", EncodeGif(SmallGif(false)), SmallGifPicture(), 0},
      {"GIF interlaced", "ifgif.spi", EncodeGif(SmallGif(true)), SmallGifPicture(), 0},
      {"GIF interlaced, tall", "ifgif.spi", EncodeGif(TallGif()), TallGifPicture(), 0},
      {"WebP", "ifwebp.spi", EncodeWebpLossless(Colourful(false)), Colourful(false), 0},
      {"WebP with alpha", "ifwebp.spi", EncodeWebpLossless(Colourful(true)), OverWhite(Colourful(true)), 1},
      {"WebP animation, first frame", "ifwebp.spi", EncodeWebpAnimation(Colourful(true)),
       OverWhite(Colourful(true)), 1},
  };
}

}  // namespace

TEST_F(RealPlugins, AllFourLoad) {
  std::set<QString> names;
  for (const TSpi_plugin* p = host->PluginList(); p; p = p->Next.get()) {
    names.insert(LibraryOf(p));
    EXPECT_TRUE(p->GetPictureInfo) << LibraryOf(p).toStdString();
  }
  EXPECT_EQ(names, (std::set<QString>{"ifjpeg.spi", "ifgif.spi", "ifpng.spi", "ifwebp.spi"}));
}

// The files are named .dat: the signature decides, not the name.
TEST_F(RealPlugins, EachFormatDecodesToItsPixels) {
  for (const Sample& s : Samples()) {
    SCOPED_TRACE(s.name);
    const QString path = Write("picture.dat", s.bytes);
    ASSERT_TRUE(host->SelectFile(path));
    EXPECT_EQ(LibraryOf(host->CurrentPlugin()), s.plugin);
    ASSERT_TRUE(host->DecodePicture());
    const QImage* picture = host->DecodedPicture();
    ASSERT_EQ(picture->size(), QSize(s.expected.width, s.expected.height));
    EXPECT_LE(MaxDifference(*picture, s.expected), s.tolerance);
  }
}

TEST_F(RealPlugins, NoPluginTakesWhatIsNotItsFormat) {
  EXPECT_TRUE(host->SelectFile(Write("actually.jpg", EncodePng(Grey(), PngKind::kRgb, false))));
  EXPECT_EQ(LibraryOf(host->CurrentPlugin()), "ifpng.spi");
  for (const QByteArray& bytes : {QByteArray("plain text, not a picture"), QByteArray(), QByteArray("\xFF\xD8"),
                                  QByteArray("GIF88a......"), QByteArray("RIFF\0\0\0\0WAVE", 12)})
    EXPECT_FALSE(host->SelectFile(Write("x.jpg", bytes))) << bytes.toHex().toStdString();
}

// Broken files are failed decodes, never crashes; a JPEG cut short decodes
// as far as it goes, as JPEG readers do.
TEST_F(RealPlugins, BrokenFilesFailCleanly) {
  for (const Sample& s : Samples()) {
    SCOPED_TRACE(s.name);
    const bool partial = QByteArray(s.plugin) == "ifjpeg.spi";
    const QByteArray cut = s.bytes.left(s.bytes.size() * 2 / 3);
    if (host->SelectFile(Write("cut.dat", cut))) {
      const bool decoded = host->DecodePicture();
      EXPECT_TRUE(!decoded || partial);
      if (decoded) {
        EXPECT_EQ(host->DecodedPicture()->width(), s.expected.width);
      }
    }
    QByteArray garbled = s.bytes.left(12) + QByteArray(64, '\x5A');
    if (host->SelectFile(Write("garbled.dat", garbled))) {
      EXPECT_FALSE(host->DecodePicture());
    }
  }
}

namespace {

// The samples with their sides changed in the headers to 20000 × 20000 (JPEG,
// PNG, WebP canvas) or 20000 × 4 (GIF screen).
QByteArray Oversized(const QByteArray& bytes, const char* plugin) {
  QByteArray b = bytes;
  const std::string name = plugin;
  if (name == "ifjpeg.spi") {
    const qsizetype sof = b.indexOf("\xFF\xC0");
    b[sof + 5] = b[sof + 7] = '\x4E', b[sof + 6] = b[sof + 8] = '\x20';
  } else if (name == "ifpng.spi") {
    for (int at : {16, 20}) b[at] = 0, b[at + 1] = 0, b[at + 2] = '\x4E', b[at + 3] = '\x20';
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(b.constData() + 12), 17);
    for (int i = 0; i < 4; ++i) b[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
  } else if (name == "ifgif.spi") {
    b[6] = '\x20', b[7] = '\x4E';
  } else if (name == "ifwebp.spi") {
    if (b.mid(12, 4) != "VP8X") return {};
    for (int at : {24, 27}) b[at] = '\x1F', b[at + 1] = '\x4E', b[at + 2] = 0;  // 19999 + 1
  }
  return b;
}

}  // namespace

TEST_F(RealPlugins, OversizedPicturesAreRefusedBeforeDecoding) {
  std::set<std::string> covered;
  for (const Sample& s : Samples()) {
    const QByteArray big = Oversized(s.bytes, s.plugin);
    if (big.isEmpty()) continue;
    SCOPED_TRACE(s.name);
    covered.insert(s.plugin);
    const TSpi_plugin* p = Plugin(s.plugin);
    ASSERT_TRUE(p);
    PictureInfo info{};
    EXPECT_EQ(p->GetPictureInfo(big.constData(), big.size(), SPI_INPUT_MEMORY, &info), SPI_NO_MEMORY);
    SpiHandle header = nullptr, bits = nullptr;
    EXPECT_EQ(p->GetPicture(big.constData(), big.size(), SPI_INPUT_MEMORY, &header, &bits, nullptr, 0),
              SPI_NO_MEMORY);
    EXPECT_EQ(header, nullptr);
    EXPECT_EQ(bits, nullptr);
    ASSERT_TRUE(host->SelectFile(Write("big.dat", big)));
    EXPECT_FALSE(host->DecodePicture());
  }
  EXPECT_EQ(covered.size(), 4u);
}

// What our host never uses but the contract allows: the probe's buffer form,
// memory input, and an image that starts further into a file.
TEST_F(RealPlugins, TheOtherFormsOfInputAreAccepted) {
  for (const Sample& s : Samples()) {
    SCOPED_TRACE(s.name);
    const TSpi_plugin* p = Plugin(s.plugin);
    ASSERT_TRUE(p);
    QByteArray probe = s.bytes.left(SPI_PROBE_BYTES);
    probe.resize(SPI_PROBE_BYTES, '\0');
    EXPECT_NE(p->IsSupported("x", reinterpret_cast<std::uintptr_t>(probe.constData())), 0);
    const QByteArray other(SPI_PROBE_BYTES, 'x');
    EXPECT_EQ(p->IsSupported("x", reinterpret_cast<std::uintptr_t>(other.constData())), 0);

    const QByteArray path = QFile::encodeName(Write("offset.dat", QByteArray(100, '#') + s.bytes));
    struct Input { const char* buf; std::int64_t len; std::uint32_t flag; };
    for (const Input in : {Input{s.bytes.constData(), s.bytes.size(), SPI_INPUT_MEMORY},
                           Input{path.constData(), 100, SPI_INPUT_FILE}}) {
      PictureInfo info{};
      ASSERT_EQ(p->GetPictureInfo(in.buf, in.len, in.flag, &info), SPI_SUCCESS);
      EXPECT_EQ(info.width, s.expected.width);
      EXPECT_EQ(info.height, s.expected.height);
      EXPECT_EQ(info.hInfo, nullptr);
      SpiHandle header = nullptr, bits = nullptr;
      ASSERT_EQ(p->GetPicture(in.buf, in.len, in.flag, &header, &bits, nullptr, 0), SPI_SUCCESS);
      const auto* h = static_cast<const std::uint8_t*>(SpiBlockLock(header));
      EXPECT_EQ(CheckDib({h, SpiBlockSize(header)}, SpiBlockSize(bits), info.width, info.height).fault,
                DibFault::kNone);
      SpiBlockUnlock(header);
      SpiBlockFree(header);
      SpiBlockFree(bits);
    }
  }
}
