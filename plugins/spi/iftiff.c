/* TIFF pictures through libtiff: the first page, in any of the layouts that
 * libtiff's RGBA reader knows (grey, palette, RGB, CMYK, YCbCr; strips or
 * tiles; any compression it was built with), turned upright as the file's
 * orientation says; alpha is laid over white. The picture is read a band of
 * strips or tiles at a time, so the only copy of it is the bitmap. libtiff's
 * messages go to handlers of this file's own and are not printed. */
#include <stdarg.h>
#include <string.h>
#include <sys/stat.h>
#include <tiffio.h>

#include "spi_common.h"

typedef struct job {
  spi_source* source; /* the file is read from here on, seeking as libtiff asks */
  int64_t base;       /* where the image starts in the file */
  uint64_t size;      /* of the image's bytes */
  TIFFOpenOptions* options;
  TIFF* tiff;
  TIFFRGBAImage image;
  int image_begun;
  uint32_t* band;
} job;

/* ---- libtiff reads through these ------------------------------------------ */

static tmsize_t on_read(thandle_t h, void* out, tmsize_t n) {
  return n <= 0 ? 0 : (tmsize_t)spi_source_read(((job*)h)->source, out, (size_t)n);
}
static tmsize_t on_write(thandle_t h, void* in, tmsize_t n) {
  (void)h, (void)in, (void)n;
  return -1;
}
static toff_t on_seek(thandle_t h, toff_t offset, int whence) {
  job* j = h;
  const uint64_t now = j->source->file ? (uint64_t)(ftello(j->source->file) - j->base) : j->source->pos;
  const uint64_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? now : j->size;
  if (offset > UINT64_MAX - from || from + offset > (uint64_t)INT64_MAX - (uint64_t)j->base) return (toff_t)-1;
  const uint64_t to = from + offset;
  if (j->source->file) {
    if (fseeko(j->source->file, (off_t)(j->base + (int64_t)to), SEEK_SET) != 0) return (toff_t)-1;
  } else {
    if (to > j->size) return (toff_t)-1;
    j->source->pos = (size_t)to;
  }
  return to;
}
static int on_close(thandle_t h) {
  (void)h;
  return 0;
}
static toff_t on_size(thandle_t h) { return ((job*)h)->size; }
static int on_map(thandle_t h, void** base, toff_t* size) {
  job* j = h;
  if (j->source->file) return 0;
  *base = (void*)j->source->data;
  *size = j->size;
  return 1;
}
static void on_unmap(thandle_t h, void* base, toff_t size) { (void)h, (void)base, (void)size; }

static int on_message(TIFF* tiff, void* user, const char* module, const char* format, va_list args) {
  (void)tiff, (void)user, (void)module, (void)format, (void)args;
  return 1; /* handled: libtiff's own handlers would print it */
}

/* ---- the decode ------------------------------------------------------------- */

static int open_tiff(job* j, spi_source* in) {
  j->source = in;
  if (in->file) {
    struct stat st;
    const off_t at = ftello(in->file);
    if (at < 0 || fstat(fileno(in->file), &st) != 0 || st.st_size < at) return SPI_FILE_READ_ERROR;
    j->base = at;
    j->size = (uint64_t)(st.st_size - at);
  } else {
    j->size = in->size;
  }
  if (!(j->options = TIFFOpenOptionsAlloc())) return SPI_NO_MEMORY;
  TIFFOpenOptionsSetErrorHandlerExtR(j->options, on_message, NULL);
  TIFFOpenOptionsSetWarningHandlerExtR(j->options, on_message, NULL);
  j->tiff = TIFFClientOpenExt("picture", "r", j, on_read, on_write, on_seek, on_close, on_size, on_map,
                              on_unmap, j->options);
  return j->tiff ? SPI_SUCCESS : SPI_BROKEN_DATA;
}

static void finish(void* p) {
  job* j = p;
  if (j->image_begun) TIFFRGBAImageEnd(&j->image);
  if (j->tiff) TIFFClose(j->tiff);
  if (j->options) TIFFOpenOptionsFree(j->options);
  free(j->band);
}

static int size_of(TIFF* tiff, uint32_t* width, uint32_t* height) {
  if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, height))
    return SPI_BROKEN_DATA;
  return spi_size_ok(*width, *height) ? SPI_SUCCESS : SPI_NO_MEMORY;
}

/* libtiff's RGBA pixels have their colour multiplied by alpha already. */
static uint8_t over_white_premultiplied(uint32_t c, uint32_t a) {
  const uint32_t v = c + 255 - a;
  return (uint8_t)(v > 255 ? 255 : v);
}

static int decode(void* state, spi_source* source, PictureInfo* info, spi_dib* dib) {
  job* j = state;
  int r = open_tiff(j, source);
  if (r != SPI_SUCCESS) return r;
  uint32_t width, height;
  if ((r = size_of(j->tiff, &width, &height)) != SPI_SUCCESS) return r;
  if (info) {
    uint16_t bits = 0, samples = 0;
    TIFFGetFieldDefaulted(j->tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(j->tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    spi_fill_info(info, (int32_t)width, (int32_t)height, (int16_t)(bits * samples));
    return SPI_SUCCESS;
  }
  char message[1024];
  if (!TIFFRGBAImageOK(j->tiff, message) || !TIFFRGBAImageBegin(&j->image, j->tiff, 1, message))
    return SPI_BROKEN_DATA;
  j->image_begun = 1;
  j->image.req_orientation = ORIENTATION_TOPLEFT;
  /* Pictures stored bottom row first come out of each band upside down. */
  const uint16_t o = j->image.orientation;
  const int flipped = o == ORIENTATION_BOTRIGHT || o == ORIENTATION_BOTLEFT || o == ORIENTATION_RIGHTBOT ||
                      o == ORIENTATION_LEFTBOT;

  /* Whole strips or tiles per band, so that none is decoded twice; about a
   * megabyte of them. */
  uint32_t unit = 0;
  if (TIFFIsTiled(j->tiff))
    TIFFGetField(j->tiff, TIFFTAG_TILELENGTH, &unit);
  else
    TIFFGetFieldDefaulted(j->tiff, TIFFTAG_ROWSPERSTRIP, &unit);
  if (unit == 0 || unit > height) unit = height;
  const size_t units = ((size_t)1 << 20) / ((size_t)width * 4 * unit);
  const size_t rows_wanted = (size_t)unit * (units > 1 ? units : 1);
  const uint32_t band = rows_wanted > height ? height : (uint32_t)rows_wanted;

  if ((r = spi_dib_make(dib, (int32_t)width, (int32_t)height)) != SPI_SUCCESS) return r;
  if (!(j->band = malloc((size_t)width * band * sizeof *j->band))) return SPI_NO_MEMORY;
  for (uint32_t row = 0; row < height; row += band) {
    const uint32_t rows = height - row < band ? height - row : band;
    j->image.row_offset = (int)row;
    if (!TIFFRGBAImageGet(&j->image, j->band, width, rows)) return SPI_BROKEN_DATA;
    const uint32_t top = flipped ? height - row - rows : row;
    for (uint32_t k = 0; k < rows; ++k) {
      const uint32_t* in = j->band + (size_t)width * k;
      uint8_t* out = spi_dib_row(dib, (int32_t)(top + k));
      for (uint32_t x = 0; x < width; ++x, out += 3) {
        const uint32_t p = in[x], a = TIFFGetA(p);
        out[0] = over_white_premultiplied(TIFFGetB(p), a);
        out[1] = over_white_premultiplied(TIFFGetG(p), a);
        out[2] = over_white_premultiplied(TIFFGetR(p), a);
      }
    }
  }
  return SPI_SUCCESS;
}

/* Either byte order, classic TIFF (42) or BigTIFF (43). */
static int signature(const uint8_t* head, size_t got) {
  if (got < 4) return 0;
  return (head[0] == 'I' && head[1] == 'I' && (head[2] == 42 || head[2] == 43) && head[3] == 0) ||
         (head[0] == 'M' && head[1] == 'M' && head[2] == 0 && (head[3] == 42 || head[3] == 43));
}

static const spi_format tiff_format = {signature, 4, 0, sizeof(job), decode, finish};

SPI_PLUGIN(tiff_format)
