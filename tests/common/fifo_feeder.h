#pragma once
// A FIFO whose writer feeds a text to anyone who opens it for reading. A reader
// that wrongly opens it gets that text instead of hanging the test, and shows
// up in Fed().
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace pigmora::test {

class FifoFeeder {
 public:
  FifoFeeder(std::string path, std::string text) : path_(std::move(path)), text_(std::move(text)) {
    if (mkfifo(path_.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + path_);
    thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
  }

  // How many times a reader opened the FIFO.
  int Fed() const { return fed_; }

 private:
  void Run(std::stop_token stop) {
    using namespace std::chrono_literals;
    // A reader may close between our open and write: EPIPE then, not the
    // signal that would end the whole test.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    while (!stop.stop_requested()) {
      // Opening for writing without blocking succeeds only while a reader has it open.
      const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        [[maybe_unused]] const ssize_t n = write(fd, text_.data(), text_.size());
        close(fd);
        ++fed_;
      }
      std::this_thread::sleep_for(5ms);
    }
  }

  std::string path_;
  std::string text_;
  std::atomic<int> fed_{0};
  std::jthread thread_;  // last, so it stops before the rest goes
};

}  // namespace pigmora::test
