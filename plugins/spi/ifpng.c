/* PNG pictures through libpng. Every format is expanded to 8-bit blue, green,
 * red; transparency is laid over white, the colour the preview's wallpaper
 * surface starts as. Decoder errors jump back and become SPI_BROKEN_DATA. */
#include <png.h>
#include <string.h>

#include "spi_common.h"

/* What the decode changes lives outside the function that sets the jump. */
typedef struct job {
  png_structp png;
  png_infop info;
  spi_source source;
  spi_dib dib;
  png_bytep* rows;
  uint8_t* alpha_rows; /* a picture with alpha, before it goes over white */
} job;

static void on_read(png_structp png, png_bytep out, size_t n) {
  if (spi_source_read(png_get_io_ptr(png), out, n) != n) png_error(png, "file ends early");
}
static void on_error(png_structp png, png_const_charp message) {
  (void)message;
  png_longjmp(png, 1);
}
static void on_warning(png_structp png, png_const_charp message) { (void)png, (void)message; }

static void over_white(const uint8_t* bgra, uint8_t* bgr, uint32_t width) {
  for (uint32_t x = 0; x < width; ++x, bgra += 4, bgr += 3) {
    bgr[0] = spi_over_white(bgra[0], bgra[3]);
    bgr[1] = spi_over_white(bgra[1], bgra[3]);
    bgr[2] = spi_over_white(bgra[2], bgra[3]);
  }
}

static int decode(job* j, PictureInfo* info) {
  j->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, on_error, on_warning);
  if (!j->png) return SPI_NO_MEMORY;
  j->info = png_create_info_struct(j->png);
  if (!j->info) return SPI_NO_MEMORY;
  if (setjmp(png_jmpbuf(j->png))) return SPI_BROKEN_DATA;
  png_set_read_fn(j->png, &j->source, on_read);
  png_read_info(j->png, j->info);
  const uint32_t width = png_get_image_width(j->png, j->info);
  const uint32_t height = png_get_image_height(j->png, j->info);
  if (!spi_size_ok(width, height)) return SPI_NO_MEMORY;
  if (info) {
    spi_fill_info(info, (int32_t)width, (int32_t)height,
                  (int16_t)(png_get_bit_depth(j->png, j->info) * png_get_channels(j->png, j->info)));
    return SPI_SUCCESS;
  }

  png_set_expand(j->png);
  png_set_strip_16(j->png);
  png_set_gray_to_rgb(j->png);
  png_set_bgr(j->png);
  const int passes = png_set_interlace_handling(j->png);
  png_read_update_info(j->png, j->info);
  const int with_alpha = png_get_channels(j->png, j->info) == 4;
  const size_t row_bytes = png_get_rowbytes(j->png, j->info);
  if (row_bytes != (size_t)width * (with_alpha ? 4 : 3)) return SPI_INTERNAL_ERROR;
  int r = spi_dib_make(&j->dib, (int32_t)width, (int32_t)height, 1);
  if (r != SPI_SUCCESS) return r;

  if (!with_alpha) {
    if (!(j->rows = malloc(height * sizeof *j->rows))) return SPI_NO_MEMORY;
    for (uint32_t y = 0; y < height; ++y) j->rows[y] = spi_dib_row(&j->dib, (int32_t)y);
    png_read_image(j->png, j->rows);
    return SPI_SUCCESS;
  }
  const size_t alpha_stride = row_bytes;
  if (passes == 1) {
    /* One row at a time: no second copy of the picture. */
    if (!(j->alpha_rows = malloc(alpha_stride))) return SPI_NO_MEMORY;
    for (uint32_t y = 0; y < height; ++y) {
      png_read_row(j->png, j->alpha_rows, NULL);
      over_white(j->alpha_rows, spi_dib_row(&j->dib, (int32_t)y), width);
    }
    return SPI_SUCCESS;
  }
  /* Interlaced rows are finished only by the last pass. */
  if (!(j->alpha_rows = malloc(alpha_stride * height)) ||
      !(j->rows = malloc(height * sizeof *j->rows)))
    return SPI_NO_MEMORY;
  for (uint32_t y = 0; y < height; ++y) j->rows[y] = j->alpha_rows + alpha_stride * y;
  png_read_image(j->png, j->rows);
  for (uint32_t y = 0; y < height; ++y)
    over_white(j->rows[y], spi_dib_row(&j->dib, (int32_t)y), width);
  return SPI_SUCCESS;
}

static void close_job(job* j) {
  if (j->png) png_destroy_read_struct(&j->png, j->info ? &j->info : NULL, NULL);
  spi_source_close(&j->source);
  free(j->rows);
  free(j->alpha_rows);
  spi_dib_free(&j->dib);
}

SPI_EXPORT int32_t IsSupported(const char* filename, uintptr_t dw) {
  (void)filename;
  uint8_t head[8];
  return spi_probe(dw, head, sizeof head) == sizeof head && png_sig_cmp(head, 0, sizeof head) == 0;
}

SPI_EXPORT int32_t GetPictureInfo(const char* buf, int64_t len, uint32_t flag, PictureInfo* info) {
  if (!info) return SPI_INTERNAL_ERROR;
  job j;
  memset(&j, 0, sizeof j);
  int r = spi_source_open(&j.source, buf, len, flag);
  if (r == SPI_SUCCESS) r = decode(&j, info);
  close_job(&j);
  return r;
}

SPI_EXPORT int32_t GetPicture(const char* buf, int64_t len, uint32_t flag, SpiHandle* bitmapInfo,
                              SpiHandle* bitmap, SpiProgressCallback progress, intptr_t data) {
  (void)progress, (void)data;
  if (!bitmapInfo || !bitmap) return SPI_INTERNAL_ERROR;
  job j;
  memset(&j, 0, sizeof j);
  int r = spi_source_open(&j.source, buf, len, flag);
  if (r == SPI_SUCCESS) r = decode(&j, NULL);
  if (r == SPI_SUCCESS) spi_dib_hand_over(&j.dib, bitmapInfo, bitmap);
  close_job(&j);
  return r;
}
