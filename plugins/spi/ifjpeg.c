/* JPEG pictures through libjpeg-turbo. Decoder errors jump back to the
 * function that set the jump and become SPI_BROKEN_DATA; warnings (a
 * truncated file, say) are ignored and the picture is what could be read. */
#include "spi_common.h"  /* first: jpeglib.h needs stdio.h */

#include <jpeglib.h>
#include <setjmp.h>
#include <string.h>

typedef struct error_exit {
  struct jpeg_error_mgr pub;
  jmp_buf jump;
} error_exit;

/* Everything the decode changes lives here, outside the function that sets
 * the jump, so that its values are still good after a jump. */
typedef struct job {
  struct jpeg_decompress_struct cinfo;
  error_exit error;
  int created;
  spi_source source;
  spi_dib dib;
  JSAMPLE* cmyk_row;
} job;

static void on_error(j_common_ptr cinfo) { longjmp(((error_exit*)cinfo->err)->jump, 1); }
static void on_message(j_common_ptr cinfo) { (void)cinfo; }

static int open_job(job* j, const char* buf, int64_t len, uint32_t flag) {
  memset(j, 0, sizeof *j);
  const int r = spi_source_open(&j->source, buf, len, flag);
  if (r != SPI_SUCCESS) return r;
  j->cinfo.err = jpeg_std_error(&j->error.pub);
  j->error.pub.error_exit = on_error;
  j->error.pub.output_message = on_message;
  return SPI_SUCCESS;
}

static void close_job(job* j) {
  if (j->created) jpeg_destroy_decompress(&j->cinfo);
  spi_source_close(&j->source);
  free(j->cmyk_row);
  spi_dib_free(&j->dib);
}

/* Adobe's CMYK is stored inverted: 255 means no ink. */
static void cmyk_to_bgr(const JSAMPLE* in, uint8_t* out, JDIMENSION width, int inverted) {
  for (JDIMENSION x = 0; x < width; ++x, in += 4, out += 3) {
    unsigned c = in[0], m = in[1], y = in[2], k = in[3];
    if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    out[0] = (uint8_t)((y * k + 127) / 255);
    out[1] = (uint8_t)((m * k + 127) / 255);
    out[2] = (uint8_t)((c * k + 127) / 255);
  }
}

static int decode(job* j, PictureInfo* info) {
  if (setjmp(j->error.jump)) return SPI_BROKEN_DATA;
  jpeg_create_decompress(&j->cinfo);
  j->created = 1;
  if (j->source.file)
    jpeg_stdio_src(&j->cinfo, j->source.file);
  else
    jpeg_mem_src(&j->cinfo, j->source.data, (unsigned long)j->source.size);
  jpeg_read_header(&j->cinfo, TRUE);
  const JDIMENSION width = j->cinfo.image_width, height = j->cinfo.image_height;
  if (!spi_size_ok(width, height)) return SPI_NO_MEMORY;
  if (info) {
    spi_fill_info(info, (int32_t)width, (int32_t)height, (int16_t)(8 * j->cinfo.num_components));
    return SPI_SUCCESS;
  }

  const int cmyk = j->cinfo.jpeg_color_space == JCS_CMYK || j->cinfo.jpeg_color_space == JCS_YCCK;
  j->cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
  jpeg_start_decompress(&j->cinfo);
  const int r = spi_dib_make(&j->dib, (int32_t)width, (int32_t)height, 1);
  if (r != SPI_SUCCESS) return r;
  if (cmyk && !(j->cmyk_row = malloc((size_t)width * 4))) return SPI_NO_MEMORY;
  while (j->cinfo.output_scanline < height) {
    uint8_t* row = spi_dib_row(&j->dib, (int32_t)j->cinfo.output_scanline);
    JSAMPROW target = cmyk ? j->cmyk_row : row;
    jpeg_read_scanlines(&j->cinfo, &target, 1);
    if (cmyk) cmyk_to_bgr(j->cmyk_row, row, width, j->cinfo.saw_Adobe_marker);
  }
  jpeg_finish_decompress(&j->cinfo);
  return SPI_SUCCESS;
}

SPI_EXPORT int32_t IsSupported(const char* filename, uintptr_t dw) {
  (void)filename;
  uint8_t head[3];
  return spi_probe(dw, head, sizeof head) == sizeof head && head[0] == 0xFF && head[1] == 0xD8 &&
         head[2] == 0xFF;
}

SPI_EXPORT int32_t GetPictureInfo(const char* buf, int64_t len, uint32_t flag, PictureInfo* info) {
  if (!info) return SPI_INTERNAL_ERROR;
  job j;
  int r = open_job(&j, buf, len, flag);
  if (r == SPI_SUCCESS) r = decode(&j, info);
  close_job(&j);
  return r;
}

SPI_EXPORT int32_t GetPicture(const char* buf, int64_t len, uint32_t flag, SpiHandle* bitmapInfo,
                              SpiHandle* bitmap, SpiProgressCallback progress, intptr_t data) {
  (void)progress, (void)data;
  if (!bitmapInfo || !bitmap) return SPI_INTERNAL_ERROR;
  job j;
  int r = open_job(&j, buf, len, flag);
  if (r == SPI_SUCCESS) r = decode(&j, NULL);
  if (r == SPI_SUCCESS) spi_dib_hand_over(&j.dib, bitmapInfo, bitmap);
  close_job(&j);
  return r;
}
