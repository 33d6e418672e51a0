#include "Source/Common/Morvik/SkinEngine/Window/CSkinUICollectionItemFactory.h"

#include "Source/Common/Morvik/SkinEngine/Core/IParsedTemplateInstance.h"
#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/foundation/core/CMemMessageLog.h"
#include "framework/foundation/core/CRunningHandlers.h"
#include "framework/gui/layout/IGroupLayoutCell.h"

#include <algorithm>

namespace Morvik {
namespace SkinEngine {

CSkinUICollectionItemFactory::CSkinUICollectionItemFactory(ISkinUI& parent, IParsedTemplate* content,
    GUI::CResourcesManager* resources, const HandlerState& startState, CSkinParser& parser,
    std::shared_ptr<CCollectionBudget> budget)
    : m_parent(parent)
    , m_content(content)
    , m_resources(resources)
    , m_budget(std::move(budget))
    , m_handlerStates(1, startState)
{
    m_parserState.WriteObject("state", parser.GetPublicState());
}

CSkinUICollectionItemFactory::~CSkinUICollectionItemFactory()
{
    // The newest items go first, as their elements were added last.
    while (!m_items.empty()) {
        Discard(std::move(m_items.back()));
        m_items.pop_back();
    }
    // The objects of the items waiting for the handlers go now, with the parent whose timers they may use; their
    // elements wait.
    for (const std::weak_ptr<CSkinUICollectionItem>& waiting : m_discarded) {
        if (std::shared_ptr<CSkinUICollectionItem> item = waiting.lock())
            item->GetSkinData().GetModel().Clear();
    }
}

void CSkinUICollectionItemFactory::Discard(std::unique_ptr<CSkinUICollectionItem> item)
{
    if (!item)
        return;
    // Out of the skin at once; deleted once the outermost handler returned, since the handler of one of its own
    // widgets or objects may be what removed it (a knob lowering its collection's count).
    item->Disconnect();
    std::shared_ptr<CSkinUICollectionItem> held(std::move(item));
    m_discarded.erase(std::remove_if(m_discarded.begin(), m_discarded.end(),
                          [](const std::weak_ptr<CSkinUICollectionItem>& gone) { return gone.expired(); }),
        m_discarded.end());
    m_discarded.push_back(held);
    Core::CRunningHandlers::AfterOutermost([held]() mutable { held.reset(); });
}

Layout::ILayoutCell* CSkinUICollectionItemFactory::Container() const
{
    return m_handlerStates.empty() ? nullptr : m_handlerStates[0].baseGroup;
}

void CSkinUICollectionItemFactory::BeginResize(int delta)
{
    m_budget->TellResize(delta, true);
    if (Layout::ILayoutCell* container = Container()) {
        m_savedDisplayed = container->IsVisible();
        container->SetVisible(false);
        // Laid out once at the end, not once per item.
        m_savedActive = container->IsActive();
        container->SetActive(false);
    }
    if (delta > 0) {
        m_handlerStates.resize(m_handlerStates.size() + static_cast<size_t>(delta));
        m_items.resize(m_items.size() + static_cast<size_t>(delta));
    }
}

void CSkinUICollectionItemFactory::EndResize(int delta)
{
    if (Layout::ILayoutCell* container = Container()) {
        container->SetActive(m_savedActive);
        container->SetVisible(m_savedDisplayed);
    }
    if (delta < 0) {
        const size_t shrink = static_cast<size_t>(-static_cast<int64_t>(delta));
        m_handlerStates.resize(m_handlerStates.size() > shrink ? m_handlerStates.size() - shrink : 1);
        m_items.resize(m_items.size() > shrink ? m_items.size() - shrink : 0);
    }
    m_budget->TellResize(delta, false);
}

void CSkinUICollectionItemFactory::CreateItem(int index, const Containers::IConstNamedAttributes& attributes)
{
    if (index < 0 || static_cast<size_t>(index) >= m_items.size() || !m_content)
        return;
    if (!m_budget->AdmitItem())
        return;
    m_budget->BeginItem();
    auto item = std::make_unique<CSkinUICollectionItem>(m_parent, m_budget);

    // The content sees the skin's folders, not its definitions or variables.
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    m_budget->LimitContent(parser.GetBudget());
    m_parserState.ReadObject("state", parser.GetPublicState());
    {
        CSkinUIElementsHandler handler(&log, &parser, &item->GetSkinData(), m_resources, &m_parent);
        handler.GetModelFactory().ShareCollectionBudget(m_budget);
        handler.SetWidgetOpenList(m_openList);
        handler.SetCollectionFactoryMaker(m_maker);
        handler.RestoreState(m_handlerStates[static_cast<size_t>(index)]);
        handler.SetNotifyRoot(false);
        const Containers::CNamedAttributes none;
        handler.BeginSkin(none);
        // Recorded content has no inner-content place: the replay ends here.
        std::unique_ptr<IParsedTemplateInstance> rest(m_content->CreateInstance(attributes, &parser));
        rest.reset();
        // Charged before the skin's end builds the items of nested collections.
        item->GetShare().Charge(parser.GetBudget());
        handler.EndSkin();
        if (static_cast<size_t>(index) + 1 < m_handlerStates.size())
            m_handlerStates[static_cast<size_t>(index) + 1] = handler.SaveState();
    }

    // Told with the skin's own errors, not in a box of the item's own.
    m_budget->ReportItemErrors(log);
    m_budget->EndItem();
    m_items[static_cast<size_t>(index)] = std::move(item);
}

void CSkinUICollectionItemFactory::DestroyItem(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_items.size())
        return;
    std::unique_ptr<CSkinUICollectionItem>& slot = m_items[static_cast<size_t>(index)];
    if (m_openList && slot)
        slot->GetSkinData().RemoveFromOpenList(m_openList);
    Discard(std::move(slot));
}

ISkinCollectionItem* CSkinUICollectionItemFactory::GetItem(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_items.size())
        return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

} // namespace SkinEngine
} // namespace Morvik
