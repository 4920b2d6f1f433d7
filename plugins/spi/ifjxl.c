/* JPEG XL pictures through libjxl: the first frame, turned as the file's
 * orientation says, grey and colour alike; alpha is laid over white. libjxl
 * hands the rows to a callback on its worker threads, which writes them into
 * the bitmap, top row first. */
#include <jxl/decode.h>
#include <jxl/thread_parallel_runner.h>
#include <string.h>

#include "spi_common.h"

typedef struct job {
  JxlDecoder* decoder;
  void* runner;
  int with_alpha;
  spi_dib* dib;
} job;

static void finish(void* p) {
  job* j = p;
  if (j->decoder) JxlDecoderDestroy(j->decoder);
  if (j->runner) JxlThreadParallelRunnerDestroy(j->runner);
}

/* Part of one row, red-green-blue(-alpha); different threads write
 * different pixels. */
static void on_pixels(void* opaque, size_t x, size_t y, size_t n, const void* pixels) {
  const job* j = opaque;
  const spi_dib* dib = j->dib;
  if (y >= (size_t)dib->height || x > (size_t)dib->width || n > (size_t)dib->width - x) return;
  const uint8_t* in = pixels;
  uint8_t* out = spi_dib_row(dib, (int32_t)y) + 3 * x;
  if (j->with_alpha) {
    spi_over_white(in, SPI_RGBA, out, n);
  } else {
    for (size_t i = 0; i < n; ++i, in += 3, out += 3) out[0] = in[2], out[1] = in[1], out[2] = in[0];
  }
}

static int decode(void* p, spi_source* in, PictureInfo* info, spi_dib* dib) {
  job* j = p;
  j->dib = dib;
  if (!(j->decoder = JxlDecoderCreate(NULL))) return SPI_NO_MEMORY;
  JxlDecoder* d = j->decoder;
  if (JxlDecoderSubscribeEvents(d, JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE) != JXL_DEC_SUCCESS ||
      JxlDecoderSetUnpremultiplyAlpha(d, JXL_TRUE) != JXL_DEC_SUCCESS)
    return SPI_INTERNAL_ERROR;
  if (!info) {
    /* Threads only for the pixels; the size is in the first few bytes. */
    j->runner = JxlThreadParallelRunnerCreate(NULL, JxlThreadParallelRunnerDefaultNumWorkerThreads());
    if (!j->runner || JxlDecoderSetParallelRunner(d, JxlThreadParallelRunner, j->runner) != JXL_DEC_SUCCESS)
      return SPI_NO_MEMORY;
  }
  /* The input is not closed: a file that ends early is then a quiet
   * JXL_DEC_NEED_MORE_INPUT rather than an error libjxl prints. */
  if (JxlDecoderSetInput(d, in->data, in->size) != JXL_DEC_SUCCESS) return SPI_INTERNAL_ERROR;
  for (;;) {
    switch (JxlDecoderProcessInput(d)) {
      case JXL_DEC_BASIC_INFO: {
        JxlBasicInfo basic;
        if (JxlDecoderGetBasicInfo(d, &basic) != JXL_DEC_SUCCESS) return SPI_BROKEN_DATA;
        /* Already the turned picture's sides. */
        if (!spi_size_ok(basic.xsize, basic.ysize)) return SPI_NO_MEMORY;
        const int32_t width = (int32_t)basic.xsize, height = (int32_t)basic.ysize;
        j->with_alpha = basic.alpha_bits > 0;
        if (info) {
          spi_fill_info(info, width, height,
                        (int16_t)(basic.bits_per_sample * basic.num_color_channels + basic.alpha_bits));
          return SPI_SUCCESS;
        }
        const int r = spi_dib_make(dib, width, height);
        if (r != SPI_SUCCESS) return r;
        break;
      }
      case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
        const JxlPixelFormat format = {j->with_alpha ? 4 : 3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
        if (!dib || !dib->pixels || JxlDecoderSetImageOutCallback(d, &format, on_pixels, j) != JXL_DEC_SUCCESS)
          return SPI_BROKEN_DATA;
        break;
      }
      case JXL_DEC_FULL_IMAGE:
        return SPI_SUCCESS; /* the first frame of an animation is enough */
      case JXL_DEC_NEED_MORE_INPUT: /* the file ends early */
      case JXL_DEC_SUCCESS:         /* it ended without a picture */
      case JXL_DEC_ERROR:
      default:
        return SPI_BROKEN_DATA;
    }
  }
}

/* A bare codestream, or the container's signature box. */
static int signature(const uint8_t* head, size_t got) {
  static const uint8_t container[12] = {0, 0, 0, 0x0C, 'J', 'X', 'L', ' ', 0x0D, 0x0A, 0x87, 0x0A};
  return (got >= 2 && head[0] == 0xFF && head[1] == 0x0A) ||
         (got == sizeof container && memcmp(head, container, sizeof container) == 0);
}

/* Four 16-bit samples a pixel raw, deeper than the pictures people make
 * (32-bit floating-point files beyond that are refused). */
static const spi_format jxl_format = {signature, 12, SPI_RAW_BOUND(8), sizeof(job), decode, finish};

SPI_PLUGIN(jxl_format)
