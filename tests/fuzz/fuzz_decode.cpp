// Arbitrary files through our eight plug-ins, loaded from the built spi folder
// into this process by the tests' in-process host, which loads, asks and
// calls them and checks their bitmaps with the decode helper's own code. The
// input is written to a file without an extension, so every plug-in may be
// asked. A decoded picture has the size the plug-in's picture information
// gave, and the plug-in tells the same picture information for the bytes in
// memory as for the file.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_check.h"
#include "in_process_host.h"

namespace {

struct Host {
  pigmora::test::InProcessHost spiload;
  std::string folder, picture;

  Host() {
    spiload.LoadPlugins(PIGMORA_SPI_DIR);
    int plugins = 0;
    for (const pigmora::TSpi_plugin* p = spiload.PluginList(); p; p = p->Next.get()) ++plugins;
    if (plugins != 8) {
      std::fprintf(stderr, "expected our eight plug-ins in %s, found %d\n", PIGMORA_SPI_DIR, plugins);
      std::abort();
    }
    char tmpl[] = "/tmp/pigmora-fuzz-decode-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    folder = tmpl;
    picture = folder + "/picture";
  }
  ~Host() {
    unlink(picture.c_str());
    rmdir(folder.c_str());
  }
};

Host& TheHost() {
  static Host host;
  return host;
}

bool WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Host& host = TheHost();
  FUZZ_CHECK(WriteFile(host.picture, data, size));
  if (!host.spiload.SelectFile(QString::fromStdString(host.picture))) return 0;
  const pigmora::TSpi_plugin* plugin = host.spiload.CurrentPlugin();
  FUZZ_CHECK(plugin && plugin->GetPictureInfo);

  PictureInfo fromFile{}, fromMemory{};
  const int32_t fileResult = plugin->GetPictureInfo(host.picture.c_str(), 0, SPI_INPUT_FILE, &fromFile);
  const int32_t memoryResult = plugin->GetPictureInfo(reinterpret_cast<const char*>(data),
                                                      static_cast<int64_t>(size), SPI_INPUT_MEMORY,
                                                      &fromMemory);
  FUZZ_CHECK(fileResult == memoryResult);
  if (fileResult == SPI_SUCCESS) {
    FUZZ_CHECK(fromFile.width == fromMemory.width && fromFile.height == fromMemory.height);
    SpiBlockFree(fromFile.hInfo);
    SpiBlockFree(fromMemory.hInfo);
  }

  if (host.spiload.DecodePicture()) {
    FUZZ_CHECK(fileResult == SPI_SUCCESS);
    const QImage* image = host.spiload.DecodedPicture();
    FUZZ_CHECK(image && !image->isNull());
    FUZZ_CHECK(image->width() == fromFile.width && image->height() == fromFile.height);
  }
  host.spiload.ReleasePicture();
  return 0;
}
