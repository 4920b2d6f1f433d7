/*
 * Finds a plug-in for a picture and decodes with it, all within the calling process. LoadPlugins
 * fills the list that SelectFile searches, and SelectFile notes the path, extension and plug-in
 * that DecodePicture works from, so they are called in that order. A built-in extension bypasses
 * the plug-ins in both steps.
 */
#include "in_process_host.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

#include "Spiload.h"
#include "dib.h"

namespace pigmora::test {

InProcessHost::InProcessHost(SpiMemory& memory) : memory_(memory) {}

InProcessHost::~InProcessHost() {
  decoded_.reset();
  UnloadPluginList(pluginList_);
}

void InProcessHost::LoadPlugins(const QString& directory) {
  TSpiload listing;
  listing.LoadPlugins(directory);
  std::vector<std::string> paths;
  for (const QByteArray& path : listing.ListedPlugins()) paths.push_back(path.toStdString());
  LoadPluginList(paths, pluginList_);
}

bool InProcessHost::SelectFile(const QString& path) {
  sourceExt_ = ExtensionOf(path);
  sourcePath_ = path;
  if (IsBuiltInExtension(sourceExt_)) return true;
  // Non-blocking, so that a named pipe cannot hang the test; a file that
  // does not open is accepted by nobody.
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  TSpi_plugin* accepting = FirstAccepting(pluginList_.get(), fd, name.constData());
  ::close(fd);
  // A refusal leaves the last accepting plug-in in place although the path and extension are
  // already the new ones, so decode only after true.
  if (accepting) currentPlugin_ = accepting;
  return accepting != nullptr;
}

bool InProcessHost::DecodePicture() {
  // From here DecodedPicture() is not null even when decoding fails; the return value tells.
  decoded_ = std::make_unique<QImage>();
  if (IsBuiltInExtension(sourceExt_)) {
    *decoded_ = ReadBuiltInPicture(sourcePath_, sourceExt_);
    return !decoded_->isNull();
  }
  if (!currentPlugin_) return false;
  const std::unique_ptr<PluginBitmap> bitmap =
      DecodeThrough(*currentPlugin_, QFile::encodeName(sourcePath_).constData(), memory_);
  if (!bitmap) return false;
  // 24-bit rows keep their byte order, so that they are copied rather than converted.
  const RowFormat rows = NativeRowFormat(bitmap->layout);
  QImage& image = *decoded_;
  image = QImage(bitmap->layout.width, bitmap->layout.height,
                 rows == RowFormat::kBgr24 ? QImage::Format_BGR888 : QImage::Format_RGB32);
  // QImage pads its rows to four bytes, so its own stride is passed: 5 pixels of 24 bits take 16
  // bytes, not 15.
  return !image.isNull() &&
         ConvertDib(bitmap->layout, bitmap->Pixels(), image.bits(), static_cast<std::size_t>(image.bytesPerLine()), rows);
}

}  // namespace pigmora::test
