#include "Spiload.h"

#include <dirent.h>
#include <strings.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "dib.h"
#include "dib_image.h"
#include "helper_state.h"

namespace pigmora {

// Off unless asked for (QT_LOGGING_RULES="pigmora.plugins.info=true"): the
// program reports nothing about plug-ins, but whoever writes one wants to
// know why it was left out.
Q_LOGGING_CATEGORY(lcPlugins, "pigmora.plugins", QtWarningMsg)

static_assert(SPI_MAX_SIDE == kMaxPictureSide && SPI_MAX_PIXELS == kMaxPicturePixels,
              "the plug-ins' limits are the host's");

PictureReadError::PictureReadError(const QString& path, const QString& reason)
    : std::runtime_error(
          QString("%1 を読み込めません（%2）").arg(QFileInfo(path).fileName(), reason).toStdString()) {}

TSpi_plugin::~TSpi_plugin() {
  if (Module) dlclose(Module);
}

namespace {

template <typename Fn>
Fn Export(void* module, const char* name) {
  return reinterpret_cast<Fn>(dlsym(module, name));
}

bool NamesPlugin(const char* name) {
  const std::size_t n = std::strlen(name);
  return n >= 4 && strcasecmp(name + n - 4, ".spi") == 0;
}

// Unlocks and frees what it holds when it goes, whatever way the decode
// ends, except a pixel block handed on to the picture.
class BlockPair {
 public:
  BlockPair(SpiMemory& memory, SpiHandle info, SpiHandle pixels)
      : memory_(memory), info_(info), pixels_(pixels) {
    // Locked in this order and unlocked, then freed, in the same order.
    pixelData_ = memory_.Lock(pixels_);
    infoData_ = memory_.Lock(info_);
  }
  BlockPair(const BlockPair&) = delete;
  BlockPair& operator=(const BlockPair&) = delete;
  ~BlockPair() {
    if (pixelData_) memory_.Unlock(pixels_);
    if (infoData_) memory_.Unlock(info_);
    if (pixels_) memory_.Free(pixels_);
    if (info_) memory_.Free(info_);
  }

  bool Locked() const { return pixelData_ && infoData_; }
  // The pixel block stays locked and alive; whoever takes it frees it.
  void HandOverPixels() {
    pixelData_ = nullptr;
    pixels_ = nullptr;
  }
  std::span<const std::uint8_t> Info() const {
    return {static_cast<const std::uint8_t*>(infoData_), static_cast<std::size_t>(memory_.Size(info_))};
  }
  std::uint8_t* Pixels() const { return static_cast<std::uint8_t*>(pixelData_); }
  std::size_t PixelBytes() const { return static_cast<std::size_t>(memory_.Size(pixels_)); }

 private:
  SpiMemory& memory_;
  SpiHandle info_, pixels_;
  void* infoData_ = nullptr;
  void* pixelData_ = nullptr;
};

// A pixel block that a picture shows directly; the picture's last copy frees it.
struct AdoptedBlock {
  SpiMemory* memory;
  SpiHandle handle;

  static void Release(void* info) {
    auto* self = static_cast<AdoptedBlock*>(info);
    self->memory->Unlock(self->handle);
    self->memory->Free(self->handle);
    delete self;
  }
};

}  // namespace

QString ExtensionOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf('/');
  const qsizetype dot = path.lastIndexOf('.');
  if (dot < 0 || dot < slash) return {};
  QString ext = path.mid(dot, TSpiload::kMaxExtLength);
  for (QChar& c : ext)
    if (c >= 'a' && c <= 'z') c = QChar(c.unicode() - 'a' + 'A');
  return ext;
}

bool IsBuiltInExtension(const QString& ext) {
  return ext == ".BMP" || ext == ".ICO" || ext == ".WMF" || ext == ".EMF";
}

SpiMemory& TSpiload::DefaultMemory() {
  static SpiMemory memory;
  return memory;
}

TSpiload::TSpiload(SpiMemory& memory) : memory_(memory) {}

TSpiload::~TSpiload() {
  helper_.reset();
  decoded_.reset();
  currentPlugin_ = nullptr;
  while (pluginList_) pluginList_ = std::move(pluginList_->Next);
}

void TSpiload::LoadPlugins(const QString& directory) {
  // The folder's own name joins each found name as it is, so an empty folder
  // means the root, as it always has.
  const QByteArray folder = QFile::encodeName(directory) + '/';
  DIR* listing = opendir(folder.constData());
  if (!listing) return;
  while (const dirent* entry = readdir(listing))
    if (NamesPlugin(entry->d_name)) pending_.push_back(folder + entry->d_name);
  closedir(listing);
}

const TSpi_plugin* TSpiload::PluginList() const {
  if (helper_) return nullptr;
  LoadPending();
  return pluginList_.get();
}

void TSpiload::LoadPending() const {
  if (pending_.empty()) return;
  TSpi_plugin* last = pluginList_.get();
  while (last && last->Next) last = last->Next.get();
  for (const QByteArray& path : std::exchange(pending_, {})) {
    // dlopen opens what it is given as it is: a FIFO named *.spi would hold
    // the program until something writes to it, a device may act when opened.
    struct stat st {};
    if (stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
      qCInfo(lcPlugins, "%s left out: no regular file", path.constData());
      continue;
    }
    auto plugin = std::make_unique<TSpi_plugin>();
    plugin->Module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!plugin->Module) {
      qCInfo(lcPlugins, "%s left out: %s", path.constData(), dlerror());
      continue;
    }
    plugin->IsSupported = Export<SpiIsSupportedFn>(plugin->Module, "IsSupported");
    plugin->GetPictureInfo = Export<SpiGetPictureInfoFn>(plugin->Module, "GetPictureInfo");
    plugin->GetPicture = Export<SpiGetPictureFn>(plugin->Module, "GetPicture");
    plugin->GetPreview = Export<SpiGetPreviewFn>(plugin->Module, "GetPreview");
    plugin->GetArchiveInfo = Export<SpiGetArchiveInfoFn>(plugin->Module, "GetArchiveInfo");
    plugin->GetFile = Export<SpiGetFileFn>(plugin->Module, "GetFile");
    if (!plugin->IsSupported || !plugin->GetPicture) {
      qCInfo(lcPlugins, "%s left out: it lacks IsSupported or GetPicture", path.constData());
      continue;  // the record unloads the library as it goes
    }
    qCInfo(lcPlugins, "%s loaded", path.constData());
    TSpi_plugin* added = plugin.get();
    (last ? last->Next : pluginList_) = std::move(plugin);
    last = added;
  }
}

bool TSpiload::SelectFile(const QString& path) {
  sourceExt_ = ExtensionOf(path);
  sourcePath_ = path;
  return ProbeFile();
}

bool TSpiload::ProbeFile() {
  if (IsBuiltInExtension(sourceExt_)) return true;
  if (helper_) return StartProbe() && WaitStep();
  LoadPending();
  const QByteArray name = QFile::encodeName(sourcePath_);
  for (TSpi_plugin* p = pluginList_.get(); p; p = p->Next.get()) {
    // Non-blocking, so that a named pipe cannot hang the window; a file that
    // does not open is simply not accepted.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    // A descriptor too large for the handle form would read as an address.
    const bool accepted = static_cast<unsigned>(fd) < SPI_HANDLE_LIMIT &&
                          p->IsSupported(name.constData(), static_cast<std::uintptr_t>(fd)) != 0;
    ::close(fd);
    if (accepted) {
      currentPlugin_ = p;
      return true;
    }
  }
  return false;
}

bool TSpiload::DecodePicture() {
  decoded_ = std::make_unique<Decoded>();
  if (IsBuiltInExtension(sourceExt_)) return ReadBuiltIn();
  if (helper_) return SendDecode() && WaitStep();
  return DecodeThroughPlugin();
}

void TSpiload::ReleasePicture() { decoded_.reset(); }

TSpiload::Decoded::~Decoded() {
  if (rowsFd >= 0) ::close(rowsFd);
}

QImage TSpiload::DecodedPart(int width, int height) const {
  if (!decoded_ || decoded_->image.isNull()) return {};
  const QImage& picture = decoded_->image;
  const int w = std::clamp(width, 0, picture.width()), h = std::clamp(height, 0, picture.height());
  if (decoded_->rowsFd < 0 || w == 0 || h == 0) return picture.copy(0, 0, w, h);
  QImage part(w, h, picture.format());
  if (part.isNull()) return {};
  const auto rowBytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(picture.depth() / 8);
  const auto stride = static_cast<std::size_t>(picture.bytesPerLine());
  // In as few calls as the kernel takes: each row's part into its row, the
  // rest of the row (under 64 KiB, as no side exceeds kMaxPictureSide) into
  // a scratch buffer.
  std::vector<char> rest(stride - rowBytes);
  std::vector<iovec> parts;
  auto at = static_cast<off_t>(decoded_->firstRow);
  for (int y = 0; y < h; ++y) {
    parts.push_back({part.scanLine(y), rowBytes});
    if (!rest.empty() && y + 1 < h) parts.push_back({rest.data(), rest.size()});
    if (parts.size() + 2 > IOV_MAX || y + 1 == h) {
      std::size_t want = 0;
      for (const iovec& p : parts) want += p.iov_len;
      if (preadv(decoded_->rowsFd, parts.data(), static_cast<int>(parts.size()), at) != static_cast<ssize_t>(want))
        return picture.copy(0, 0, w, h);
      at += static_cast<off_t>(want);
      parts.clear();
    }
  }
  return part;
}

bool TSpiload::ReadBuiltIn() {
  // Opened without waiting and read only when it is a regular file: a FIFO
  // or a device would hold the window until something wrote to it.
  const QByteArray name = QFile::encodeName(sourcePath_);
  const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw PictureReadError(sourcePath_, QString::fromLocal8Bit(std::strerror(errno)));
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    throw PictureReadError(sourcePath_, file.errorString());
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // A file without a byte is an empty picture rather than a broken one.
  if (st.st_size == 0) return false;

  // The size from the headers, before any pixel memory: an empty or
  // oversized picture is refused here. Qt's bitmap reader gives up on a
  // picture without width before telling its size, so bitmaps are looked at
  // directly.
  std::optional<PictureExtent> size;
  if (sourceExt_ == ".BMP") {
    const QByteArray start = file.read(26);
    size = BitmapFileExtent(std::span(reinterpret_cast<const std::uint8_t*>(start.constData()),
                                      static_cast<std::size_t>(start.size())));
    file.seek(0);
  }
  const QByteArray format = sourceExt_.mid(1).toLower().toLatin1();
  QImageReader reader(&file, format);
  reader.setDecideFormatFromContent(false);
  if (!size && reader.size().isValid()) size = PictureExtent{reader.size().width(), reader.size().height()};
  if (size) {
    if (!PictureSizeAcceptable(size->width, size->height)) return false;
    reader.setAllocationLimit(0);  // the size is already known to be within ours
  }
  QImage image;
  if (!reader.read(&image)) throw PictureReadError(sourcePath_, reader.errorString());
  decoded_->image = std::move(image);
  return !decoded_->image.isNull();
}

bool TSpiload::DecodeThroughPlugin() {
  if (!currentPlugin_ || !currentPlugin_->GetPictureInfo) return false;
  const QByteArray name = QFile::encodeName(sourcePath_);
  PictureInfo info{};
  if (currentPlugin_->GetPictureInfo(name.constData(), 0, SPI_INPUT_FILE, &info) != SPI_SUCCESS)
    return false;
  if (info.hInfo) memory_.Free(info.hInfo);  // the text information is not used
  if (!PictureSizeAcceptable(info.width, info.height)) return false;

  SpiHandle infoBlock = nullptr, pixelBlock = nullptr;
  if (currentPlugin_->GetPicture(name.constData(), 0, SPI_INPUT_FILE, &infoBlock, &pixelBlock,
                                 nullptr, 0) != SPI_SUCCESS)
    return false;
  return ConvertBlocks(infoBlock, pixelBlock, info.width, info.height);
}

bool TSpiload::ConvertBlocks(SpiHandle infoBlock, SpiHandle pixelBlock, int width, int height) {
  BlockPair blocks(memory_, infoBlock, pixelBlock);
  if (!blocks.Locked()) return false;
  DibCheck check = CheckDib(blocks.Info(), blocks.PixelBytes(), width, height);
  if (check.fault != DibFault::kNone) {
    qCInfo(lcPlugins, "returned bitmap refused (fault %d)", static_cast<int>(check.fault));
    return false;
  }
  if (NativeRowFormat(check.layout) == RowFormat::kBgr24) {
    // The rows already are the picture's: the picture takes the block over
    // instead of a copy, which for a large photo would cost as much again
    // in fresh memory as the decoding itself.
    MakeTopDown(check.layout, blocks.Pixels());
    auto* adopted = new AdoptedBlock{&memory_, pixelBlock};
    QImage image(blocks.Pixels(), width, height, static_cast<qsizetype>(check.layout.stride),
                 QImage::Format_BGR888, &AdoptedBlock::Release, adopted);
    if (image.isNull()) {
      delete adopted;
      return false;
    }
    blocks.HandOverPixels();
    decoded_->image = std::move(image);
    return true;
  }
  decoded_->image = DibToImage(check.layout, blocks.Pixels());
  return !decoded_->image.isNull();
}

}  // namespace pigmora
