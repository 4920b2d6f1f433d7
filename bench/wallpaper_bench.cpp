// Opening a wallpaper end to end against the format's decoder alone, in the
// same run, on photo-like pictures the benchmark writes itself:
//   JPEG 4000 × 3000   the wallpaper button with its file answered: probed and
//                      decoded through ifjpeg.spi, tiling, ReleasePicture;
//                      against libjpeg-turbo decoding the same file into a buffer
//   PNG 1920 × 1080    the same through ifpng.spi, against libpng alone
//   AVIF 1920 × 1080   the same through ifavif.spi, against libavif alone
//                      (parsing, decoding and converting to 24-bit rows, with
//                      the plug-in's settings)
// The wallpaper goes the program's real way: probed and decoded in the
// sandboxed helper, the rows handed back in shared memory. Each iteration
// runs both, in alternating order; the ratio is of the medians (goal <= 1.10
// for the JPEG, 1.15 for the others). The helper is started before each
// click, as the program starts it when the dialog opens; the first open after
// start-up, and opens with the helper started at the click, are given apart. Then, in a fresh process, the peak resident memory that
// opening the JPEG adds to the idle window (goal < 2.2 × the 24-bit picture).
//
//   wallpaper_bench [benchmark flags]
#include <benchmark/benchmark.h>

#include <avif/avif.h>
#include <cstdio>
#include <jpeglib.h>
#include <png.h>

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "MainForm.h"
#include "Spiload.h"
#include "fonts.h"
#include "prompts.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kJpegWidth = 4000, kJpegHeight = 3000;
constexpr int kPngWidth = 1920, kPngHeight = 1080;
constexpr int kAvifWidth = 1920, kAvifHeight = 1080;

// Answers every file dialog with `next`; the first run's plug-in folder
// question with our spi folder. Any message box is a failure.
class BenchPrompts : public pigmora::DecliningPrompts {
 public:
  QString next = PIGMORA_SPI_DIR "/ifjpeg.spi";
  int messages = 0;
  std::optional<QString> OpenFile(QWidget*, const pigmora::FileRequest&) override { return next; }
  pigmora::Answer Message(QWidget*, const QString&, const QString&, pigmora::MessageIcon,
                          pigmora::MessageButtons) override {
    ++messages;
    return pigmora::Answer::Ok;
  }
};

// Smooth shading with fine grain, so that neither format has it easy.
void PhotoRow(int width, int y, std::vector<std::uint8_t>& rgb) {
  static std::uint32_t seed = 12345;
  rgb.resize(static_cast<std::size_t>(width) * 3);
  for (int x = 0; x < width; ++x) {
    seed = seed * 1664525u + 1013904223u;
    const int grain = static_cast<int>(seed >> 28) - 8;
    const double u = x / 211.0, v = y / 157.0;
    const int base[3] = {static_cast<int>(128 + 90 * std::sin(u + 0.3 * v)),
                         static_cast<int>(128 + 80 * std::sin(0.7 * u - v)),
                         static_cast<int>(128 + 70 * std::cos(0.4 * u + 0.9 * v))};
    for (int c = 0; c < 3; ++c)
      rgb[static_cast<std::size_t>(3 * x + c)] = static_cast<std::uint8_t>(std::clamp(base[c] + grain, 0, 255));
  }
}

void WriteJpeg(const std::string& path) {
  FILE* out = std::fopen(path.c_str(), "wb");
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr error{};
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, out);
  cinfo.image_width = kJpegWidth;
  cinfo.image_height = kJpegHeight;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<std::uint8_t> row;
  for (int y = 0; y < kJpegHeight; ++y) {
    PhotoRow(kJpegWidth, y, row);
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(out);
}

void WritePng(const std::string& path) {
  FILE* out = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, out);
  png_set_IHDR(png, info, kPngWidth, kPngHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<std::uint8_t> row;
  for (int y = 0; y < kPngHeight; ++y) {
    PhotoRow(kPngWidth, y, row);
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(out);
}

// 8-bit 4:2:0 at libavif's default quality, as sites serve them.
void WriteAvif(const std::string& path) {
  avifImage* image = avifImageCreate(kAvifWidth, kAvifHeight, 8, AVIF_PIXEL_FORMAT_YUV420);
  std::vector<std::uint8_t> pixels, row;
  for (int y = 0; y < kAvifHeight; ++y) {
    PhotoRow(kAvifWidth, y, row);
    pixels.insert(pixels.end(), row.begin(), row.end());
  }
  avifRGBImage rgb;
  avifRGBImageSetDefaults(&rgb, image);
  rgb.format = AVIF_RGB_FORMAT_RGB;
  rgb.pixels = pixels.data();
  rgb.rowBytes = kAvifWidth * 3;
  avifEncoder* encoder = avifEncoderCreate();
  encoder->speed = AVIF_SPEED_FASTEST;
  encoder->maxThreads = 2;
  avifRWData out = AVIF_DATA_EMPTY;
  if (avifImageRGBToYUV(image, &rgb) != AVIF_RESULT_OK || avifEncoderWrite(encoder, image, &out) != AVIF_RESULT_OK) {
    std::fprintf(stderr, "could not write the AVIF picture\n");
    std::exit(1);
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(out.data, 1, out.size, f);
  std::fclose(f);
  avifRWDataFree(&out);
  avifEncoderDestroy(encoder);
  avifImageDestroy(image);
}

// The decoders alone: the same file into a buffer of blue-green-red rows,
// made and freed each time as the plug-in's is.
std::size_t DecodeJpegAlone(const std::string& path) {
  FILE* in = std::fopen(path.c_str(), "rb");
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr error{};
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, in);
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&cinfo);
  const std::size_t stride = (cinfo.output_width * 3 + 3) & ~3u;
  auto* pixels = static_cast<std::uint8_t*>(std::malloc(stride * cinfo.output_height));
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pixels + stride * (cinfo.output_height - 1 - cinfo.output_scanline);
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  const std::size_t checksum = pixels[stride * cinfo.output_height / 2];
  jpeg_destroy_decompress(&cinfo);
  std::fclose(in);
  std::free(pixels);
  return checksum;
}

std::size_t DecodePngAlone(const std::string& path) {
  FILE* in = std::fopen(path.c_str(), "rb");
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, in);
  png_read_info(png, info);
  png_set_bgr(png);
  png_read_update_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  const std::size_t stride = (w * 3 + 3) & ~3u;
  auto* pixels = static_cast<std::uint8_t*>(std::malloc(stride * h));
  std::vector<png_bytep> rows(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels + stride * (h - 1 - y);
  png_read_image(png, rows.data());
  const std::size_t checksum = pixels[stride * h / 2];
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(in);
  std::free(pixels);
  return checksum;
}

// As ifavif.spi does it: the file read into memory, the decoder on every
// processor up to eight, the rows converted straight into 24-bit rows.
std::size_t DecodeAvifAlone(const std::string& path) {
  FILE* in = std::fopen(path.c_str(), "rb");
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[1 << 16];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
  std::fclose(in);
  avifDecoder* decoder = avifDecoderCreate();
  decoder->maxThreads = static_cast<int>(std::clamp(sysconf(_SC_NPROCESSORS_ONLN), 1L, 8L));
  decoder->ignoreExif = decoder->ignoreXMP = AVIF_TRUE;
  decoder->strictFlags = AVIF_STRICT_DISABLED;
  avifDecoderSetIOMemory(decoder, bytes.data(), bytes.size());
  std::size_t checksum = 0;
  if (avifDecoderParse(decoder) == AVIF_RESULT_OK && avifDecoderNextImage(decoder) == AVIF_RESULT_OK) {
    avifRGBImage rgb;
    avifRGBImageSetDefaults(&rgb, decoder->image);
    rgb.depth = 8;
    rgb.format = AVIF_RGB_FORMAT_BGR;
    rgb.rowBytes = (rgb.width * 3 + 3) & ~3u;
    rgb.pixels = static_cast<std::uint8_t*>(std::malloc(std::size_t{rgb.rowBytes} * rgb.height));
    avifImageYUVToRGB(decoder->image, &rgb);
    checksum = rgb.pixels[std::size_t{rgb.rowBytes} * rgb.height / 2];
    std::free(rgb.pixels);
  }
  avifDecoderDestroy(decoder);
  return checksum;
}

QTemporaryDir* folder;
std::string jpegPath, pngPath, avifPath;
BenchPrompts* prompts;
pigmora::TMainForm* form;
pigmora::TSpiload* spiloader;

double Seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The button clicked and its dialog answered at once, until the wallpaper is
// shown. ahead: the helper was started before (as it is while the user
// chooses in the dialog), given time to load the plug-ins.
double OpenWallpaper(const std::string& path, bool ahead = true) {
  prompts->next = QString::fromStdString(path);
  if (ahead) {
    spiloader->PrepareHelper();
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  const auto t0 = Clock::now();
  form->Controls().SBT_WallFileSelect->click();
  while (form->WallpaperPending()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  const double s = Seconds(t0);
  if (prompts->messages || form->Fields().WallLoaded != 1) {
    std::fprintf(stderr, "the wallpaper did not open\n");
    std::exit(1);
  }
  return s;
}

struct Pair {
  std::vector<double> wallpaper, alone;
};
Pair jpegTimes, pngTimes, avifTimes;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

template <typename Alone>
void RunPair(benchmark::State& state, const std::string& path, Alone alone, Pair& times) {
  bool wallpaperFirst = true;
  for (auto _ : state) {
    double wall = 0, only = 0;
    auto runAlone = [&] {
      const auto t0 = Clock::now();
      benchmark::DoNotOptimize(alone(path));
      only = Seconds(t0);
    };
    if (!wallpaperFirst) runAlone();
    wall = OpenWallpaper(path);
    // The ended helper's exit, after the wallpaper is shown, is not the
    // decoder's to pay for.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (wallpaperFirst) runAlone();
    wallpaperFirst = !wallpaperFirst;
    times.wallpaper.push_back(wall);
    times.alone.push_back(only);
    state.SetIterationTime(wall);
  }
  state.counters["decoder_alone_ms"] = Median(times.alone) * 1e3;
  state.counters["ratio"] = Median(times.wallpaper) / Median(times.alone);
}

void BM_JpegWallpaperVsLibjpeg(benchmark::State& state) { RunPair(state, jpegPath, DecodeJpegAlone, jpegTimes); }
void BM_PngWallpaperVsLibpng(benchmark::State& state) { RunPair(state, pngPath, DecodePngAlone, pngTimes); }
void BM_AvifWallpaperVsLibavif(benchmark::State& state) { RunPair(state, avifPath, DecodeAvifAlone, avifTimes); }

BENCHMARK(BM_JpegWallpaperVsLibjpeg)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_PngWallpaperVsLibpng)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_AvifWallpaperVsLibavif)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

long StatusKiB(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
  return -1;
}

// The main window with the wallpaper on, its host decoding through the
// helper as the program's does; the globals above point at it while it lives.
class BenchWindow {
 public:
  explicit BenchWindow(const QString& programPath) {
    pigmora::RegisterFontSubstitutions();
    spiload_.UseDecodeHelper(pigmora::DecodeHelperPath());
    window_ = std::make_unique<pigmora::TMainForm>(answers_, spiload_, programPath);
    window_->Controls().CB_Wall->setChecked(true);
    prompts = &answers_;
    spiloader = &spiload_;
    form = window_.get();
  }

 private:
  BenchPrompts answers_;
  pigmora::TSpiload spiload_;
  std::unique_ptr<pigmora::TMainForm> window_;
};

// A fresh process: the window built and idle, its peak reset, then one open.
int MeasureMemory(int argc, char** argv, const std::string& path) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const BenchWindow window(dir.filePath("pigmora.bin"));
  QCoreApplication::processEvents();
  const long idle = StatusKiB("VmRSS:");
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
  OpenWallpaper(path);
  std::printf("%ld %ld\n", idle, StatusKiB("VmHWM:"));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 3 && std::string(argv[1]) == "--child-memory") return MeasureMemory(1, argv, argv[2]);

  QTemporaryDir dir;
  folder = &dir;
  jpegPath = dir.filePath("photo.jpg").toStdString();
  pngPath = dir.filePath("photo.png").toStdString();
  avifPath = dir.filePath("photo.avif").toStdString();
  WriteJpeg(jpegPath);
  WritePng(pngPath);
  WriteAvif(avifPath);

  long idle = 0, peak = 0;
  if (FILE* p = popen(("'" + std::string(argv[0]) + "' --child-memory '" + jpegPath + "'").c_str(), "r")) {
    if (std::fscanf(p, "%ld %ld", &idle, &peak) != 2) idle = peak = 0;
    pclose(p);
  }

  QApplication app(argc, argv);
  const BenchWindow window(dir.filePath("pigmora.bin"));

  // The first picture after start-up, clicked for at once: the sandbox is
  // chosen and the helper started and loaded within the measured time.
  const double first = OpenWallpaper(jpegPath, false);
  std::vector<double> cold;
  for (int i = 0; i < 9; ++i) cold.push_back(OpenWallpaper(jpegPath, false));

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const auto report = [](const char* what, const Pair& t, double goal) {
    std::printf("%s: wallpaper %.1f ms, decoder alone %.1f ms, ratio %.3f (goal <= %.2f)\n", what,
                Median(t.wallpaper) * 1e3, Median(t.alone) * 1e3, Median(t.wallpaper) / Median(t.alone), goal);
  };
  report("JPEG 4000 x 3000", jpegTimes, 1.10);
  report("PNG 1920 x 1080", pngTimes, 1.15);
  report("AVIF 1920 x 1080", avifTimes, 1.15);
  std::printf("JPEG 4000 x 3000 first after start-up (helper started at the click): %.1f ms; "
              "again with the helper started at the click: %.1f ms; repeated, helper started ahead: %.1f ms\n",
              first * 1e3, Median(cold) * 1e3, Median(jpegTimes.wallpaper) * 1e3);
  const double picture = kJpegWidth * kJpegHeight * 3 / 1024.0;  // KiB
  const double added = static_cast<double>(peak - idle);
  std::printf("peak memory opening the JPEG: %.1f MiB above idle (%.1f MiB idle), %.2f x the 24-bit picture "
              "of %.1f MiB (goal < 2.2)\n",
              added / 1024.0, static_cast<double>(idle) / 1024.0, added / picture, picture / 1024.0);
  return 0;
}
