#pragma once
// The decode helper's own confinement, put on after the plug-ins are loaded:
// resource limits, then a seccomp filter. From then on the process opens no
// file, makes no socket, starts no program and signals no one but itself.
//
// Plug-ins open their input by name; those opens are trapped and answered
// with a fresh duplicate of the input descriptor, positioned at its start.
// Any other name is refused (EACCES), whatever the file system shows.
#include <string>

namespace pigmora::helper {

void SetLimits();
// The descriptor and name that opening by name gives from now on.
void ServeInput(int fd, const std::string& name);
// False when the kernel refused the filter; the helper must then stop.
bool LockDown();

}  // namespace pigmora::helper
