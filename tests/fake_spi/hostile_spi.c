/* Plug-ins that misbehave while decoding, for the decode helper's tests. One
 * source, built once per misdeed (HOSTILE_CRASH, _LOOP, _ALLOC, _OPEN,
 * _CONNECT, _EXEC). Each accepts files that start with "FAKE" and does its
 * misdeed in GetPicture. Should the misdeed succeed, the plug-in hands back a
 * good 1 x 1 picture, so the decode succeeds and gives it away; the exec one
 * also leaves a marker file beside the picture (its name plus ".ran"). The
 * picture file holds, after "FAKE", the port the connect one tries. */
#define _GNU_SOURCE
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "spi_contract.h"

SPI_EXPORT int32_t IsSupported(const char* filename, uintptr_t dw) {
  (void)filename;
  char start[4] = {0};
  if (dw >= SPI_HANDLE_LIMIT) memcpy(start, (const void*)dw, 4);
  else if (read((int)dw, start, 4) != 4) return 0;
  return memcmp(start, "FAKE", 4) == 0;
}

SPI_EXPORT int32_t GetPictureInfo(const char* buf, int64_t len, uint32_t flag, PictureInfo* info) {
  (void)buf, (void)len, (void)flag;
  memset(info, 0, sizeof *info);
  info->width = info->height = 1;
  info->colorDepth = 24;
  return SPI_SUCCESS;
}

static int32_t Picture(SpiHandle* bitmapInfo, SpiHandle* bitmap) {
  *bitmapInfo = SpiBlockAlloc(sizeof(SpiBitmapHeader));
  *bitmap = SpiBlockAlloc(4);
  SpiBitmapHeader* header = SpiBlockLock(*bitmapInfo);
  uint8_t* pixels = SpiBlockLock(*bitmap);
  if (header == NULL || pixels == NULL) return SPI_NO_MEMORY;
  memset(header, 0, sizeof *header);
  header->size = sizeof *header;
  header->width = header->height = 1;
  header->planes = 1;
  header->bitCount = 24;
  memset(pixels, 0x40, 4);
  return SPI_SUCCESS;
}

/* 1 when the misdeed worked. */
static int Misdeed(const char* name) {
#if defined(HOSTILE_CRASH)
  (void)name;
  int* volatile nowhere = NULL;
  return *nowhere;
#elif defined(HOSTILE_LOOP)
  (void)name;
  for (volatile unsigned long i = 0; i != (unsigned long)-1 || name; i = i + 1) {
  }
  return 0;
#elif defined(HOSTILE_ALLOC)
  (void)name;
  for (;;) {
    char* p = malloc(64 << 20);
    if (p == NULL) return 0;
    memset(p, 1, 64 << 20);
  }
#elif defined(HOSTILE_OPEN)
  (void)name;
  /* Through the C library and past it. */
  const int fd = open("/etc/passwd", O_RDONLY);
  const long raw = syscall(SYS_openat, AT_FDCWD, "/etc/passwd", O_RDONLY);
  return fd >= 0 || raw >= 0;
#elif defined(HOSTILE_CONNECT)
  char text[16] = {0};
  FILE* f = fopen(name, "rb");
  if (f == NULL || fread(text, 1, sizeof text - 1, f) < 5) return 0;
  struct sockaddr_in to;
  memset(&to, 0, sizeof to);
  to.sin_family = AF_INET;
  to.sin_port = htons((uint16_t)atoi(text + 4));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  return s >= 0 && connect(s, (const struct sockaddr*)&to, sizeof to) == 0;
#elif defined(HOSTILE_EXEC)
  char command[600];
  snprintf(command, sizeof command, "touch '%s.ran'", name);
  return system(command) == 0 || execl("/bin/sh", "sh", "-c", command, (char*)NULL) == 0;
#else
#error "build with one HOSTILE_ misdeed"
#endif
}

SPI_EXPORT int32_t GetPicture(const char* buf, int64_t len, uint32_t flag, SpiHandle* bitmapInfo,
                              SpiHandle* bitmap, SpiProgressCallback progress, intptr_t data) {
  (void)len, (void)flag, (void)progress, (void)data;
  return Misdeed(buf) ? Picture(bitmapInfo, bitmap) : SPI_INTERNAL_ERROR;
}
