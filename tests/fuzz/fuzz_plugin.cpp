// One of our plug-ins, built into this program, fed arbitrary bytes from
// memory: no files and no host between, so a run reaches many more inputs
// than the decode target. Whatever the bytes, the probe answers; a picture
// the plug-in decodes is a bitmap the host accepts, of the size its picture
// information gave; a failed decode hands nothing over.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "dib.h"
#include "fuzz_check.h"
#include "spi_contract.h"

namespace {

// Larger pictures take long to decode under the sanitizers, which would
// slow every run to a few inputs a second; their headers are still read, and
// the decode target and the tests decode large ones.
constexpr std::int64_t kDecodedPixels = 1 << 18;

}  // namespace

// Fontconfig, which librsvg reaches through Pango to draw text, keeps its
// configuration for the life of the process and never frees it: that is no
// leak of a decode.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint8_t probe[SPI_PROBE_BYTES] = {};  // the file's start, zero-padded, as a host hands it
  std::memcpy(probe, data, std::min(size, sizeof probe));
  IsSupported("fuzz", reinterpret_cast<std::uintptr_t>(probe));

  const char* bytes = reinterpret_cast<const char*>(data);
  const auto length = static_cast<std::int64_t>(size);
  PictureInfo info{};
  if (GetPictureInfo(bytes, length, SPI_INPUT_MEMORY, &info) != SPI_SUCCESS) return 0;
  FUZZ_CHECK(pigmora::PictureSizeAcceptable(info.width, info.height));
  FUZZ_CHECK(info.hInfo == nullptr);
  if (std::int64_t{info.width} * info.height > kDecodedPixels) return 0;

  SpiHandle header = nullptr, bits = nullptr;
  if (GetPicture(bytes, length, SPI_INPUT_MEMORY, &header, &bits, nullptr, 0) != SPI_SUCCESS) {
    FUZZ_CHECK(header == nullptr && bits == nullptr);
    return 0;
  }
  const auto* h = static_cast<const std::uint8_t*>(SpiBlockLock(header));
  FUZZ_CHECK(h != nullptr && SpiBlockValid(bits));
  const pigmora::DibCheck check =
      pigmora::CheckDib({h, static_cast<std::size_t>(SpiBlockSize(header))},
                        static_cast<std::size_t>(SpiBlockSize(bits)), info.width, info.height);
  FUZZ_CHECK(check.fault == pigmora::DibFault::kNone);
  SpiBlockUnlock(header);
  SpiBlockFree(header);
  SpiBlockFree(bits);
  return 0;
}
