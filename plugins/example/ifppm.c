/* An example plug-in: binary PPM pictures ("P6", 8 bits per channel).
 * Build:  cc -std=c11 -O2 -shared -fPIC -fvisibility=hidden -I.. ifppm.c -o ifppm.spi
 * It reads files only (memory input gives SPI_NOT_IMPLEMENTED) and hands
 * back a classic bottom-up 24-bit bitmap. */
#define _POSIX_C_SOURCE 200809L /* fseeko, read */
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "spi_contract.h"

/* The next number of the header, skipping blanks and # comments; -1 if none. */
static long next_number(FILE* f) {
  int c = fgetc(f);
  while (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '#') {
    if (c == '#')
      while (c != '\n' && c != EOF) c = fgetc(f);
    c = fgetc(f);
  }
  long n = -1;
  while (c >= '0' && c <= '9' && n < 100000) {
    n = (n < 0 ? 0 : n * 10) + (c - '0');
    c = fgetc(f);
  }
  return n; /* the one blank after the last number has been read too */
}

/* Opens the file at the image's offset and reads its header. */
static int open_ppm(const char* name, int64_t offset, uint32_t flag, FILE** f, long* w, long* h) {
  if ((flag & SPI_INPUT_MASK) != SPI_INPUT_FILE) return SPI_NOT_IMPLEMENTED;
  *f = fopen(name, "rb");
  if (!*f) return SPI_FILE_READ_ERROR;
  char magic[2];
  if (fseeko(*f, (off_t)offset, SEEK_SET) != 0 || fread(magic, 1, 2, *f) != 2 || memcmp(magic, "P6", 2) != 0) {
    fclose(*f);
    return SPI_UNKNOWN_FORMAT;
  }
  *w = next_number(*f);
  *h = next_number(*f);
  const long maxval = next_number(*f);
  if (maxval != 255) {
    fclose(*f);
    return SPI_UNKNOWN_FORMAT;
  }
  /* Refuse what the host would refuse, before taking any pixel memory. */
  if (*w <= 0 || *h <= 0 || *w > SPI_MAX_SIDE || *h > SPI_MAX_SIDE || (int64_t)*w * *h > SPI_MAX_PIXELS) {
    fclose(*f);
    return SPI_NO_MEMORY;
  }
  return SPI_SUCCESS;
}

SPI_EXPORT int32_t IsSupported(const char* filename, uintptr_t dw) {
  (void)filename;
  unsigned char head[2];
  if (dw >= SPI_HANDLE_LIMIT)
    memcpy(head, (const void*)dw, 2); /* the 2 KB buffer form */
  else if (read((int)dw, head, 2) != 2) /* a descriptor at the file's start */
    return 0;
  return head[0] == 'P' && head[1] == '6';
}

SPI_EXPORT int32_t GetPictureInfo(const char* buf, int64_t len, uint32_t flag, PictureInfo* info) {
  FILE* f;
  long w, h;
  const int r = open_ppm(buf, len, flag, &f, &w, &h);
  if (r != SPI_SUCCESS) return r;
  fclose(f);
  memset(info, 0, sizeof *info);
  info->width = (int32_t)w;
  info->height = (int32_t)h;
  info->colorDepth = 24;
  return SPI_SUCCESS;
}

SPI_EXPORT int32_t GetPicture(const char* buf, int64_t len, uint32_t flag, SpiHandle* bitmapInfo,
                              SpiHandle* bitmap, SpiProgressCallback progress, intptr_t data) {
  (void)progress, (void)data;
  FILE* f;
  long w, h;
  int r = open_ppm(buf, len, flag, &f, &w, &h);
  if (r != SPI_SUCCESS) return r;

  const size_t stride = ((size_t)w * 3 + 3) & ~(size_t)3; /* rows are 4-byte multiples */
  SpiHandle info = SpiBlockAlloc(sizeof(SpiBitmapHeader));
  SpiHandle bits = SpiBlockAlloc((uint64_t)stride * (uint64_t)h);
  SpiBitmapHeader* header = SpiBlockLock(info);
  unsigned char* pixels = SpiBlockLock(bits);
  if (!header || !pixels) {
    r = SPI_NO_MEMORY;
  } else {
    memset(header, 0, sizeof *header);
    header->size = sizeof *header;
    header->width = (int32_t)w;
    header->height = (int32_t)h; /* positive: bottom row first */
    header->planes = 1;
    header->bitCount = 24;
    header->compression = SPI_BI_RGB;
    for (long y = 0; y < h && r == SPI_SUCCESS; ++y) {
      unsigned char* row = pixels + stride * (size_t)(h - 1 - y);
      if (fread(row, 3, (size_t)w, f) != (size_t)w) r = SPI_BROKEN_DATA;
      for (long x = 0; x < w; ++x) { /* red-green-blue to blue-green-red */
        const unsigned char red = row[3 * x];
        row[3 * x] = row[3 * x + 2];
        row[3 * x + 2] = red;
      }
    }
  }
  fclose(f);
  SpiBlockUnlock(info);
  SpiBlockUnlock(bits);
  if (r != SPI_SUCCESS) { /* nothing is handed over on failure */
    SpiBlockFree(info);
    SpiBlockFree(bits);
    return r;
  }
  *bitmapInfo = info;
  *bitmap = bits;
  return SPI_SUCCESS;
}
