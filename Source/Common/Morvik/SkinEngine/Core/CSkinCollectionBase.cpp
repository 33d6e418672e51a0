#include "Source/Common/Morvik/SkinEngine/Core/CSkinCollectionBase.h"

#include "framework/foundation/core/IntegerToText.h"

namespace Morvik {
namespace SkinEngine {

CSkinCollectionBase::CSkinCollectionBase(const char* id) : m_count(0), m_id(id), m_itemAttributeName("item_id")
{
}

CSkinCollectionBase::~CSkinCollectionBase()
{
    if (m_count != 0) {
        m_count = 0;
        UpdateItems();
    }
    m_itemFactory.reset();
}

void CSkinCollectionBase::Disconnect()
{
    if (!m_itemFactory)
        return;
    const int count = m_itemFactory->GetCount();
    for (int i = 0; i < count; ++i) {
        if (ISkinCollectionItem* item = m_itemFactory->GetItem(i))
            item->Disconnect();
    }
}

void CSkinCollectionBase::PrepareItemAttributes(Containers::CNamedAttributes&, int)
{
}

void CSkinCollectionBase::SetItemId(const char* name)
{
    m_itemAttributeName = name;
}

void CSkinCollectionBase::SetItemFactory(ISkinCollectionItemFactory* factory)
{
    m_itemFactory.reset(factory);
    UpdateItems();
}

void CSkinCollectionBase::GetItemName(int index, Core::CCharString& out) const
{
    MakeItemName(m_id.GetString(), index, out);
}

void CSkinCollectionBase::MakeItemName(const char* id, int index, Core::CCharString& out)
{
    Core::CCharString number;
    Core::IntegerToText(index, number, true);
    out = id;
    out.Append("[");
    out.Append(number);
    out.Append("]");
}

void CSkinCollectionBase::ChangeCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    UpdateItems();
}

void CSkinCollectionBase::UpdateItems()
{
    if (!m_itemFactory)
        return;
    const int old = m_itemFactory->GetCount();
    // Negative counts are refused by the model; treat them as empty here.
    const int count = m_count < 0 ? 0 : m_count;
    if (old == count)
        return;
    m_countChangingEvent.Notify(count);
    m_itemFactory->BeginResize(count - old);
    for (int i = old; i < count; ++i) {
        Containers::CNamedAttributes attributes;
        Core::CCharString name;
        GetItemName(i, name);
        attributes.SetAttribute(m_itemAttributeName.GetString(), name.GetString());
        PrepareItemAttributes(attributes, i);
        m_itemFactory->CreateItem(i, attributes);
    }
    if (old > count) {
        for (int i = count; i < old; ++i) {
            if (ISkinCollectionItem* item = m_itemFactory->GetItem(i))
                item->Disconnect();
        }
        for (int i = count; i < old; ++i)
            m_itemFactory->DestroyItem(i);
    }
    m_itemFactory->EndResize(count - old);
    m_countChangedEvent.Notify();
}

} // namespace SkinEngine
} // namespace Morvik
