#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CSkinParser.h"
#include "Source/Common/Morvik/SkinEngine/Core/IParsedTemplate.h"
#include "Source/Common/Morvik/SkinEngine/Core/ISkinCollectionItemFactory.h"
#include "Source/Common/Morvik/SkinEngine/Factory/CSkinUIElementsHandler.h"
#include "Source/Common/Morvik/SkinEngine/Factory/ISkinUICollectionItemFactoryMaker.h"
#include "Source/Common/Morvik/SkinEngine/Factory/ISkinWidgetOpenList.h"
#include "Source/Common/Morvik/SkinEngine/Window/CSkinUICollectionItem.h"
#include "Source/Common/Morvik/SkinEngine/Window/ISkinUI.h"
#include "framework/foundation/serialization/CMemDataObject.h"

#include <memory>
#include <vector>

namespace Morvik {
namespace GUI {
class CResourcesManager;
} // namespace GUI
namespace SkinEngine {

// Builds the items of a collection in the UI part of a skin: each item
// replays the recorded content through an element handler of its own into
// a skin data of its own, starting where the previous item ended.
class CSkinUICollectionItemFactory : public virtual ISkinCollectionItemFactory
{
public:
    typedef CSkinUIElementsHandler::CHandlerState HandlerState;

    // Items go under parent (not owned) from startState on; content is
    // owned; the file paths of parser are kept for the replays; items draw
    // on budget, shared by the collections of the skin's model.
    CSkinUICollectionItemFactory(ISkinUI& parent, IParsedTemplate* content, GUI::CResourcesManager* resources,
        const HandlerState& startState, CSkinParser& parser, std::shared_ptr<CCollectionBudget> budget);
    // Discards the remaining items.
    ~CSkinUICollectionItemFactory() override;

    CSkinUICollectionItemFactory(const CSkinUICollectionItemFactory&) = delete;
    CSkinUICollectionItemFactory& operator=(const CSkinUICollectionItemFactory&) = delete;

    // The pending-command list items share while the skin is still built
    // (null: each item's handler runs its own).
    void SetElementsHandler(ISkinWidgetOpenList* list) { m_openList = list; }
    // Where the items' own collections get their item factories (not owned).
    void SetCollectionFactoryMaker(ISkinUICollectionItemFactoryMaker* maker) { m_maker = maker; }

    // The number of item slots.
    int GetCount() const override { return static_cast<int>(m_items.size()); }
    // Hides the container while items change; adds slots for a growth.
    void BeginResize(int delta) override;
    // Builds item index from the recorded content, unless the budget refuses it.
    void CreateItem(int index, const Containers::IConstNamedAttributes& attributes) override;
    // Discards item index.
    void DestroyItem(int index) override;
    // Item index, or null.
    ISkinCollectionItem* GetItem(int index) override;
    // Shows the container again; drops slots for a shrink.
    void EndResize(int delta) override;

private:
    Layout::ILayoutCell* Container() const;
    // Disconnects item now and deletes it after the running handlers (its model's objects with this factory if
    // that comes first).
    void Discard(std::unique_ptr<CSkinUICollectionItem> item);

    ISkinUI& m_parent;
    std::unique_ptr<IParsedTemplate> m_content;
    GUI::CResourcesManager* m_resources;
    Serialization::CMemDataObject m_parserState;
    std::shared_ptr<CCollectionBudget> m_budget;
    bool m_savedDisplayed = false;
    bool m_savedActive = false;
    ISkinWidgetOpenList* m_openList = nullptr;
    ISkinUICollectionItemFactoryMaker* m_maker = nullptr;
    // Entry i is the state item i starts in: one more than there are items.
    std::vector<HandlerState> m_handlerStates;
    std::vector<std::unique_ptr<CSkinUICollectionItem>> m_items;
    // Discarded items that may still wait for the running handlers.
    std::vector<std::weak_ptr<CSkinUICollectionItem>> m_discarded;
};

} // namespace SkinEngine
} // namespace Morvik
