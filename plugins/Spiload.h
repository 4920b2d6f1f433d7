#pragma once
// The image plug-in host: one per program, made before the main window and
// gone after it. It loads every *.spi library of one folder once, decides per
// file who reads it (the built-in reader for .BMP, .ICO, .WMF and .EMF, else
// the first plug-in that accepts the file) and decodes it into a picture that
// it keeps until ReleasePicture.
//
// The folder is listed at start-up, but the libraries are loaded only when
// the host is first asked about plug-ins (a picture opened, or PluginList):
// with their decoders they are dozens of libraries, too many to load before
// the window shows. The list that results is the one loading at start-up
// would have given.
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "helper_process.h"
#include "spi_contract.h"

namespace pigmora {

struct HelperState;
class HelperProcess;

// A file with a built-in extension that the built-in reader cannot read. The
// text names the file and the reader's reason; the standard error box shows it.
class PictureReadError : public std::runtime_error {
 public:
  PictureReadError(const QString& path, const QString& reason);
};

// One loaded plug-in. Owns its library: destroying the record unloads it.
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

// How the host reaches the blocks that plug-ins hand back. Tests watch it.
// A 24-bit picture keeps its pixel block, so this must outlive the pictures.
class SpiMemory {
 public:
  virtual ~SpiMemory() = default;
  virtual std::uint64_t Size(SpiHandle h) { return SpiBlockSize(h); }
  virtual void* Lock(SpiHandle h) { return SpiBlockLock(h); }
  virtual void Unlock(SpiHandle h) { SpiBlockUnlock(h); }
  virtual void Free(SpiHandle h) { SpiBlockFree(h); }
};

class TSpiload {
 public:
  explicit TSpiload(SpiMemory& memory = DefaultMemory());
  TSpiload(const TSpiload&) = delete;
  TSpiload& operator=(const TSpiload&) = delete;
  ~TSpiload();

  // Every *.spi (any letter case) in directory, in the order the listing
  // gives them; those that do not load or lack IsSupported or GetPicture are
  // left out. Meant to be called once. The names are taken now, the libraries
  // loaded when first needed.
  void LoadPlugins(const QString& directory);
  // True when the file can be read: a built-in extension, or a plug-in accepts it.
  bool SelectFile(const QString& path);
  // Decodes the selected file into DecodedPicture. Throws PictureReadError
  // when the built-in reader fails on a file it was given.
  bool DecodePicture();
  void ReleasePicture();
  // The last decoded picture, owned by the host; null after ReleasePicture.
  // A 24-bit bitmap from a plug-in becomes the picture without a copy: its
  // pixel block stays locked until the picture is released.
  const QImage* DecodedPicture() const { return decoded_ ? &decoded_->image : nullptr; }
  // A picture of its own holding the decoded picture's top-left part, at
  // most width x height; null when there is no picture. Where the helper
  // made the picture, the rows are read from its shared memory by the
  // kernel: cheaper than this process's first touch of each page.
  QImage DecodedPart(int width, int height) const;

  const QString& SourcePath() const { return sourcePath_; }
  const QString& SourceExt() const { return sourceExt_; }
  const TSpi_plugin* PluginList() const;
  const TSpi_plugin* CurrentPlugin() const { return currentPlugin_; }

  // ---- decoding in a helper process --------------------------------------
  // From now on plug-ins are never loaded into this process: probing and
  // decoding run in the sandboxed helper program at helperPath, one helper
  // per file. PluginList and CurrentPlugin stay empty then. The sandbox is
  // bubblewrap's when it can make namespaces here, else seccomp and rlimits
  // alone; sandbox asks for the second whatever the machine can do.
  void UseDecodeHelper(const QString& helperPath, std::optional<SandboxKind> sandbox = {});
  bool UsesDecodeHelper() const { return helper_ != nullptr; }
  // Starts a helper ahead of need, so that the next picture does not wait
  // for it to load the plug-ins.
  void PrepareHelper();
  // SelectFile and DecodePicture in one, without waiting on the helper (a
  // built-in extension is read at once, as DecodePicture reads it). While
  // kWaiting, call ContinueOpen when OpeningSocket is readable, and at the
  // latest after the hard limit: it ends the helper then.
  enum class Opening { kWaiting, kDecoded, kFailed };
  Opening BeginOpen(const QString& path);
  int OpeningSocket() const;
  Opening ContinueOpen();
  // Ends the helper of the picture being opened; nothing is decoded.
  void CancelOpen();
  // The hard limit, helper::kHardLimitMs unless set shorter (tests).
  void SetDecodeTimeLimit(int ms);

  static constexpr int kMaxExtLength = 31;
  static SpiMemory& DefaultMemory();

 private:
  // Loads the libraries LoadPlugins has named and not loaded yet.
  void LoadPending() const;
  bool ProbeFile();
  bool ReadBuiltIn();
  bool DecodeThroughPlugin();
  bool ConvertBlocks(SpiHandle infoBlock, SpiHandle pixelBlock, int width, int height);
  bool StartProbe(bool decodeFollows = false);
  // One reply read without waiting: nothing while there is none yet.
  std::optional<bool> Step();
  // Step, waiting for the reply up to the hard limit.
  bool WaitStep();
  bool SendDecode();

  SpiMemory& memory_;
  QString sourcePath_;
  QString sourceExt_;
  // Filled on first use, from const accessors too.
  mutable std::vector<QByteArray> pending_;
  mutable std::unique_ptr<TSpi_plugin> pluginList_;
  TSpi_plugin* currentPlugin_ = nullptr;
  struct Decoded {
    // The helper that made the picture, ended with it and after this
    // process has let go of its rows: ending it gives back much memory at
    // once, which would slow the drawing down, and its end, not this
    // process, should pay for the rows' pages.
    std::unique_ptr<HelperProcess> maker;
    QImage image;
    int rowsFd = -1;  // the memfd of a picture the helper made
    std::size_t firstRow = 0;  // where in it the top row starts
    Decoded() = default;
    Decoded(const Decoded&) = delete;
    Decoded& operator=(const Decoded&) = delete;
    ~Decoded();
  };
  std::unique_ptr<Decoded> decoded_;
  std::unique_ptr<HelperState> helper_;
};

// The helper program: beside the running program, else the build tree's.
QString DecodeHelperPath();

// ".JPG" for "/a/photo.bmp.jpg": from the name's last dot, upper-cased (a-z
// only), at most kMaxExtLength characters; empty without a dot.
QString ExtensionOf(const QString& path);
bool IsBuiltInExtension(const QString& ext);

}  // namespace pigmora
