#pragma once
// The image plug-in host: one per program, made before the main window and
// gone after it. It decides per file who reads it (the built-in reader for
// .BMP, .ICO, .WMF and .EMF, else the first plug-in that accepts the file)
// and decodes it into a picture that it keeps until ReleasePicture.
//
// Plug-ins never run in this process: probing and decoding happen in the
// sandboxed decode helper (UseDecodeHelper), which loads the plug-ins of the
// folder LoadPlugins listed. The folder is listed at start-up and handed to
// every helper, so the list of plug-ins is the one start-up saw.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "helper_process.h"

namespace pigmora {

struct HelperState;
class HelperProcess;

// A file with a built-in extension that the built-in reader cannot read. The
// text names the file and the reader's reason; the standard error box shows it.
class PictureReadError : public std::runtime_error {
 public:
  PictureReadError(const QString& path, const QString& reason);
};

// A plug-in loaded into a process that calls it (loaded_plugins.h).
struct TSpi_plugin;

class TSpiload {
 public:
  TSpiload();
  TSpiload(const TSpiload&) = delete;
  TSpiload& operator=(const TSpiload&) = delete;
  ~TSpiload();

  // Every *.spi (any letter case) in directory, in the order the listing
  // gives them, for the helpers to load. Meant to be called once.
  void LoadPlugins(const QString& directory);
  // The paths LoadPlugins listed and no helper has been given yet.
  const std::vector<QByteArray>& ListedPlugins() const { return pending_; }
  // True when the file can be read: a built-in extension, or a plug-in
  // accepts it. Through the helper, which goes on to decode the file at
  // once: DecodePicture takes the picture.
  bool SelectFile(const QString& path);
  // Decodes the selected file into DecodedPicture. Throws PictureReadError
  // when the built-in reader fails on a file it was given.
  bool DecodePicture();
  void ReleasePicture();
  // The last decoded picture, owned by the host; null after ReleasePicture.
  // A picture from a plug-in shows the rows the helper shares.
  const QImage* DecodedPicture() const { return decoded_ ? &decoded_->image : nullptr; }
  // A picture of its own holding the decoded picture's top-left part, at
  // most width x height; null when there is no picture. Where the helper
  // made the picture, the rows are read from its shared memory by the
  // kernel: cheaper than this process's first touch of each page.
  QImage DecodedPart(int width, int height) const;

  const QString& SourcePath() const { return sourcePath_; }
  const QString& SourceExt() const { return sourceExt_; }
  // Plug-ins are loaded in the helper only, never in this process: no
  // record of one is kept here, and both stay null.
  const TSpi_plugin* PluginList() const { return nullptr; }
  const TSpi_plugin* CurrentPlugin() const { return nullptr; }

  // From now on files that are not built-in are probed and decoded in the
  // sandboxed helper program at helperPath, one helper per file; without it
  // only the built-in extensions are read. The sandbox is bubblewrap's when
  // it can make namespaces here, else seccomp and rlimits alone; sandbox
  // asks for the second whatever the machine can do.
  void UseDecodeHelper(const QString& helperPath, std::optional<SandboxKind> sandbox = {});
  bool UsesDecodeHelper() const { return helper_ != nullptr; }
  // Starts a helper ahead of need, so that the next picture does not wait
  // for it to load the plug-ins. It ends itself if no file comes within
  // helper::kHardLimitMs.
  void PrepareHelper();
  // Ends that helper: no picture was chosen after all.
  void DropSpareHelper();
  // SelectFile and DecodePicture in one, without waiting on the helper (a
  // built-in extension is read at once, as DecodePicture reads it). While
  // kWaiting, call ContinueOpen when OpeningSocket is readable, and at the
  // latest after DecodeTimeLimit: it ends the helper then.
  enum class Opening { kWaiting, kDecoded, kFailed };
  Opening BeginOpen(const QString& path);
  int OpeningSocket() const;
  Opening ContinueOpen();
  // Ends the helper of the picture being opened; nothing is decoded.
  void CancelOpen();
  // The hard limit on opening a picture, in milliseconds: the helper is
  // ended after it. helper::kHardLimitMs unless set shorter (tests).
  int DecodeTimeLimit() const;
  void SetDecodeTimeLimit(int ms);
  // How long an opening may take before the window shows that it waits.
  static constexpr int kWaitCursorMs = helper::kWaitCursorMs;

  static constexpr int kMaxExtLength = 31;

 private:
  // Sends the file to a helper, asking it to probe and decode.
  bool StartOpen();
  // One reply read without waiting: nothing while there is none yet.
  std::optional<bool> Step();
  // Step, waiting for the reply up to the hard limit.
  bool WaitStep();

  QString sourcePath_;
  QString sourceExt_;
  std::vector<QByteArray> pending_;  // listed, not yet handed to a helper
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

// The built-in reader: the picture of a file with a built-in extension ext,
// null when it is empty, oversized, or no regular file. Throws
// PictureReadError when the file cannot be opened or read as such.
QImage ReadBuiltInPicture(const QString& path, const QString& ext);

// The helper program: beside the running program, else the build tree's.
QString DecodeHelperPath();

// ".JPG" for "/a/photo.bmp.jpg": from the name's last dot, upper-cased (a-z
// only), at most kMaxExtLength characters; empty without a dot.
QString ExtensionOf(const QString& path);
bool IsBuiltInExtension(const QString& ext);

}  // namespace pigmora
