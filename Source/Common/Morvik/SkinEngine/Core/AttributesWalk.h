#pragma once

#include "framework/foundation/containers/IConstNamedAttributes.h"

#include <memory>

namespace Morvik {
namespace SkinEngine {

// Calls visit(name, value) for every attribute, names and values walked in step.
template <class F>
void ForEachAttribute(const Containers::IConstNamedAttributes& attributes, F visit)
{
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> names(attributes.GetNames());
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> values(attributes.GetValues());
    if (!names || !values)
        return;
    for (names->First(), values->First(); !names->IsAtEnd() && !values->IsAtEnd(); names->Next(), values->Next())
        visit(names->Get(), values->Get());
}

} // namespace SkinEngine
} // namespace Morvik
