/*
 * Presents a string object to its listeners under the viewer's own events, so they stay attached
 * when Connect swaps the string. The text is not stored: GetValue reads it from the current string
 * each time. The capture state belongs to the viewer, not to the string, and derived classes
 * switch it.
 */
#include "framework/datamodel/controls/CBaseStringViewer.h"

#include "framework/foundation/core/CCharString.h"

#include <cassert>

namespace Morvik {
namespace DataModel {
namespace Controls {

CBaseStringViewer::CBaseStringViewer(IConstString& text)
    : m_string(&text), m_listener(this, &CBaseStringViewer::OnValueChanged)
{
    m_string->GetValueChangedEvents().AddListener(&m_listener);
}

CBaseStringViewer::~CBaseStringViewer()
{
    m_string->GetValueChangedEvents().RemoveListener(&m_listener);
}

Core::IEventProvider& CBaseStringViewer::GetValueChangedEvents()
{
    return m_valueChanged;
}

const char* CBaseStringViewer::GetValue() const
{
    return m_string->GetValue();
}

const Objects::IConstStringInfo& CBaseStringViewer::GetInfo() const
{
    // In a const method m_string still points to a non-const object; the cast selects the const
    // GetInfo.
    return static_cast<const IConstString*>(m_string)->GetInfo();
}

Objects::IConstStringInfo& CBaseStringViewer::GetInfo()
{
    return m_string->GetInfo();
}

Core::IEventProvider& CBaseStringViewer::GetBeginCaptureEvent()
{
    return m_captureBegun;
}

Core::IEventProvider& CBaseStringViewer::GetEndCaptureEvent()
{
    return m_captureEnded;
}

bool CBaseStringViewer::IsCapturing() const
{
    return m_captured;
}

void CBaseStringViewer::Connect(IConstString* text)
{
    assert(text);
    if (!text)
        return;
    m_string->GetValueChangedEvents().RemoveListener(&m_listener);
    // Copied while the old string is still the current one, so the texts can be compared after the
    // swap; equal texts cause no event.
    const Core::CCharString before(m_string->GetValue());
    m_string = text;
    m_string->GetValueChangedEvents().AddListener(&m_listener);
    if (before != m_string->GetValue())
        m_valueChanged.Notify();
}

bool CBaseStringViewer::ChangeCaptured(bool captured)
{
    if (m_captured == captured)
        return false;
    // Changed before the event, so listeners see the new state in IsCapturing.
    m_captured = captured;
    (captured ? m_captureBegun : m_captureEnded).Notify();
    return true;
}

bool CBaseStringViewer::ChangeCapturedQuietly()
{
    const bool was = m_captured;
    m_captured = false;
    return was;
}

void CBaseStringViewer::OnValueChanged()
{
    m_valueChanged.Notify();
}

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
