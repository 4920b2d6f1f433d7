// The plug-in host's side of the decode helper: one helper per file, started
// ahead of need where it can be, asked to probe and decode in one request,
// and ended with the picture it made, or when it fails or runs past the hard
// limit.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <chrono>
#include <cstring>

#include "Spiload.h"
#include "dib.h"
#include "helper_state.h"

namespace pigmora {

namespace {

// Says once per run which sandbox the helpers get.
SandboxKind ChooseSandbox(std::optional<SandboxKind> asked) {
  static bool told = false;
  std::string reason;
  const SandboxKind kind = asked ? *asked
                           : NamespacesAvailable(&reason) ? SandboxKind::kNamespaces
                                                          : SandboxKind::kSeccompOnly;
  if (!told) {
    told = true;
    if (kind == SandboxKind::kNamespaces)
      qInfo("Pictures are decoded in a helper under bubblewrap (namespaces), seccomp and rlimits");
    else
      qInfo("Pictures are decoded in a helper under seccomp and rlimits only (%s)",
            reason.empty() ? "asked for" : reason.c_str());
  }
  return kind;
}

// The rows of a picture the helper made, shown without a copy. Nothing in
// the reply is taken on trust: the rows must have exactly the stride their
// format implies (a larger one would have this process read, and allocate
// for, bytes of no pixel), and a memfd that could still shrink or be
// written anew, or is shorter than its rows, is refused. (Sealed against
// future writes only, its maker may still write through the mapping it has:
// the helper, which is ended with the picture.)
QImage MapRows(const helper::Reply& reply, int fd) {
  if (!PictureSizeAcceptable(reply.width, reply.height)) return {};
  if (reply.rows != helper::Rows::kBgr24 && reply.rows != helper::Rows::kXrgb32) return {};
  const std::size_t bytesPerPixel = reply.rows == helper::Rows::kBgr24 ? 3 : 4;
  const std::size_t stride = (static_cast<std::size_t>(reply.width) * bytesPerPixel + 3) / 4 * 4;
  if (reply.stride != stride || reply.offset % 4 != 0) return {};
  const std::size_t rows = stride * static_cast<std::size_t>(reply.height);
  struct stat st {};
  const int seals = fcntl(fd, F_GET_SEALS);
  if (seals < 0 || (seals & F_SEAL_SHRINK) == 0 || (seals & (F_SEAL_WRITE | F_SEAL_FUTURE_WRITE)) == 0 ||
      fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) < rows ||
      static_cast<std::size_t>(st.st_size) - rows < reply.offset)
    return {};
  // Up to the last row: whatever the memfd holds beyond is not looked at.
  const std::size_t bytes = reply.offset + rows;
  void* map = mmap(nullptr, bytes, PROT_READ, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED) return {};
  struct Mapping {
    void* at;
    std::size_t bytes;
    // Cheap as long as the pages are still the helper's too: it is ended
    // after this (see Decoded), and its end frees them.
    static void Release(void* info) {
      const auto* self = static_cast<Mapping*>(info);
      munmap(self->at, self->bytes);
      delete self;
    }
  };
  auto* mapping = new Mapping{map, bytes};
  QImage image(static_cast<const uchar*>(map) + reply.offset, reply.width, reply.height, static_cast<qsizetype>(stride),
               reply.rows == helper::Rows::kBgr24 ? QImage::Format_BGR888 : QImage::Format_RGB32,
               &Mapping::Release, mapping);
  if (image.isNull()) Mapping::Release(mapping);
  return image;
}

}  // namespace

void TSpiload::UseDecodeHelper(const QString& helperPath, std::optional<SandboxKind> sandbox) {
  helper_ = std::make_unique<HelperState>();
  helper_->setup.program = QFile::encodeName(helperPath).toStdString();
  helper_->asked = sandbox;
}

QString DecodeHelperPath() {
  const QString beside = QCoreApplication::applicationDirPath() + "/pigmora-decode";
  return QFileInfo(beside).isExecutable() ? beside : QStringLiteral(PIGMORA_BUILD_HELPER);
}

void TSpiload::PrepareHelper() {
  if (!helper_) return;
  // Chosen when first needed: finding out costs a process, not at start-up.
  if (!helper_->sandboxChosen) {
    helper_->setup.sandbox = ChooseSandbox(helper_->asked);
    helper_->sandboxChosen = true;
  }
  // The plug-ins named by LoadPlugins, handed to every helper from now on.
  for (const QByteArray& path : std::exchange(pending_, {})) helper_->setup.plugins.push_back(path.toStdString());
  // One that waited too long for a file ends itself (the file would not
  // reach it in time): a fresh one instead.
  if (helper_->spare && Clock::now() - helper_->spareStarted > std::chrono::milliseconds(helper::kHardLimitMs - 1000))
    helper_->spare.reset();
  if (!helper_->spare) {
    helper_->spare = HelperProcess::Start(helper_->setup);
    helper_->spareStarted = Clock::now();
  }
}

void TSpiload::DropSpareHelper() {
  if (helper_) helper_->spare.reset();
}

bool TSpiload::StartOpen() {
  if (!helper_) return false;
  CancelOpen();
  PrepareHelper();
  helper_->active = std::move(helper_->spare);
  if (!helper_->active) return false;
  helper_->deadline = Clock::now() + std::chrono::milliseconds(helper_->limitMs);
  const QByteArray name = QFile::encodeName(sourcePath_);
  helper::Request request;
  request.op = helper::Op::kProbeAndDecode;
  // Non-blocking, so that a named pipe cannot hold the helper; a file that
  // does not open, or whose name is too long to pass, is not accepted.
  const int fd = static_cast<std::size_t>(name.size()) < sizeof request.name
                     ? ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)
                     : -1;
  if (fd < 0) {
    helper_->spare = std::move(helper_->active);  // it has seen nothing
    return false;
  }
  std::memcpy(request.name, name.constData(), static_cast<std::size_t>(name.size()));
  const bool sent = helper_->active->Send(request, fd);
  ::close(fd);
  if (!sent) {
    CancelOpen();
    return false;
  }
  helper_->stage = HelperState::Stage::kProbing;
  return true;
}

std::optional<bool> TSpiload::Step() {
  if (!helper_ || !helper_->active) return false;
  helper::Reply reply;
  int fd = -1;
  const HelperProcess::Read read = helper_->active->TryReceive(reply, fd);
  if (read == HelperProcess::Read::kNothingYet) {
    if (Clock::now() < helper_->deadline) return std::nullopt;
    CancelOpen();  // past the hard limit
    return false;
  }
  const HelperState::Stage stage = helper_->stage;
  bool ok = read == HelperProcess::Read::kReply;
  if (ok && stage == HelperState::Stage::kProbing && reply.result >= 0 && fd < 0) {
    helper_->stage = HelperState::Stage::kDecoding;  // the decode follows unasked
    return true;
  }
  if (ok && stage == HelperState::Stage::kDecoding && reply.result == 0 && fd >= 0) {
    if (!decoded_) decoded_ = std::make_unique<Decoded>();
    decoded_->image = MapRows(reply, fd);
    ok = !decoded_->image.isNull();
    if (ok) {
      decoded_->rowsFd = std::exchange(fd, -1);
      decoded_->firstRow = reply.offset;
      decoded_->maker = std::move(helper_->active);
    }
  } else {
    ok = false;
  }
  if (fd >= 0) ::close(fd);
  CancelOpen();  // one file per helper
  return ok;
}

bool TSpiload::WaitStep() {
  for (;;) {
    if (const std::optional<bool> done = Step()) return *done;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(helper_->deadline - Clock::now());
    helper_->active->WaitReadable(static_cast<int>(std::max<std::int64_t>(left.count(), 0)) + 1);
  }
}

TSpiload::Opening TSpiload::BeginOpen(const QString& path) {
  if (!helper_ || IsBuiltInExtension(ExtensionOf(path)))
    return SelectFile(path) && DecodePicture() ? Opening::kDecoded : Opening::kFailed;
  sourceExt_ = ExtensionOf(path);
  sourcePath_ = path;
  decoded_ = std::make_unique<Decoded>();
  return StartOpen() ? Opening::kWaiting : Opening::kFailed;
}

int TSpiload::OpeningSocket() const {
  return helper_ && helper_->active ? helper_->active->Socket() : -1;
}

TSpiload::Opening TSpiload::ContinueOpen() {
  const std::optional<bool> done = Step();
  // True with the helper still at work: the probe accepted the file, and
  // the decode follows.
  if (!done || (*done && helper_->stage == HelperState::Stage::kDecoding)) return Opening::kWaiting;
  return *done ? Opening::kDecoded : Opening::kFailed;
}

int TSpiload::DecodeTimeLimit() const { return helper_ ? helper_->limitMs : helper::kHardLimitMs; }

void TSpiload::SetDecodeTimeLimit(int ms) {
  if (helper_) helper_->limitMs = std::min(ms, helper::kHardLimitMs);
}

void TSpiload::CancelOpen() {
  if (!helper_) return;
  helper_->active.reset();
  helper_->stage = HelperState::Stage::kNone;
}

}  // namespace pigmora
