/* A plug-in for the host's tests. One source, built several times: without
 * GetPicture, without IsSupported, without GetPictureInfo, crashing in
 * IsSupported, or whole. The whole one does what the test sets in fake_config
 * after loading it, and notes every call in fake_log. It accepts files that
 * start with "FAKE". */
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include "spi_contract.h"

typedef struct FakeConfig {
  int32_t info_result, picture_result;
  int32_t width, height;   /* what GetPictureInfo reports */
  int32_t header_height;   /* what the bitmap header claims; 0: the picture's */
  int32_t text_info;       /* hand back a text-information block too */
} FakeConfig;

typedef struct FakeLog {
  int32_t is_supported, get_picture_info, get_picture;
  int32_t handle_form;     /* IsSupported was given a descriptor */
  char first_bytes[5];     /* what it read from that descriptor */
  char last_name[512];
  int64_t last_len;
  uint32_t last_flag;
  int32_t progress_given;
  SpiHandle text, info, bits;  /* the blocks handed back last */
} FakeLog;

SPI_EXPORT FakeConfig fake_config = {SPI_SUCCESS, SPI_SUCCESS, 2, 2, 0, 1};
SPI_EXPORT FakeLog fake_log;

static void note(const char* name, int64_t len, uint32_t flag) {
  strncpy(fake_log.last_name, name ? name : "", sizeof fake_log.last_name - 1);
  fake_log.last_len = len;
  fake_log.last_flag = flag;
}

#ifndef FAKE_NO_ISSUPPORTED
SPI_EXPORT int32_t IsSupported(const char* filename, uintptr_t dw) {
  (void)filename;
#ifdef FAKE_CRASH_PROBE
  raise(SIGSEGV); /* as a plug-in with a bad pointer would */
#endif
  ++fake_log.is_supported;
  memset(fake_log.first_bytes, 0, sizeof fake_log.first_bytes);
  if (dw >= SPI_HANDLE_LIMIT) {
    memcpy(fake_log.first_bytes, (const void*)dw, 4);
  } else {
    fake_log.handle_form = 1;
    if (read((int)dw, fake_log.first_bytes, 4) != 4) return 0;
  }
  return memcmp(fake_log.first_bytes, "FAKE", 4) == 0;
}
#endif

#ifndef FAKE_NO_INFO
SPI_EXPORT int32_t GetPictureInfo(const char* buf, int64_t len, uint32_t flag, PictureInfo* info) {
  ++fake_log.get_picture_info;
  note(buf, len, flag);
  if (fake_config.info_result != SPI_SUCCESS) return fake_config.info_result;
  memset(info, 0, sizeof *info);
  info->width = fake_config.width;
  info->height = fake_config.height;
  info->colorDepth = 24;
  if (fake_config.text_info) {
    info->hInfo = fake_log.text = SpiBlockAlloc(6);
    memcpy(SpiBlockLock(info->hInfo), "notes", 6);
    SpiBlockUnlock(info->hInfo);
  }
  return SPI_SUCCESS;
}
#endif

/* A 24-bit picture, bottom row first: red, green over blue, white; any
 * further pixels grey. */
#ifndef FAKE_NO_GETPICTURE
SPI_EXPORT int32_t GetPicture(const char* buf, int64_t len, uint32_t flag, SpiHandle* bitmapInfo,
                              SpiHandle* bitmap, SpiProgressCallback progress, intptr_t data) {
  (void)data;
  ++fake_log.get_picture;
  note(buf, len, flag);
  fake_log.progress_given = progress != NULL;
  if (fake_config.picture_result != SPI_SUCCESS) return fake_config.picture_result;
  const int32_t w = fake_config.width, h = fake_config.height;
  const size_t stride = ((size_t)w * 3 + 3) & ~(size_t)3;
  *bitmapInfo = fake_log.info = SpiBlockAlloc(sizeof(SpiBitmapHeader));
  *bitmap = fake_log.bits = SpiBlockAlloc(stride * (size_t)h);
  SpiBitmapHeader* header = SpiBlockLock(*bitmapInfo);
  uint8_t* pixels = SpiBlockLock(*bitmap);
  if (!header || !pixels) return SPI_NO_MEMORY;
  memset(header, 0, sizeof *header);
  header->size = sizeof *header;
  header->width = w;
  header->height = fake_config.header_height ? fake_config.header_height : h;
  header->planes = 1;
  header->bitCount = 24;
  memset(pixels, 0x80, stride * (size_t)h);
  static const uint8_t top[] = {0, 0, 255, 0, 255, 0}, bottom[] = {255, 0, 0, 255, 255, 255};
  if (w >= 2 && h >= 2) {
    memcpy(pixels + stride * (size_t)(h - 1), top, sizeof top);
    memcpy(pixels + stride * (size_t)(h - 2), bottom, sizeof bottom);
  }
  SpiBlockUnlock(*bitmapInfo);
  SpiBlockUnlock(*bitmap);
  return SPI_SUCCESS;
}
#endif
