/*
 * Keeps a list of the item factories it made, which others own and may delete at any time. A
 * factory takes itself off the list in its destructor, and the maker's destructor cuts the link in
 * the factories still listed, so either side can go first. The open list kept beside a factory
 * serves to find the ones to detach when that list is done with.
 */
#include "Source/Common/Morvik/SkinEngine/Window/CSkinUICollectionItemFactoryMaker.h"

#include "Source/Common/Morvik/SkinEngine/Window/CSkinUICollectionItemFactory.h"
#include "Source/Common/Morvik/SkinEngine/Window/ISkinUI.h"

#include <algorithm>
#include <memory>

namespace Morvik {
namespace SkinEngine {

// An item factory that tells its maker when it goes (the model deletes it
// at any time: when no collection was pending, or with the collection).
class CSkinUICollectionItemFactoryMaker::CMadeFactory : public CSkinUICollectionItemFactory
{
public:
    CMadeFactory(CSkinUICollectionItemFactoryMaker* maker, ISkinUI& parent, IParsedTemplate* content,
        GUI::CResourcesManager* resources, const HandlerState& state, CSkinParser& parser,
        std::shared_ptr<CCollectionBudget> budget)
        : CSkinUICollectionItemFactory(parent, content, resources, state, parser, std::move(budget)), m_maker(maker)
    {
        SetCollectionFactoryMaker(maker);
    }
    ~CMadeFactory() override
    {
        // Runs before the base destructor discards the items, so the maker's list holds no
        // half-destroyed factory.
        if (m_maker)
            m_maker->Forget(this);
    }
    // The maker goes first.
    void LeaveMaker()
    {
        // Without this the factory's destructor would call Forget on a maker that is gone.
        m_maker = nullptr;
        SetCollectionFactoryMaker(nullptr);
    }

private:
    CSkinUICollectionItemFactoryMaker* m_maker;
};

CSkinUICollectionItemFactoryMaker::CSkinUICollectionItemFactoryMaker(GUI::CResourcesManager* resources)
    : m_resources(resources)
{
}

CSkinUICollectionItemFactoryMaker::~CSkinUICollectionItemFactoryMaker()
{
    // LeaveMaker does not touch m_made, so the loop stays valid.
    for (auto& made : m_made)
        made.first->LeaveMaker();
}

ISkinCollectionItemFactory* CSkinUICollectionItemFactoryMaker::MakeFactory(ISkinUISink& parent,
    IParsedTemplate* content, const CSkinUIElementsHandler::CHandlerState& state, CSkinParser& parser,
    ISkinWidgetOpenList* openList, std::shared_ptr<CCollectionBudget> budget)
{
    // Takes content at once, so the early return below deletes it.
    std::unique_ptr<IParsedTemplate> owned(content);
    auto* ui = dynamic_cast<ISkinUI*>(&parent);
    if (!ui)
        return nullptr;
    auto* factory = new CMadeFactory(this, *ui, owned.release(), m_resources, state, parser, std::move(budget));
    factory->SetElementsHandler(openList);
    m_made.emplace_back(factory, openList);
    return factory;
}

void CSkinUICollectionItemFactoryMaker::ForgetOpenList(ISkinWidgetOpenList* openList)
{
    if (!openList)
        return;
    // Detached factories stay listed: they still report their end.
    for (auto& made : m_made) {
        // Several factories can share one open list, so the search goes on after a match.
        if (made.second == openList) {
            made.first->SetElementsHandler(nullptr);
            made.second = nullptr;
        }
    }
}

void CSkinUICollectionItemFactoryMaker::Forget(CMadeFactory* factory)
{
    m_made.erase(std::remove_if(m_made.begin(), m_made.end(), [&](const auto& made) { return made.first == factory; }),
        m_made.end());
}

} // namespace SkinEngine
} // namespace Morvik
