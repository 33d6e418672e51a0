#pragma once

#include "framework/datamodel/CParamInfo.h"
#include "framework/datamodel/CParamValueToText.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// A number formatter whose template may also name the properties of a
// parameter description it holds: "{unit}", "{min}", "{max}", "{default}",
// "{comment}", "{name}" and "{text_value}".
class CParamDataToText : public CParamValueToText
{
public:
    // The settings of the number formatter; the held description is blank.
    CParamDataToText(const char* format, bool useUnitPrefixes, const char* text);
    // Destroys the held description.
    ~CParamDataToText() override;
    CParamDataToText(const CParamDataToText&) = delete;
    CParamDataToText& operator=(const CParamDataToText&) = delete;

    // A new formatter with the same template and number settings and a blank description.
    IParamValueToText* Clone() const override;

    // Copies the description whose properties the template names, then
    // notifies the change event.
    void SetParamInfo(const IConstParamInfo& info);
    // The held description.
    const CParamInfo& GetParamInfo() const { return m_paramInfo; }

protected:
    // Appends the value, a property of the description or the token itself.
    void AppendPlaceholder(Core::CCharString& out, const Core::CCharString& token, float value) const override;

private:
    CParamInfo m_paramInfo;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
