#include "framework/datamodel/controls/CParamTextControl.h"

#include "framework/datamodel/controls/NumberConversions.h"

#include <cassert>
#include <cfloat>

namespace Morvik {
namespace DataModel {
namespace Controls {

CParamTextControl::CParamTextControl(IParam& param)
    : CBaseParamTextViewer(param, ETrailingBlanks::eDropped), m_param(&param)
{
}

void CParamTextControl::SetValue(const char* text)
{
    // The box's edit goes on where something else ended the parameter's (a state read cut it short): what it sets is
    // an edit again, whose end the undo history hears.
    if (m_begun && !m_param->IsCapturing())
        m_param->BeginCapture();
    double number = 0.0;
    const bool parsed = ParseNumberInCLocale(text, number);
    StoreText(text);
    if (parsed) {
        // Clamped in double, so no out-of-range double is narrowed to float.
        const Objects::IConstParamInfo& info = m_param->GetInfo();
        const double min = info.GetMin();
        const double max = info.GetMax();
        number = min > number ? min : number;
        number = max >= number ? number : max;
        if (number > FLT_MAX)
            number = FLT_MAX;
        else if (number < -FLT_MAX)
            number = -FLT_MAX;
        m_param->SetValue(static_cast<float>(number));
    }
    NotifyTextChanged();
    Update();
}

void CParamTextControl::BeginCapture()
{
    m_begun = true;
    m_param->BeginCapture();
}

void CParamTextControl::EndCapture()
{
    m_begun = false;
    m_param->EndCapture();
}

IParam& CParamTextControl::GetParam()
{
    return *m_param;
}

void CParamTextControl::Connect(IParam* param)
{
    assert(param);
    if (!param)
        return;
    // An edit begun on the parameter left ends there: its end would reach the new one (a box whose typed value
    // removed the item it sits in is put back on its placeholder before it ends the edit).
    if (m_begun) {
        m_begun = false;
        m_param->EndCapture();
    }
    m_param = param;
    CBaseParamTextViewer::Connect(param);
}

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
