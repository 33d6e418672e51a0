#pragma once

#include "framework/datamodel/CCaptureString.h"
#include "framework/datamodel/CEnumToText.h"
#include "framework/datamodel/IParamInfo.h"

#include <memory>

namespace Morvik {
namespace DataModel {
namespace Objects {

// A string whose text, when written, renames the values of an enumerated
// parameter (a ";"-separated list such as "Sine;Triangle").
class CParamTextEnumValueBuilderString : public CCaptureString
{
public:
    // Renames the values of info, which must not outlive this object.
    explicit CParamTextEnumValueBuilderString(IParamInfo& info);
    ~CParamTextEnumValueBuilderString() override;

    // Stores the text, then installs the value texts it lists (the first for
    // the rounded minimum) as the info's value-to-text, not owned.
    void SetValue(const char* text) override;

private:
    std::unique_ptr<CEnumToText> m_enumToText;
    IParamInfo& m_info;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
