#pragma once
// What the plug-in host keeps about its decode helpers.
#include <chrono>
#include <memory>
#include <optional>

#include "helper_process.h"

namespace pigmora {

using Clock = std::chrono::steady_clock;

struct HelperState {
  HelperSetup setup;
  std::optional<SandboxKind> asked;
  bool sandboxChosen = false;
  std::unique_ptr<HelperProcess> spare;   // started, not yet given a file
  Clock::time_point spareStarted;         // it ends itself kHardLimitMs after
  std::unique_ptr<HelperProcess> active;  // the one reading sourcePath_
  // After an accepting probe the helper goes on to decode unasked.
  enum class Stage { kNone, kProbing, kDecoding } stage = Stage::kNone;
  Clock::time_point deadline;
  int limitMs = helper::kHardLimitMs;
};

}  // namespace pigmora
