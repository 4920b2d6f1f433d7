/* WebP pictures through libwebp: still pictures, and the first frame of an
 * animation. Transparency is laid over white. The bitmap is handed back top
 * row first (negative height), the order libwebp writes. */
#include <string.h>
#include <webp/decode.h>
#include <webp/demux.h>

#include "spi_common.h"

typedef struct job {
  spi_source source;
  const uint8_t* data;
  size_t size;
  uint8_t* owned;
  WebPDecoderConfig config;
  int config_used;
  WebPAnimDecoder* animation;
  spi_dib dib;
} job;

static void close_job(job* j) {
  if (j->config_used) WebPFreeDecBuffer(&j->config.output);
  if (j->animation) WebPAnimDecoderDelete(j->animation);
  spi_source_close(&j->source);
  free(j->owned);
  spi_dib_free(&j->dib);
}

static void over_white(const uint8_t* bgra, size_t bgra_stride, spi_dib* dib) {
  for (int32_t y = 0; y < dib->height; ++y) {
    const uint8_t* in = bgra + bgra_stride * (size_t)y;
    uint8_t* out = spi_dib_row(dib, y);
    for (int32_t x = 0; x < dib->width; ++x, in += 4, out += 3) {
      out[0] = spi_over_white(in[0], in[3]);
      out[1] = spi_over_white(in[1], in[3]);
      out[2] = spi_over_white(in[2], in[3]);
    }
  }
}

static int first_frame(job* j) {
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return SPI_INTERNAL_ERROR;
  options.color_mode = MODE_BGRA;
  const WebPData whole = {j->data, j->size};
  if (!(j->animation = WebPAnimDecoderNew(&whole, &options))) return SPI_BROKEN_DATA;
  WebPAnimInfo info;
  if (!WebPAnimDecoderGetInfo(j->animation, &info)) return SPI_BROKEN_DATA;
  if ((int64_t)info.canvas_width != j->dib.width || (int64_t)info.canvas_height != j->dib.height)
    return SPI_BROKEN_DATA;
  uint8_t* canvas = NULL;
  int timestamp = 0;
  if (!WebPAnimDecoderGetNext(j->animation, &canvas, &timestamp)) return SPI_BROKEN_DATA;
  over_white(canvas, (size_t)info.canvas_width * 4, &j->dib);
  return SPI_SUCCESS;
}

static int decode(job* j, PictureInfo* info) {
  if (!WebPInitDecoderConfig(&j->config)) return SPI_INTERNAL_ERROR;
  if (WebPGetFeatures(j->data, j->size, &j->config.input) != VP8_STATUS_OK) return SPI_UNKNOWN_FORMAT;
  const WebPBitstreamFeatures* f = &j->config.input;
  if (!spi_size_ok(f->width, f->height)) return SPI_NO_MEMORY;
  if (info) {
    spi_fill_info(info, f->width, f->height, f->has_alpha ? 32 : 24);
    return SPI_SUCCESS;
  }
  int r = spi_dib_make(&j->dib, f->width, f->height, 1);
  if (r != SPI_SUCCESS) return r;
  if (f->has_animation) return first_frame(j);

  WebPDecBuffer* out = &j->config.output;
  j->config_used = 1;
  if (f->has_alpha) {
    out->colorspace = MODE_BGRA;  /* libwebp's own buffer, laid over white afterwards */
  } else {
    out->colorspace = MODE_BGR;  /* straight into the bitmap */
    out->is_external_memory = 1;
    out->u.RGBA.rgba = j->dib.pixels;
    out->u.RGBA.stride = (int)j->dib.stride;
    out->u.RGBA.size = j->dib.stride * (size_t)j->dib.height;
  }
  if (WebPDecode(j->data, j->size, &j->config) != VP8_STATUS_OK) return SPI_BROKEN_DATA;
  if (f->has_alpha) over_white(out->u.RGBA.rgba, (size_t)out->u.RGBA.stride, &j->dib);
  return SPI_SUCCESS;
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

SPI_EXPORT int32_t IsSupported(const char* filename, uintptr_t dw) {
  (void)filename;
  uint8_t head[12];
  return spi_probe(dw, head, sizeof head) == sizeof head && memcmp(head, "RIFF", 4) == 0 &&
         memcmp(head + 8, "WEBP", 4) == 0;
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
