/* What our plug-ins share. A plug-in describes its format in an spi_format
 * (its signature test and its decoder) and SPI_PLUGIN makes the contract's
 * entry points from it; the entry points do the argument checks, open and
 * read the input, hand the bitmap over and free everything on every path.
 * Also here: the size limits, the 24-bit bitmap they all hand back, and
 * laying alpha over white. */
#ifndef PIGMORA_SPI_COMMON_H
#define PIGMORA_SPI_COMMON_H

#include <stdio.h>

#include "spi_contract.h"

/* ---- the input ---------------------------------------------------------- */

#define SPI_FILE_BUFFER (1 << 16)

/* The image's bytes: a file opened and positioned at the image's offset, or
 * memory (the caller's, or the whole file read into owned). */
typedef struct spi_source {
  FILE* file;
  char* file_buffer; /* the file's stdio buffer, freed after it is closed */
  const uint8_t* data;
  size_t size, pos;
  uint8_t* owned;
} spi_source;

size_t spi_source_read(spi_source* s, void* out, size_t n);

/* ---- the format ----------------------------------------------------------- */

/* Formats whose decoder wants the whole input in memory refuse, unread, an
 * input larger than any picture within the limits could be. An encoder
 * that can keep a picture's samples nearly raw (WebP lossless, AV1
 * lossless, JPEG XL modular) never writes a picture much larger than those
 * samples, so the bound is the largest picture's raw samples at the
 * format's deepest kind we decode, plus room for headers and metadata
 * (colour profiles, Exif, XMP) that are no picture. */
#define SPI_METADATA_ROOM ((uint64_t)16 << 20)
#define SPI_RAW_BOUND(bytes_per_pixel) ((uint64_t)SPI_MAX_PIXELS * (bytes_per_pixel) + SPI_METADATA_ROOM)

typedef struct spi_dib spi_dib;

typedef struct spi_format {
  /* Non-zero when the file's first got bytes (at most signature_bytes, at
   * most SPI_PROBE_BYTES) are this format's. */
  int (*signature)(const uint8_t* head, size_t got);
  size_t signature_bytes;
  /* 0: the decoder reads the input as it goes (spi_source_read, or the file
   * itself). Otherwise the input is handed over whole in memory (data and
   * size) and one longer than this many bytes is refused first. */
  uint64_t whole_input_limit;
  /* The decoder's own state, zeroed before decode. */
  size_t job_size;
  /* With info: fills it (spi_fill_info) and stops. Without: makes the
   * bitmap (spi_dib_make) and fills it; the entry point hands it over when
   * this returns SPI_SUCCESS. */
  int (*decode)(void* job, spi_source* in, PictureInfo* info, spi_dib* dib);
  /* Frees whatever decode left in the job, whatever it returned; may be NULL. */
  void (*finish)(void* job);
} spi_format;

int32_t spi_is_supported(const spi_format* f, uintptr_t dw);
int32_t spi_get_picture_info(const spi_format* f, const char* buf, int64_t len, uint32_t flag, PictureInfo* info);
int32_t spi_get_picture(const spi_format* f, const char* buf, int64_t len, uint32_t flag, SpiHandle* bitmapInfo,
                        SpiHandle* bitmap);

/* The contract's three exports, for the plug-in whose spi_format is format. */
#define SPI_PLUGIN(format)                                                                                \
  SPI_EXPORT int32_t IsSupported(const char* filename, uintptr_t dw) {                                     \
    (void)filename;                                                                                       \
    return spi_is_supported(&(format), dw);                                                               \
  }                                                                                                       \
  SPI_EXPORT int32_t GetPictureInfo(const char* buf, int64_t len, uint32_t flag, PictureInfo* info) {      \
    return spi_get_picture_info(&(format), buf, len, flag, info);                                         \
  }                                                                                                       \
  SPI_EXPORT int32_t GetPicture(const char* buf, int64_t len, uint32_t flag, SpiHandle* bitmapInfo,        \
                                SpiHandle* bitmap, SpiProgressCallback progress, intptr_t data) {         \
    (void)progress, (void)data;                                                                           \
    return spi_get_picture(&(format), buf, len, flag, bitmapInfo, bitmap);                                \
  }

/* ---- sizes and the bitmap --------------------------------------------------- */

int spi_size_ok(int64_t width, int64_t height);
void spi_fill_info(PictureInfo* info, int32_t width, int32_t height, int16_t depth);

/* A 24-bit bitmap being filled: its two blocks, locked while the plug-in
 * writes. Ours are top row first, the order the decoders give and the host
 * shows without moving a row. */
struct spi_dib {
  SpiHandle info, bits;
  uint8_t* pixels;
  size_t stride;
  int32_t width, height;
};

/* SPI_SUCCESS or SPI_NO_MEMORY; the pixels are not cleared. */
int spi_dib_make(spi_dib* d, int32_t width, int32_t height);
/* Row y, counted from the picture's top. */
uint8_t* spi_dib_row(const spi_dib* d, int32_t y);

/* ---- alpha over white ----------------------------------------------------------
 * Transparency is laid over white, the colour the preview's wallpaper
 * surface starts as. The input is four bytes a pixel with straight alpha
 * last, colour in the order given. */
typedef enum spi_order { SPI_BGRA, SPI_RGBA } spi_order;

/* n pixels into n blue, green, red triples. */
void spi_over_white(const uint8_t* in, spi_order order, uint8_t* bgr, size_t n);
/* The whole bitmap from rows stride bytes apart, top row first. */
void spi_dib_over_white(spi_dib* d, const uint8_t* in, size_t stride, spi_order order);

#endif
