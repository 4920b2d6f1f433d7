// Our own plug-ins from the bundle's spi folder, on pictures the tests encode
// with each format's library (SVG: written as text).
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "dib.h"
#include "real_plugins.h"

using namespace pigmora;
using namespace pigmora::test;

namespace {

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

// Smooth shading, which 4:2:0 chroma and a lossy codec keep close.
Picture Smooth() {
  return Make(32, 24, [](int x, int y) {
    return 0xFF000000u | static_cast<std::uint32_t>(40 + x * 5) << 16 | static_cast<std::uint32_t>(60 + y * 6) << 8 |
           static_cast<std::uint32_t>(200 - x * 2 - y * 2);
  });
}

// Wide and tall enough that a TIFF is read in several bands; each row differs.
Picture Banded() {
  return Make(1024, 600, [](int x, int y) {
    return 0xFF000000u | static_cast<std::uint32_t>(y & 0xFF) << 16 |
           static_cast<std::uint32_t>((y >> 8) * 64 + (x & 63)) << 8 | static_cast<std::uint32_t>(x >> 2);
  });
}

// p turned a quarter to the right, as Exif orientation 6 asks a viewer to.
Picture TurnedRight(const Picture& p) {
  return Make(p.height, p.width, [&](int x, int y) { return p.At(y, p.height - 1 - x); });
}
Picture Mirrored(const Picture& p) {
  return Make(p.width, p.height, [&](int x, int y) { return p.At(p.width - 1 - x, y); });
}
Picture Flipped(const Picture& p) {
  return Make(p.width, p.height, [&](int x, int y) { return p.At(x, p.height - 1 - y); });
}

// Six flat 8 × 8 blocks, three across and two down: JPEG keeps each nearly
// exact, and each way of turning or mirroring gives a different picture.
using Six = std::array<std::uint32_t, 6>;
Picture Blocks(const Six& colours) {
  return Make(24, 16, [&](int x, int y) { return colours[static_cast<std::size_t>(y / 8 * 3 + x / 8)]; });
}
const Six kSixColours = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFF000000};

// Inks (0xCCMMYYKK, 255 full) and the colours browsers show for them:
// no ink is white, full black black, and the mixed one is
// (255 - 64) (255 - 32) / 255 red, (255 - 128) (255 - 32) / 255 green and
// (255 - 192) (255 - 32) / 255 blue.
const Six kInks = {0xFF000000, 0x00FF0000, 0x0000FF00, 0x00000000, 0x000000FF, 0x4080C020};
const Six kInkColours = {0xFF00FFFF, 0xFFFF00FF, 0xFFFFFF00, 0xFFFFFFFF, 0xFF000000, 0xFFA76F37};

struct Sample {
  const char* name;
  const char* plugin;
  QByteArray bytes;
  Picture expected;  // opaque
  int tolerance;
};

std::vector<Sample> Samples() {
  return {
      {"JPEG colour", "ifjpeg.spi", EncodeJpeg(Colourful(false), {}), Colourful(false), 12},
      {"JPEG grey", "ifjpeg.spi", EncodeJpeg(Grey(), {.grey = true}), Grey(), 4},
      {"JPEG CMYK, Adobe's inverted form", "ifjpeg.spi", EncodeJpegCmyk(Blocks(kInks), {}), Blocks(kInkColours), 3},
      {"JPEG CMYK without Adobe's marker, taken as inverted all the same", "ifjpeg.spi",
       EncodeJpegCmyk(Blocks(kInks), {.adobeMarker = false}), Blocks(kInkColours), 3},
      {"JPEG YCCK", "ifjpeg.spi", EncodeJpegCmyk(Blocks(kInks), {.ycck = true}), Blocks(kInkColours), 3},
      {"JPEG Exif upright", "ifjpeg.spi", EncodeJpeg(Blocks(kSixColours), {.orientation = 1}), Blocks(kSixColours), 3},
      {"JPEG Exif mirrored", "ifjpeg.spi", EncodeJpeg(Blocks(kSixColours), {.orientation = 2}),
       Mirrored(Blocks(kSixColours)), 3},
      {"JPEG Exif turned half", "ifjpeg.spi", EncodeJpeg(Blocks(kSixColours), {.orientation = 3}),
       Mirrored(Flipped(Blocks(kSixColours))), 3},
      {"JPEG Exif upside down", "ifjpeg.spi", EncodeJpeg(Blocks(kSixColours), {.orientation = 4}),
       Flipped(Blocks(kSixColours)), 3},
      {"JPEG Exif transposed", "ifjpeg.spi", EncodeJpeg(Blocks(kSixColours), {.orientation = 5}),
       TurnedRight(Flipped(Blocks(kSixColours))), 3},
      {"JPEG Exif turned right", "ifjpeg.spi", EncodeJpeg(Blocks(kSixColours), {.orientation = 6}),
       TurnedRight(Blocks(kSixColours)), 3},
      {"JPEG Exif transversed", "ifjpeg.spi", EncodeJpeg(Blocks(kSixColours), {.orientation = 7}),
       TurnedRight(Mirrored(Blocks(kSixColours))), 3},
      {"JPEG Exif turned left", "ifjpeg.spi", EncodeJpeg(Blocks(kSixColours), {.orientation = 8}),
       TurnedRight(Mirrored(Flipped(Blocks(kSixColours)))), 3},
      {"JPEG Exif turned right, big-endian", "ifjpeg.spi",
       EncodeJpeg(Blocks(kSixColours), {.orientation = 6, .exifBigEndian = true}), TurnedRight(Blocks(kSixColours)), 3},
      {"JPEG Exif orientation out of range stands upright", "ifjpeg.spi",
       EncodeJpeg(Blocks(kSixColours), {.orientation = 9}), Blocks(kSixColours), 3},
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
      {"AVIF lossless", "ifavif.spi", EncodeAvif(Colourful(false), {}), Colourful(false), 0},
      {"AVIF 10-bit with alpha", "ifavif.spi", EncodeAvif(Colourful(true), {.depth = 10}), OverWhite(Colourful(true)),
       1},
      {"AVIF 12-bit", "ifavif.spi", EncodeAvif(Colourful(false), {.depth = 12}), Colourful(false), 1},
      {"AVIF lossy 4:2:0", "ifavif.spi", EncodeAvif(Smooth(), {.lossless = false}), Smooth(), 8},
      {"AVIF sequence, first frame", "ifavif.spi", EncodeAvif(Colourful(true), {.frames = 2}),
       OverWhite(Colourful(true)), 1},
      {"JPEG XL", "ifjxl.spi", EncodeJxl(Colourful(false), {}), Colourful(false), 0},
      {"JPEG XL grey in a container", "ifjxl.spi", EncodeJxl(Grey(), {.grey = true, .container = true}), Grey(), 0},
      {"JPEG XL with alpha", "ifjxl.spi", EncodeJxl(Colourful(true), {.withAlpha = true}), OverWhite(Colourful(true)),
       1},
      {"JPEG XL animation, first frame", "ifjxl.spi", EncodeJxl(Colourful(true), {.withAlpha = true, .frames = 2}),
       OverWhite(Colourful(true)), 1},
      {"JPEG XL turned", "ifjxl.spi", EncodeJxl(Colourful(false), {.orientation = 6}), TurnedRight(Colourful(false)),
       0},
      {"SVG", "ifsvg.spi", "<?xml version='1.0'?>\n" + Svg("width='7' height='5'"), SvgPicture(), 1},
      {"SVG sized by its view box", "ifsvg.spi", Svg("viewBox='0 0 7 5'"), SvgPicture(), 1},
      {"TIFF", "iftiff.spi", EncodeTiff(Colourful(false), {}), Colourful(false), 0},
      {"TIFF big-endian with alpha", "iftiff.spi", EncodeTiff(Colourful(true), {.bigEndian = true, .withAlpha = true}),
       OverWhite(Colourful(true)), 1},
      {"TIFF tiled", "iftiff.spi", EncodeTiff(Colourful(false), {.tiled = true}), Colourful(false), 0},
      {"TIFF 16-bit grey", "iftiff.spi", EncodeTiff(Grey(), {.grey16 = true}), Grey(), 0},
      {"TIFF, first page of two", "iftiff.spi", EncodeTiff(Colourful(false), {.pages = 2}), Colourful(false), 0},
      {"TIFF in several bands", "iftiff.spi", EncodeTiff(Banded(), {.rowsPerStrip = 7}), Banded(), 0},
      {"TIFF bottom row first, several bands", "iftiff.spi",
       EncodeTiff(Banded(), {.bottomUp = true, .rowsPerStrip = 7}), Banded(), 0},
  };
}

const std::vector<Sample>& CachedSamples() {
  static const std::vector<Sample> samples = Samples();  // AVIF and JPEG XL take a while to encode
  return samples;
}

}  // namespace

TEST_F(RealPlugins, AllOfOursLoad) {
  std::set<QString> names;
  for (const TSpi_plugin* p = host->PluginList(); p; p = p->Next.get()) {
    names.insert(LibraryOf(p));
    EXPECT_TRUE(p->GetPictureInfo) << LibraryOf(p).toStdString();
  }
  EXPECT_EQ(names, OurPlugins());
}

// The files are named .dat: the signature decides, not the name.
TEST_F(RealPlugins, EachFormatDecodesToItsPixels) {
  for (const Sample& s : CachedSamples()) {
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
// as far as it goes, as JPEG readers do, and an animation or a TIFF cut after
// its first frame or page still has the one that is shown.
TEST_F(RealPlugins, BrokenFilesFailCleanly) {
  std::set<std::string> covered;
  for (const Sample& s : CachedSamples()) {
    SCOPED_TRACE(s.name);
    const bool partial = QByteArray(s.plugin) == "ifjpeg.spi";
    const bool firstFrame = QByteArray(s.name).contains("first frame") || QByteArray(s.name).contains("first page");
    const QByteArray cut = s.bytes.left(s.bytes.size() * 2 / 3);
    ASSERT_TRUE(host->SelectFile(Write("cut.dat", cut))) << "the signature is still there";
    const bool decoded = host->DecodePicture();
    EXPECT_TRUE(!decoded || partial || firstFrame);
    if (decoded) {
      EXPECT_EQ(host->DecodedPicture()->width(), s.expected.width);
    }
    if (decoded && firstFrame) {
      EXPECT_LE(MaxDifference(*host->DecodedPicture(), s.expected), s.tolerance);
    }
    // The signature kept (twelve bytes, or an SVG's text up to its root
    // element's name), the rest noise.
    const qsizetype kept = std::max<qsizetype>(12, s.bytes.indexOf("<svg") + 5);
    const QByteArray garbled = s.bytes.left(kept) + QByteArray(64, '\x5A');
    ASSERT_TRUE(host->SelectFile(Write("garbled.dat", garbled))) << "the signature is still there";
    EXPECT_FALSE(host->DecodePicture());
    covered.insert(s.plugin);
  }
  EXPECT_EQ(covered.size(), OurPlugins().size());
}

namespace {

// A JPEG XL codestream that is only its size header, declaring side × side,
// and image metadata left at their defaults: enough for the size to be known.
QByteArray JxlHeaderOnly(std::uint32_t side) {
  std::vector<std::pair<std::uint32_t, int>> fields = {
      {0, 1},          // not a small picture
      {2, 2},          // height: the selector of an 18-bit field
      {side - 1, 18},  // ... minus one
      {1, 3},          // width:height is 1:1
      {1, 1},          // all metadata default
  };
  QByteArray b("\xFF\x0A");
  int used = 8;
  for (auto [value, bits] : fields)
    for (int i = 0; i < bits; ++i, ++used) {
      if (used == 8) b.append('\0'), used = 0;
      if (value >> i & 1) b[b.size() - 1] = static_cast<char>(b.back() | 1 << used);
    }
  return b + QByteArray(16, '\0');
}

// The TIFF's first page with its width and length tags set to side; none for
// a tiled one, whose count of tiles would no longer match.
QByteArray TiffWithSides(QByteArray b, std::uint32_t side) {
  const bool big = b.startsWith("MM");
  auto get = [&](qsizetype at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i)
      v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + (big ? i : n - 1 - i)])) << (8 * (n - 1 - i));
    return v;
  };
  auto put = [&](qsizetype at, int n, std::uint32_t v) {
    for (int i = 0; i < n; ++i) b[at + (big ? n - 1 - i : i)] = static_cast<char>(v >> (8 * i));
  };
  const qsizetype ifd = get(4, 4);
  for (std::uint32_t i = 0, count = get(ifd, 2); i < count; ++i) {
    const qsizetype entry = ifd + 2 + 12 * i;
    const std::uint32_t tag = get(entry, 2);
    if (tag == 322) return {};  // TileWidth
    if (tag != 256 && tag != 257) continue;
    put(entry + 2, 2, 4);  // LONG
    put(entry + 4, 4, 1);
    put(entry + 8, 4, side);
  }
  return b;
}

// The samples with their sides changed in the headers to 20000 × 20000 (JPEG,
// PNG, WebP canvas, JPEG XL, TIFF), 16000 × 16000 (AVIF), 20000 × 4 (GIF
// screen) or 100000 × 100000 (SVG).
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
  } else if (name == "ifavif.spi") {
    // Within libavif's own limit, so that the size is read; above ours.
    if (b.contains("moov")) return {};  // a sequence's size is its track's
    for (qsizetype at = b.indexOf("ispe"); at >= 0; at = b.indexOf("ispe", at + 1))
      for (int side : {8, 12}) b[at + side] = 0, b[at + side + 1] = 0, b[at + side + 2] = '\x3E', b[at + side + 3] = '\x80';
  } else if (name == "ifjxl.spi") {
    return JxlHeaderOnly(20000);
  } else if (name == "iftiff.spi") {
    return TiffWithSides(b, 20000);
  } else if (name == "ifsvg.spi") {
    b.replace("width='7' height='5'", "width='100000' height='100000'");
    b.replace("viewBox='0 0 7 5'", "viewBox='0 0 100000 100000'");
  }
  return b;
}

}  // namespace

TEST_F(RealPlugins, OversizedPicturesAreRefusedBeforeDecoding) {
  std::set<std::string> covered;
  for (const Sample& s : CachedSamples()) {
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
  EXPECT_EQ(covered.size(), OurPlugins().size());
}

namespace {

// Bytes this process has read so far, as the kernel counts them.
std::uint64_t BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  ADD_FAILURE() << "no rchar in /proc/self/io";
  return 0;
}

}  // namespace

// A file far larger than any picture within the limits could be (3 GB, sparse
// on disk) that starts like a picture of a format whose decoder takes the
// whole input in memory is refused by its size, before it is read, whether
// the picture starts at the file's start or further in.
TEST_F(RealPlugins, HugeFilesAreRefusedUnread) {
  const std::set<std::string> wholeInput = {"ifsvg.spi", "ifwebp.spi", "ifavif.spi", "ifjxl.spi"};
  std::set<std::string> covered;
  for (const Sample& s : CachedSamples()) {
    if (!wholeInput.count(s.plugin) || !covered.insert(s.plugin).second) continue;
    SCOPED_TRACE(s.name);
    const QByteArray path = QFile::encodeName(Write("huge.dat", s.bytes));
    ASSERT_EQ(truncate(path.constData(), std::int64_t{3} << 30), 0);
    const TSpi_plugin* p = Plugin(s.plugin);
    ASSERT_TRUE(p);
    const std::uint64_t before = BytesRead();
    for (const std::int64_t offset : {0, 100}) {
      PictureInfo info{};
      EXPECT_EQ(p->GetPictureInfo(path.constData(), offset, SPI_INPUT_FILE, &info), SPI_NO_MEMORY);
      SpiHandle header = nullptr, bits = nullptr;
      EXPECT_EQ(p->GetPicture(path.constData(), offset, SPI_INPUT_FILE, &header, &bits, nullptr, 0), SPI_NO_MEMORY);
      EXPECT_EQ(header, nullptr);
      EXPECT_EQ(bits, nullptr);
    }
    EXPECT_LT(BytesRead() - before, std::uint64_t{1} << 20);
    ASSERT_TRUE(host->SelectFile(QFile::decodeName(path)));
    EXPECT_FALSE(host->DecodePicture());
  }
  EXPECT_EQ(covered, wholeInput);
}

// What our host never uses but the contract allows: the probe's buffer form,
// memory input, and an image that starts further into a file.
TEST_F(RealPlugins, TheOtherFormsOfInputAreAccepted) {
  for (const Sample& s : CachedSamples()) {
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

// Each plug-in takes its own files and no other's, by the signature alone,
// in both probe forms; files that only look alike go to nobody.
TEST_F(RealPlugins, EachSignatureBelongsToOnePlugin) {
  struct Row {
    std::string name;
    QByteArray bytes;
    QString plugin;  // empty: nobody
  };
  std::vector<Row> rows;
  for (const Sample& s : CachedSamples()) rows.push_back({s.name, s.bytes, s.plugin});
  const QByteArray svg = Svg("width='7' height='5'");
  rows.insert(rows.end(), {
      {"SVG with a byte-order mark", "\xEF\xBB\xBF" + svg, "ifsvg.spi"},
      {"SVG after blanks, comments and a document type", "\r\n <?xml version='1.0' encoding='UTF-8'?>\n<!-- made by hand -->"
       "\n<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN' 'http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd'>\n" + svg,
       "ifsvg.spi"},
      {"SVG with a namespace prefix", "<svg:svg xmlns:svg='http://www.w3.org/2000/svg' width='7' height='5'/>",
       "ifsvg.spi"},
      {"BigTIFF", QByteArray("II+\0\x08\0\0\0", 8), "iftiff.spi"},
      {"XHTML", "<?xml version='1.0'?>\n<html xmlns='http://www.w3.org/1999/xhtml'><body><svg/></body></html>", ""},
      {"XML whose root is not svg", "<?xml version='1.0'?><svgfont/>", ""},
      {"svg only inside a comment", "<!-- <svg> -->", ""},
      {"HEIF still picture", QByteArray("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24), ""},
      {"MP4 film", QByteArray("\0\0\0\x18" "ftypisom\0\0\0\0isomavc1", 24), ""},
      {"AVIF brand past the file type box", QByteArray("\0\0\0\x10" "ftypmif1\0\0\0\0avif", 20), ""},
      {"TIFF with its byte order mixed up", QByteArray("MM*\0", 4), ""},
  });
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QByteArray probe = row.bytes.left(SPI_PROBE_BYTES);
    probe.resize(SPI_PROBE_BYTES, '\0');
    for (const QString& name : OurPlugins()) {
      const TSpi_plugin* p = Plugin(name);
      ASSERT_TRUE(p);
      EXPECT_EQ(p->IsSupported("x", reinterpret_cast<std::uintptr_t>(probe.constData())) != 0, row.plugin == name)
          << name.toStdString();
    }
    const bool taken = host->SelectFile(Write("signature.dat", row.bytes));
    EXPECT_EQ(taken, !row.plugin.isEmpty());
    if (taken) {
      EXPECT_EQ(LibraryOf(host->CurrentPlugin()), row.plugin);
    }
  }
}

