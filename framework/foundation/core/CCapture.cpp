#include "framework/foundation/core/CCapture.h"

namespace Morvik {
namespace Core {

CCapture::CCapture()
    : m_capturing(false)
{
}

IEventProvider& CCapture::GetBeginCaptureEvent()
{
    return m_begin;
}

IEventProvider& CCapture::GetEndCaptureEvent()
{
    return m_end;
}

bool CCapture::IsCapturing() const
{
    return m_capturing;
}

void CCapture::BeginCapture()
{
    if (m_capturing)
        return;
    m_capturing = true;
    m_begin.Notify();
}

void CCapture::EndCapture()
{
    if (!m_capturing)
        return;
    m_capturing = false;
    m_end.Notify();
}

} // namespace Core
} // namespace Morvik
