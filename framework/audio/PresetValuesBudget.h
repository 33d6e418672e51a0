#pragma once

#include <string>

namespace Morvik {
namespace Audio {
namespace Plugin {

// Why the preset read from file was not applied: its values would take the load past the budget of one
// (Limits::kPresetValues at Limits::kPresetValueNanoseconds each). Names the file.
std::string PresetValuesPastBudgetText(const char* file);

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
