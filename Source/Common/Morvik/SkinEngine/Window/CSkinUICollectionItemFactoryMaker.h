#pragma once

#include "Source/Common/Morvik/SkinEngine/Factory/ISkinUICollectionItemFactoryMaker.h"

#include <utility>
#include <vector>

namespace Morvik {
namespace GUI {
class CResourcesManager;
} // namespace GUI
namespace SkinEngine {

class CSkinUICollectionItemFactory;

// Makes the item factories of UI collections and lets those made with an
// open list open their items' widgets themselves once that list's skin is
// complete. It hears of every item factory destroyed, so it never touches
// one that the model deleted.
class CSkinUICollectionItemFactoryMaker : public virtual ISkinUICollectionItemFactoryMaker
{
public:
    // Items are built with resources (not owned).
    explicit CSkinUICollectionItemFactoryMaker(GUI::CResourcesManager* resources);
    // The item factories still alive stop reporting to it.
    ~CSkinUICollectionItemFactoryMaker() override;

    CSkinUICollectionItemFactoryMaker(const CSkinUICollectionItemFactoryMaker&) = delete;
    CSkinUICollectionItemFactoryMaker& operator=(const CSkinUICollectionItemFactoryMaker&) = delete;

    // A UI item factory, or null (content deleted) when parent is no skin UI.
    ISkinCollectionItemFactory* MakeFactory(ISkinUISink& parent, IParsedTemplate* content,
        const CSkinUIElementsHandler::CHandlerState& state, CSkinParser& parser, ISkinWidgetOpenList* openList,
        std::shared_ptr<CCollectionBudget> budget) override;
    // Detaches the live item factories made with openList.
    void ForgetOpenList(ISkinWidgetOpenList* openList) override;

private:
    class CMadeFactory;

    void Forget(CMadeFactory* factory);

    GUI::CResourcesManager* m_resources;
    // Every live factory made here, with its open list until forgotten.
    std::vector<std::pair<CMadeFactory*, ISkinWidgetOpenList*>> m_made;
};

} // namespace SkinEngine
} // namespace Morvik
