#pragma once
// One decode helper process as the program sees it: started, sent requests
// over its socket, read back, and ended (killed and reaped) when dropped.
#include <memory>
#include <string>
#include <vector>

#include "decode_protocol.h"

namespace pigmora {

enum class SandboxKind { kNamespaces, kSeccompOnly };

struct HelperSetup {
  std::string program;               // the helper's executable
  std::vector<std::string> plugins;  // *.spi paths, in load order
  SandboxKind sandbox = SandboxKind::kNamespaces;
};

// Whether bubblewrap is installed and can make namespaces here; tried once.
// reason says why not.
bool NamespacesAvailable(std::string* reason = nullptr);

class HelperProcess {
 public:
  // Null when the process could not be started.
  static std::unique_ptr<HelperProcess> Start(const HelperSetup& setup);
  HelperProcess(const HelperProcess&) = delete;
  HelperProcess& operator=(const HelperProcess&) = delete;
  ~HelperProcess();

  int Socket() const { return socket_; }
  bool Send(const helper::Request& request, int fd);
  enum class Read { kNothingYet, kReply, kGone };
  // Never waits. fd receives an attached descriptor or -1.
  Read TryReceive(helper::Reply& reply, int& fd);
  // Waits until there is something to read or the helper is gone, at most timeoutMs.
  bool WaitReadable(int timeoutMs) const;

 private:
  HelperProcess(int pid, int socket) : pid_(pid), socket_(socket) {}
  int pid_;
  int socket_;
};

}  // namespace pigmora
