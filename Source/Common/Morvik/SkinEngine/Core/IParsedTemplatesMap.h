#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/IParsedTemplate.h"
#include "framework/foundation/serialization/ISerializable.h"

namespace Morvik {
namespace SkinEngine {

// The templates of a template parser by id.
class IParsedTemplatesMap : public virtual Serialization::ISerializable
{
public:
    // The template of that id (kept by the map), or null.
    virtual IParsedTemplate* Find(const char* id) = 0;
    // Takes the template of that id out of the map (the caller owns it), or null.
    virtual IParsedTemplate* Detach(const char* id) = 0;
};

} // namespace SkinEngine
} // namespace Morvik
