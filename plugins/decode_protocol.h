#pragma once
// What the program and its decode helper say to each other over their socket
// pair (SOCK_SEQPACKET, one message per request or reply), and the limits the
// helper runs under: the contract between the two, as spi_contract.h is the
// one between the helper and the plug-ins. No Qt: the helper includes this too.
//
// The program sends one request, kProbeAndDecode, with the picture's
// descriptor attached. The helper answers with the index of the first
// plug-in that accepts it (or -1, and nothing more); after an accepting
// answer, unasked, with the picture's size and row format and a sealed memfd
// holding its rows, top row first (or a result other than 0: no picture).
// One helper reads one file, and waits after its last answer until the
// program ends it.
#include <sys/socket.h>

#include <cstdint>
#include <cstring>

namespace pigmora::helper {

// The socket is this descriptor in the helper.
inline constexpr int kSocketFd = 3;

enum class Op : std::uint32_t { kProbeAndDecode = 1 };

struct Request {
  Op op = Op::kProbeAndDecode;
  char name[4096] = {};  // the name plug-ins are given; opening it gives the descriptor
};

enum class Rows : std::uint32_t { kBgr24 = 0, kXrgb32 = 1 };

struct Reply {
  std::int32_t result = -1;  // probe: the accepting plug-in or -1; decode: 0 for a picture
  std::int32_t width = 0, height = 0;
  std::uint32_t stride = 0;  // bytes per row in the memfd: the row's pixels, padded to a multiple of 4
  std::uint32_t offset = 0;  // where in the memfd the first row starts
  Rows rows = Rows::kBgr24;
};

// Memory. The largest picture allowed is 64 Mpixel: at 4 bytes a pixel one
// full copy is 256 MiB. A decoder holds at most its own full-size copy and
// the bitmap block it hands back, and the rows may need one more copy in the
// program's format: 768 MiB of shared memory, one memfd made before any
// plug-in is loaded, its size sealed; no other can be made after it. Its
// large blocks (the pictures) are carved from it, and the program maps the
// rows from it. Everything else a decoder holds (tables, smaller buffers,
// its heap, stacks) is private writable memory, capped at 768 MiB too. The
// arena stays mapped, and other shared memory exists only while mapped, so
// the address space, 1.5 GiB, bounds all of it together with the libraries:
// a helper takes at most that from the machine, whatever its plug-ins do,
// and the kernel's own for its few descriptors and threads.
inline constexpr std::uint64_t kSharedLimit = 768ull << 20;
inline constexpr std::uint64_t kDataLimit = 768ull << 20;
inline constexpr std::uint64_t kAddressLimit = 1536ull << 20;
inline constexpr std::uint64_t kMemoryLimit = kAddressLimit;
// The largest file the helper may write or grow: it has none it could.
inline constexpr std::uint64_t kFileSizeLimit = 0;
inline constexpr int kDescriptorLimit = 64;
// Threads started in one helper, ever: the decoders' own are at most one
// per processor. Each costs the kernel some 20 KiB.
inline constexpr int kTaskLimit = 256;
// Processor time: the same as the wall-clock limit the program keeps.
inline constexpr int kCpuSeconds = 15;

// The program's side: the wait cursor after this, the helper ended after that.
inline constexpr int kWaitCursorMs = 2000;
inline constexpr int kHardLimitMs = 15000;

// One message of size bytes, with descriptor fd attached unless it is -1.
inline ssize_t SendMessage(int socket, const void* data, std::size_t size, int fd, int flags) {
  iovec part{const_cast<void*>(data), size};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  if (fd >= 0) {
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&message);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof fd);
    std::memcpy(CMSG_DATA(c), &fd, sizeof fd);
  }
  return sendmsg(socket, &message, flags | MSG_NOSIGNAL);
}

// One message of at most size bytes into data, waiting for it; fd receives
// the descriptor attached to it (close-on-exec), or -1. The bytes read, as
// recvmsg gives them.
inline ssize_t ReceiveMessage(int socket, void* data, std::size_t size, int& fd) {
  fd = -1;
  iovec part{data, size};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  const ssize_t n = recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
  for (cmsghdr* c = CMSG_FIRSTHDR(&message); n >= 0 && c; c = CMSG_NXTHDR(&message, c))
    if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS) std::memcpy(&fd, CMSG_DATA(c), sizeof fd);
  return n;
}

}  // namespace pigmora::helper
