#pragma once
// The decode helper's own confinement, in the order it is put on:
//
// 1. Limits and time: rlimits, and two timers that end the helper with
//    SIGKILL however it is spent (Start).
// 2. A first seccomp filter, on every thread, before any plug-in is loaded:
//    a library's constructors, and any thread they start, may read files
//    but never write one, reach out, start a program, signal or trace
//    anyone but the helper, or make shared memory (OpenFilter).
// 3. The tight filter, stacked on the first once the plug-ins are loaded,
//    on every thread again: from then on the process opens no file and
//    looks no path up (LockDown).
//
// Plug-ins open and stat their input by name; those calls are trapped and
// answered with a fresh duplicate of the input descriptor, positioned at its
// start (or with its status). Any other name is refused (EACCES), whatever
// the file system shows -- except, under bubblewrap, the system's fonts and
// their configuration, bound read-only into the helper's view for SVG text:
// there the view holds nothing else to read, and no file can grow
// (RLIMIT_FSIZE is 0), so other names are opened read-only as the view has them.
#include <string>

namespace pigmora::helper {

// False when a limit or timer could not be set: the helper must then stop.
bool Start(int idleMs, int hardMs);
bool OpenFilter();
// The descriptor and name that opening by name gives from now on.
void ServeInput(int fd, const std::string& name);
// False when the kernel refused the filter; the helper must then stop.
// readsView: the file system the helper sees is bubblewrap's, and may be read.
bool LockDown(bool readsView);
// A request came: the time the helper may wait for one is over.
void StopIdleTimer();

}  // namespace pigmora::helper
