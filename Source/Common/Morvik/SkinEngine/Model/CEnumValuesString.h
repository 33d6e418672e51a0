#pragma once

#include "framework/datamodel/CCaptureString.h"
#include "framework/datamodel/IParamInfo.h"

namespace Morvik {
namespace SkinEngine {

// The "<id>.enum_values" string of an enumerated parameter: writing a
// ";"-separated list installs those texts as the description's values, the
// first one standing for the description's minimum.
class CEnumValuesString : public DataModel::Objects::CCaptureString
{
public:
    // Renames the values of info, which must outlive the string's writes.
    explicit CEnumValuesString(DataModel::Objects::IParamInfo& info);

    // Stores the text and gives the description value texts of its own.
    void SetValue(const char* text) override;

private:
    DataModel::Objects::IParamInfo& m_info;
};

} // namespace SkinEngine
} // namespace Morvik
