#pragma once
#include <cstdint>

namespace Platform {

// Path of the main executable, in the manner of the desktop loader's query:
// with a null buffer or a too small size, stores the size needed (without the
// terminating NUL) in *size and returns -1; otherwise copies the
// NUL-terminated path and returns 0. *size is 0 when no path is known.
int GetExecutablePath(char* buffer, uint32_t* size);

} // namespace Platform
