/* PNG pictures through libpng. Every format is expanded to 8-bit blue, green,
 * red; transparency is laid over white. Decoder errors jump back and become
 * SPI_BROKEN_DATA. */
#include <png.h>
#include <string.h>

#include "spi_common.h"

/* What the decode changes lives outside the function that sets the jump. */
typedef struct job {
  png_structp png;
  png_infop info;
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

static int decode(void* p, spi_source* in, PictureInfo* info, spi_dib* dib) {
  job* j = p;
  j->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, on_error, on_warning);
  if (!j->png) return SPI_NO_MEMORY;
  j->info = png_create_info_struct(j->png);
  if (!j->info) return SPI_NO_MEMORY;
  if (setjmp(png_jmpbuf(j->png))) return SPI_BROKEN_DATA;
  png_set_read_fn(j->png, in, on_read);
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
  int r = spi_dib_make(dib, (int32_t)width, (int32_t)height);
  if (r != SPI_SUCCESS) return r;

  if (!with_alpha) {
    if (!(j->rows = malloc(height * sizeof *j->rows))) return SPI_NO_MEMORY;
    for (uint32_t y = 0; y < height; ++y) j->rows[y] = spi_dib_row(dib, (int32_t)y);
    png_read_image(j->png, j->rows);
    return SPI_SUCCESS;
  }
  if (passes == 1) {
    /* One row at a time: no second copy of the picture. */
    if (!(j->alpha_rows = malloc(row_bytes))) return SPI_NO_MEMORY;
    for (uint32_t y = 0; y < height; ++y) {
      png_read_row(j->png, j->alpha_rows, NULL);
      spi_over_white(j->alpha_rows, SPI_BGRA, spi_dib_row(dib, (int32_t)y), width);
    }
    return SPI_SUCCESS;
  }
  /* Interlaced rows are finished only by the last pass. */
  if (!(j->alpha_rows = malloc(row_bytes * height)) || !(j->rows = malloc(height * sizeof *j->rows)))
    return SPI_NO_MEMORY;
  for (uint32_t y = 0; y < height; ++y) j->rows[y] = j->alpha_rows + row_bytes * y;
  png_read_image(j->png, j->rows);
  spi_dib_over_white(dib, j->alpha_rows, row_bytes, SPI_BGRA);
  return SPI_SUCCESS;
}

static void finish(void* p) {
  job* j = p;
  if (j->png) png_destroy_read_struct(&j->png, j->info ? &j->info : NULL, NULL);
  free(j->rows);
  free(j->alpha_rows);
}

static int signature(const uint8_t* head, size_t got) { return got == 8 && png_sig_cmp(head, 0, 8) == 0; }

static const spi_format png_format = {signature, 8, 0, sizeof(job), decode, finish};

SPI_PLUGIN(png_format)
