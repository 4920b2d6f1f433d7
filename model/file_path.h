#pragma once
// The folder of a file, by one rule for every place that needs it.
#include <string>
#include <string_view>

namespace pigmora {

// The path up to its last "/", without it: "/srv/sets/blue.pcs" gives
// "/srv/sets". A file at the root is in "/", and a bare name in the current
// folder, ".". The path is taken as text: nothing is looked up on disk.
std::string FolderOf(std::string_view path);

}  // namespace pigmora
