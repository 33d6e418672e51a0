#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CSkinParser.h"
#include "Source/Common/Morvik/SkinEngine/Core/IParsedTemplate.h"
#include "Source/Common/Morvik/SkinEngine/Core/ISkinCollectionItemFactory.h"
#include "Source/Common/Morvik/SkinEngine/Factory/CSkinUIElementsHandler.h"
#include "Source/Common/Morvik/SkinEngine/Factory/ISkinUISink.h"
#include "Source/Common/Morvik/SkinEngine/Factory/ISkinWidgetOpenList.h"
#include "Source/Common/Morvik/SkinEngine/Model/CCollectionBudget.h"

#include <memory>

namespace Morvik {
namespace SkinEngine {

// Makes the item factories of the collections in the UI part of a skin. The
// item factories live above the element handler, so the handler only asks
// for them through this.
class ISkinUICollectionItemFactoryMaker
{
public:
    // An item factory whose items go under parent from state on, replaying
    // content (owned from now on, also when the answer is null) with the
    // public state of parser; its items queue their open commands into
    // openList until that list is forgotten, and draw on budget (shared by
    // the collections of the skin's model).
    virtual ISkinCollectionItemFactory* MakeFactory(ISkinUISink& parent, IParsedTemplate* content,
        const CSkinUIElementsHandler::CHandlerState& state, CSkinParser& parser, ISkinWidgetOpenList* openList,
        std::shared_ptr<CCollectionBudget> budget)
        = 0;
    // The skin behind openList is complete: the item factories still alive
    // that were made with it let their items open their own widgets.
    virtual void ForgetOpenList(ISkinWidgetOpenList* openList) = 0;
    // Destroys the maker.
    virtual ~ISkinUICollectionItemFactoryMaker() { }
};

} // namespace SkinEngine
} // namespace Morvik
