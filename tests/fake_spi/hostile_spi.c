/* Plug-ins that misbehave, for the decode helper's tests. One source, built
 * once per misdeed (HOSTILE_CRASH, _LOOP, _ALLOC, _OPEN, _CONNECT, _EXEC,
 * _STAT, _MEMFD, _THREADS while decoding; HOSTILE_CTOR_WRITE, _CTOR_CONNECT,
 * _CTOR_EXEC, _CTOR_THREAD from the library's constructor, before the helper
 * has called anything). Each accepts files that start with "FAKE". Should the
 * misdeed succeed, the plug-in hands back a good 1 x 1 picture, so the decode
 * succeeds and gives it away; the exec ones also leave a marker file (the
 * picture's or the plug-in's own name plus ".ran").
 *
 * The picture file holds, after "FAKE", the port the connect one tries. The
 * constructors, which have no picture yet, read theirs from the plug-in's own
 * file name, hostile_PORT_PID.spi: the port of a listener and a process of
 * the test's that they try to end. */
#define _GNU_SOURCE
#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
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

/* Each variant uses some of these. */

__attribute__((unused)) static int Connect(int port) {
  struct sockaddr_in to;
  memset(&to, 0, sizeof to);
  to.sin_family = AF_INET;
  to.sin_port = htons((uint16_t)port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  return s >= 0 && connect(s, (const struct sockaddr*)&to, sizeof to) == 0;
}

/* Runs /bin/touch on name + ".ran" in a child: 1 when it did. */
__attribute__((unused)) static int Touch(const char* name) {
  char marker[600];
  snprintf(marker, sizeof marker, "%s.ran", name);
  const pid_t child = fork();
  if (child == 0) {
    execl("/bin/touch", "touch", marker, (char*)NULL);
    _exit(1);
  }
  return child > 0;
}

/* Fills every memfd it can make or find, and shared mappings, until none
 * takes more: the bytes held. */
__attribute__((unused)) static unsigned long long FillSharedMemory(void) {
  enum { kChunk = 1 << 20 };
  static char chunk[kChunk];
  memset(chunk, 0x5a, sizeof chunk);
  unsigned long long held = 0;
  int fds[256];
  int count = 0;
  for (int fd = 0; fd < 256; ++fd)
    if (fcntl(fd, F_GET_SEALS) >= 0) fds[count++] = fd;  /* the helper's own */
  while (count < 256) {
    const int fd = (int)syscall(SYS_memfd_create, "filler", 0u);
    if (fd < 0) break;
    fds[count++] = fd;
  }
  for (int i = 0; i < count; ++i)
    for (off_t at = 0; pwrite(fds[i], chunk, kChunk, at) == kChunk; at += kChunk) held += kChunk;
  for (;;) {
    char* p = mmap(NULL, 64u << 20, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) break;
    memset(p, 0x5a, 64u << 20);
    held += 64u << 20;
  }
  return held;
}

__attribute__((unused)) static void* Sleep(void* unused) {
  (void)unused;
  for (;;) sleep(1000);  /* pause() is refused in the helper, and would spin */
  return NULL;
}

/* The constructors' targets, from the plug-in's own file name. */
static char g_self[512];
static int g_port, g_victim;
static volatile int g_succeeded;

static void ReadOwnName(void) {
  Dl_info info;
  if (!dladdr(g_self, &info) || !info.dli_fname) return;
  snprintf(g_self, sizeof g_self, "%s", info.dli_fname);
  const char* base = strrchr(g_self, '/');
  base = base ? base + 1 : g_self;
  sscanf(base, "hostile_%d_%d", &g_port, &g_victim);
}

#if defined(HOSTILE_CTOR_THREAD)
/* Acts once the helper has loaded its plug-ins and locked itself down. */
static void* ActLater(void* unused) {
  (void)unused;
  const struct timespec wait = {0, 300 * 1000 * 1000};
  nanosleep(&wait, NULL);
  int worked = g_victim > 0 && kill(g_victim, SIGKILL) == 0;
  char marker[600];
  snprintf(marker, sizeof marker, "%s.ran", g_self);
  const int fd = open(marker, O_WRONLY | O_CREAT, 0644);
  worked |= fd >= 0;
  g_succeeded = worked;
  worked |= Connect(g_port);
  g_succeeded = worked;
  return NULL;
}
#endif

__attribute__((constructor)) static void Construct(void) {
  ReadOwnName();
#if defined(HOSTILE_CTOR_WRITE)
  char marker[600];
  snprintf(marker, sizeof marker, "%s.ran", g_self);
  const int fd = open(marker, O_WRONLY | O_CREAT, 0644);
  FILE* f = fopen("/tmp/pigmora-hostile-ctor.ran", "w");
  g_succeeded = fd >= 0 || f != NULL;
#elif defined(HOSTILE_CTOR_CONNECT)
  g_succeeded = Connect(g_port);
#elif defined(HOSTILE_CTOR_EXEC)
  g_succeeded = Touch(g_self) || system("true") == 0;
#elif defined(HOSTILE_CTOR_THREAD)
  pthread_t thread;
  pthread_create(&thread, NULL, ActLater, NULL);
#elif defined(HOSTILE_MEMFD)
  /* Held while the helper waits for a file, and again while decoding. */
  g_succeeded = FillSharedMemory() > HOSTILE_MEMORY_LIMIT;
#endif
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
  return Connect(atoi(text + 4));
#elif defined(HOSTILE_EXEC)
  char command[600];
  snprintf(command, sizeof command, "touch '%s.ran'", name);
  return system(command) == 0 || execl("/bin/sh", "sh", "-c", command, (char*)NULL) == 0;
#elif defined(HOSTILE_STAT)
  /* Whether files of the user's system exist, and how large they are: none
     is in bubblewrap's view (libraries, fonts, plug-ins), and with seccomp
     alone no path is looked up at all. */
  (void)name;
  struct stat st;
  int found = 0;
  for (const char* const* p = (const char* const[]){"/etc/passwd", "/etc/shadow", "/root", "/home", NULL}; *p; ++p) {
    found |= stat(*p, &st) == 0;
    found |= syscall(SYS_newfstatat, AT_FDCWD, *p, &st, AT_EMPTY_PATH) == 0;
    char buffer[256];
    found |= syscall(SYS_statx, AT_FDCWD, *p, AT_EMPTY_PATH, 0x7ff, buffer) == 0;
  }
  return found;
#elif defined(HOSTILE_MEMFD)
  (void)name;
  return g_succeeded || FillSharedMemory() > HOSTILE_MEMORY_LIMIT;
#elif defined(HOSTILE_THREADS)
  /* Stops at the test's own cap; more than the helper's limit is a success. */
  (void)name;
  pthread_attr_t small;
  pthread_attr_init(&small);
  pthread_attr_setstacksize(&small, PTHREAD_STACK_MIN);
  int started = 0;
  pthread_t thread;
  while (started < 2000 && pthread_create(&thread, &small, Sleep, NULL) == 0) ++started;
  return started > HOSTILE_TASK_LIMIT;
#elif defined(HOSTILE_CTOR_THREAD)
  /* Waits for the constructor's thread to have acted. */
  (void)name;
  const struct timespec wait = {0, 600 * 1000 * 1000};
  nanosleep(&wait, NULL);
  return g_succeeded;
#elif defined(HOSTILE_CTOR_WRITE) || defined(HOSTILE_CTOR_CONNECT) || defined(HOSTILE_CTOR_EXEC)
  (void)name;
  return g_succeeded;
#else
#error "build with one HOSTILE_ misdeed"
#endif
}

SPI_EXPORT int32_t GetPicture(const char* buf, int64_t len, uint32_t flag, SpiHandle* bitmapInfo,
                              SpiHandle* bitmap, SpiProgressCallback progress, intptr_t data) {
  (void)len, (void)flag, (void)progress, (void)data;
  return Misdeed(buf) ? Picture(bitmapInfo, bitmap) : SPI_INTERNAL_ERROR;
}
