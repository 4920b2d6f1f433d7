/*
 * Runs queued jobs one at a time, in order, on one detached thread that the first call starts;
 * callers and thread share a queue under its lock.
 */
#include "background.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace pigmora {
namespace {

struct Queue {
  std::mutex lock;
  std::condition_variable ready;
  std::deque<std::function<void()>> jobs;
  bool started = false;

  void Serve() {
    for (;;) {
      std::unique_lock held(lock);
      ready.wait(held, [this] { return !jobs.empty(); });
      std::function<void()> job = std::move(jobs.front());
      jobs.pop_front();
      // Released before the job runs, so that callers, or the job itself, can queue more
      // meanwhile.
      held.unlock();
      job();
    }
  }
};

}  // namespace

void RunInBackground(std::function<void()> job) {
  // Never destroyed: the thread may still wait on it while the program ends.
  static Queue* const queue = new Queue;
  std::unique_lock held(queue->lock);
  if (!queue->started) {
    try {
      std::thread([] { queue->Serve(); }).detach();
      queue->started = true;
    } catch (const std::system_error&) {
      // No thread could be started: the caller runs the job itself, and started stays false, so
      // the next call tries again.
      held.unlock();
      job();
      return;
    }
  }
  queue->jobs.push_back(std::move(job));
  held.unlock();
  queue->ready.notify_one();
}

}  // namespace pigmora
