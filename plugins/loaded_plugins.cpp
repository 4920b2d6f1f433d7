#include "loaded_plugins.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <span>
#include <utility>

namespace pigmora {

static_assert(SPI_MAX_SIDE == kMaxPictureSide && SPI_MAX_PIXELS == kMaxPicturePixels,
              "the plug-ins' limits are the host's");

TSpi_plugin::~TSpi_plugin() {
  if (Module) dlclose(Module);
}

namespace {

template <typename Fn>
Fn Export(void* module, const char* name) {
  return reinterpret_cast<Fn>(dlsym(module, name));
}

}  // namespace

void LoadPluginList(const std::vector<std::string>& paths, std::unique_ptr<TSpi_plugin>& list) {
  TSpi_plugin* last = list.get();
  while (last && last->Next) last = last->Next.get();
  for (const std::string& path : paths) {
    // dlopen opens what it is given as it is: a FIFO named *.spi would hold
    // the loading until something writes to it, a device may act when opened.
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    auto plugin = std::make_unique<TSpi_plugin>();
    plugin->Module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!plugin->Module) continue;
    plugin->IsSupported = Export<SpiIsSupportedFn>(plugin->Module, "IsSupported");
    plugin->GetPictureInfo = Export<SpiGetPictureInfoFn>(plugin->Module, "GetPictureInfo");
    plugin->GetPicture = Export<SpiGetPictureFn>(plugin->Module, "GetPicture");
    plugin->GetPreview = Export<SpiGetPreviewFn>(plugin->Module, "GetPreview");
    plugin->GetArchiveInfo = Export<SpiGetArchiveInfoFn>(plugin->Module, "GetArchiveInfo");
    plugin->GetFile = Export<SpiGetFileFn>(plugin->Module, "GetFile");
    if (!plugin->IsSupported || !plugin->GetPicture) continue;  // the record unloads the library as it goes
    TSpi_plugin* added = plugin.get();
    (last ? last->Next : list) = std::move(plugin);
    last = added;
  }
}

void UnloadPluginList(std::unique_ptr<TSpi_plugin>& list) {
  while (list) list = std::move(list->Next);
}

TSpi_plugin* FirstAccepting(TSpi_plugin* list, int input, const char* name) {
  for (TSpi_plugin* p = list; p; p = p->Next.get()) {
    const int fd = fcntl(input, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    // The duplicate shares the file's position: back to its start for each.
    const bool atStart = lseek(fd, 0, SEEK_SET) == 0;
    // A descriptor too large for the handle form would read as an address.
    const bool accepted = atStart && static_cast<unsigned>(fd) < SPI_HANDLE_LIMIT &&
                          p->IsSupported(name, static_cast<std::uintptr_t>(fd)) != 0;
    close(fd);
    if (accepted) return p;
  }
  return nullptr;
}

int PositionOf(const TSpi_plugin* list, const TSpi_plugin* plugin) {
  int i = 0;
  for (const TSpi_plugin* p = list; p; p = p->Next.get(), ++i)
    if (p == plugin) return i;
  return -1;
}

SpiMemory& SpiMemory::Default() {
  static SpiMemory memory;
  return memory;
}

PluginBitmap::PluginBitmap(SpiMemory& memory, SpiHandle info, SpiHandle pixels)
    : memory_(memory), info_(info), pixels_(pixels) {
  // Locked in this order and unlocked, then freed, in the same order.
  pixelData_ = memory_.Lock(pixels_);
  infoData_ = memory_.Lock(info_);
}

PluginBitmap::~PluginBitmap() {
  if (pixelData_) memory_.Unlock(pixels_);
  if (infoData_) memory_.Unlock(info_);
  if (pixels_) memory_.Free(pixels_);
  if (info_) memory_.Free(info_);
}

SpiHandle PluginBitmap::TakePixels() {
  pixelData_ = nullptr;
  return std::exchange(pixels_, nullptr);
}

std::unique_ptr<PluginBitmap> DecodeThrough(const TSpi_plugin& plugin, const char* name, SpiMemory& memory) {
  if (!plugin.GetPictureInfo) return nullptr;
  PictureInfo info{};
  if (plugin.GetPictureInfo(name, 0, SPI_INPUT_FILE, &info) != SPI_SUCCESS) return nullptr;
  if (info.hInfo) memory.Free(info.hInfo);  // the text information is not used
  if (!PictureSizeAcceptable(info.width, info.height)) return nullptr;

  SpiHandle infoBlock = nullptr, pixelBlock = nullptr;
  if (plugin.GetPicture(name, 0, SPI_INPUT_FILE, &infoBlock, &pixelBlock, nullptr, 0) != SPI_SUCCESS)
    return nullptr;  // nothing was handed over
  std::unique_ptr<PluginBitmap> bitmap(new PluginBitmap(memory, infoBlock, pixelBlock));
  if (!bitmap->pixelData_ || !bitmap->infoData_) return nullptr;
  const DibCheck check =
      CheckDib({static_cast<const std::uint8_t*>(bitmap->infoData_), static_cast<std::size_t>(memory.Size(infoBlock))},
               static_cast<std::size_t>(memory.Size(pixelBlock)), info.width, info.height);
  if (check.fault != DibFault::kNone) return nullptr;
  bitmap->layout = check.layout;
  return bitmap;
}

}  // namespace pigmora
