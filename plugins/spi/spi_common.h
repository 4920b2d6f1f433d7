/* What our four plug-ins share: reading the probe bytes and the input, the
 * size limits, and making the 24-bit bitmap they all hand back. */
#ifndef PIGMORA_SPI_COMMON_H
#define PIGMORA_SPI_COMMON_H

#include <stdio.h>

#include "spi_contract.h"

/* Up to n (at most SPI_PROBE_BYTES) bytes of the file's start, from either
 * form of IsSupported's second argument; the count actually read. */
size_t spi_probe(uintptr_t dw, uint8_t* out, size_t n);

/* The image's bytes: a file opened and positioned at the image's offset, or
 * the caller's memory. */
typedef struct spi_source {
  FILE* file;
  const uint8_t* data;
  size_t size, pos;
} spi_source;

int spi_source_open(spi_source* s, const char* buf, int64_t len, uint32_t flag);
size_t spi_source_read(spi_source* s, void* out, size_t n);
/* All the remaining bytes in memory. Memory input is not copied (*owned is
 * NULL); file input is read into *owned, which the caller frees. */
int spi_source_slurp(spi_source* s, const uint8_t** data, size_t* size, uint8_t** owned);
void spi_source_close(spi_source* s);

int spi_size_ok(int64_t width, int64_t height);
void spi_fill_info(PictureInfo* info, int32_t width, int32_t height, int16_t depth);

/* A 24-bit bitmap being filled: its two blocks, locked while the plug-in
 * writes. Ours are top row first, the order the decoders give and the host
 * shows without moving a row. */
typedef struct spi_dib {
  SpiHandle info, bits;
  uint8_t* pixels;
  size_t stride;
  int32_t width, height;
  int top_down;
} spi_dib;

/* SPI_SUCCESS or SPI_NO_MEMORY; the pixels are not cleared. */
int spi_dib_make(spi_dib* d, int32_t width, int32_t height, int top_down);
/* Row y, counted from the picture's top. */
uint8_t* spi_dib_row(const spi_dib* d, int32_t y);
/* Unlocks both blocks and gives them to the caller of GetPicture. */
void spi_dib_hand_over(spi_dib* d, SpiHandle* info, SpiHandle* bits);
/* Frees whatever was not handed over. */
void spi_dib_free(spi_dib* d);

/* A pixel of colour c (b, g, r) with alpha a over white. */
static inline uint8_t spi_over_white(uint8_t c, uint8_t a) {
  return (uint8_t)((c * a + 255 * (255 - a) + 127) / 255);
}

#endif
