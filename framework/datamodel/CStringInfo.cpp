#include "framework/datamodel/CStringInfo.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

CStringInfo::CStringInfo() = default;

const char* CStringInfo::GetDefault() const
{
    return m_default.GetString();
}

void CStringInfo::SetDefault(const char* text)
{
    // Copied first: text may be this info's own storage.
    Core::CCharString copy(text);
    m_default = copy;
    NotifyChanged();
}

void CStringInfo::CopyFrom(const IConstStringInfo& source)
{
    CopyTexts(source);
    Core::CCharString copy(source.GetDefault());
    m_default = copy;
    NotifyChanged();
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
