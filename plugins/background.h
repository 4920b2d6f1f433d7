#pragma once
// Work the window need not wait for, such as giving back a large picture's
// memory or reaping an ended helper: done in order on one thread of the
// plug-in host's own, started when first needed. A new thread for each job
// would cost the window more than some of the jobs themselves.
#include <functional>

namespace pigmora {

// Runs job on that thread; at once on this one when no thread can be had.
void RunInBackground(std::function<void()> job);

}  // namespace pigmora
