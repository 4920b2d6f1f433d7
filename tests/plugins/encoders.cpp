#include "encoders.h"

#include <cstdio>
#include <jpeglib.h>
#include <gif_lib.h>
#include <png.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <map>
#include <stdexcept>

namespace pigmora::test {

namespace {

std::uint8_t R(std::uint32_t c) { return static_cast<std::uint8_t>(c >> 16); }
std::uint8_t G(std::uint32_t c) { return static_cast<std::uint8_t>(c >> 8); }
std::uint8_t B(std::uint32_t c) { return static_cast<std::uint8_t>(c); }
std::uint8_t A(std::uint32_t c) { return static_cast<std::uint8_t>(c >> 24); }

std::vector<std::uint8_t> Rgba(const Picture& p) {
  std::vector<std::uint8_t> out;
  for (std::uint32_t c : p.argb) out.insert(out.end(), {R(c), G(c), B(c), A(c)});
  return out;
}

}  // namespace

Picture OverWhite(const Picture& p) {
  Picture out = p;
  for (std::uint32_t& c : out.argb) {
    const unsigned a = A(c);
    auto over = [a](unsigned v) { return (v * a + 255 * (255 - a) + 127) / 255; };
    c = 0xFF000000u | over(R(c)) << 16 | over(G(c)) << 8 | over(B(c));
  }
  return out;
}

QByteArray EncodeJpeg(const Picture& p, bool grey) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr error{};
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(p.width);
  cinfo.image_height = static_cast<JDIMENSION>(p.height);
  cinfo.input_components = grey ? 1 : 3;
  cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  for (int i = 0; i < cinfo.num_components; ++i)
    cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row;
  for (int y = 0; y < p.height; ++y) {
    row.clear();
    for (int x = 0; x < p.width; ++x) {
      const std::uint32_t c = p.At(x, y);
      if (grey)
        row.push_back(R(c));
      else
        row.insert(row.end(), {R(c), G(c), B(c)});
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  QByteArray out(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
  jpeg_destroy_compress(&cinfo);
  free(buffer);
  return out;
}

QByteArray EncodePng(const Picture& p, PngKind kind, bool interlaced) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  QByteArray out;
  png_set_write_fn(
      png, &out,
      [](png_structp s, png_bytep data, size_t n) {
        static_cast<QByteArray*>(png_get_io_ptr(s))->append(reinterpret_cast<const char*>(data),
                                                           static_cast<qsizetype>(n));
      },
      nullptr);
  const int type = kind == PngKind::kRgb         ? PNG_COLOR_TYPE_RGB
                   : kind == PngKind::kRgba16    ? PNG_COLOR_TYPE_RGBA
                   : kind == PngKind::kPalette   ? PNG_COLOR_TYPE_PALETTE
                                                 : PNG_COLOR_TYPE_GRAY_ALPHA;
  png_set_IHDR(png, info, static_cast<png_uint_32>(p.width), static_cast<png_uint_32>(p.height),
               kind == PngKind::kRgba16 ? 16 : 8, type,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::map<std::uint32_t, int> index;
  std::vector<png_color> palette;
  if (kind == PngKind::kPalette) {
    for (std::uint32_t c : p.argb)
      if (index.emplace(c & 0xFFFFFF, static_cast<int>(palette.size())).second)
        palette.push_back({R(c), G(c), B(c)});
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  }
  png_write_info(png, info);
  std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(p.height));
  for (int y = 0; y < p.height; ++y) {
    auto& row = rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < p.width; ++x) {
      const std::uint32_t c = p.At(x, y);
      switch (kind) {
        case PngKind::kRgb: row.insert(row.end(), {R(c), G(c), B(c)}); break;
        case PngKind::kRgba16:
          for (std::uint8_t v : {R(c), G(c), B(c), A(c)}) row.insert(row.end(), {v, v});
          break;
        case PngKind::kPalette: row.push_back(static_cast<png_byte>(index[c & 0xFFFFFF])); break;
        case PngKind::kGreyAlpha: row.insert(row.end(), {R(c), A(c)}); break;
      }
    }
  }
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

QByteArray EncodeGif(const GifFrame& f) {
  QByteArray out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out,
                              [](GifFileType* g, const GifByteType* data, int n) {
                                static_cast<QByteArray*>(g->UserData)->append(reinterpret_cast<const char*>(data), n);
                                return n;
                              },
                              &error);
  if (!gif) throw std::runtime_error("EGifOpen");
  EGifSetGifVersion(gif, true);
  int bits = 1;
  while ((1u << bits) < f.palette.size()) ++bits;
  ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
  for (std::size_t i = 0; i < f.palette.size(); ++i)
    map->Colors[i] = {R(f.palette[i]), G(f.palette[i]), B(f.palette[i])};
  EGifPutScreenDesc(gif, f.screenWidth, f.screenHeight, bits, 0, map);
  if (f.transparent >= 0) {
    const GifByteType control[4] = {1, 0, 0, static_cast<GifByteType>(f.transparent)};
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
  }
  EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, nullptr);
  std::vector<int> order;
  if (f.interlaced) {
    for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
      for (int y = start; y < f.height; y += step) order.push_back(y);
  } else {
    for (int y = 0; y < f.height; ++y) order.push_back(y);
  }
  for (int y : order) {
    std::vector<GifPixelType> line(f.indices.begin() + y * f.width, f.indices.begin() + (y + 1) * f.width);
    EGifPutLine(gif, line.data(), f.width);
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

QByteArray EncodeWebpLossless(const Picture& p) {
  const std::vector<std::uint8_t> rgba = Rgba(p);
  std::uint8_t* data = nullptr;
  const std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), p.width, p.height, p.width * 4, &data);
  QByteArray out(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  WebPFree(data);
  return out;
}

QByteArray EncodeWebpAnimation(const Picture& p) {
  WebPAnimEncoderOptions options;
  WebPAnimEncoderOptionsInit(&options);
  WebPAnimEncoder* encoder = WebPAnimEncoderNew(p.width, p.height, &options);
  WebPConfig config;
  WebPConfigInit(&config);
  config.lossless = 1;
  std::vector<std::uint8_t> rgba = Rgba(p);
  for (int frame = 0; frame < 2; ++frame) {
    WebPPicture picture;
    WebPPictureInit(&picture);
    picture.use_argb = 1;
    picture.width = p.width;
    picture.height = p.height;
    WebPPictureImportRGBA(&picture, rgba.data(), p.width * 4);
    WebPAnimEncoderAdd(encoder, &picture, frame * 100, &config);
    WebPPictureFree(&picture);
    for (std::uint8_t& v : rgba) v = static_cast<std::uint8_t>(255 - v);  // a different second frame
  }
  WebPAnimEncoderAdd(encoder, nullptr, 200, nullptr);
  WebPData assembled;
  WebPDataInit(&assembled);
  WebPAnimEncoderAssemble(encoder, &assembled);
  QByteArray out(reinterpret_cast<const char*>(assembled.bytes), static_cast<qsizetype>(assembled.size));
  WebPDataClear(&assembled);
  WebPAnimEncoderDelete(encoder);
  return out;
}

}  // namespace pigmora::test
