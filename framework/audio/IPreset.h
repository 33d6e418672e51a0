#pragma once

namespace Morvik {
namespace Audio {
namespace Plugin {

// A preset the user picks by name.
class IPreset
{
public:
    // The name; valid until the next call on the same preset.
    virtual const char* GetName() = 0;
    // Sets the plug-in's state from the preset.
    virtual void Apply() = 0;
    virtual ~IPreset() { }
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
