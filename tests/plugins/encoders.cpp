/*
 * Turns small in-memory pictures into PNG, GIF, WebP, AVIF, JPEG XL and TIFF bytes, and derives
 * the pixels a decoded result can be compared with. The encoders unpack 0xAARRGGBB words into the
 * sample order their library takes, then follow its sequence of create, configure, write and
 * finish. PNG and GIF append to the result through a write callback, TIFF writes into an in-memory
 * file, and the rest copy out a finished buffer. The AVIF, JPEG XL and TIFF encoders pass most
 * library results through Check, which throws with the name of the failed call.
 */
#include "encoders.h"

#include <cstdio>
#include <gif_lib.h>
#include <png.h>
#include <avif/avif.h>
#include <jxl/encode.h>
#include <tiffio.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <cstring>
#include <map>
#include <stdexcept>

namespace pigmora::test {

namespace {

// The cast keeps only the low byte: 0x80FF4020 shifted by 16 is 0x80FF, and R returns 0xFF.
std::uint8_t R(std::uint32_t c) { return static_cast<std::uint8_t>(c >> 16); }
std::uint8_t G(std::uint32_t c) { return static_cast<std::uint8_t>(c >> 8); }
std::uint8_t B(std::uint32_t c) { return static_cast<std::uint8_t>(c); }
std::uint8_t A(std::uint32_t c) { return static_cast<std::uint8_t>(c >> 24); }

// Writing byte by byte makes the order R, G, B, A on any machine. Rows have no padding, so callers
// give width * 4 as the stride.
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
    // Adding 127 rounds to the nearest value. With v = 1 and a = 128 the sum is 128 + 32385 + 127
    // = 32640, which gives 128, where plain division would give 127.
    auto over = [a](unsigned v) { return (v * a + 255 * (255 - a) + 127) / 255; };
    // over never returns more than 255, so the shifted channels cannot run into each other.
    c = 0xFF000000u | over(R(c)) << 16 | over(G(c)) << 8 | over(B(c));
  }
  return out;
}

QByteArray EncodePng(const Picture& p, PngKind kind, bool interlaced) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  QByteArray out;
  // libpng delivers its output in pieces; each is appended to out, which the callback gets back
  // through png_get_io_ptr.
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
  // Maps a colour to its place in palette. Alpha is masked off, so pixels that differ only in
  // alpha share an entry.
  std::map<std::uint32_t, int> index;
  std::vector<png_color> palette;
  if (kind == PngKind::kPalette) {
    // emplace succeeds only for a colour not seen before, and palette.size() is then the index of
    // the entry about to be pushed. An 8-bit palette has room for 256 entries, so the picture may
    // not use more distinct colours.
    for (std::uint32_t c : p.argb)
      if (index.emplace(c & 0xFFFFFF, static_cast<int>(palette.size())).second)
        palette.push_back({R(c), G(c), B(c)});
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  }
  // Writes the header and the palette, so both must be set before this call.
  png_write_info(png, info);
  // Every row is kept until the end because png_write_image takes the whole picture at once and
  // goes over it several times when interlacing.
  std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(p.height));
  for (int y = 0; y < p.height; ++y) {
    auto& row = rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < p.width; ++x) {
      const std::uint32_t c = p.At(x, y);
      switch (kind) {
        case PngKind::kRgb: row.insert(row.end(), {R(c), G(c), B(c)}); break;
        case PngKind::kRgba16:
          // Doubling the byte multiplies it by 257, so 0x80 becomes 0x8080 and 255 becomes 65535,
          // and the byte order makes no difference.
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
  // The callback finds out through UserData and returns n to report that all the bytes were
  // written.
  GifFileType* gif = EGifOpen(&out,
                              [](GifFileType* g, const GifByteType* data, int n) {
                                static_cast<QByteArray*>(g->UserData)->append(reinterpret_cast<const char*>(data), n);
                                return n;
                              },
                              &error);
  if (!gif) throw std::runtime_error("EGifOpen");
  // Selects GIF89a, the version that has the graphics control extension used for transparency.
  EGifSetGifVersion(gif, true);
  // A GIF colour table holds a power of two of entries, at least two. Five colours give bits = 3
  // and a table of eight.
  int bits = 1;
  while ((1u << bits) < f.palette.size()) ++bits;
  ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
  for (std::size_t i = 0; i < f.palette.size(); ++i)
    map->Colors[i] = {R(f.palette[i]), G(f.palette[i]), B(f.palette[i])};
  EGifPutScreenDesc(gif, f.screenWidth, f.screenHeight, bits, 0, map);
  if (f.transparent >= 0) {
    // The first byte sets the transparency flag, the middle two are a delay of zero and the last
    // is the transparent index. The block applies to the image that follows, so it goes before the
    // image descriptor.
    const GifByteType control[4] = {1, 0, 0, static_cast<GifByteType>(f.transparent)};
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
  }
  // No local colour map is passed, so the indices refer to the screen's map.
  EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, nullptr);
  std::vector<int> order;
  if (f.interlaced) {
    // giflib stores lines in the order they arrive, so the four interlace passes are laid out
    // here. A height of 10 gives 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
      for (int y = start; y < f.height; y += step) order.push_back(y);
  } else {
    for (int y = 0; y < f.height; ++y) order.push_back(y);
  }
  for (int y : order) {
    // EGifPutLine takes a non-const pointer, so each row is copied out of the const frame. indices
    // must hold width * height entries.
    std::vector<GifPixelType> line(f.indices.begin() + y * f.width, f.indices.begin() + (y + 1) * f.width);
    EGifPutLine(gif, line.data(), f.width);
  }
  // Closing writes the end of the file through the callback, so out is complete only after this.
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

QByteArray EncodeWebpLossless(const Picture& p) {
  const std::vector<std::uint8_t> rgba = Rgba(p);
  std::uint8_t* data = nullptr;
  // The default settings may change the colour of fully transparent pixels; the others are kept
  // exactly. A failure returns size 0 and so an empty array.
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
    // Keeps the import in ARGB; a conversion to YUV would lose exact colours before the lossless
    // coder ran.
    picture.use_argb = 1;
    picture.width = p.width;
    picture.height = p.height;
    WebPPictureImportRGBA(&picture, rgba.data(), p.width * 4);
    // The third argument is the start time in milliseconds: 0 for the first frame, 100 for the
    // second.
    WebPAnimEncoderAdd(encoder, &picture, frame * 100, &config);
    WebPPictureFree(&picture);
    for (std::uint8_t& v : rgba) v = static_cast<std::uint8_t>(255 - v);  // a different second frame
  }
  // A null picture marks the end of the animation, so the second frame lasts from 100 to 200.
  WebPAnimEncoderAdd(encoder, nullptr, 200, nullptr);
  WebPData assembled;
  WebPDataInit(&assembled);
  WebPAnimEncoderAssemble(encoder, &assembled);
  QByteArray out(reinterpret_cast<const char*>(assembled.bytes), static_cast<qsizetype>(assembled.size));
  WebPDataClear(&assembled);
  WebPAnimEncoderDelete(encoder);
  return out;
}

Picture Inverted(const Picture& p) {
  Picture out = p;
  // ~c flips alpha as well, so the masks take alpha from c: 0x80FF4020 becomes 0x8000BFDF.
  for (std::uint32_t& c : out.argb) c = (c & 0xFF000000u) | (~c & 0xFFFFFFu);
  return out;
}

namespace {

bool HasAlpha(const Picture& p) {
  for (std::uint32_t c : p.argb)
    if (A(c) != 255) return true;
  return false;
}

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

}  // namespace

QByteArray EncodeAvif(const Picture& p, const AvifOptions& o) {
  // Decided once from p, which holds for the later frames too because Inverted keeps alpha.
  const bool alpha = HasAlpha(p);
  avifEncoder* encoder = avifEncoderCreate();
  encoder->speed = AVIF_SPEED_FASTEST;
  if (o.lossless) {
    // Equal limits leave the encoder no freedom to choose a coarser quantizer.
    encoder->minQuantizer = encoder->maxQuantizer = AVIF_QUANTIZER_LOSSLESS;
    encoder->minQuantizerAlpha = encoder->maxQuantizerAlpha = AVIF_QUANTIZER_LOSSLESS;
  } else {
    encoder->minQuantizer = encoder->maxQuantizer = 4;
  }
  for (int frame = 0; frame < o.frames; ++frame) {
    const Picture shown = frame == 0 ? p : Inverted(p);
    avifImage* image = avifImageCreate(static_cast<std::uint32_t>(p.width), static_cast<std::uint32_t>(p.height),
                                       static_cast<std::uint32_t>(o.depth),
                                       o.lossless ? AVIF_PIXEL_FORMAT_YUV444 : AVIF_PIXEL_FORMAT_YUV420);
    image->yuvRange = AVIF_RANGE_FULL;
    // The identity matrix puts R, G and B straight into the planes, with no rounding by a colour
    // conversion. It needs the 4:4:4 format chosen above.
    if (o.lossless) image->matrixCoefficients = AVIF_MATRIX_COEFFICIENTS_IDENTITY;
    std::vector<std::uint8_t> pixels = Rgba(shown);
    if (!alpha) {
      std::vector<std::uint8_t> rgb;
      // Drops every fourth byte so that an opaque picture is handed over without alpha.
      for (std::size_t i = 0; i < pixels.size(); i += 4) rgb.insert(rgb.end(), {pixels[i], pixels[i + 1], pixels[i + 2]});
      pixels = rgb;
    }
    avifRGBImage rgb;
    avifRGBImageSetDefaults(&rgb, image);
    // The defaults copy the image's depth, which may be 10 or 12, but the source samples are
    // bytes; libavif scales them up.
    rgb.depth = 8;
    rgb.format = alpha ? AVIF_RGB_FORMAT_RGBA : AVIF_RGB_FORMAT_RGB;
    rgb.pixels = pixels.data();
    rgb.rowBytes = static_cast<std::uint32_t>(p.width * (alpha ? 4 : 3));
    Check(avifImageRGBToYUV(image, &rgb) == AVIF_RESULT_OK, "avifImageRGBToYUV");
    Check(avifEncoderAddImage(encoder, image, 1, o.frames == 1 ? AVIF_ADD_IMAGE_FLAG_SINGLE : AVIF_ADD_IMAGE_FLAG_NONE) ==
              AVIF_RESULT_OK,
          "avifEncoderAddImage");
    avifImageDestroy(image);
  }
  avifRWData out = AVIF_DATA_EMPTY;
  Check(avifEncoderFinish(encoder, &out) == AVIF_RESULT_OK, "avifEncoderFinish");
  QByteArray bytes(reinterpret_cast<const char*>(out.data), static_cast<qsizetype>(out.size));
  avifRWDataFree(&out);
  avifEncoderDestroy(encoder);
  return bytes;
}

QByteArray EncodeJxl(const Picture& p, const JxlOptions& o) {
  JxlEncoder* encoder = JxlEncoderCreate(nullptr);
  JxlBasicInfo info;
  JxlEncoderInitBasicInfo(&info);
  info.xsize = static_cast<std::uint32_t>(p.width);
  info.ysize = static_cast<std::uint32_t>(p.height);
  info.bits_per_sample = 8;
  // Lossless frames need the original profile; without it the pixels would be converted to the
  // codec's own colour space.
  info.uses_original_profile = JXL_TRUE;
  info.num_color_channels = o.grey ? 1 : 3;
  if (o.withAlpha) info.alpha_bits = 8, info.num_extra_channels = 1;
  info.orientation = static_cast<JxlOrientation>(o.orientation);
  if (o.frames > 1) {
    info.have_animation = JXL_TRUE;
    // Ten ticks a second, so a frame duration of 1 below lasts a tenth of a second.
    info.animation.tps_numerator = 10;
    info.animation.tps_denominator = 1;
  }
  // The container choice and the basic info must be set before any frame, and the colour encoding
  // must agree with the channel count.
  Check(JxlEncoderUseContainer(encoder, o.container) == JXL_ENC_SUCCESS, "JxlEncoderUseContainer");
  Check(JxlEncoderSetBasicInfo(encoder, &info) == JXL_ENC_SUCCESS, "JxlEncoderSetBasicInfo");
  JxlColorEncoding colour;
  JxlColorEncodingSetToSRGB(&colour, o.grey);
  Check(JxlEncoderSetColorEncoding(encoder, &colour) == JXL_ENC_SUCCESS, "JxlEncoderSetColorEncoding");
  JxlEncoderFrameSettings* settings = JxlEncoderFrameSettingsCreate(encoder, nullptr);
  Check(JxlEncoderSetFrameLossless(settings, JXL_TRUE) == JXL_ENC_SUCCESS, "JxlEncoderSetFrameLossless");
  JxlEncoderFrameSettingsSetOption(settings, JXL_ENC_FRAME_SETTING_EFFORT, 1);
  // Must equal the number of bytes pushed for each pixel in the loop below.
  const std::uint32_t channels = (o.grey ? 1u : 3u) + (o.withAlpha ? 1u : 0u);
  for (int frame = 0; frame < o.frames; ++frame) {
    if (o.frames > 1) {
      JxlFrameHeader header;
      JxlEncoderInitFrameHeader(&header);
      header.duration = 1;
      Check(JxlEncoderSetFrameHeader(settings, &header) == JXL_ENC_SUCCESS, "JxlEncoderSetFrameHeader");
    }
    std::vector<std::uint8_t> pixels;
    // The conditional yields a temporary Picture, and the range binding to its argb member keeps
    // it alive for the whole loop.
    for (std::uint32_t c : (frame == 0 ? p : Inverted(p)).argb) {
      if (o.grey)
        pixels.push_back(R(c));
      else
        pixels.insert(pixels.end(), {R(c), G(c), B(c)});
      if (o.withAlpha) pixels.push_back(A(c));
    }
    const JxlPixelFormat format{channels, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    Check(JxlEncoderAddImageFrame(settings, &format, pixels.data(), pixels.size()) == JXL_ENC_SUCCESS,
          "JxlEncoderAddImageFrame");
  }
  // Tells the encoder that no more frames will come; otherwise it could not finish the stream.
  JxlEncoderCloseInput(encoder);
  std::vector<std::uint8_t> out(4096);
  std::size_t used = 0;
  // Each pass continues at used, an offset rather than a pointer because resize may move the
  // buffer. When the encoder asks for more room, the size doubles from 4096 to 8192 and so on.
  for (;;) {
    std::uint8_t* next = out.data() + used;
    std::size_t room = out.size() - used;
    const JxlEncoderStatus status = JxlEncoderProcessOutput(encoder, &next, &room);
    used = static_cast<std::size_t>(next - out.data());
    if (status == JXL_ENC_SUCCESS) break;
    Check(status == JXL_ENC_NEED_MORE_OUTPUT, "JxlEncoderProcessOutput");
    out.resize(out.size() * 2);
  }
  JxlEncoderDestroy(encoder);
  return QByteArray(reinterpret_cast<const char*>(out.data()), static_cast<qsizetype>(used));
}

namespace {

// A growing buffer that libtiff writes into as if it were a file.
struct MemoryFile {
  std::vector<char> bytes;
  // May lie beyond the end of bytes after a Seek.
  std::size_t pos = 0;

  static tmsize_t Read(thandle_t h, void* out, tmsize_t n) {
    auto* f = static_cast<MemoryFile*>(h);
    // The inner min stops the unsigned subtraction from wrapping: with 8 bytes and pos at 10 it
    // gives 8 - 8 = 0.
    const std::size_t count = std::min(static_cast<std::size_t>(n), f->bytes.size() - std::min(f->pos, f->bytes.size()));
    std::memcpy(out, f->bytes.data() + f->pos, count);
    f->pos += count;
    return static_cast<tmsize_t>(count);
  }
  static tmsize_t Write(thandle_t h, void* in, tmsize_t n) {
    auto* f = static_cast<MemoryFile*>(h);
    const std::size_t count = static_cast<std::size_t>(n);
    // Writing past the end fills the gap with zeros: 4 bytes at pos 20 in a 10-byte file make it
    // 24 bytes long.
    if (f->pos + count > f->bytes.size()) f->bytes.resize(f->pos + count);
    std::memcpy(f->bytes.data() + f->pos, in, count);
    f->pos += count;
    return n;
  }
  static toff_t Seek(thandle_t h, toff_t offset, int whence) {
    auto* f = static_cast<MemoryFile*>(h);
    const std::size_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->pos : f->bytes.size();
    f->pos = from + static_cast<std::size_t>(offset);
    return f->pos;
  }
  // Nothing to release: EncodeTiff owns the MemoryFile and reads its bytes after closing.
  static int Close(thandle_t) { return 0; }
  static toff_t Size(thandle_t h) { return static_cast<MemoryFile*>(h)->bytes.size(); }
  // Returning 0 says the file cannot be mapped, so libtiff uses Read and Seek.
  static int Map(thandle_t, void**, toff_t*) { return 0; }
  static void Unmap(thandle_t, void*, toff_t) {}
};

}  // namespace

QByteArray EncodeTiff(const Picture& p, const TiffOptions& o) {
  MemoryFile file;
  // The letter after w forces the byte order of the file, b for big-endian and l for
  // little-endian.
  TIFF* tiff = TIFFClientOpen("test", o.bigEndian ? "wb" : "wl", &file, MemoryFile::Read, MemoryFile::Write,
                              MemoryFile::Seek, MemoryFile::Close, MemoryFile::Size, MemoryFile::Map,
                              MemoryFile::Unmap);
  Check(tiff != nullptr, "TIFFClientOpen");
  const std::uint32_t w = static_cast<std::uint32_t>(p.width), h = static_cast<std::uint32_t>(p.height);
  for (int page = 0; page < o.pages; ++page) {
    const Picture shown = page == 0 ? p : Inverted(p);
    // The tags are set again for every page because TIFFWriteDirectory starts the next one with a
    // clean directory.
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, w);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, h);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    if (o.bottomUp) TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_BOTLEFT);
    std::uint16_t samples = 3;
    if (o.grey16) {
      samples = 1;
      TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 16);
      TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    } else {
      TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
      TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
      if (o.withAlpha) {
        samples = 4;
        const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
      }
    }
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    if (o.tiled) {
      TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16);
      TIFFSetField(tiff, TIFFTAG_TILELENGTH, 16);
    } else {
      TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, o.rowsPerStrip);
    }
    // Row y of the file: the picture's row y, or its row h - 1 - y bottom up.
    auto row = [&](std::uint32_t y) {
      // With h = 5 and bottomUp, file row 0 is picture row 4.
      const int py = static_cast<int>(o.bottomUp ? h - 1 - y : y);
      std::vector<std::uint8_t> out;
      for (int x = 0; x < p.width; ++x) {
        const std::uint32_t c = shown.At(x, py);
        if (o.grey16)
          out.insert(out.end(), {R(c), R(c)});  // v * 257, the same both ways round
        else
          out.insert(out.end(), {R(c), G(c), B(c)});
        if (o.withAlpha && !o.grey16) out.push_back(A(c));
      }
      return out;
    };
    if (o.tiled) {
      // Grey has one sample of two bytes; the colour kinds have one byte for each sample.
      const std::size_t bytesPerPixel = o.grey16 ? 2 : samples;
      for (std::uint32_t ty = 0; ty < h; ty += 16)
        for (std::uint32_t tx = 0; tx < w; tx += 16) {
          // A tile is always full size, so parts beyond the right or bottom edge stay zero.
          std::vector<std::uint8_t> tile(16 * 16 * bytesPerPixel, 0);
          for (std::uint32_t y = ty; y < std::min(h, ty + 16); ++y) {
            const auto r = row(y);
            // Copies the part of the row inside this tile. For RGB, x = 17 and y = 18 in the tile
            // at (16, 16) land at (2 * 16 + 1) * 3 = 99.
            for (std::uint32_t x = tx; x < std::min(w, tx + 16); ++x)
              std::memcpy(&tile[((y - ty) * 16 + (x - tx)) * bytesPerPixel], &r[x * bytesPerPixel], bytesPerPixel);
          }
          Check(TIFFWriteTile(tiff, tile.data(), tx, ty, 0, 0) >= 0, "TIFFWriteTile");
        }
    } else {
      // Rows go in ascending order, as LZW strips cannot be written at random.
      for (std::uint32_t y = 0; y < h; ++y) {
        auto r = row(y);
        Check(TIFFWriteScanline(tiff, r.data(), y, 0) >= 0, "TIFFWriteScanline");
      }
    }
    Check(TIFFWriteDirectory(tiff) != 0, "TIFFWriteDirectory");
  }
  // Closing flushes what libtiff still holds, so bytes is read only afterwards.
  TIFFClose(tiff);
  return QByteArray(file.bytes.data(), static_cast<qsizetype>(file.bytes.size()));
}

}  // namespace pigmora::test
