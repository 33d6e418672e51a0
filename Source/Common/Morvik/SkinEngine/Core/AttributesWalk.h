#pragma once

#include "framework/foundation/containers/CNamedAttributes.h"

namespace Morvik {
namespace SkinEngine {

// Calls visit(name, value) for every attribute, names and values walked in step.
template <class F>
void ForEachAttribute(const Containers::IConstNamedAttributes& attributes, F visit)
{
    Containers::CNamedAttributes::ForEach(attributes, visit);
}

} // namespace SkinEngine
} // namespace Morvik
