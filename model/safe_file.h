#pragma once
// Reading and replacing the program's own small files without blocking, eating
// memory or leaving a file half-written.
#include <cstddef>
#include <string>
#include <string_view>

#include "user_text.h"

namespace pigmora {

struct SmallFile {
  enum class State {
    Read,      // bytes holds the whole file
    Missing,   // nothing there: a write may create it
    Declined,  // no regular file, or unreadable: leave it alone
    TooLarge,  // a regular file larger than the limit: leave it alone too
  };
  State state = State::Missing;
  std::string bytes;
};

// Reads a regular file of at most maxBytes. A FIFO or a device is declined
// without being opened in a way that could block.
SmallFile ReadSmallFile(const std::string& path, std::size_t maxBytes);

// What the user is told of a file refused as TooLarge, the limit in whole MB:
// "ファイルが大きすぎて読み込めません（1 MB まで）。"
UserText TooLargeMessage(std::size_t maxBytes);

// Replaces the file with `bytes` through a temporary file in its folder that is
// synced and then renamed over it, so the old file stays whole until the new
// one is complete. A symbolic link stays and the file it names is replaced; the
// file keeps its permission bits. Temporary files that killed saves left in the
// folder, whatever file they were for, are removed first. Throws
// FileWriteError(path) when the file or its folder is read-only, the path is
// no regular file, or any step fails.
void ReplaceFile(const std::string& path, std::string_view bytes);

// The steps of ReplaceFile, in order, for tests that interrupt a save at each
// one in turn.
enum class SaveStep {
  kRemoveLeftovers,  // remove what killed saves left
  kCreate,           // create the temporary file
  kKeepMode,         // give it the old file's permission bits
  kWrite,            // write the bytes, once per write call
  kSync,             // fsync the temporary file
  kRename,           // rename it over the file
  kSyncFolder,       // fsync the folder
};

// Tests only: called before each step; a non-zero result is an errno with
// which that step fails instead of being done. Null (the default) runs every
// step. The hook may also end the process, as a kill at that moment would.
using SaveStepHook = int (*)(SaveStep step);
void SetSaveStepHook(SaveStepHook hook);

}  // namespace pigmora
