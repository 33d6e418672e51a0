#pragma once

#include "framework/datamodel/CParamDataToText.h"
#include "framework/datamodel/IConstParamInfo.h"
#include "framework/datamodel/IConstStringInfo.h"
#include "framework/datamodel/TBaseCaptureObjectLink.h"
#include "framework/datamodel/TICaptureObject.h"
#include "framework/foundation/core/TCommand.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// Writes a parameter's value, formatted with the parameter's own
// description, into a string.
class CCaptureParamToStringLink : public TBaseCaptureObjectLink<TIConstCaptureObject<float, IConstParamInfo>,
                                      TICaptureObject<const char*, IConstStringInfo>>
{
public:
    typedef TIConstCaptureObject<float, IConstParamInfo> Source;
    typedef TICaptureObject<const char*, IConstStringInfo> Target;

    // Formats with "%.1f", no unit prefixes, "{text_value} {unit}"; inactive.
    CCaptureParamToStringLink(Source* source = nullptr, Target* target = nullptr);
    // Stops listening to the formatter and detaches.
    ~CCaptureParamToStringLink() override;

    // The formatter, for its creator to configure; a change re-applies at once
    // unless trigger-on-modify is set.
    CParamDataToText& GetFormatter() { return m_formatter; }

protected:
    // Writes the source's formatted value into the target.
    void Transfer() override;
    // Gives the formatter the new source's description (or a default one).
    void OnSourceChanged() override;

private:
    void Reapply();

    CParamDataToText m_formatter;
    Core::TCommand<CCaptureParamToStringLink> m_formatterListener;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
