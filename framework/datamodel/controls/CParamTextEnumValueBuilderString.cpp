#include "framework/datamodel/controls/CParamTextEnumValueBuilderString.h"

#include "framework/datamodel/controls/NumberConversions.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

CParamTextEnumValueBuilderString::CParamTextEnumValueBuilderString(IParamInfo& info)
    : m_enumToText(new CEnumToText(nullptr, 0)), m_info(info)
{
}

CParamTextEnumValueBuilderString::~CParamTextEnumValueBuilderString() = default;

void CParamTextEnumValueBuilderString::SetValue(const char* text)
{
    CCaptureString::SetValue(text);
    const int first = Controls::SaturatingTruncate(static_cast<double>(m_info.GetMin() + 0.5f));
    // The info drops its pointer to the old texts before they go.
    std::unique_ptr<CEnumToText> rebuilt(new CEnumToText(GetValue(), first));
    m_info.SetValueToText(rebuilt.get(), false);
    m_enumToText = std::move(rebuilt);
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
