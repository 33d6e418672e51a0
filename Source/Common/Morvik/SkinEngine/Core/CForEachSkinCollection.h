#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CSkinCollectionBase.h"
#include "framework/foundation/core/TArgCommand.h"
#include "framework/foundation/core/TCommand.h"

#include <utility>
#include <vector>

namespace Morvik {
namespace SkinEngine {

// A FOREACH: its count is the smallest count of the collections it follows.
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

    // Follows collection (not null, not owned) known as id.
    void AddFollowedCollection(const char* id, DataModel::IConstCollection* collection);
    // The same operation under the name the skin model uses.
    void Follow(const char* id, DataModel::IConstCollection* collection) { AddFollowedCollection(id, collection); }

private:
    void OnFollowedCountChanging(int newCount);
    void OnFollowedCountChanged();
    void Recompute();

    std::vector<std::pair<Core::CCharString, DataModel::IConstCollection*>> m_followed;
    Core::TArgCommand<CForEachSkinCollection, int> m_changingListener;
    Core::TCommand<CForEachSkinCollection> m_changedListener;
};

} // namespace SkinEngine
} // namespace Morvik
