#pragma once

#include "framework/foundation/core/CStopCheck.h"

#include <string>

namespace Morvik {
namespace Audio {
namespace Plugin {

// A preset the user picks by name.
class IPreset
{
public:
    // The name; valid until the next call on the same preset.
    virtual const char* GetName() = 0;
    // Sets the plug-in's state from the preset, asking stop while its values are applied: false when there was
    // none to apply, or the stop cut it short and the state was put back as it was.
    virtual bool Apply(const Core::CStopCheck& stop) = 0;
    // Why the last Apply refused the preset (its values would take the load past its budget, naming its file; the
    // state refused them, in its own words): the state was put back as it was. Empty when it did not.
    virtual std::string GetRefusal() const = 0;
    virtual ~IPreset() { }
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
