#pragma once

namespace Morvik {
namespace SkinEngine {

// A replay of a template stopped at its inner-content place.
class IParsedTemplateInstance
{
public:
    // Replays the rest of the template; true when the replay has finished.
    virtual bool Resume() = 0;
    // Destroys the object.
    virtual ~IParsedTemplateInstance() { }
};

} // namespace SkinEngine
} // namespace Morvik
