#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CSkinCollectionBase.h"
#include "Source/Common/Morvik/SkinEngine/Core/ICollection.h"

namespace Morvik {
namespace SkinEngine {

// A COLLECTION: its count is set from outside.
class CSkinCollection : public CSkinCollectionBase, public virtual DataModel::ICollection
{
public:
    // An empty collection named id.
    explicit CSkinCollection(const char* id);
    // The requested number of items.
    int GetCount() const override { return CSkinCollectionBase::GetCount(); }
    // Stores a changed count and brings the items to it.
    void SetCount(int count) override;
};

} // namespace SkinEngine
} // namespace Morvik
