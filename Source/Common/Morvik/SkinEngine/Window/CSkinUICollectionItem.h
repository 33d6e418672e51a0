#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/ISkinCollectionItem.h"
#include "Source/Common/Morvik/SkinEngine/Model/CCollectionItemShare.h"
#include "Source/Common/Morvik/SkinEngine/Window/CGUISkinData.h"
#include "Source/Common/Morvik/SkinEngine/Window/ISkinUI.h"

#include <optional>

namespace Morvik {
namespace SkinEngine {

// One item of a UI collection: a skin data of its own, whose model runs on
// the parent's timer and invoker, whose edits count as the parent's and
// whose model names also live in the parent's model until it goes.
class CSkinUICollectionItem : public virtual ISkinCollectionItem
{
public:
    // An empty item under parent (not owned), watched as one of its
    // captures, admitted by budget.
    CSkinUICollectionItem(ISkinUI& parent, std::shared_ptr<CCollectionBudget> budget);
    // Disconnects (when not yet), then the skin data clears itself.
    ~CSkinUICollectionItem() override;

    CSkinUICollectionItem(const CSkinUICollectionItem&) = delete;
    CSkinUICollectionItem& operator=(const CSkinUICollectionItem&) = delete;

    // Leaves the parent for good (its capture, its model names and its trees) and gives its share back; once
    // disconnected the item no longer reaches the parent, which may go first. Its model's objects stay till the
    // model is cleared.
    void Disconnect() override;
    // The item's skin data.
    CGUISkinData& GetSkinData() { return m_skinData; }
    // What it took of its model's collection budget.
    CCollectionItemShare& GetShare() { return *m_share; }

private:
    ISkinUI& m_parent;
    // Given back once the skin data (and the items of its own collections) left; empty once disconnected.
    std::optional<CCollectionItemShare> m_share;
    CGUISkinData m_skinData;
};

} // namespace SkinEngine
} // namespace Morvik
