/* AVIF pictures through libavif: a still picture, or the first frame of a
 * sequence. 10- and 12-bit pictures come out as 8 bits; alpha is laid over
 * white. The bitmap is handed back top row first. */
#include <avif/avif.h>
#include <string.h>
#include <unistd.h>

#include "spi_common.h"

typedef struct job {
  avifDecoder* decoder;
  uint8_t* bgra; /* a picture with alpha, before it goes over white */
} job;

static void finish(void* p) {
  job* j = p;
  if (j->decoder) avifDecoderDestroy(j->decoder);
  free(j->bgra);
}

static int threads(void) {
  const long n = sysconf(_SC_NPROCESSORS_ONLN);
  return n < 1 ? 1 : n > 8 ? 8 : (int)n;
}

static avifDecoder* make_decoder(const uint8_t* data, size_t size, int ours) {
  avifDecoder* d = avifDecoderCreate();
  if (!d) return NULL;
  if (ours) {
    /* Limits that the AV1 decoder applies to the frames themselves too, so
     * that a bitstream larger than its container says is not decoded. */
    d->imageSizeLimit = (uint32_t)SPI_MAX_PIXELS;
    d->imageDimensionLimit = SPI_MAX_SIDE;
  }
  d->maxThreads = threads();
  d->ignoreExif = d->ignoreXMP = AVIF_TRUE;
  /* Browsers show files that lack optional boxes; so do we. */
  d->strictFlags = AVIF_STRICT_DISABLED;
  if (avifDecoderSetIOMemory(d, data, size) != AVIF_RESULT_OK) {
    avifDecoderDestroy(d);
    return NULL;
  }
  return d;
}

/* Why a file that libavif would not parse under our limits failed: a picture
 * larger than the limits is SPI_NO_MEMORY, anything else broken. */
static int parse_failure(const spi_source* in, avifResult r) {
  if (r == AVIF_RESULT_INVALID_FTYP) return SPI_UNKNOWN_FORMAT;
  avifDecoder* loose = make_decoder(in->data, in->size, 0);
  if (!loose) return SPI_NO_MEMORY;
  const int oversized = avifDecoderParse(loose) == AVIF_RESULT_OK &&
                        !spi_size_ok(loose->image->width, loose->image->height);
  avifDecoderDestroy(loose);
  return oversized ? SPI_NO_MEMORY : SPI_BROKEN_DATA;
}

static int decode(void* p, spi_source* in, PictureInfo* info, spi_dib* dib) {
  job* j = p;
  if (!(j->decoder = make_decoder(in->data, in->size, 1))) return SPI_NO_MEMORY;
  avifDecoder* d = j->decoder;
  const avifResult parsed = avifDecoderParse(d);
  if (parsed != AVIF_RESULT_OK) return parse_failure(in, parsed);
  const uint32_t width = d->image->width, height = d->image->height;
  if (!spi_size_ok(width, height)) return SPI_NO_MEMORY;
  if (info) {
    const int channels = (d->image->yuvFormat == AVIF_PIXEL_FORMAT_YUV400 ? 1 : 3) + (d->alphaPresent ? 1 : 0);
    spi_fill_info(info, (int32_t)width, (int32_t)height, (int16_t)(d->image->depth * (uint32_t)channels));
    return SPI_SUCCESS;
  }

  if (avifDecoderNextImage(d) != AVIF_RESULT_OK) return SPI_BROKEN_DATA;
  /* The frame is what the container said it would be, or the file lies. */
  if (d->image->width != width || d->image->height != height) return SPI_BROKEN_DATA;
  int r = spi_dib_make(dib, (int32_t)width, (int32_t)height);
  if (r != SPI_SUCCESS) return r;

  avifRGBImage rgb;
  avifRGBImageSetDefaults(&rgb, d->image);
  rgb.depth = 8;
  if (d->image->alphaPlane) {
    rgb.format = AVIF_RGB_FORMAT_BGRA;
    rgb.rowBytes = width * 4;
    if (!(j->bgra = malloc((size_t)rgb.rowBytes * height))) return SPI_NO_MEMORY;
    rgb.pixels = j->bgra;
  } else {
    rgb.format = AVIF_RGB_FORMAT_BGR; /* straight into the bitmap */
    rgb.rowBytes = (uint32_t)dib->stride;
    rgb.pixels = dib->pixels;
  }
  if (avifImageYUVToRGB(d->image, &rgb) != AVIF_RESULT_OK) return SPI_BROKEN_DATA;
  if (j->bgra) spi_dib_over_white(dib, j->bgra, (size_t)width * 4, SPI_BGRA);
  return SPI_SUCCESS;
}

static uint32_t be32(const uint8_t* p) {
  return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

/* An ISO-BMFF file type box first, with the brand "avif" (a picture) or
 * "avis" (a sequence) as its major brand or among its compatible ones. */
static int signature(const uint8_t* head, size_t got) {
  if (got < 16 || memcmp(head + 4, "ftyp", 4) != 0) return 0;
  const uint32_t box = be32(head);
  if (box < 16 || box % 4 != 0) return 0;
  const size_t end = box < got ? box : got;
  for (size_t at = 8; at + 4 <= end; at += 4) {
    if (at == 12) continue; /* the minor version, not a brand */
    if (memcmp(head + at, "avif", 4) == 0 || memcmp(head + at, "avis", 4) == 0) return 1;
  }
  return 0;
}

/* Up to 12-bit samples, colour and alpha: six bytes a pixel raw. */
static const spi_format avif_format = {signature, 256, SPI_RAW_BOUND(6), sizeof(job), decode, finish};

SPI_PLUGIN(avif_format)
