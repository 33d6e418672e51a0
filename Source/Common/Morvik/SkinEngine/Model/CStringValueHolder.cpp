/*
 * Keeps one text behind a lock of its own, held for each single read, comparison or replacement,
 * with null treated as "" on the way in.
 */
#include "Source/Common/Morvik/SkinEngine/Model/CStringValueHolder.h"

#include <cstring>

#include "framework/foundation/core/CAutoLock.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

const char* CStringValueHolder::Get() const
{
    Core::CAutoLock lock(&m_lock);
    return m_text.GetString();
}

void CStringValueHolder::Set(const char* value)
{
    Core::CAutoLock lock(&m_lock);
    m_text.Set(value ? value : "", true);
}

bool CStringValueHolder::Differs(const char* value) const
{
    Core::CAutoLock lock(&m_lock);
    return std::strcmp(m_text.GetString(), value ? value : "") != 0;
}

bool CStringValueHolder::TakeFrom(const CStringValueHolder& other)
{
    // The copy is made under the other holder's lock alone, released before Differs and Set take
    // this one's, so two holders taking from each other cannot deadlock.
    Core::CCharString copy;
    {
        Core::CAutoLock lock(&other.m_lock);
        copy.Set(other.m_text.GetString(), true);
    }
    if (!Differs(copy.GetString()))
        return false;
    Set(copy.GetString());
    return true;
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
