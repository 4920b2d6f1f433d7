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
#include <string_view>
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
  if (ReceiveMessage(kSocketFd, &request, sizeof request, fd) != static_cast<ssize_t>(sizeof request)) return false;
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
// buffers, then the start of the arena, where the first large block goes,
// then more heap. Heap blocks stay with the C library when freed: its pages
// are kept for the decoders.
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
  // A 4000 x 3000 photo's rows and then some.
  WarmArena(48u << 20, 4 * kStep, Asked);
  heap(32u << 20);
  for (void* p : chunks) std::free(p);
}

// Hands over the rows, which start at firstRow in the arena, sealed first,
// so that the program can map them knowing they will neither shrink nor
// change.
void SendRows(const SharedBlock& shared, const std::uint8_t* firstRow, const DibLayout& layout, std::size_t stride,
              Rows rows) {
  Reply reply;
  // Still mapped here, so sealed against writes to come rather than
  // against all writes, which would need it unmapped first. The program
  // needs only the size to stay, and ends this helper with the picture.
  if (fcntl(shared.fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_FUTURE_WRITE | F_SEAL_SEAL) == 0)
    reply = {0, layout.width, layout.height, static_cast<std::uint32_t>(stride),
             static_cast<std::uint32_t>(firstRow - static_cast<const std::uint8_t*>(shared.base)), rows};
  Send(reply, reply.result == 0 ? shared.fd : -1);
  close(shared.fd);
}

void Decode(const TSpi_plugin& plugin, const char* name) {
  const std::unique_ptr<PluginBitmap> bitmap = DecodeThrough(plugin, name);
  if (!bitmap) return Send(Reply{});
  DibLayout layout = bitmap->layout;
  const RowFormat format = NativeRowFormat(layout);
  std::uint8_t* const pixels = bitmap->Pixels();
  if (format == RowFormat::kBgr24) {
    MakeTopDown(layout, pixels);
    // The plug-in's own block is in the arena: it goes as it is, rows put
    // top first where they are.
    const SharedBlock shared = TakeSharedBlock(bitmap->PixelBlock());
    if (shared.fd >= 0) {
      bitmap->TakePixels();  // the allocator's no longer: it stays mapped until the helper ends
      return SendRows(shared, pixels, layout, layout.stride, Rows::kBgr24);
    }
  }
  // Otherwise the rows are written into a block of the arena, top row first
  // and in a format the program draws.
  const std::size_t stride =
      format == RowFormat::kBgr24 ? layout.stride : static_cast<std::size_t>(layout.width) * 4;
  const std::size_t bytes = stride * static_cast<std::size_t>(layout.height);
  auto* const rows = static_cast<std::uint8_t*>(SharedAlloc(bytes));
  bool ok = rows != nullptr;
  if (ok && format == RowFormat::kBgr24) std::memcpy(rows, pixels, bytes);  // already top row first
  else if (ok) ok = ConvertDib(layout, pixels, rows, stride, format);
  const SharedBlock shared = ok ? TakeSharedBlock(rows) : SharedBlock{};
  if (shared.fd < 0) return Send(Reply{});
  SendRows(shared, rows, layout, stride, format == RowFormat::kBgr24 ? Rows::kBgr24 : Rows::kXrgb32);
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
  // All the shared memory the helper will have, made while it still may;
  // then limits, timers, and the first filter, all before any plug-in's
  // constructor runs.
  if (!MakeArena(kSharedLimit) || !Start(kHardLimitMs, kHardLimitMs) || !OpenFilter()) return 1;
  std::unique_ptr<TSpi_plugin> plugins;
  LoadPluginList(std::vector<std::string>(argv + 1, argv + argc), plugins);
  // bubblewrap says so: the helper's view is its, fonts included.
  const char* view = getenv("PIGMORA_VIEW");
  if (!LockDown(view && std::string_view(view) == "bubblewrap")) return 1;
  WarmUp();

  Request request;
  int input = -1;
  if (!Receive(request, input) || request.op != Op::kProbeAndDecode || input < 0) return 1;
  StopIdleTimer();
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
