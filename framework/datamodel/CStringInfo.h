#pragma once

#include "framework/datamodel/CObjectInfo.h"
#include "framework/datamodel/IConstStringInfo.h"
#include "framework/foundation/core/CCharString.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// The description of a string capture, filled by its creator.
class CStringInfo : public CObjectInfo, public virtual IConstStringInfo
{
public:
    // Empty name, comment and default.
    CStringInfo();

    // The default text, "" when unset.
    const char* GetDefault() const override;
    // Stores a copy of text (null clears it) and notifies once, changed or not.
    void SetDefault(const char* text);
    // Copies name, comment and default, then notifies once.
    void CopyFrom(const IConstStringInfo& source);
    using CObjectInfo::CopyFrom;

private:
    Core::CCharString m_default;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
