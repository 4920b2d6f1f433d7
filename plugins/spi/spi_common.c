#include "spi_common.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

/* ---- the input ---------------------------------------------------------- */

/* Up to n (at most SPI_PROBE_BYTES) bytes of the file's start, from either
 * form of IsSupported's second argument; the count actually read. */
static size_t probe(uintptr_t dw, uint8_t* out, size_t n) {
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

static int source_open(spi_source* s, const char* buf, int64_t len, uint32_t flag) {
  if (buf == NULL || len < 0) return SPI_INTERNAL_ERROR;
  switch (flag & SPI_INPUT_MASK) {
    case SPI_INPUT_FILE:
      s->file = fopen(buf, "rbe");
      if (s->file == NULL) return SPI_FILE_READ_ERROR;
      /* Decoders read a few kilobytes at a time: with the C library's own
       * 4 KiB buffer a large picture costs over a thousand system calls.
       * (Asked for by size alone, glibc keeps its own.) */
      s->file_buffer = malloc(SPI_FILE_BUFFER);
      if (s->file_buffer) setvbuf(s->file, s->file_buffer, _IOFBF, SPI_FILE_BUFFER);
      return fseeko(s->file, (off_t)len, SEEK_SET) == 0 ? SPI_SUCCESS : SPI_FILE_READ_ERROR;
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

/* The rest of a file into memory, at most limit bytes of it: a regular file
 * that is longer is refused by its size alone, before a byte is read. */
static int read_whole(spi_source* s, uint64_t limit) {
  struct stat st;
  if (fstat(fileno(s->file), &st) != 0) return SPI_FILE_READ_ERROR;
  const off_t at = ftello(s->file);
  if (at < 0) return SPI_FILE_READ_ERROR;
  size_t capacity = 1 << 16;
  if (S_ISREG(st.st_mode)) {
    const uint64_t rest = st.st_size > at ? (uint64_t)(st.st_size - at) : 0;
    if (rest > limit) return SPI_NO_MEMORY;
    capacity = (size_t)rest + 1; /* one more, to see the end */
  }
  size_t used = 0;
  uint8_t* buffer = malloc(capacity);
  if (!buffer) return SPI_NO_MEMORY;
  for (;;) {
    used += fread(buffer + used, 1, capacity - used, s->file);
    if (used < capacity) break;
    /* A file that grew, or one whose size is not known beforehand. */
    uint8_t* bigger = capacity <= limit ? realloc(buffer, capacity * 2) : NULL;
    if (!bigger) {
      free(buffer);
      return SPI_NO_MEMORY;
    }
    buffer = bigger;
    capacity *= 2;
  }
  const int failed = ferror(s->file);
  fclose(s->file);
  s->file = NULL;
  if (failed || used > limit) {
    free(buffer);
    return failed ? SPI_FILE_READ_ERROR : SPI_NO_MEMORY;
  }
  s->data = s->owned = buffer;
  s->size = used;
  return SPI_SUCCESS;
}

/* ---- the entry points ------------------------------------------------------- */

int32_t spi_is_supported(const spi_format* f, uintptr_t dw) {
  uint8_t head[SPI_PROBE_BYTES];
  const size_t got = probe(dw, head, f->signature_bytes);
  return f->signature(head, got) ? 1 : 0;
}

/* One decode, from opening the input to freeing what is left. */
static int32_t run(const spi_format* f, const char* buf, int64_t len, uint32_t flag, PictureInfo* info,
                   SpiHandle* bitmapInfo, SpiHandle* bitmap) {
  spi_source source;
  spi_dib dib;
  memset(&source, 0, sizeof source);
  memset(&dib, 0, sizeof dib);
  void* job = NULL;
  int r = source_open(&source, buf, len, flag);
  if (r == SPI_SUCCESS && f->whole_input_limit) {
    if (source.file)
      r = read_whole(&source, f->whole_input_limit);
    else if (source.size > f->whole_input_limit)
      r = SPI_NO_MEMORY; /* as for the same bytes in a file */
  }
  if (r == SPI_SUCCESS && !(job = calloc(1, f->job_size))) r = SPI_NO_MEMORY;
  if (r == SPI_SUCCESS) r = f->decode(job, &source, info, info ? NULL : &dib);
  if (r == SPI_SUCCESS && !info) {
    if (dib.info) {
      SpiBlockUnlock(dib.info);
      SpiBlockUnlock(dib.bits);
      *bitmapInfo = dib.info;
      *bitmap = dib.bits;
      dib.info = dib.bits = NULL;
    } else {
      r = SPI_INTERNAL_ERROR; /* a decoder that made no bitmap */
    }
  }
  if (job && f->finish) f->finish(job);
  free(job);
  if (source.file) fclose(source.file);
  free(source.file_buffer);
  free(source.owned);
  SpiBlockFree(dib.info);
  SpiBlockFree(dib.bits);
  return r;
}

int32_t spi_get_picture_info(const spi_format* f, const char* buf, int64_t len, uint32_t flag, PictureInfo* info) {
  if (!info) return SPI_INTERNAL_ERROR;
  return run(f, buf, len, flag, info, NULL, NULL);
}

int32_t spi_get_picture(const spi_format* f, const char* buf, int64_t len, uint32_t flag, SpiHandle* bitmapInfo,
                        SpiHandle* bitmap) {
  if (!bitmapInfo || !bitmap) return SPI_INTERNAL_ERROR;
  return run(f, buf, len, flag, NULL, bitmapInfo, bitmap);
}

/* ---- sizes and the bitmap --------------------------------------------------- */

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

int spi_dib_make(spi_dib* d, int32_t width, int32_t height) {
  if (d->info) return SPI_INTERNAL_ERROR; /* one bitmap a decode */
  if (!spi_size_ok(width, height)) return SPI_NO_MEMORY;
  d->width = width;
  d->height = height;
  d->stride = ((size_t)width * 3 + 3) & ~(size_t)3;
  d->info = SpiBlockAlloc(sizeof(SpiBitmapHeader));
  d->bits = SpiBlockAlloc((uint64_t)d->stride * (uint64_t)height);
  if (!d->info || !d->bits) return SPI_NO_MEMORY; /* the entry point frees what was made */
  SpiBitmapHeader* h = SpiBlockLock(d->info);
  d->pixels = SpiBlockLock(d->bits);
  memset(h, 0, sizeof *h);
  h->size = sizeof *h;
  h->width = width;
  h->height = -height; /* top row first */
  h->planes = 1;
  h->bitCount = 24;
  h->compression = SPI_BI_RGB;
  h->sizeImage = (uint32_t)(d->stride * (size_t)height);
  return SPI_SUCCESS;
}

uint8_t* spi_dib_row(const spi_dib* d, int32_t y) { return d->pixels + (size_t)y * d->stride; }

/* ---- alpha over white ----------------------------------------------------------- */

static uint8_t over_white(uint8_t c, uint8_t a) { return (uint8_t)((c * a + 255 * (255 - a) + 127) / 255); }

void spi_over_white(const uint8_t* in, spi_order order, uint8_t* bgr, size_t n) {
  const int blue = order == SPI_BGRA ? 0 : 2, red = 2 - blue;
  for (size_t i = 0; i < n; ++i, in += 4, bgr += 3) {
    bgr[0] = over_white(in[blue], in[3]);
    bgr[1] = over_white(in[1], in[3]);
    bgr[2] = over_white(in[red], in[3]);
  }
}

void spi_dib_over_white(spi_dib* d, const uint8_t* in, size_t stride, spi_order order) {
  for (int32_t y = 0; y < d->height; ++y) spi_over_white(in + stride * (size_t)y, order, spi_dib_row(d, y), (size_t)d->width);
}
