#pragma once
// Memory for large pixel areas. Touching a fresh 64 MB area 4 KB page by page
// costs tenths of a second; in huge pages it costs a few milliseconds.
#include <cstddef>

// Asks the system to back the whole pages inside the area with huge pages;
// call it before the area is first written. Small areas are left alone.
void NativeAdviseHugePages(void* area, size_t bytes);
