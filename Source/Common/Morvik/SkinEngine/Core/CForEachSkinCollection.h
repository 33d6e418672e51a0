#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CSkinCollectionBase.h"

#include <memory>
#include <vector>

namespace Morvik {
namespace SkinEngine {

// A FOREACH: an item for each index at which every collection it names has an item, so its count is the
// smallest of their counts, and 0 until it follows all of them.
class CForEachSkinCollection : public CSkinCollectionBase
{
public:
    // A collection named id (may be null) following nothing.
    explicit CForEachSkinCollection(const char* id);
    // Disconnects first, then removes the items.
    ~CForEachSkinCollection() override;

    // Disconnects the items and stops following.
    void Disconnect() override;
    // Names each item after the matching item of every followed collection.
    void PrepareItemAttributes(Containers::CNamedAttributes& attributes, int index) override;

    // Names a collection it is to follow as id: it has no items until that one is followed too.
    void AwaitCollection(const char* id);
    // Follows collection (not null, not owned) known as id, the first awaited one of that id if any.
    void AddFollowedCollection(const char* id, DataModel::IConstCollection* collection);
    // The same operation under the name the skin model uses.
    void Follow(const char* id, DataModel::IConstCollection* collection) { AddFollowedCollection(id, collection); }

private:
    class CFollowed;

    void OnFollowedCountChanging(int newCount);
    void Recompute();

    std::vector<std::unique_ptr<CFollowed>> m_followed;
};

} // namespace SkinEngine
} // namespace Morvik
