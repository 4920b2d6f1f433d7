#pragma once
// Plug-ins loaded into the process that calls them: the decode helper, and
// the in-process host of the tests and fuzz targets. Loading, choosing the
// plug-in that accepts a file and checking the bitmap it hands back are here
// once, so that what the tests exercise is what the helper runs. No Qt.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dib.h"
#include "spi_contract.h"

namespace pigmora {

// One loaded plug-in. Owns its library: destroying the record unloads it.
// GetPreview, GetArchiveInfo and GetFile are looked up and never called: the
// record is the one every host of these plug-ins keeps, and a plug-in author
// can see in it what was found.
struct TSpi_plugin {
  TSpi_plugin() = default;
  TSpi_plugin(const TSpi_plugin&) = delete;
  TSpi_plugin& operator=(const TSpi_plugin&) = delete;
  ~TSpi_plugin();

  void* Module = nullptr;
  std::unique_ptr<TSpi_plugin> Next;
  SpiIsSupportedFn IsSupported = nullptr;
  SpiGetPictureInfoFn GetPictureInfo = nullptr;
  SpiGetPictureFn GetPicture = nullptr;
  SpiGetPreviewFn GetPreview = nullptr;
  SpiGetArchiveInfoFn GetArchiveInfo = nullptr;
  SpiGetFileFn GetFile = nullptr;
};

// Loads the libraries at paths and appends, in that order, those that load
// and export IsSupported and GetPicture to list; the others are unloaded.
// Nothing in a library is called but its constructors.
void LoadPluginList(const std::vector<std::string>& paths, std::unique_ptr<TSpi_plugin>& list);
// Unloads the list, one record at a time (a long list would otherwise be
// destroyed by as deep a recursion).
void UnloadPluginList(std::unique_ptr<TSpi_plugin>& list);

// The first plug-in of list that accepts the file open as input, named
// name; each plug-in is given a descriptor of its own at the file's start.
// Null when none does.
TSpi_plugin* FirstAccepting(TSpi_plugin* list, int input, const char* name);
// Its place in list, counted from 0.
int PositionOf(const TSpi_plugin* list, const TSpi_plugin* plugin);

// How the blocks that plug-ins hand back are reached. Tests watch it.
class SpiMemory {
 public:
  virtual ~SpiMemory() = default;
  virtual std::uint64_t Size(SpiHandle h) { return SpiBlockSize(h); }
  virtual void* Lock(SpiHandle h) { return SpiBlockLock(h); }
  virtual void Unlock(SpiHandle h) { SpiBlockUnlock(h); }
  virtual void Free(SpiHandle h) { SpiBlockFree(h); }

  static SpiMemory& Default();
};

// A bitmap a plug-in handed back whose header agrees with the picture's
// size and whose rows lie within their block. Both blocks stay locked while
// it lives; then they are unlocked and freed (pixels, then information),
// unless the pixel block was taken.
class PluginBitmap {
 public:
  PluginBitmap(const PluginBitmap&) = delete;
  PluginBitmap& operator=(const PluginBitmap&) = delete;
  ~PluginBitmap();

  DibLayout layout;
  std::uint8_t* Pixels() const { return static_cast<std::uint8_t*>(pixelData_); }
  SpiHandle PixelBlock() const { return pixels_; }
  // The pixel block, still locked, is the caller's from now on.
  SpiHandle TakePixels();

 private:
  friend std::unique_ptr<PluginBitmap> DecodeThrough(const TSpi_plugin&, const char*, SpiMemory&);
  PluginBitmap(SpiMemory& memory, SpiHandle info, SpiHandle pixels);

  SpiMemory& memory_;
  SpiHandle info_, pixels_;
  void* infoData_ = nullptr;
  void* pixelData_ = nullptr;
};

// The file named name through plugin: its picture information (whose text
// is freed unread), the size checked against the limits, the picture, and
// its bitmap checked against that size. Null when a step fails; what was
// handed over by then is freed.
std::unique_ptr<PluginBitmap> DecodeThrough(const TSpi_plugin& plugin, const char* name,
                                            SpiMemory& memory = SpiMemory::Default());

}  // namespace pigmora
