#pragma once
// Replacing the program's own small files without leaving one half-written.
#include <string>
#include <string_view>

namespace pigmora {

// Replaces the file with `bytes` through a temporary file in its folder that is
// synced and then renamed over it, so the old file stays whole until the new
// one is complete. A symbolic link stays and the file it names is replaced; the
// file keeps its permission bits. Throws FileWriteError(path) when the file or
// its folder is read-only, the path is no regular file, or any step fails.
void ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace pigmora
