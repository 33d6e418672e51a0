/*
 * Ties an item's skin data to its parent from construction until the first Disconnect, with
 * m_share doubling as the mark that it is still connected.
 */
#include "Source/Common/Morvik/SkinEngine/Window/CSkinUICollectionItem.h"

#include "Source/Common/Morvik/SkinEngine/Model/ModelPublishing.h"

namespace Morvik {
namespace SkinEngine {

CSkinUICollectionItem::CSkinUICollectionItem(ISkinUI& parent, std::shared_ptr<CCollectionBudget> budget)
    : m_parent(parent)
    , m_share(std::in_place, std::move(budget))
    , m_skinData(parent.GetModel().GetTimerProvider(), parent.GetModel().GetThreadInvoker(), nullptr)
{
    m_parent.AddCapture(&m_skinData);
}

CSkinUICollectionItem::~CSkinUICollectionItem()
{
    Disconnect();
}

void CSkinUICollectionItem::Disconnect()
{
    // The destructor comes here again after an earlier Disconnect, when m_parent may be gone
    // already.
    if (!m_share)
        return;
    m_parent.RemoveCapture(&m_skinData);
    RemoveModelObjects(&m_parent.GetModel(), &m_skinData.GetModel());
    m_skinData.DisconnectKeepingObjects();
    m_share.reset();
}

} // namespace SkinEngine
} // namespace Morvik
