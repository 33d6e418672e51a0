#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/ISkinCollectionItem.h"
#include "framework/foundation/containers/IConstCount.h"
#include "framework/foundation/containers/IConstNamedAttributes.h"

namespace Morvik {
namespace SkinEngine {

// Builds, hands out and destroys the items of a collection; GetCount is the
// number of item slots.
class ISkinCollectionItemFactory : public virtual Containers::IConstCount
{
public:
    // The item slots are about to change by delta.
    virtual void BeginResize(int delta) = 0;
    // Builds the item of index with its template parameters.
    virtual void CreateItem(int index, const Containers::IConstNamedAttributes& attributes) = 0;
    // Destroys the item of index.
    virtual void DestroyItem(int index) = 0;
    // The item of index, or null.
    virtual ISkinCollectionItem* GetItem(int index) = 0;
    // The item slots have changed by delta.
    virtual void EndResize(int delta) = 0;
};

} // namespace SkinEngine
} // namespace Morvik
