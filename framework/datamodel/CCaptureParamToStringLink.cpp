/*
 * Keeps a target string equal to the source parameter's value as text. Transfer formats and
 * writes; a new source hands its description to the formatter, and a formatter change comes back
 * through Reapply.
 */
#include "framework/datamodel/CCaptureParamToStringLink.h"

#include "framework/foundation/core/CCharString.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

CCaptureParamToStringLink::CCaptureParamToStringLink(Source* source, Target* target)
    : TBaseCaptureObjectLink<Source, Target>(source, target)
    , m_formatter("%.1f", false, "{text_value} {unit}")
    , m_formatterListener(this, &CCaptureParamToStringLink::Reapply)
{
    m_formatter.GetChangedEvent().AddListener(&m_formatterListener);
}

CCaptureParamToStringLink::~CCaptureParamToStringLink()
{
    m_formatter.GetChangedEvent().RemoveListener(&m_formatterListener);
}

void CCaptureParamToStringLink::Transfer()
{
    Source* source = GetSource();
    Target* target = GetTarget();
    if (!source || !target)
        return;
    // ValueToText hands back the text through this pointer; owner then holds it while the target
    // reads it.
    char* text = nullptr;
    m_formatter.ValueToText(source->GetValue(), &text);
    Core::CCharString owner;
    owner.SetAttached(text);
    target->SetValue(owner.GetString());
}

void CCaptureParamToStringLink::OnSourceChanged()
{
    // Without a source, a default description replaces the previous parameter's.
    if (Source* source = GetSource())
        m_formatter.SetParamInfo(source->GetInfo());
    else
        m_formatter.SetParamInfo(CParamInfo());
}

void CCaptureParamToStringLink::Reapply()
{
    // With trigger-on-modify set, a formatter change alone writes nothing.
    if (!IsTriggerOnModify())
        Transfer();
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
