// A decode helper that lies: it speaks the program's side of the protocol
// (decode_protocol.h) and answers every request with an accepting probe and
// then the reply its name asks for, good or malformed. The name it is started
// under, the last part of argv[0], is the case (the tests start it through a
// link named after the case). It loads no plug-in and keeps no sandbox.
#define _GNU_SOURCE
#include <fcntl.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

enum { kSocketFd = 3, kNameBytes = 4096 };

// decode_protocol.h's Request and Reply, which are C++: the same layout.
struct Request {
  uint32_t op;
  char name[kNameBytes];
};
struct Reply {
  int32_t result, width, height;
  uint32_t stride, offset, rows;
};
enum { kBgr24 = 0, kXrgb32 = 1 };

// The colour the good replies fill their pixels with: 0xRRGGBB.
enum { kRed = 0x33, kGreen = 0x66, kBlue = 0x99 };

static void Send(const void* data, size_t size, int fd) {
  struct iovec part = {(void*)data, size};
  union {
    char bytes[CMSG_SPACE(sizeof(int))];
    struct cmsghdr align;
  } control;
  memset(&control, 0, sizeof control);
  struct msghdr message = {0};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  if (fd >= 0) {
    message.msg_control = control.bytes;
    message.msg_controllen = sizeof control.bytes;
    struct cmsghdr* c = CMSG_FIRSTHDR(&message);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof fd);
    memcpy(CMSG_DATA(c), &fd, sizeof fd);
  }
  sendmsg(kSocketFd, &message, MSG_NOSIGNAL);
}

// A memfd of size bytes whose picture rows, from offset on, hold the fill
// colour in the given format; sealed with seals (none when 0).
static int Rows(const struct Reply* reply, uint64_t size, unsigned seals) {
  const int fd = memfd_create("fake-picture", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0 || ftruncate(fd, (off_t)size) != 0) exit(2);
  const size_t bytes = (size_t)reply->stride * (size_t)reply->height;
  if (size >= reply->offset + bytes && bytes < (64u << 20)) {
    unsigned char* rows = calloc(1, bytes);
    if (!rows) exit(2);
    for (int y = 0; y < reply->height; ++y)
      for (int x = 0; x < reply->width; ++x) {
        unsigned char* p = rows + (size_t)y * reply->stride + (size_t)x * (reply->rows == kBgr24 ? 3 : 4);
        p[0] = kBlue, p[1] = kGreen, p[2] = kRed;
        if (reply->rows == kXrgb32) p[3] = 0xff;
      }
    if (pwrite(fd, rows, bytes, reply->offset) != (ssize_t)bytes) exit(2);
    free(rows);
  }
  if (seals && fcntl(fd, F_ADD_SEALS, seals) != 0) exit(2);
  return fd;
}

static const unsigned kSealed = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL;

int main(int argc, char** argv) {
  (void)argc;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  const char* slash = strrchr(argv[0], '/');
  const char* name = slash ? slash + 1 : argv[0];

  struct Request request;
  union {
    char bytes[CMSG_SPACE(sizeof(int))];
    struct cmsghdr align;
  } control;
  struct iovec part = {&request, sizeof request};
  struct msghdr message = {0};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  message.msg_control = control.bytes;
  message.msg_controllen = sizeof control.bytes;
  if (recvmsg(kSocketFd, &message, MSG_CMSG_CLOEXEC) <= 0) return 1;

  if (strcmp(name, "silent") == 0) {
    for (;;) pause();
  }
  const struct Reply accepted = {0, 0, 0, 0, 0, 0};
  Send(&accepted, sizeof accepted, -1);
  if (strcmp(name, "gone-after-probe") == 0) return 0;

  // A good reply: 64 x 2, 32-bit rows.
  struct Reply reply = {0, 64, 2, 64 * 4, 0, kXrgb32};
  uint64_t size = (uint64_t)reply.stride * 2;
  unsigned seals = kSealed;
  int fd = -1;
  size_t sent = sizeof reply;
  if (strcmp(name, "good") == 0) {
  } else if (strcmp(name, "good-24-bit-padded-rows-at-an-offset") == 0) {
    // As the helper hands on a plug-in's own block: 24-bit rows padded to
    // four bytes, after the block's header.
    reply = (struct Reply){0, 5, 3, 16, 4096, kBgr24};
    size = 4096 + 16 * 3 + 100;
  } else if (strcmp(name, "huge-stride") == 0) {
    // One row of 4 GiB: the memfd is that large, but holds no page.
    reply.height = 1;
    reply.stride = 0xfffffffcu;
    size = reply.stride;
  } else if (strcmp(name, "stride-one-word-wide") == 0) {
    reply.stride += 4;
    size = (uint64_t)reply.stride * 2;
  } else if (strcmp(name, "stride-one-word-narrow") == 0) {
    reply.stride -= 4;
  } else if (strcmp(name, "oversized") == 0) {
    reply.width = 1 << 20;
    reply.stride = 4u << 20;
    reply.height = 1;
    size = reply.stride;
  } else if (strcmp(name, "unknown-format") == 0) {
    reply.rows = 7;
  } else if (strcmp(name, "unsealed") == 0) {
    seals = 0;
  } else if (strcmp(name, "can-still-be-written") == 0) {
    seals = F_SEAL_SHRINK | F_SEAL_GROW;
  } else if (strcmp(name, "can-still-shrink") == 0) {
    seals = F_SEAL_WRITE;
  } else if (strcmp(name, "short-memfd") == 0) {
    size = reply.stride;
  } else if (strcmp(name, "offset-past-the-end") == 0) {
    reply.offset = (uint32_t)size;
  } else if (strcmp(name, "pipe") == 0) {
    int ends[2];
    if (pipe(ends) != 0) return 2;
    fd = ends[0];
  } else if (strcmp(name, "regular-file") == 0) {
    fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);  // larger than the rows
  } else if (strcmp(name, "socket") == 0) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return 2;
    fd = ends[0];
  } else if (strcmp(name, "no-descriptor") == 0) {
    Send(&reply, sizeof reply, -1);
    for (;;) pause();
  } else if (strcmp(name, "short-message") == 0) {
    sent = sizeof reply - 4;
  } else if (strcmp(name, "long-message") == 0) {
    sent = sizeof reply + 4;
  } else if (strcmp(name, "half-a-reply-then-gone") == 0) {
    Send(&reply, sizeof reply / 2, -1);
    return 0;
  } else {
    fprintf(stderr, "fake_helper: no case %s\n", name);
    return 2;
  }
  if (fd < 0) fd = Rows(&reply, size, seals);
  char message_bytes[sizeof reply + 4] = {0};
  memcpy(message_bytes, &reply, sizeof reply);
  Send(message_bytes, sent, fd);
  // As the real helper: it waits to be ended.
  for (;;) pause();
}
