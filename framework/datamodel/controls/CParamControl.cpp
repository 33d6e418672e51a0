/*
 * Turns widget gestures into edits of one parameter: positions are mapped to values and set, and
 * captures are forwarded only when the control's own flag changes. Fine mode multiplies the
 * intervals between positions by a ratio and divides them back on leaving, so the ratio must stay
 * the same in between. Disabling blocks setting and resetting the value, but not captures or fine
 * mode.
 */
#include "framework/datamodel/controls/CParamControl.h"

#include "framework/foundation/core/ChangeAndNotify.h"

#include <cassert>

namespace Morvik {
namespace DataModel {
namespace Controls {

namespace {

const float kPageStepFactor = 5.0f;

} // namespace

CParamControl::CParamControl(IParam& param) : CBaseParamViewer(param), m_param(&param)
{
}

CParamControl::~CParamControl()
{
    // The widget's listeners may already be gone: only the parameter hears of it.
    if (ChangeCapturedQuietly())
        m_param->EndCapture();
}

void CParamControl::BeginCapture()
{
    if (!ChangeCaptured(true))
        return;
    m_param->BeginCapture();
}

void CParamControl::EndCapture()
{
    if (!ChangeCaptured(false))
        return;
    m_param->EndCapture();
}

void CParamControl::SetNormalizedValue(float normalized)
{
    if (!m_enabled)
        return;
    // NaN fails this comparison and so becomes 1, which leaves the next line a real number.
    normalized = 1.0f > normalized ? normalized : 1.0f;
    normalized = normalized > 0.0f ? normalized : 0.0f;
    m_param->SetValue(NormalizedToValue(normalized));
}

void CParamControl::ResetToDefault()
{
    if (!m_enabled)
        return;
    m_param->SetValue(m_param->GetInfo().GetDefault());
}

void CParamControl::SetFineMode(bool on)
{
    if (m_fineMode == on)
        return;
    m_fineMode = on;
    if (on) {
        const int n = GetPositionsCount();
        // Without counted positions there is nothing to refine; the mode still stays on.
        if (n == -1)
            return;
        // Intervals are scaled, not positions, so old positions remain reachable: 11 positions at
        // ratio 10 give 10 * 10 + 1 = 101, and leaving gives 100 / 10 + 1 = 11.
        const int64_t wanted64 = static_cast<int64_t>(n - 1) * m_fineRatio + 1;
        // A finer count than a count holds could not be divided back on leaving.
        if (wanted64 > INT32_MAX) {
            m_fineMode = false;
            return;
        }
        const int wanted = static_cast<int>(wanted64);
        SetPositionsCount(wanted);
        // The count is read back because it may have been limited; then the old one returns and
        // the mode is off.
        if (GetPositionsCount() != wanted) {
            SetPositionsCount(n);
            m_fineMode = false;
        }
        return;
    }
    const int count = GetPositionsCount();
    if (count == -1)
        return;
    ApplyPositionsCount((count - 1) / m_fineRatio + 1);
}

bool CParamControl::IsFineMode() const
{
    return m_fineMode;
}

void CParamControl::SetFineRatio(int ratio)
{
    const int32_t stored = ratio > 0 ? ratio : 1;
    if (stored == m_fineRatio)
        return;
    if (m_fineMode) {
        // Leaves with the old ratio, the one the count was multiplied by, before storing the new
        // one: going from 10 to 4 takes 101 back to 11, then to 41.
        SetFineMode(false);
        m_fineRatio = stored;
        SetFineMode(true);
    } else {
        m_fineRatio = stored;
    }
}

int CParamControl::GetFineRatio() const
{
    return m_fineRatio;
}

IParam& CParamControl::GetParam()
{
    return *m_param;
}

float CParamControl::GetPageStepFactor() const
{
    return kPageStepFactor;
}

bool CParamControl::IsEnabled() const
{
    return m_enabled;
}

Core::IEventProvider& CParamControl::EnabledChangedEvent()
{
    return m_enabledChanged.Get();
}

void CParamControl::Enable(bool enabled)
{
    Core::ChangeAndNotify(m_enabled, enabled, m_enabledChanged);
}

void CParamControl::Connect(IParam* param)
{
    assert(param);
    if (!param)
        return;
    // A gesture cannot move to another parameter: end it where it began.
    EndCapture();
    m_param = param;
    CBaseParamViewer::Connect(param);
}

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
