#pragma once

#include "framework/datamodel/IConstStringInfo.h"
#include "framework/datamodel/TICaptureObject.h"
#include "framework/datamodel/TMultipleCaptureObjectLink.h"
#include "framework/foundation/core/CCharString.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// Joins several strings with a separator into several target strings.
class CMultipleCaptureStringLink
    : public TMultipleCaptureObjectLink<TIConstCaptureObject<const char*, IConstStringInfo>,
          TICaptureObject<const char*, IConstStringInfo>>
{
public:
    typedef TIConstCaptureObject<const char*, IConstStringInfo> Source;
    typedef TICaptureObject<const char*, IConstStringInfo> Target;

    // Empty separator, disabled.
    CMultipleCaptureStringLink();
    // Stops listening.
    ~CMultipleCaptureStringLink() override;

    // Replaces the separator (null is empty); re-applies when it changed.
    void SetSeparator(const char* separator);

protected:
    // Writes the joined texts into every target, the trigger included.
    void Transfer(Source* trigger) override;

private:
    Core::CCharString m_separator;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
