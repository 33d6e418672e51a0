/*
 * Passes a collection's count and count events on to its own followers, through two relays that
 * listen to the current source. Changing the source drops the relays from the old one first, so
 * they never listen to two. Setting or disconnecting a source is silent, while releasing and
 * resuming tell the followers.
 */
#include "Source/Common/Morvik/SkinEngine/Model/CFollowedCollection.h"

namespace Morvik {
namespace SkinEngine {

CFollowedCollection::CFollowedCollection()
    : m_source(nullptr)
    , m_changingRelay(this, &CFollowedCollection::OnCountChanging)
    , m_changedRelay(this, &CFollowedCollection::OnCountChanged)
{
}

CFollowedCollection::~CFollowedCollection()
{
    Disconnect();
}

void CFollowedCollection::SetSource(DataModel::IConstCollection* source)
{
    Disconnect();
    m_source = source;
    if (!m_source)
        return;
    m_source->GetCountChangingEventProvider()->AddListener(m_changingRelay);
    m_source->GetCountChangedEventProvider()->AddListener(m_changedRelay);
}

void CFollowedCollection::Release()
{
    if (!m_source)
        return;
    // The source goes before the followers are told, so one asking for the count while notified
    // already reads 0.
    Disconnect();
    m_countChanging.Notify(0);
    m_countChanged.Notify();
}

void CFollowedCollection::Resume(DataModel::IConstCollection* source)
{
    SetSource(source);
    // Tells the new source's count even when it is 0 or the source is null.
    m_countChanging.Notify(GetCount());
    m_countChanged.Notify();
}

int CFollowedCollection::GetCount() const
{
    return m_source ? m_source->GetCount() : 0;
}

void CFollowedCollection::Disconnect()
{
    if (!m_source)
        return;
    m_source->GetCountChangingEventProvider()->RemoveListener(&m_changingRelay);
    m_source->GetCountChangedEventProvider()->RemoveListener(&m_changedRelay);
    m_source = nullptr;
}

void CFollowedCollection::OnCountChanging(int count)
{
    m_countChanging.Notify(count);
}

void CFollowedCollection::OnCountChanged()
{
    m_countChanged.Notify();
}

} // namespace SkinEngine
} // namespace Morvik
