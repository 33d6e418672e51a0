/*
 * Keeps a parameter's value as formatted text and notifies when that text differs. A change of the
 * value or of the formatter leads to Update, while a new description goes into the formatter
 * first, whose change event then leads to Update. The parameter's capture events are passed on,
 * and its capture state is read from it on request. The parameter must still be alive whenever its
 * listeners are removed, in Connect and in the destructor.
 */
#include "framework/datamodel/controls/CBaseParamTextViewer.h"

#include <cassert>

namespace Morvik {
namespace DataModel {
namespace Controls {

CBaseParamTextViewer::CBaseParamTextViewer(IConstParam& param) : CBaseParamTextViewer(param, ETrailingBlanks::eKept)
{
}

CBaseParamTextViewer::CBaseParamTextViewer(IConstParam& param, ETrailingBlanks trailingBlanks)
    : m_formatter("%.1f", false, "{text_value} {unit}")
    , m_trailingBlanks(trailingBlanks)
    , m_param(&param)
    , m_updateListener(this)
    , m_beginListener(this)
    , m_endListener(this)
    , m_infoListener(this)
{
    AddParamListeners();
    m_formatter.SetParamInfo(m_param->GetInfo());
    if (Objects::IsDiscreteType(m_param->GetInfo().GetType()))
        m_formatter.SetFormat("%.0f");
    m_formatter.GetChangedEvent().AddListener(&m_updateListener);
    // Once, with the format settled: nobody listens to the text yet.
    Update();
}

CBaseParamTextViewer::~CBaseParamTextViewer()
{
    // The listener members are declared after m_formatter and so are destroyed before it; the
    // formatter has to let go of its listener here.
    m_formatter.GetChangedEvent().RemoveListener(&m_updateListener);
    RemoveParamListeners();
}

Core::IEventProvider& CBaseParamTextViewer::GetValueChangedEvents()
{
    return m_textChanged;
}

const char* CBaseParamTextViewer::GetValue() const
{
    return m_text.GetString();
}

IConstParam& CBaseParamTextViewer::GetParam()
{
    return *m_param;
}

Core::IEventProvider& CBaseParamTextViewer::GetBeginCaptureEvent()
{
    return m_captureBegun.Get();
}

Core::IEventProvider& CBaseParamTextViewer::GetEndCaptureEvent()
{
    return m_captureEnded.Get();
}

bool CBaseParamTextViewer::IsCapturing() const
{
    return m_param->IsCapturing();
}

void CBaseParamTextViewer::Update()
{
    // Tells OnParamInfoChanged that the formatter's event got this far, even when the text turns
    // out the same.
    m_formatted = true;
    char* text = nullptr;
    m_formatter.ValueToText(m_param->GetValue(), &text);
    Core::CCharString formatted(text, true);
    if (m_trailingBlanks == ETrailingBlanks::eDropped) {
        // For "3.1 " the length goes from 4 to 3. A text of blanks alone ends at 0, where the
        // length test stops the loop before it reads at -1.
        int length = formatted.GetLength();
        while (length > 0 && *formatted.GetStringAt(length - 1) == ' ')
            --length;
        formatted.Truncate(length);
    }
    // A change that the format hides stays silent: with "%.1f", 3.11 and 3.14 both read 3.1.
    if (formatted == m_text)
        return;
    m_text.Set(formatted);
    m_textChanged.Notify();
}

void CBaseParamTextViewer::Connect(IConstParam* param)
{
    assert(param);
    if (!param)
        return;
    // Must run while m_param is still the old parameter, since the listeners are removed through
    // it.
    RemoveParamListeners();
    m_param = param;
    AddParamListeners();
    OnParamInfoChanged();
}

void CBaseParamTextViewer::OnParamInfoChanged()
{
    // The formatter's change event formats the text, unless a change's work
    // budget is spent and skips it: then it is formatted here.
    m_formatted = false;
    m_formatter.SetParamInfo(m_param->GetInfo());
    if (!m_formatted)
        Update();
}

void CBaseParamTextViewer::OnParamCaptureBegun()
{
    m_captureBegun.Notify();
}

void CBaseParamTextViewer::OnParamCaptureEnded()
{
    m_captureEnded.Notify();
}

void CBaseParamTextViewer::AddParamListeners()
{
    m_param->GetValueChangedEvents().AddListener(&m_updateListener);
    m_param->GetBeginCaptureEvent().AddListener(&m_beginListener);
    m_param->GetEndCaptureEvent().AddListener(&m_endListener);
    m_param->GetInfo().GetInfoChangedEvents().AddListener(&m_infoListener);
}

void CBaseParamTextViewer::RemoveParamListeners()
{
    m_param->GetValueChangedEvents().RemoveListener(&m_updateListener);
    m_param->GetBeginCaptureEvent().RemoveListener(&m_beginListener);
    m_param->GetEndCaptureEvent().RemoveListener(&m_endListener);
    m_param->GetInfo().GetInfoChangedEvents().RemoveListener(&m_infoListener);
}

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
