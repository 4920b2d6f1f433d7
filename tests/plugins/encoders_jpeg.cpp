// JPEG pictures written by libjpeg itself: colour, grey, turned by an Exif
// block, and four-channel.
#include <cstdio>  // before jpeglib.h
#include <jpeglib.h>

#include <cstdlib>
#include <functional>

#include "encoders.h"

namespace pigmora::test {

namespace {

// The Exif block of one directory holding only the Orientation tag.
std::vector<JOCTET> ExifOrientation(int orientation, bool big) {
  std::vector<JOCTET> b = {'E', 'x', 'i', 'f', 0, 0};
  auto put = [&](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<JOCTET>(v >> (8 * (big ? n - 1 - i : i))));
  };
  b.insert(b.end(), {static_cast<JOCTET>(big ? 'M' : 'I'), static_cast<JOCTET>(big ? 'M' : 'I')});
  put(42, 2);
  put(8, 4);       // the first directory's offset
  put(1, 2);       // one entry:
  put(0x0112, 2);  // Orientation,
  put(3, 2);       // SHORT,
  put(1, 4);       // one of them,
  put(static_cast<std::uint32_t>(orientation), 2);
  put(0, 2);
  put(0, 4);  // no next directory
  return b;
}

// Writes rows of components samples a pixel, given by sample(x, y, i);
// configure changes the defaults, app1 (if any) is written as an APP1 block.
template <typename F>
QByteArray Compress(int width, int height, J_COLOR_SPACE in, int components, F sample,
                    const std::function<void(jpeg_compress_struct*)>& configure, const std::vector<JOCTET>& app1) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr error{};
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = components;
  cinfo.in_color_space = in;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  if (configure) configure(&cinfo);
  for (int i = 0; i < cinfo.num_components; ++i)
    cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
  jpeg_start_compress(&cinfo, TRUE);
  if (!app1.empty()) jpeg_write_marker(&cinfo, JPEG_APP0 + 1, app1.data(), static_cast<unsigned>(app1.size()));
  std::vector<JSAMPLE> row;
  for (int y = 0; y < height; ++y) {
    row.clear();
    for (int x = 0; x < width; ++x)
      for (int i = 0; i < components; ++i) row.push_back(sample(x, y, i));
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  QByteArray out(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

}  // namespace

QByteArray EncodeJpeg(const Picture& p, const JpegOptions& options) {
  return Compress(
      p.width, p.height, options.grey ? JCS_GRAYSCALE : JCS_RGB, options.grey ? 1 : 3,
      [&](int x, int y, int i) { return static_cast<JSAMPLE>(p.At(x, y) >> (16 - 8 * i)); }, nullptr,
      options.orientation != 0 ? ExifOrientation(options.orientation, options.exifBigEndian) : std::vector<JOCTET>{});
}

QByteArray EncodeJpegCmyk(const Picture& ink, const CmykJpegOptions& options) {
  return Compress(
      ink.width, ink.height, JCS_CMYK, 4,
      [&](int x, int y, int i) { return static_cast<JSAMPLE>(255 - (ink.At(x, y) >> (24 - 8 * i) & 0xFF)); },
      [&](jpeg_compress_struct* cinfo) {
        jpeg_set_colorspace(cinfo, options.ycck ? JCS_YCCK : JCS_CMYK);
        cinfo->write_Adobe_marker = options.adobeMarker ? TRUE : FALSE;
      },
      {});
}

}  // namespace pigmora::test
