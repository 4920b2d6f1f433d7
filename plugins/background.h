#pragma once
// Work the window need not wait for, such as reaping an ended helper, which
// may take milliseconds to give back its memory: done in order on one thread
// of the plug-in host's own, started when first needed. A new thread for
// each job would cost the window more than some of the jobs themselves.
#include <functional>

namespace pigmora {

// Runs job on that thread; at once on this one when no thread can be had.
void RunInBackground(std::function<void()> job);

}  // namespace pigmora
