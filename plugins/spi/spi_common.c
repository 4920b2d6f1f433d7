#include "spi_common.h"

#include <errno.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

size_t spi_probe(uintptr_t dw, uint8_t* out, size_t n) {
  if (n > SPI_PROBE_BYTES) n = SPI_PROBE_BYTES;
  if (dw >= SPI_HANDLE_LIMIT) {
    memcpy(out, (const void*)dw, n);
    return n;
  }
  size_t got = 0;
  while (got < n) {
    const ssize_t r = read((int)dw, out + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += (size_t)r;
  }
  return got;
}

int spi_source_open(spi_source* s, const char* buf, int64_t len, uint32_t flag) {
  memset(s, 0, sizeof *s);
  if (buf == NULL || len < 0) return SPI_INTERNAL_ERROR;
  switch (flag & SPI_INPUT_MASK) {
    case SPI_INPUT_FILE:
      s->file = fopen(buf, "rbe");
      if (s->file == NULL) return SPI_FILE_READ_ERROR;
      if (fseeko(s->file, (off_t)len, SEEK_SET) != 0) {
        fclose(s->file);
        s->file = NULL;
        return SPI_FILE_READ_ERROR;
      }
      return SPI_SUCCESS;
    case SPI_INPUT_MEMORY:
      s->data = (const uint8_t*)buf;
      s->size = (size_t)len;
      return SPI_SUCCESS;
    default:
      return SPI_NOT_IMPLEMENTED;
  }
}

size_t spi_source_read(spi_source* s, void* out, size_t n) {
  if (s->file) return fread(out, 1, n, s->file);
  if (n > s->size - s->pos) n = s->size - s->pos;
  memcpy(out, s->data + s->pos, n);
  s->pos += n;
  return n;
}

int spi_source_slurp(spi_source* s, const uint8_t** data, size_t* size, uint8_t** owned) {
  *owned = NULL;
  if (!s->file) {
    *data = s->data + s->pos;
    *size = s->size - s->pos;
    s->pos = s->size;
    return SPI_SUCCESS;
  }
  size_t capacity = 1 << 16, used = 0;
  uint8_t* buffer = malloc(capacity);
  if (!buffer) return SPI_NO_MEMORY;
  for (;;) {
    used += fread(buffer + used, 1, capacity - used, s->file);
    if (used < capacity) break;
    uint8_t* bigger = capacity <= SIZE_MAX / 2 ? realloc(buffer, capacity * 2) : NULL;
    if (!bigger) {
      free(buffer);
      return SPI_NO_MEMORY;
    }
    buffer = bigger;
    capacity *= 2;
  }
  if (ferror(s->file)) {
    free(buffer);
    return SPI_FILE_READ_ERROR;
  }
  *data = *owned = buffer;
  *size = used;
  return SPI_SUCCESS;
}

void spi_source_close(spi_source* s) {
  if (s->file) fclose(s->file);
  s->file = NULL;
}

int spi_size_ok(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= SPI_MAX_SIDE && height <= SPI_MAX_SIDE &&
         width * height <= SPI_MAX_PIXELS;
}

void spi_fill_info(PictureInfo* info, int32_t width, int32_t height, int16_t depth) {
  memset(info, 0, sizeof *info);
  info->width = width;
  info->height = height;
  info->colorDepth = depth;
}

int spi_dib_make(spi_dib* d, int32_t width, int32_t height, int top_down) {
  memset(d, 0, sizeof *d);
  if (!spi_size_ok(width, height)) return SPI_NO_MEMORY;
  d->width = width;
  d->height = height;
  d->top_down = top_down;
  d->stride = ((size_t)width * 3 + 3) & ~(size_t)3;
  d->info = SpiBlockAlloc(sizeof(SpiBitmapHeader));
  d->bits = SpiBlockAlloc((uint64_t)d->stride * (uint64_t)height);
  if (!d->info || !d->bits) {
    spi_dib_free(d);
    return SPI_NO_MEMORY;
  }
  SpiBitmapHeader* h = SpiBlockLock(d->info);
  d->pixels = SpiBlockLock(d->bits);
  if (!h || !d->pixels) {
    spi_dib_free(d);
    return SPI_NO_MEMORY;
  }
  memset(h, 0, sizeof *h);
  h->size = sizeof *h;
  h->width = width;
  h->height = top_down ? -height : height;
  h->planes = 1;
  h->bitCount = 24;
  h->compression = SPI_BI_RGB;
  h->sizeImage = (uint32_t)(d->stride * (size_t)height);
  return SPI_SUCCESS;
}

uint8_t* spi_dib_row(const spi_dib* d, int32_t y) {
  const int32_t stored = d->top_down ? y : d->height - 1 - y;
  return d->pixels + (size_t)stored * d->stride;
}

void spi_dib_hand_over(spi_dib* d, SpiHandle* info, SpiHandle* bits) {
  SpiBlockUnlock(d->info);
  SpiBlockUnlock(d->bits);
  *info = d->info;
  *bits = d->bits;
  d->info = d->bits = NULL;
  d->pixels = NULL;
}

void spi_dib_free(spi_dib* d) {
  SpiBlockFree(d->info);
  SpiBlockFree(d->bits);
  d->info = d->bits = NULL;
  d->pixels = NULL;
}
