/* JPEG XL pictures through libjxl: the first frame, turned as the file's
 * orientation says, grey and colour alike; alpha is laid over white. libjxl
 * hands the rows to a callback on its worker threads, which writes them into
 * the bitmap, top row first. */
#include <jxl/decode.h>
#include <jxl/thread_parallel_runner.h>
#include <string.h>

#include "spi_common.h"

typedef struct job {
  spi_source source;
  const uint8_t* data;
  size_t size;
  uint8_t* owned;
  JxlDecoder* decoder;
  void* runner;
  int with_alpha;
  spi_dib dib;
} job;

static void close_job(job* j) {
  if (j->decoder) JxlDecoderDestroy(j->decoder);
  if (j->runner) JxlThreadParallelRunnerDestroy(j->runner);
  spi_source_close(&j->source);
  free(j->owned);
  spi_dib_free(&j->dib);
}

/* Part of one row, red-green-blue(-alpha); different threads write
 * different pixels. */
static void on_pixels(void* opaque, size_t x, size_t y, size_t n, const void* pixels) {
  job* j = opaque;
  if (y >= (size_t)j->dib.height || x > (size_t)j->dib.width || n > (size_t)j->dib.width - x) return;
  const uint8_t* in = pixels;
  uint8_t* out = spi_dib_row(&j->dib, (int32_t)y) + 3 * x;
  if (j->with_alpha) {
    for (size_t i = 0; i < n; ++i, in += 4, out += 3) {
      out[0] = spi_over_white(in[2], in[3]);
      out[1] = spi_over_white(in[1], in[3]);
      out[2] = spi_over_white(in[0], in[3]);
    }
  } else {
    for (size_t i = 0; i < n; ++i, in += 3, out += 3) out[0] = in[2], out[1] = in[1], out[2] = in[0];
  }
}

static int decode(job* j, PictureInfo* info) {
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
  if (JxlDecoderSetInput(d, j->data, j->size) != JXL_DEC_SUCCESS) return SPI_INTERNAL_ERROR;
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
        const int r = spi_dib_make(&j->dib, width, height, 1);
        if (r != SPI_SUCCESS) return r;
        break;
      }
      case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
        const JxlPixelFormat format = {j->with_alpha ? 4 : 3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
        if (!j->dib.pixels || JxlDecoderSetImageOutCallback(d, &format, on_pixels, j) != JXL_DEC_SUCCESS)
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

static int run(const char* buf, int64_t len, uint32_t flag, PictureInfo* info, SpiHandle* bitmapInfo,
               SpiHandle* bitmap) {
  job j;
  memset(&j, 0, sizeof j);
  int r = spi_source_open(&j.source, buf, len, flag);
  if (r == SPI_SUCCESS) r = spi_source_slurp(&j.source, &j.data, &j.size, &j.owned);
  if (r == SPI_SUCCESS) r = decode(&j, info);
  if (r == SPI_SUCCESS && !info) spi_dib_hand_over(&j.dib, bitmapInfo, bitmap);
  close_job(&j);
  return r;
}

/* A bare codestream, or the container's signature box. */
SPI_EXPORT int32_t IsSupported(const char* filename, uintptr_t dw) {
  (void)filename;
  static const uint8_t container[12] = {0, 0, 0, 0x0C, 'J', 'X', 'L', ' ', 0x0D, 0x0A, 0x87, 0x0A};
  uint8_t head[12];
  const size_t got = spi_probe(dw, head, sizeof head);
  return (got >= 2 && head[0] == 0xFF && head[1] == 0x0A) ||
         (got == sizeof head && memcmp(head, container, sizeof head) == 0);
}

SPI_EXPORT int32_t GetPictureInfo(const char* buf, int64_t len, uint32_t flag, PictureInfo* info) {
  if (!info) return SPI_INTERNAL_ERROR;
  return run(buf, len, flag, info, NULL, NULL);
}

SPI_EXPORT int32_t GetPicture(const char* buf, int64_t len, uint32_t flag, SpiHandle* bitmapInfo,
                              SpiHandle* bitmap, SpiProgressCallback progress, intptr_t data) {
  (void)progress, (void)data;
  if (!bitmapInfo || !bitmap) return SPI_INTERNAL_ERROR;
  return run(buf, len, flag, NULL, bitmapInfo, bitmap);
}
