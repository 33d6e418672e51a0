/*
 * Gives read access to a text, its description and its capture state. Nothing here changes the
 * text or the flag or raises an event; derived classes do that through the protected members.
 */
#include "framework/datamodel/CConstCaptureString.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// Only the flag needs an initial value here, as a plain bool would otherwise start indeterminate.
CConstCaptureString::CConstCaptureString() : m_captured(false)
{
}

CConstCaptureString::~CConstCaptureString() = default;

Core::IEventProvider& CConstCaptureString::GetValueChangedEvents()
{
    return m_valueChanged;
}

const char* CConstCaptureString::GetValue() const
{
    return m_text.GetString();
}

const IConstStringInfo& CConstCaptureString::GetInfo() const
{
    return m_info;
}

IConstStringInfo& CConstCaptureString::GetInfo()
{
    return m_info;
}

Core::IEventProvider& CConstCaptureString::GetBeginCaptureEvent()
{
    return m_captureBegun;
}

Core::IEventProvider& CConstCaptureString::GetEndCaptureEvent()
{
    return m_captureEnded;
}

bool CConstCaptureString::IsCapturing() const
{
    return m_captured;
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
