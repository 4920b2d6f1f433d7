// The decode helper: a small program without Qt that loads the image plug-ins
// named on its command line, locks itself down, and then reads one picture
// for the program over the socket it was given. See decode_protocol.h.
//
//   pigmora-decode PLUGIN.spi...
#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "big_blocks.h"
#include "decode_protocol.h"
#include "dib.h"
#include "loaded_plugins.h"
#include "sandbox.h"
#include "spi_contract.h"

namespace pigmora::helper {
namespace {

bool Receive(Request& request, int& fd) {
  fd = -1;
  iovec part{&request, sizeof request};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  const ssize_t n = recvmsg(kSocketFd, &message, MSG_CMSG_CLOEXEC);
  if (n != static_cast<ssize_t>(sizeof request)) return false;
  for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c))
    if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS) std::memcpy(&fd, CMSG_DATA(c), sizeof fd);
  request.name[sizeof request.name - 1] = '\0';
  return true;
}

void Send(const Reply& reply, int fd = -1) {
  [[maybe_unused]] const ssize_t n = SendMessage(kSocketFd, &reply, sizeof reply, fd, 0);
}

// A request has come: warming up stops for it.
bool Asked() {
  pollfd socket{kSocketFd, POLLIN, 0};
  return poll(&socket, 1, 0) > 0;
}

// While no request has come, the pages the decode will use are written
// once: a page the helper has written before costs the decoder nothing,
// and a fresh one costs it a fault. First some heap for the decoders' own
// buffers, then the pool for the rows, then more heap. Heap blocks stay
// with the C library when freed: its pages are kept for the decoders.
void WarmUp() {
  constexpr std::size_t kStep = 1 << 20;
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  std::vector<void*> chunks;
  const auto heap = [&](std::size_t upTo) {
    while (chunks.size() * kStep < upTo && !Asked())
      if (void* p = std::malloc(kStep)) chunks.push_back(std::memset(p, 0, kStep));
      else break;
  };
  heap(4u << 20);
#ifndef PIGMORA_SANITIZED  // no large block of ours would take the pool there
  // A 4000 x 3000 photo's rows and then some.
  PreparePool(48u << 20);
  WarmPool(4 * kStep, Asked);
#endif
  heap(32u << 20);
  for (void* p : chunks) std::free(p);
}

// The rows go to a memfd that is sealed before it is handed over, so the
// program can map it knowing it will neither shrink nor change.
int WriteRows(const DibLayout& layout, std::uint8_t* pixels, Reply& reply) {
  const RowFormat format = NativeRowFormat(layout);
  const std::size_t stride = format == RowFormat::kBgr24
                                 ? layout.stride
                                 : static_cast<std::size_t>(layout.width) * 4;
  const std::size_t bytes = stride * static_cast<std::size_t>(layout.height);
  const int fd = memfd_create("pigmora-picture", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0 || ftruncate(fd, static_cast<off_t>(bytes)) != 0) return -1;
  bool ok = true;
  if (format == RowFormat::kBgr24) {
    // Written by the kernel, rows put top first on the way: no second pass
    // over the picture and no page faults here.
    std::vector<iovec> parts;
    for (int y = 0; y < layout.height; ++y) {
      const int from = layout.topDown ? y : layout.height - 1 - y;
      parts.push_back({pixels + layout.stride * static_cast<std::size_t>(from), stride});
    }
    std::size_t done = 0;
    for (std::size_t at = 0; ok && at < parts.size(); at += 1024) {
      const int count = static_cast<int>(std::min<std::size_t>(1024, parts.size() - at));
      std::size_t want = 0;
      for (int i = 0; i < count; ++i) want += parts[at + static_cast<std::size_t>(i)].iov_len;
      ok = pwritev(fd, parts.data() + at, count, static_cast<off_t>(done)) == static_cast<ssize_t>(want);
      done += want;
    }
  } else {
    void* map = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
    if (map == MAP_FAILED) return close(fd), -1;
    ok = ConvertDib(layout, pixels, static_cast<std::uint8_t*>(map), stride, format);
    munmap(map, bytes);
  }
  if (!ok || fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0)
    return close(fd), -1;
  reply.width = layout.width;
  reply.height = layout.height;
  reply.stride = static_cast<std::uint32_t>(stride);
  reply.rows = format == RowFormat::kBgr24 ? Rows::kBgr24 : Rows::kXrgb32;
  return fd;
}

void Decode(const TSpi_plugin& plugin, const char* name) {
  Reply reply;
  const std::unique_ptr<PluginBitmap> bitmap = DecodeThrough(plugin, name);
  if (!bitmap) return Send(reply);
  DibLayout layout = bitmap->layout;
  if (NativeRowFormat(layout) == RowFormat::kBgr24) {
    // The plug-in's own block is shared memory: it goes as it is, rows put
    // top first where they are.
    std::uint8_t* const pixels = bitmap->Pixels();
    MakeTopDown(layout, pixels);
    const SharedBlock shared = TakeSharedBlock(bitmap->PixelBlock());
    if (shared.fd >= 0) {
      bitmap->TakePixels();  // the allocator's no longer: it stays mapped until the helper ends
      // Still mapped here, so sealed against writes to come rather than
      // against all writes, which would need it unmapped first. The program
      // needs only the size to stay, and ends this helper with the picture.
      if (fcntl(shared.fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_FUTURE_WRITE | F_SEAL_SEAL) != 0)
        return close(shared.fd), Send(reply);
      reply = {0, layout.width, layout.height, static_cast<std::uint32_t>(layout.stride),
               static_cast<std::uint32_t>(pixels - static_cast<std::uint8_t*>(shared.base)), Rows::kBgr24};
      Send(reply, shared.fd);
      close(shared.fd);
      return;
    }
  }
  const int rows = WriteRows(layout, bitmap->Pixels(), reply);
  if (rows < 0) return Send(reply);
  reply.result = 0;
  Send(reply, rows);
  close(rows);
}

}  // namespace
}  // namespace pigmora::helper

int main(int argc, char** argv) {
  using namespace pigmora;
  using namespace pigmora::helper;
  // Gone with the program, whatever way it ends.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  signal(SIGPIPE, SIG_IGN);
  // Past the file-size limit a call fails rather than ending the helper.
  signal(SIGXFSZ, SIG_IGN);
  // Nothing but the socket is kept from the program.
  close_range(kSocketFd + 1, ~0u, 0);
  // One arena: each reserves 64 MiB of address space, which the limit counts,
  // and one arena's pages can be made ready ahead (WarmUp).
  mallopt(M_ARENA_MAX, 1);
  SetLimits();
  std::unique_ptr<TSpi_plugin> plugins;
  LoadPluginList(std::vector<std::string>(argv + 1, argv + argc), plugins);
  if (!LockDown()) return 1;
  WarmUp();

  Request request;
  int input = -1;
  if (!Receive(request, input) || request.op != Op::kProbeAndDecode || input < 0) return 1;
  ServeInput(input, request.name);
  const TSpi_plugin* accepting = FirstAccepting(plugins.get(), input, request.name);
  Reply probed;
  probed.result = PositionOf(plugins.get(), accepting);
  Send(probed);
  if (!accepting) return 0;
  Decode(*accepting, request.name);
  // Ended by the program once the picture is drawn: exiting now would free
  // the pages while the program draws it, and slow that down.
  int unused = -1;
  Receive(request, unused);
  return 0;
}
