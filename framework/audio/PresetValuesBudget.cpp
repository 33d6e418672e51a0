/*
 * Builds the refusal text from the Limits constants, so its figures follow them.
 */
#include "framework/audio/PresetValuesBudget.h"

#include "framework/foundation/core/Limits.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

std::string PresetValuesPastBudgetText(const char* file)
{
    // A null file gives an empty name, because building a std::string from a null pointer is
    // undefined.
    return std::string(file ? file : "") + ": applying more than " + std::to_string(Limits::kPresetValues)
        + " values, at " + std::to_string(Limits::kPresetValueNanoseconds)
        + " ns each, would take the load past its budget of " + std::to_string(Limits::kLoadNanoseconds)
        + " ns of one core's work.";
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
