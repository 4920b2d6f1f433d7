/*
 * The contract between Pigmora and its image plug-ins (*.spi shared libraries).
 * Plain C; a plug-in includes this header, defines the functions below and is
 * built as a shared library. plugins/README.md explains it with an example.
 *
 * Every function takes the file name (or the data) first and returns one of
 * the SPI_ result codes. Memory handed to the host is made with SpiBlockAlloc
 * and belongs to the host afterwards.
 */
#ifndef PIGMORA_SPI_CONTRACT_H
#define PIGMORA_SPI_CONTRACT_H

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define SPI_EXPORT __attribute__((visibility("default")))
#else
#define SPI_EXPORT
#endif

/* Results. */
#define SPI_SUCCESS 0
#define SPI_NOT_IMPLEMENTED (-1)
#define SPI_ABORTED 1         /* the progress callback asked to stop */
#define SPI_UNKNOWN_FORMAT 2
#define SPI_BROKEN_DATA 3
#define SPI_NO_MEMORY 4       /* also: the picture is larger than the limits below */
#define SPI_MEMORY_ERROR 5
#define SPI_FILE_READ_ERROR 6
#define SPI_INTERNAL_ERROR 8

/* Input kinds, the low three bits of the flag argument. */
#define SPI_INPUT_FILE 0   /* buf is a file name, len the offset where the image starts */
#define SPI_INPUT_MEMORY 1 /* buf points at the image's bytes, len is their count */
#define SPI_INPUT_MASK 7

/* IsSupported's second argument: a value below SPI_HANDLE_LIMIT is an open
 * file descriptor positioned at the start of the image; any other value is the
 * address of SPI_PROBE_BYTES bytes holding the file's start (zero-padded when
 * the file is shorter). */
#define SPI_HANDLE_LIMIT 0x10000u
#define SPI_PROBE_BYTES 2048

/* The host refuses larger pictures before any pixel memory is taken; a
 * plug-in should too. */
#define SPI_MAX_SIDE 16384
#define SPI_MAX_PIXELS (64LL * 1024 * 1024)

/* ---- memory blocks ------------------------------------------------------
 * A block is a header followed by its data; the header records the data's
 * size, so the host can check every offset it reads against it. Blocks are
 * made with the C library's malloc and freed by the host with SpiBlockFree. */
#define SPI_BLOCK_MAGIC 0x4B4C4253u /* "SBLK" */

typedef struct SpiBlock {
  uint32_t magic;
  uint32_t locks;
  uint64_t size; /* bytes of data after this header */
} SpiBlock;
typedef SpiBlock* SpiHandle;

/* A block of size bytes (contents undefined), or NULL. */
static inline SpiHandle SpiBlockAlloc(uint64_t size) {
  if (size > (uint64_t)(SIZE_MAX - sizeof(SpiBlock))) return NULL;
  SpiBlock* b = (SpiBlock*)malloc(sizeof(SpiBlock) + (size_t)size);
  if (b == NULL) return NULL;
  b->magic = SPI_BLOCK_MAGIC;
  b->locks = 0;
  b->size = size;
  return b;
}

static inline int SpiBlockValid(SpiHandle h) { return h != NULL && h->magic == SPI_BLOCK_MAGIC; }

static inline uint64_t SpiBlockSize(SpiHandle h) { return SpiBlockValid(h) ? h->size : 0; }

/* The block's data, 16-byte aligned; NULL for something that is not a block. */
static inline void* SpiBlockLock(SpiHandle h) {
  if (!SpiBlockValid(h)) return NULL;
  ++h->locks;
  return (unsigned char*)h + sizeof(SpiBlock);
}

static inline void SpiBlockUnlock(SpiHandle h) {
  if (SpiBlockValid(h) && h->locks > 0) --h->locks;
}

static inline void SpiBlockFree(SpiHandle h) {
  if (!SpiBlockValid(h)) return;
  h->magic = 0;
  free(h);
}

/* ---- records --------------------------------------------------------------*/

typedef struct PictureInfo {
  int32_t left, top;     /* where the picture is meant to be shown; usually 0 */
  int32_t width, height; /* pixels */
  uint16_t x_density, y_density; /* pixels per inch, 0 when unknown */
  int16_t colorDepth;    /* bits per pixel of the source */
  SpiHandle hInfo;       /* text information (a block) or NULL; the host frees it */
} PictureInfo;

/* The first block GetPicture returns: this header, then, for 16 and 32 bits
 * with SPI_BI_BITFIELDS, three 32-bit masks (red, green, blue), and for 1, 4
 * and 8 bits a colour table of SpiRgbQuad. All values little-endian. */
#define SPI_BI_RGB 0u
#define SPI_BI_BITFIELDS 3u

typedef struct SpiBitmapHeader {
  uint32_t size;        /* of this header, at least 40 */
  int32_t width;        /* the picture's width */
  int32_t height;       /* the picture's height; negative for rows stored top row first */
  uint16_t planes;      /* 1 */
  uint16_t bitCount;    /* 1, 4, 8, 16, 24 or 32 */
  uint32_t compression; /* SPI_BI_RGB, or SPI_BI_BITFIELDS for 16 and 32 bits */
  uint32_t sizeImage;   /* bytes of pixel data, may be 0 */
  int32_t xPelsPerMeter, yPelsPerMeter;
  uint32_t clrUsed;     /* colours in the table; 0 means all that the depth can index */
  uint32_t clrImportant;
} SpiBitmapHeader;

typedef struct SpiRgbQuad {
  uint8_t blue, green, red, reserved;
} SpiRgbQuad;

/* ---- functions a plug-in exports -------------------------------------------
 * Required: IsSupported and GetPicture; the host needs GetPictureInfo too to
 * decode. The others may be exported; the host never calls them. */

typedef int32_t (*SpiProgressCallback)(int32_t num, int32_t denom, intptr_t data);

/* Non-zero when the plug-in can read the file (see SPI_HANDLE_LIMIT for dw). */
SPI_EXPORT int32_t IsSupported(const char* filename, uintptr_t dw);

/* Fills *info; SPI_SUCCESS or an error. */
SPI_EXPORT int32_t GetPictureInfo(const char* buf, int64_t len, uint32_t flag, PictureInfo* info);

/* On SPI_SUCCESS *bitmapInfo and *bitmap are blocks that now belong to the
 * caller: the bitmap header (with masks or colour table) and the rows, each
 * row a multiple of 4 bytes, bottom row first unless the height is negative.
 * On any other result nothing is handed over. progress may be NULL. */
SPI_EXPORT int32_t GetPicture(const char* buf, int64_t len, uint32_t flag, SpiHandle* bitmapInfo,
                              SpiHandle* bitmap, SpiProgressCallback progress, intptr_t data);

typedef int32_t (*SpiIsSupportedFn)(const char*, uintptr_t);
typedef int32_t (*SpiGetPictureInfoFn)(const char*, int64_t, uint32_t, PictureInfo*);
typedef int32_t (*SpiGetPictureFn)(const char*, int64_t, uint32_t, SpiHandle*, SpiHandle*,
                                   SpiProgressCallback, intptr_t);
/* Optional exports, looked up but never called. */
typedef int32_t (*SpiGetPreviewFn)(const char*, int64_t, uint32_t, SpiHandle*, SpiHandle*,
                                   SpiProgressCallback, intptr_t);
typedef int32_t (*SpiGetArchiveInfoFn)(const char*, int64_t, uint32_t, SpiHandle*);
typedef int32_t (*SpiGetFileFn)(const char*, int64_t, char*, uint32_t, SpiProgressCallback,
                                intptr_t);

#ifdef __cplusplus
}
#endif

#endif
