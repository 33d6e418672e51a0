/*
 * Forwards texts and edit captures to the connected string, passing a begin or end on only when
 * the base class reports a change of the captured flag.
 */
#include "framework/datamodel/controls/CStringControl.h"

#include <cassert>

namespace Morvik {
namespace DataModel {
namespace Controls {

CStringControl::CStringControl(IString& text) : CBaseStringViewer(text), m_string(&text)
{
}

CStringControl::~CStringControl()
{
    if (ChangeCapturedQuietly())
        m_string->EndCapture();
}

void CStringControl::SetValue(const char* text)
{
    m_string->SetValue(text);
}

void CStringControl::BeginCapture()
{
    if (ChangeCaptured(true))
        m_string->BeginCapture();
}

void CStringControl::EndCapture()
{
    if (ChangeCaptured(false))
        m_string->EndCapture();
}

void CStringControl::Connect(IString* text)
{
    assert(text);
    if (!text)
        return;
    // Must come before the swap: EndCapture acts on m_string, so afterwards it would reach the new
    // string.
    EndCapture();
    m_string = text;
    CBaseStringViewer::Connect(text);
}

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
