#pragma once
// A look at a plug-in file before it is loaded: the loader maps its segments
// and faults (SIGBUS) on any that the file does not hold.
#include <string>

namespace PlugHost {

// Throws CPlugHostError with one line naming the file when it is not a whole
// 64-bit ELF shared object of this machine: header, program and section
// header tables and every segment's bytes must lie inside the file.
void CheckPlugInFile(const std::string& path);

} // namespace PlugHost
