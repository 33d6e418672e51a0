#pragma once

#include <memory>
#include <vector>

#include "Source/Common/Morvik/SkinEngine/Core/CSkinParser.h"
#include "Source/Common/Morvik/SkinEngine/Core/IParsedTemplate.h"
#include "Source/Common/Morvik/SkinEngine/Core/ISkinCollectionItemFactory.h"
#include "Source/Common/Morvik/SkinEngine/Model/CCollectionBudget.h"
#include "Source/Common/Morvik/SkinEngine/Model/ISkinModel.h"
#include "framework/datamodel/CRecorderBudget.h"
#include "framework/foundation/serialization/CMemDataObject.h"

namespace Morvik {
namespace SkinEngine {

// Builds the items of a model collection: each item is a model of its own
// under the parent model, filled by replaying the recorded content with the
// item's variables and linked at once; its objects join the parent's
// dictionary and leave it again, destroyed, when the item is disconnected.
// Items draw on the budget of every collection of the model.
class CSkinModelCollectionItemFactory : public virtual ISkinCollectionItemFactory
{
public:
    // Over parent (not owned), the recorded content (owned), a snapshot of
    // parser's file paths and the budgets shared by the model's collections
    // and by its recorders over time.
    CSkinModelCollectionItemFactory(ISkinModel& parent, IParsedTemplate* content, CSkinParser& parser,
        std::shared_ptr<CCollectionBudget> budget, std::shared_ptr<DataModel::Objects::CRecorderBudget> recorderBudget);
    // Destroys the remaining items.
    ~CSkinModelCollectionItemFactory() override;

    CSkinModelCollectionItemFactory(const CSkinModelCollectionItemFactory&) = delete;
    CSkinModelCollectionItemFactory& operator=(const CSkinModelCollectionItemFactory&) = delete;

    // The number of item slots.
    int GetCount() const override { return static_cast<int>(m_items.size()); }
    void BeginResize(int delta) override;
    // Builds the model of item index in its slot, unless the budget refuses it.
    void CreateItem(int index, const Containers::IConstNamedAttributes& attributes) override;
    // Disconnects the item (when the collection has not) and deletes it once the outermost running handler returned.
    void DestroyItem(int index) override;
    ISkinCollectionItem* GetItem(int index) override;
    void EndResize(int delta) override;

private:
    class CItem;

    // Disconnects item now; it is deleted after the running handlers, or with this factory if that is first.
    void Discard(std::unique_ptr<CItem> item);

    ISkinModel& m_parent;
    std::unique_ptr<IParsedTemplate> m_content;
    Serialization::CMemDataObject m_parserState;
    std::shared_ptr<CCollectionBudget> m_budget;
    std::shared_ptr<DataModel::Objects::CRecorderBudget> m_recorderBudget;
    std::vector<std::unique_ptr<CItem>> m_items;
    // Disconnected items waiting for the running handlers to return.
    std::shared_ptr<std::vector<std::unique_ptr<CItem>>> m_discarded;
};

} // namespace SkinEngine
} // namespace Morvik
