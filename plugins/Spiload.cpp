#include "Spiload.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "dib.h"
#include "helper_state.h"

namespace pigmora {

PictureReadError::PictureReadError(const QString& path, const QString& reason)
    : std::runtime_error(
          QCoreApplication::translate("pigmora::TSpiload", "%1 を読み込めません（%2）").arg(QFileInfo(path).fileName(), reason).toStdString()) {}

namespace {

bool NamesPlugin(const char* name) {
  const std::size_t n = std::strlen(name);
  return n >= 4 && strcasecmp(name + n - 4, ".spi") == 0;
}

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

TSpiload::TSpiload() = default;

TSpiload::~TSpiload() {
  helper_.reset();
  decoded_.reset();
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

bool TSpiload::SelectFile(const QString& path) {
  sourceExt_ = ExtensionOf(path);
  sourcePath_ = path;
  if (IsBuiltInExtension(sourceExt_)) return true;
  return StartOpen() && WaitStep();
}

bool TSpiload::DecodePicture() {
  decoded_ = std::make_unique<Decoded>();
  if (IsBuiltInExtension(sourceExt_)) {
    decoded_->image = ReadBuiltInPicture(sourcePath_, sourceExt_);
    return !decoded_->image.isNull();
  }
  // The helper that accepted the file in SelectFile is decoding it already.
  return helper_ && helper_->stage == HelperState::Stage::kDecoding && WaitStep();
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

QImage ReadBuiltInPicture(const QString& path, const QString& ext) {
  // Opened without waiting and read only when it is a regular file: a FIFO
  // or a device would hold the window until something wrote to it.
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw PictureReadError(path, QString::fromLocal8Bit(std::strerror(errno)));
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    throw PictureReadError(path, file.errorString());
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return {};
  // A file without a byte is an empty picture rather than a broken one.
  if (st.st_size == 0) return {};

  // The size from the headers, before any pixel memory: an empty or
  // oversized picture is refused here. Qt's bitmap reader gives up on a
  // picture without width before telling its size, so bitmaps are looked at
  // directly.
  std::optional<PictureExtent> size;
  if (ext == ".BMP") {
    const QByteArray start = file.read(26);
    size = BitmapFileExtent(std::span(reinterpret_cast<const std::uint8_t*>(start.constData()),
                                      static_cast<std::size_t>(start.size())));
    file.seek(0);
  }
  const QByteArray format = ext.mid(1).toLower().toLatin1();
  QImageReader reader(&file, format);
  reader.setDecideFormatFromContent(false);
  if (!size && reader.size().isValid()) size = PictureExtent{reader.size().width(), reader.size().height()};
  if (size) {
    if (!PictureSizeAcceptable(size->width, size->height)) return {};
    reader.setAllocationLimit(0);  // the size is already known to be within ours
  }
  QImage image;
  if (!reader.read(&image)) throw PictureReadError(path, reader.errorString());
  return image;
}

}  // namespace pigmora
