// The decode helper: a small program without Qt that loads the image plug-ins
// named on its command line, locks itself down, and then reads one picture
// for the program over the socket it was given. See protocol.h.
//
//   pigmora-decode PLUGIN.spi...
#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "big_blocks.h"
#include "dib.h"
#include "protocol.h"
#include "sandbox.h"
#include "spi_contract.h"

namespace pigmora::helper {
namespace {

struct Plugin {
  SpiIsSupportedFn isSupported;
  SpiGetPictureInfoFn getPictureInfo;
  SpiGetPictureFn getPicture;
};

// The libraries that load and export what reading needs, in the given order.
std::vector<Plugin> LoadPlugins(int count, char** paths) {
  std::vector<Plugin> out;
  for (int i = 0; i < count; ++i) {
    struct stat st {};
    if (stat(paths[i], &st) != 0 || !S_ISREG(st.st_mode)) continue;
    void* module = dlopen(paths[i], RTLD_NOW | RTLD_LOCAL);
    if (!module) continue;
    Plugin p{reinterpret_cast<SpiIsSupportedFn>(dlsym(module, "IsSupported")),
             reinterpret_cast<SpiGetPictureInfoFn>(dlsym(module, "GetPictureInfo")),
             reinterpret_cast<SpiGetPictureFn>(dlsym(module, "GetPicture"))};
    if (p.isSupported && p.getPicture) out.push_back(p);
    else dlclose(module);
  }
  return out;
}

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

std::int32_t Probe(const std::vector<Plugin>& plugins, int input, const char* name) {
  for (std::size_t i = 0; i < plugins.size(); ++i) {
    // Each plug-in gets its own descriptor at the start of the file.
    const int fd = fcntl(input, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return -1;
    lseek(fd, 0, SEEK_SET);
    const bool accepted = static_cast<unsigned>(fd) < SPI_HANDLE_LIMIT &&
                          plugins[i].isSupported(name, static_cast<std::uintptr_t>(fd)) != 0;
    close(fd);
    if (accepted) return static_cast<std::int32_t>(i);
  }
  return -1;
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

// Blocks made by the plug-in; freed here whatever way the decode ends.
struct Blocks {
  SpiHandle info = nullptr, pixels = nullptr;
  ~Blocks() {
    SpiBlockFree(pixels);
    SpiBlockFree(info);
  }
};

void Decode(const Plugin& plugin, const char* name) {
  Reply reply;
  PictureInfo info{};
  if (!plugin.getPictureInfo || plugin.getPictureInfo(name, 0, SPI_INPUT_FILE, &info) != SPI_SUCCESS)
    return Send(reply);
  SpiBlockFree(info.hInfo);  // the text information is not used
  if (!PictureSizeAcceptable(info.width, info.height)) return Send(reply);
  Blocks blocks;
  if (plugin.getPicture(name, 0, SPI_INPUT_FILE, &blocks.info, &blocks.pixels, nullptr, 0) != SPI_SUCCESS) {
    blocks.info = blocks.pixels = nullptr;  // nothing was handed over
    return Send(reply);
  }
  void* infoData = SpiBlockLock(blocks.info);
  void* pixelData = SpiBlockLock(blocks.pixels);
  if (!infoData || !pixelData) return Send(reply);
  const DibCheck check =
      CheckDib({static_cast<const std::uint8_t*>(infoData), static_cast<std::size_t>(SpiBlockSize(blocks.info))},
               static_cast<std::size_t>(SpiBlockSize(blocks.pixels)), info.width, info.height);
  if (check.fault != DibFault::kNone) return Send(reply);
  DibLayout layout = check.layout;
  if (NativeRowFormat(layout) == RowFormat::kBgr24) {
    // The plug-in's own block is shared memory: it goes as it is, rows put
    // top first where they are.
    MakeTopDown(layout, static_cast<std::uint8_t*>(pixelData));
    const SharedBlock shared = TakeSharedBlock(blocks.pixels);
    if (shared.fd >= 0) {
      blocks.pixels = nullptr;
      // Still mapped here, so sealed against writes to come rather than
      // against all writes, which would need it unmapped first. The program
      // needs only the size to stay, and ends this helper with the picture.
      if (fcntl(shared.fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_FUTURE_WRITE | F_SEAL_SEAL) != 0)
        return close(shared.fd), Send(reply);
      reply = {0, layout.width, layout.height, static_cast<std::uint32_t>(layout.stride),
               static_cast<std::uint32_t>(static_cast<std::uint8_t*>(pixelData) - reinterpret_cast<std::uint8_t*>(
                                                                                        shared.base)),
               Rows::kBgr24};
      Send(reply, shared.fd);
      close(shared.fd);
      return;
    }
  }
  const int rows = WriteRows(layout, static_cast<std::uint8_t*>(pixelData), reply);
  if (rows < 0) return Send(reply);
  reply.result = 0;
  Send(reply, rows);
  close(rows);
}

}  // namespace
}  // namespace pigmora::helper

int main(int argc, char** argv) {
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
  const std::vector<Plugin> plugins = LoadPlugins(argc - 1, argv + 1);
  if (!LockDown()) return 1;
  WarmUp();

  Request request;
  int input = -1;
  if (!Receive(request, input) || (request.op != Op::kProbe && request.op != Op::kProbeAndDecode) || input < 0)
    return 1;
  const bool decodeFollows = request.op == Op::kProbeAndDecode;
  ServeInput(input, request.name);
  Reply probed;
  probed.result = Probe(plugins, input, request.name);
  Send(probed);
  if (probed.result < 0) return 0;
  int unused = -1;
  if (!decodeFollows && (!Receive(request, unused) || request.op != Op::kDecode)) return 0;
  Decode(plugins[static_cast<std::size_t>(probed.result)], request.name);
  // Ended by the program once the picture is drawn: exiting now would free
  // the pages while the program draws it, and slow that down.
  Receive(request, unused);
  return 0;
}
