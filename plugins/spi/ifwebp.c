/* WebP pictures through libwebp: still pictures, and the first frame of an
 * animation. Transparency is laid over white. The bitmap is handed back top
 * row first (negative height), the order libwebp writes. */
#include <string.h>
#include <webp/decode.h>
#include <webp/demux.h>

#include "spi_common.h"

/* Turns a WebP picture held whole in memory into the shared 24-bit bitmap. The entry points probe
   with signature, then run decode and finish on one zeroed job. decode reads the features, answers
   an info request from them alone, and otherwise fills the bitmap by one of three paths:
   first_frame, a BGRA buffer laid over white, or direct BGR output. */
typedef struct job {
  WebPDecoderConfig config;
  int config_used;
  WebPAnimDecoder* animation;
} job;

static void finish(void* p) {
  job* j = p;
  /* Set only once the output buffer is about to be used. Pixels given as external memory stay with
     the bitmap. */
  if (j->config_used) WebPFreeDecBuffer(&j->config.output);
  if (j->animation) WebPAnimDecoderDelete(j->animation);
}

static int first_frame(job* j, const spi_source* in, spi_dib* dib) {
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return SPI_INTERNAL_ERROR;
  options.color_mode = MODE_BGRA;
  const WebPData whole = {in->data, in->size};
  if (!(j->animation = WebPAnimDecoderNew(&whole, &options))) return SPI_BROKEN_DATA;
  WebPAnimInfo info;
  if (!WebPAnimDecoderGetInfo(j->animation, &info)) return SPI_BROKEN_DATA;
  /* The bitmap was sized from the features; a smaller canvas would be read past its end below. */
  if ((int64_t)info.canvas_width != dib->width || (int64_t)info.canvas_height != dib->height)
    return SPI_BROKEN_DATA;
  uint8_t* canvas = NULL;
  int timestamp = 0;
  if (!WebPAnimDecoderGetNext(j->animation, &canvas, &timestamp)) return SPI_BROKEN_DATA;
  /* The canvas belongs to the animation decoder, so it is used before finish deletes that. */
  spi_dib_over_white(dib, canvas, (size_t)info.canvas_width * 4, SPI_BGRA);
  return SPI_SUCCESS;
}

static int decode(void* p, spi_source* in, PictureInfo* info, spi_dib* dib) {
  job* j = p;
  if (!WebPInitDecoderConfig(&j->config)) return SPI_INTERNAL_ERROR;
  if (WebPGetFeatures(in->data, in->size, &j->config.input) != VP8_STATUS_OK) return SPI_UNKNOWN_FORMAT;
  const WebPBitstreamFeatures* f = &j->config.input;
  if (!spi_size_ok(f->width, f->height)) return SPI_NO_MEMORY;
  /* dib is NULL for an info request, so this returns before the bitmap is touched. */
  if (info) {
    spi_fill_info(info, f->width, f->height, f->has_alpha ? 32 : 24);
    return SPI_SUCCESS;
  }
  int r = spi_dib_make(dib, f->width, f->height);
  if (r != SPI_SUCCESS) return r;
  if (f->has_animation) return first_frame(j, in, dib);

  WebPDecBuffer* out = &j->config.output;
  j->config_used = 1;
  if (f->has_alpha) {
    out->colorspace = MODE_BGRA;  /* libwebp's own buffer, laid over white afterwards */
  } else {
    out->colorspace = MODE_BGR;  /* straight into the bitmap */
    out->is_external_memory = 1;
    out->u.RGBA.rgba = dib->pixels;
    /* Rows are padded to four bytes: a width of 5 needs 15 bytes and gets 16. */
    out->u.RGBA.stride = (int)dib->stride;
    out->u.RGBA.size = dib->stride * (size_t)dib->height;
  }
  if (WebPDecode(in->data, in->size, &j->config) != VP8_STATUS_OK) return SPI_BROKEN_DATA;
  if (f->has_alpha) spi_dib_over_white(dib, out->u.RGBA.rgba, (size_t)out->u.RGBA.stride, SPI_BGRA);
  return SPI_SUCCESS;
}

static int signature(const uint8_t* head, size_t got) {
  /* Bytes 4 to 7 hold the RIFF size and are not compared. */
  return got == 12 && memcmp(head, "RIFF", 4) == 0 && memcmp(head + 8, "WEBP", 4) == 0;
}

/* 8-bit colour and alpha, four bytes a pixel raw. */
static const spi_format webp_format = {signature, 12, SPI_RAW_BOUND(4), sizeof(job), decode, finish};

SPI_PLUGIN(webp_format)
